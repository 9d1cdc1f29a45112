/*
 * Keeps a list of supporter cards ordered by a key the player can cycle, and passes filter changes
 * on to them. Init connects the sort button, its label and the sorter; AddBox then registers
 * cards, which are held weakly and read through Boxes() so that destroyed ones drop out. _sortType
 * is the shared state: ChangeSortType advances it and hands it to the label, the cards and the
 * sorter. Chain() serves both the sorter and GetOrderedId, so the two use the same keys.
 */
#include "features/gear/supporters/SortableSupporterMenu.h"

#include <algorithm>
#include <array>

#include "features/gear/supporters/SupporterBoxTavern.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::Supporters {

using Data::SortType;

// Only the part references and the sort key are carried over. Cards and the filter subscription
// stay with the source, so a copy needs its own Init and AddBox calls.
SortableSupporterMenu::SortableSupporterMenu(const SortableSupporterMenu& other)
    : Flint::FlintBehaviour(other), _sortType(other._sortType) {
    _sorter.CopyFrom(other._sorter, other.GetGameObject());
    _btnSort.CopyFrom(other._btnSort, other.GetGameObject());
    _sortLabel.CopyFrom(other._sortLabel, other.GetGameObject());
}

void SortableSupporterMenu::OnDestroy() {
    if (_filterSource)
        _filterSource->OnSetFilter.Unsubscribe(_filterToken);
}

std::vector<SupporterBoxTavern*> SortableSupporterMenu::Boxes() const {
    std::vector<SupporterBoxTavern*> live;
    for (const auto& box : _boxes) {
        if (box)
            live.push_back(box.Get());
    }
    return live;
}

// Special outranks the chosen key whatever that is; Quality and then ID settle ties. With Rank
// chosen the chain is Special, Rank, Quality, ID.
std::vector<SortType> SortableSupporterMenu::Chain() const {
    return {SortType::Special, _sortType, SortType::Quality, SortType::ID};
}

void SortableSupporterMenu::Init() {
    platform::WeakRef<SortableSupporterMenu> self = this;
    if (auto* button = _btnSort.Get(GetGameObject()))
        button->SetOnClick([self] {
            if (self)
                self->ChangeSortType();
        });
    if (auto* label = _sortLabel.Get(GetGameObject()))
        label->SetText(GetSortDescription());
    UI::SorterAndFilter* sorter = Sorter();
    if (!sorter)
        return;
    sorter->SetSortType(Chain());
    // The old subscription is removed from the sorter it was made on, which need not be the one
    // found now. This also keeps a repeated Init from filtering twice.
    if (_filterSource)
        _filterSource->OnSetFilter.Unsubscribe(_filterToken);
    _filterSource = sorter;
    _filterToken = sorter->OnSetFilter.Subscribe(
        [self](const auto& quality, const auto& element, const auto& career, const auto&) {
            if (self)
                self->OnSetFilter(quality, element, career);
        });
}

// Passing false for `resortNow` lets a caller add many cards and sort once at the end.
void SortableSupporterMenu::AddBox(SupporterBoxTavern* box, bool resortNow) {
    if (!box)
        return;
    box->SetMainSortType(_sortType);
    _boxes.emplace_back(box);
    if (resortNow) {
        if (auto* sorter = Sorter())
            sorter->MarkDirty();
    }
}

std::string SortableSupporterMenu::GetSortDescription() const {
    switch (_sortType) {
        case SortType::CombatPoint:
            return UI::TranslationManager::GetTransResultById(kCombatPointSortTextId);
        case SortType::SkillLevel:
            return UI::TranslationManager::GetTransResultById(kSkillSortTextId);
        default:
            return UI::TranslationManager::GetTransResultById(kRankSortTextId);
    }
}

// The cycle is Rank, CombatPoint, SkillLevel and back to Rank. Any other key also leads to Rank,
// just as GetSortDescription falls back to the rank text.
SortType SortableSupporterMenu::GetNextSortType() const {
    switch (_sortType) {
        case SortType::Rank:
            return SortType::CombatPoint;
        case SortType::CombatPoint:
            return SortType::SkillLevel;
        default:
            return SortType::Rank;
    }
}

void SortableSupporterMenu::ChangeSortType() {
    _sortType = GetNextSortType();
    if (auto* label = _sortLabel.Get(GetGameObject()))
        label->SetText(GetSortDescription());
    for (SupporterBoxTavern* box : Boxes())
        box->SetMainSortType(_sortType);
    if (auto* sorter = Sorter())
        sorter->SetSortType(Chain());
}

std::vector<std::uint32_t> SortableSupporterMenu::GetOrderedId() const {
    std::vector<SupporterBoxTavern*> boxes = Boxes();
    const std::vector<SortType> chain = Chain();
    // The order is worked out afresh from the live cards, without asking the sorter or the filter.
    // Cards equal on the whole chain keep the order in which they were added.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&chain](const SupporterBoxTavern* a, const SupporterBoxTavern* b) {
                         return UI::SorterAndFilter::Compare(*a, *b, chain) < 0;
                     });
    std::vector<std::uint32_t> ids;
    ids.reserve(boxes.size());
    for (const SupporterBoxTavern* box : boxes)
        ids.push_back(box->Id());
    return ids;
}

void SortableSupporterMenu::OnSetFilter(const UI::IFilterable::QualityFilter& quality,
                                        const UI::IFilterable::ElementFilter& element,
                                        const UI::IFilterable::CareerFilter& career) {
    for (SupporterBoxTavern* box : Boxes())
        box->ApplyFilter(quality, element, career);
}

}  // namespace Orvex::Supporters
