/*
 * Builds a map from floor to row for each rank entry and answers look-ups from those maps. They
 * are keyed by the entry's address and hold pointers into the loaded contents, so Prepare has to
 * run before a look-up and the contents must stay in place afterwards.
 */
#include "data/idle/ResPerFloorConfigTable.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void ResPerFloorConfigTable::Prepare() {
    for (const auto& e : Contents()) {
        FloorIndex index;
        for (const OneFloorReward& row : e.value().resperfloor())
            UniqueKey::Add(index, row.floor(), &row);
        _cachedRewardConfig[&e.value()] = std::move(index);
    }
}

const OneFloorReward& ResPerFloorConfigTable::GetRewardConfigByLevelAndFloor(
    std::uint32_t level, std::uint32_t floor) const {
    const auto* entry = Contents().Find(level);
    if (entry == nullptr)
        ThrowMissing(level, "没有level为", "的挂机配置");
    return GetRewardConfigByFloor(entry->value(), floor);
}

const OneFloorReward& ResPerFloorConfigTable::GetRewardConfigByFloor(const OneLevelResEntry& entry,
                                                                     std::uint32_t floor) const {
    auto cached = _cachedRewardConfig.find(&entry);
    if (cached == _cachedRewardConfig.end())
        throw std::logic_error("the rank entry is not prepared");
    const FloorIndex& index = cached->second;
    if (auto it = index.find(floor); it != index.end())
        return *it->second;
    // Tried only once the exact floor has missed: with rows 0 and 5, floor 5 gets its own row and
    // floor 7 gets row 0.
    if (auto it = index.find(0); it != index.end())
        return *it->second;
    ThrowMissing(floor, "没有找到楼层为", "或0的配置");
}

}  // namespace Orvex::Config
