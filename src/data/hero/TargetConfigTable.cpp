/*
 * Spreads a sparse list of target floors over a dense array, so that a floor's target is found by
 * position. Prepare fills the array and both lookups read it.
 */
#include "data/hero/TargetConfigTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/core/ICharacterData.h"

namespace Orvex::Config {

void TargetConfigTable::Prepare() {
    std::vector<const OneTargetConfig*> rows;
    rows.reserve(Contents().size());
    for (const auto& entry : Contents())
        rows.push_back(&entry.value());
    std::stable_sort(rows.begin(), rows.end(),
                     [](auto* a, auto* b) { return a->floor() < b->floor(); });
    if (rows.empty())
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection.");

    const std::uint32_t last = rows.back()->floor();
    // At least one position is kept, even when the highest floor is 0.
    _cachedTargetsByLevel.assign(std::max<std::uint32_t>(last, 1), nullptr);
    std::size_t index = 0;
    // The row moves on by at most one per floor, so repeated floors lag behind as the data gives them.
    for (std::uint32_t f = 1; f < last; ++f) {
        // With rows at floors 5 and 10, floors 1 to 4 get the first row and 5 to 9 the second. The
        // index cannot pass the last row, because f stays below that row's floor.
        if (f >= rows[index]->floor())
            ++index;
        _cachedTargetsByLevel[f] = rows[index];
    }
}

const OneTargetConfig* TargetConfigTable::GetTargetByFloor(
    const Data::ICharacterData& cData) const {
    if (cData.GetLevel()[0] > 2)
        return nullptr;
    return GetTargetOfFloor(static_cast<std::uint32_t>(cData.GetDungeonProgress()));
}

const OneTargetConfig* TargetConfigTable::GetTargetOfFloor(std::uint32_t floor) const {
    return floor < _cachedTargetsByLevel.size() ? _cachedTargetsByLevel[floor] : nullptr;
}

}  // namespace Orvex::Config
