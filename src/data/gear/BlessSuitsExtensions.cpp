/*
 * Makes each filter a copy of the earlier selection with one more test at the end, all sharing the
 * pointer to the first source list. Walking a selection runs its tests on the rows, and SelectId
 * makes such a walk at once to collect ids. The source list must outlive the selections made from
 * it, and a selection must outlive its iterators.
 */
#include "data/gear/BlessSuitsExtensions.h"

#include <algorithm>
#include <utility>

#include "data/core/ItemTable.h"
#include "data/gear/BlessSuitConfigTable.h"

namespace Orvex::Config {

BlessSuitSelection::BlessSuitSelection(const BlessSuitSelection& from, Test test)
    : source_(from.source_), tests_(from.tests_) {
    tests_.push_back(std::move(test));
}

// Tests run in the order they were chained and stop at the first that fails, so a slot or rank
// filter placed before SelectQuality spares item look-ups. With no tests, every row passes.
bool BlessSuitSelection::Passes(const OneBlessSuitEntry& row) const {
    return std::all_of(tests_.begin(), tests_.end(), [&](const Test& t) { return t(row); });
}

// Stays put if the current row already passes, so operator++ must step first. Running out leaves
// at_ at the list's size, which equals end().
void BlessSuitSelection::iterator::Skip() {
    const Rows& rows = *selection_->source_;
    while (at_ < rows.size() && !selection_->Passes(*rows[at_]))
        ++at_;
}

BlessSuitSelection BlessSuitsExtensions::SelectPosition(const BlessSuitSelection& pieces,
                                                        std::int32_t index) {
    // Index 0 becomes position 1. The cast picks the unsigned overload; without it this function
    // would call itself.
    return SelectPosition(pieces, static_cast<std::uint32_t>(index + 1));
}

BlessSuitSelection BlessSuitsExtensions::SelectPosition(const BlessSuitSelection& pieces,
                                                        std::uint32_t position) {
    return BlessSuitSelection(
        pieces, [position](const OneBlessSuitEntry& row) { return row.position() == position; });
}

BlessSuitSelection BlessSuitsExtensions::SelectEquipRank(const BlessSuitSelection& pieces,
                                                         std::uint32_t rank) {
    return BlessSuitSelection(
        pieces, [rank](const OneBlessSuitEntry& row) { return row.equiprank() <= rank; });
}

BlessSuitSelection BlessSuitsExtensions::SelectQuality(const BlessSuitSelection& pieces,
                                                       std::uint32_t quality,
                                                       const BlessSuitConfigTable& table) {
    // The table is captured by reference and must outlive the selection.
    return BlessSuitSelection(pieces, [quality, &table](const OneBlessSuitEntry& row) {
        const auto items = ItemTable::Instance();
        if (!items)
            throw std::logic_error("blessing suits: the item table (Item) is not loaded");
        return ItemTable::GetRank(items->GetItemById(table.ID(row))) == quality;
    });
}

std::vector<std::uint32_t> BlessSuitsExtensions::SelectId(const BlessSuitSelection& pieces,
                                                          const BlessSuitConfigTable& table) {
    std::vector<std::uint32_t> ids;
    for (const OneBlessSuitEntry* row : pieces)
        ids.push_back(table.ID(*row));
    return ids;
}

}  // namespace Orvex::Config
