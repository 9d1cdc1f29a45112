// SupporterBoxTavern: the sortable, filterable card of one supporter in the tavern's lists, the
// detail view and the skill-upgrade panel: marks a supporter in battle and the list's current one,
// shows the value of the list's main sort key, keeps its combat power ready for sorting, and replays
// its effects when the supporter's level or skill level rises. A `_canBeEmpty` card stands for a
// supporter the player does not own too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/IFilterable.h"
#include "ui/widgets/ISortable.h"

namespace Orvex::UI {
class RedPointHelper;
class SorterAndFilter;
}  // namespace Orvex::UI

namespace Orvex::Supporters {

class SuperfluousSupporterBoxTavern;

class SupporterBoxTavern : public TeamSupporterBox, public UI::ISortable, public UI::IFilterable {
public:
    static constexpr std::int32_t kCombatPointTextId = 10835;  // "战{0}"
    static constexpr std::int32_t kSkillLevelTextId = 10836;   // "技{0}"

    SupporterBoxTavern() = default;
    SupporterBoxTavern(const SupporterBoxTavern& other);
    ~SupporterBoxTavern() override;
    PLATFORM_CLONABLE(SupporterBoxTavern)
    using TeamSupporterBox::SetDescription;

    // Set in the card's layout; each may be absent.
    Ref<platform::GameObject> _inBattleGo;
    Ref<platform::GameObject> _currentGo;
    Ref<platform::GameObject> _upgradeSkillEffect;
    Ref<platform::GameObject> _evolveEffect;
    bool _static = false;      // follows no later change of the record and leaves its effects alone
    bool _canBeEmpty = false;  // may stand for a supporter not owned
    Ref<platform::ui::UiLabel> _sortAttr;
    platform::Color _colorFull{1, 0.84f, 0, 1};  // the value has reached its maximum
    platform::Color _colorNormal{1, 1, 1, 1};
    Ref<SuperfluousSupporterBoxTavern> _superfluous;
    Ref<UI::RedPointHelper> _redPoint;
    std::vector<Ref<platform::GameObject>> _upgradeSkillEffects;  // level n's effect at n - 1

    // The list's current supporter (0 for none) and sorter; depth not 0 stacks the card's panels
    // from that depth up, in hierarchy order.
    void Init(std::uint32_t currentSupporter, UI::SorterAndFilter* sorter, std::int32_t depth);
    void SetDescription(SupporterRef sd, Click onButtonClick) override;

    bool IsInBattle() const { return _isInBattle; }
    void SetIsInBattle(bool inBattle);
    bool IsCurrent() const { return _isCurrent; }
    const SupporterRef& Data() const { return _sd; }
    std::uint32_t CombatPoint() const { return _combatPoint; }

    std::int32_t GetSortOrder(Data::SortType type) const override;
    void GetSortOrders(const Data::SortType* types, std::size_t count,
                       std::int32_t* keys) const override;
    void SetMainSortType(Data::SortType type) override;
    bool IsMatch() const override { return _isMatch; }
    // An in-battle card that is not `_canBeEmpty` keeps its visibility and IsMatch.
    void ApplyFilter(const QualityFilter& quality, const ElementFilter& element,
                     const CareerFilter& career) override;

    // 9999 as digits, 10000 to 9999999 in thousands with "K", from 10000000 in millions with "M".
    static std::string CombatPointToString(std::uint32_t combatPoint);

    // Whether the card can stand in for a fresh copy of its layout: never shown, never filtered
    // out, and always described as owned, or always as not owned.
    bool CanBeParked() const;
    // As CanBeParked, for a description as owned (or not).
    bool CanReuseFor(bool owned) const;
    // Ends what a card waiting to be reused follows: its record watches, its figure and its red
    // point.
    void Park();

    void OnEnable() override;
    void OnDestroy() override;

private:
    void CalculateCombatPoint();
    void UpdateSortAttribute();
    void HideEffects();
    void EndRecordWatches();
    void Restart(platform::GameObject* effect);
    void OnRankChange();
    void OnSkillLevelChange(std::uint32_t level);

    // The sort keys sit together: a list sort reads them for every card.
    bool _isInBattle = false;
    bool _isCurrent = false;
    bool _isMatch = true;
    bool _shown = false;      // has been active in the hierarchy
    std::uint8_t _kinds = 0;  // kDescribed* of every description so far
    std::uint32_t _combatPoint = 0;
    std::int32_t _quality = 0;  // of the row shown with _sd
    std::uint32_t _id = 0;      // _sd's
    SupporterRef _sd;
    std::uint32_t _current = 0;
    platform::WeakRef<UI::SorterAndFilter> _sorter;
    platform::rx::Disposable _rankObserver;
    platform::rx::Disposable _skillLevelObserver;
    platform::rx::Disposable _evolveObserver;
    Data::SortType _sortType = Data::SortType::Rank;
};

// Whether a supporter row passes a filter: its quality, element and career may all be shown.
bool PassesFilter(const Config::OneSupporter& row, const UI::IFilterable::QualityFilter& quality,
                  const UI::IFilterable::ElementFilter& element,
                  const UI::IFilterable::CareerFilter& career);
// Every panel of the card in hierarchy order takes depth + its index.
void StackPanels(platform::GameObject* card, std::int32_t depth);

}  // namespace Orvex::Supporters
