// SuperfluousSupporterBoxTavern: the card of a supporter's surplus copies: in the sale list, as the
// copy counter inside a tavern card, and as the base of the inheritance material card. It shows
// itself while copies are left and carries a selection flag its owner sets.
#pragma once

#include <cstdint>
#include <memory>

#include "features/gear/supporters/SupporterBoxBase.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/widgets/IFilterable.h"
#include "ui/widgets/ISortable.h"

namespace Orvex::Data {
class SuperfluousSupporterData;
}

namespace Orvex::Supporters {

class SuperfluousSupporterBoxTavern : public SupporterBoxBase,
                                      public UI::IFilterable,
                                      public UI::ISortable {
public:
    using CopiesRef = std::shared_ptr<Data::SuperfluousSupporterData>;

    SuperfluousSupporterBoxTavern() = default;
    SuperfluousSupporterBoxTavern(const SuperfluousSupporterBoxTavern& other);
    PLATFORM_CLONABLE(SuperfluousSupporterBoxTavern)
    using SupporterBoxBase::SetDescription;

    // Set in the card's layout; each may be absent.
    Ref<platform::GameObject> _selectedFrame;  // shown while Selected
    Ref<platform::GameObject> _drawGo;
    Ref<platform::ui::Ui2DSprite> _frameBG;
    Ref<platform::ui::UiLabel> _countLabel;
    Ref<platform::GameObject> _talentSkill;  // the skill widget (SkillBox)

    platform::rx::ReactiveProperty<bool>& Selected() { return _selected; }
    const CopiesRef& Data() const { return _sd; }
    std::int32_t Quality() const { return SupporterBoxBase::Quality(); }

    // Every panel of the card from `depth` up, in hierarchy order.
    void Init(std::int32_t depth);
    // Follows the record's count: shown while above 0, "x<count>". No record hides the card.
    void SetDescription(CopiesRef ssd, Click onClick);
    // The row of `id` with a fixed count; the visibility stays.
    void SetDescription(std::uint32_t id, std::int32_t count);
    void SetDescription(const Config::OneSupporter& row) override;

    bool IsMatch() const override { return _isMatch; }
    // A record without copies hides the card and keeps IsMatch.
    void ApplyFilter(const QualityFilter& quality, const ElementFilter& element,
                     const CareerFilter& career) override;
    // Special: the copies held; Quality: the quality negated (low qualities first); else 0.
    std::int32_t GetSortOrder(Data::SortType type) const override;
    void SetMainSortType(Data::SortType) override {}

    void Start() override;
    void OnDestroy() override;

private:
    void ShowCount(std::int32_t count);

    platform::rx::ReactiveProperty<bool> _selected{false};
    CopiesRef _sd;
    platform::rx::Disposable _countDis;
    platform::rx::Disposable _selectedDis;
    platform::rx::Disposable _drawLoad;
    bool _isMatch = true;
};

}  // namespace Orvex::Supporters
