/*
 * Finds a week's reward row and the floor targets inside it. Prepare builds a floor index per row,
 * which exact lookups depend on, while the search for the next target reads the row's own list and
 * needs no index.
 */
#include "data/idle/TowerRewardTable.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"
#include "platform/base/ArgumentException.h"

namespace Orvex::Config {

void TowerRewardTable::Prepare() {
    for (const auto& e : Contents()) {
        TargetIndex index;
        for (const TowerRewardTarget& target : e.value().target())
            UniqueKey::Add(index, target.floor(), &target);
        // Keyed by the row's address, so lookups need the table's own row; a copy with equal
        // contents finds nothing.
        _targets[&e.value()] = std::move(index);
    }
}

const OneWeekTowerReward& TowerRewardTable::GetRewardConfig(std::int32_t week) const {
    if (week <= 0)
        throw platform::ArgumentException("week should not be " + std::to_string(week));
    if (const auto* e = Contents().Find(week))
        return e->value();
    if (Contents().empty())
        throw std::runtime_error("Sequence contains no elements");
    // With weeks 1 to 10 stored in order, week 12 gets the entry at index 9.
    return Contents().EntryAt(Contents().size() - 1).value();
}

const TowerRewardTarget* TowerRewardTable::GetReward(const OneWeekTowerReward& row,
                                                     std::uint32_t floor) const {
    auto targets = _targets.find(&row);
    if (targets == _targets.end())
        return nullptr;
    auto it = targets->second.find(floor);
    return it == targets->second.end() ? nullptr : it->second;
}

const TowerRewardTarget* TowerRewardTable::GetNextReward(const OneWeekTowerReward& row,
                                                         std::uint32_t currentFloor) {
    for (const TowerRewardTarget& target : row.target()) {
        // For targets 10, 20 and 30, a current floor of 20 gives 30, since an equal floor does not
        // count.
        if (target.floor() > currentFloor)
            return &target;
    }
    return nullptr;
}

}  // namespace Orvex::Config
