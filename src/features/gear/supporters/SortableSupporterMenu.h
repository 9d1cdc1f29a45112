// SortableSupporterMenu: the sort button of the supporter lists: cycles the main key between rank,
// combat power and skill level, tells the cards the key (they show its value) and the sorter the
// chain [Special, main key, Quality, ID]; hands a confirmed filter to every card, and gives the
// list order as supporter ids, which the detail view pages through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "state/model/SortType.h"
#include "ui/widgets/IFilterable.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class SorterAndFilter;
}

namespace Orvex::Supporters {

class SupporterBoxTavern;

class SortableSupporterMenu : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kRankSortTextId = 10814;         // "等级排序"
    static constexpr std::int32_t kCombatPointSortTextId = 10815;  // "战力排序"
    static constexpr std::int32_t kSkillSortTextId = 10816;        // "技能排序"

    SortableSupporterMenu() = default;
    SortableSupporterMenu(const SortableSupporterMenu& other);
    PLATFORM_CLONABLE(SortableSupporterMenu)

    // Set in the list's layout.
    platform::ui::ChildRef<UI::SorterAndFilter> _sorter;
    platform::ui::ChildRef<platform::ui::UiButton> _btnSort;
    platform::ui::ChildRef<platform::ui::UiLabel> _sortLabel;

    UI::SorterAndFilter* Sorter() const { return _sorter.Get(GetGameObject()); }
    // The cards in the order they were added (those destroyed since are left out).
    std::vector<SupporterBoxTavern*> Boxes() const;
    Data::SortType MainSortType() const { return _sortType; }

    // Once, by the owning list, before it adds cards; the main key is kept.
    void Init();
    void AddBox(SupporterBoxTavern* box, bool resortNow);
    std::string GetSortDescription() const;
    Data::SortType GetNextSortType() const;
    void ChangeSortType();
    // Every card's id by [Special, main key, Quality, ID] from the largest down, cards equal in all
    // four in the order they were added; hidden cards and supporters not owned included.
    std::vector<std::uint32_t> GetOrderedId() const;
    void OnSetFilter(const UI::IFilterable::QualityFilter& quality,
                     const UI::IFilterable::ElementFilter& element,
                     const UI::IFilterable::CareerFilter& career);

    void OnDestroy() override;

private:
    std::vector<Data::SortType> Chain() const;

    Data::SortType _sortType = Data::SortType::Rank;
    std::vector<platform::WeakRef<SupporterBoxTavern>> _boxes;
    platform::WeakRef<UI::SorterAndFilter> _filterSource;  // whose OnSetFilter we listen to
    std::uint64_t _filterToken = 0;
};

}  // namespace Orvex::Supporters
