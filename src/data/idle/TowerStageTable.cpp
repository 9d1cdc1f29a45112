/*
 * Indexes the stage rows by floor and answers lookups and a reward sum from that index. Prepare
 * must run first, since it fills both the index and the top floor.
 */
#include "data/idle/TowerStageTable.h"

#include <algorithm>
#include <stdexcept>

#include "data/idle/UniqueKey.h"
#include "platform/base/IntMath.h"

namespace Orvex::Config {

void TowerStageTable::Prepare() {
    for (const auto& e : Contents())
        UniqueKey::Add(_cachedStages, e.value().floor(), &e.value());
    if (_cachedStages.empty())
        throw std::runtime_error("Sequence contains no elements");
    for (const auto& [floor, row] : _cachedStages)
        _maxFloor = std::max(_maxFloor, floor);
}

const OneTowerStage* TowerStageTable::GetStageByFloor(std::uint32_t floor) const {
    auto it = _cachedStages.find(floor);
    return it == _cachedStages.end() ? nullptr : it->second;
}

std::int32_t TowerStageTable::CalculateRebirthReward(
    std::uint32_t currentFloor, const platform::OrderedMap<std::uint32_t, float>&) const {
    // Floor 0 and floors without a row earn nothing.
    const OneTowerStage* current = currentFloor == 0 ? nullptr : GetStageByFloor(currentFloor);
    if (current == nullptr)
        return 0;
    std::int32_t sum = 0;
    // The test against 0 ends the loop if the counter wraps past the largest unsigned value, where
    // the first condition alone would hold forever.
    for (std::uint32_t floor = 1; floor <= currentFloor && floor != 0; ++floor) {
        // Gaps are skipped. Rewards of 10 and 20 on floors 1 and 2 with a multiple of 1.5 give 45
        // at floor 2, whose own reward is included.
        if (const OneTowerStage* row = GetStageByFloor(floor))
            sum = platform::IntMath::WrapAdd(sum, row->bossreward());
    }
    const float reward = static_cast<float>(sum) * current->rewardmultiple();
    return platform::IntMath::SaturateToInt32(reward);
}

}  // namespace Orvex::Config
