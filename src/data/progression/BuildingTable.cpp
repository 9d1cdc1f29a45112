/*
 * Indexes each building's level rows once, then answers level, cost, cap and production queries
 * from that index. Prepare keys both maps by row address, so it has to run before the lookups and
 * again after the rows are replaced, and a copied row is not found. GetRewardCount joins the level
 * rows with a building's timestamps to count waiting units and to fix the instant up to which they
 * are accounted for.
 */
#include "data/progression/BuildingTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "data/core/SystemLimitManager.h"
#include "data/idle/UniqueKey.h"
#include "data/progression/IBuildingData.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {

namespace {

using platform::DateTime;
using platform::TimeSpan;

// Fractional to int32 truncates toward zero; beyond the range it saturates (a far-off `now` must not
// make the conversion undefined), NaN counts 0.
std::int32_t ToInt32(double value) {
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double to int32 is
    // undefined. Both limits are exact as doubles.
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

double HoursBetween(DateTime from, DateTime to) {
    return (to - from).TotalHours();
}

// Lets GetCosts return a reference even for a level row that was never cached.
const std::map<std::uint32_t, std::int64_t> kNoCosts;

}  // namespace

void BuildingTable::Prepare() {
    _prepared.clear();
    _cachedCosts.clear();
    for (const auto& e : Contents()) {
        const OneBuilding& row = e.value();
        std::vector<const LevelRow*> levels;
        for (const LevelRow& level : row.building())
            levels.push_back(&level);
        std::stable_sort(levels.begin(), levels.end(), [](const LevelRow* a, const LevelRow* b) {
            return a->level() < b->level();
        });
        Prepared prepared;
        for (const LevelRow* level : levels) {
            UniqueKey::Add(prepared.Levels, level->level(), level);
            std::map<std::uint32_t, std::int64_t> costs;
            for (const auto& cost : level->cost())
                UniqueKey::Add(costs, cost.itemid(), cost.num());
            _cachedCosts[level] = std::move(costs);
        }
        prepared.Id = e.key();
        // The maps hold pointers into Contents(), not copies, so they are valid only as long as
        // those rows stay in place.
        _prepared[&row] = std::move(prepared);
    }
}

std::uint32_t BuildingTable::BuildingId(const OneBuilding& row) const {
    auto it = _prepared.find(&row);
    return it == _prepared.end() ? 0 : it->second.Id;
}

const BuildingTable::LevelRow& BuildingTable::GetOneBuildingConfigByItsLevel(
    const OneBuilding& row, std::uint32_t level) const {
    auto it = _prepared.find(&row);
    if (it != _prepared.end()) {
        auto found = it->second.Levels.find(level);
        if (found != it->second.Levels.end())
            return *found->second;
    }
    // Reached both for a missing level and for a row that was not prepared; the latter is reported
    // with id 0.
    throw std::runtime_error("Id为" + std::to_string(BuildingId(row)) + "的建筑没有等级为" +
                             std::to_string(level) + "的配置信息。");
}

std::uint32_t BuildingTable::GetMaxLevel(const OneBuilding& row) const {
    const std::uint32_t cap = SystemLimitManager::GetMaxBuildingLevel(BuildingId(row));
    // A level the table has no row for cannot be reached, whatever the limits allow.
    auto it = _prepared.find(&row);
    if (it == _prepared.end() || it->second.Levels.empty())
        return cap;
    // The map is ordered by level, so its last key is the highest row: a cap of 20 with rows up to
    // 15 gives 15.
    return std::min(cap, it->second.Levels.rbegin()->first);
}

const std::map<std::uint32_t, std::int64_t>& BuildingTable::GetCosts(const LevelRow& level) const {
    auto it = _cachedCosts.find(&level);
    return it == _cachedCosts.end() ? kNoCosts : it->second;
}

// Each expansion adds a fifth of the base reserves: 100 with 5 expansions gives 200. The
// arithmetic stays in float up to the truncation; doing it in double could move a product close to
// a whole number by one unit.
std::int32_t BuildingTable::Capacity(const LevelRow& level, std::int32_t expansions) {
    const float factor = static_cast<float>(expansions) * 0.2f + 1.0f;
    const float product = static_cast<float>(level.production().reserves()) * factor;
    return ToInt32(static_cast<double>(product));
}

std::int32_t BuildingTable::GetRewardCount(const OneBuilding& row, DateTime now,
                                           const Data::IBuildingData& building,
                                           DateTime& rewardTime) const {
    const std::optional<DateTime> lastReward = building.GetLastRewardTime();
    // Without an earlier collection there is no span to count, so the answer is 0 and the clock
    // starts at now.
    if (!lastReward) {
        rewardTime = now;
        return 0;
    }
    const std::optional<DateTime> upgradeEnd = building.GetLastEndUpgradeTime();
    const std::uint32_t level = building.GetLevel();
    const LevelRow& current = GetOneBuildingConfigByItsLevel(row, level);
    const std::int32_t capacity = Capacity(current, building.GetExpendTimes());
    const float rate = current.production().output();
    // Has to come before the branches below, which divide by the rate to turn units back into
    // hours.
    if (rate == 0.0f) {
        // Nothing is produced per hour at this level: no unit can be timed, so nothing waits.
        rewardTime = now;
        return 0;
    }

    // One rate covers the whole span when no upgrade end is known, when it is not after the last
    // collection, or when it is not yet past.
    if (!(upgradeEnd && *upgradeEnd > *lastReward && *upgradeEnd < now)) {
        const std::int32_t produced =
            ToInt32(HoursBetween(*lastReward, now) * static_cast<double>(rate));
        // A full store moves the reward time to now, so hours spent at capacity do not count
        // towards the next collection.
        if (produced >= capacity) {
            rewardTime = now;
            return capacity;
        }
        // Only the time of whole units is used up. At 4 per hour after 2.6 hours, 10.4 truncates
        // to 10 units and the reward time lands 2.5 hours after the last one, leaving 0.1 hour for
        // the next count.
        const float hours = static_cast<float>(produced) / rate;
        rewardTime = *lastReward + TimeSpan::FromHours(static_cast<double>(hours));
        return produced;
    }

    // An upgrade finished between the last collection and now: the old level produced until its end.
    const LevelRow& previous = GetOneBuildingConfigByItsLevel(row, building.GetLevel() - 1);
    // Left fractional so that a unit begun at the old level can be completed at the new one.
    const double before = HoursBetween(*lastReward, *upgradeEnd) *
                          static_cast<double>(previous.production().output());
    const std::int32_t previousCapacity = Capacity(previous, building.GetExpendTimes());
    // The old store was already full when the upgrade ended, so its output is cut to its own
    // capacity and the new level counts on from there. With an old capacity of 100, 130 units
    // before the end and 5 hours at 10 per hour after it, the result is 150 if the new capacity is
    // larger.
    if (before >= static_cast<double>(previousCapacity)) {
        const std::int32_t after =
            ToInt32(HoursBetween(*upgradeEnd, now) * static_cast<double>(rate));
        // Summed in 64 bits because ToInt32 may have saturated, and adding to the largest int32
        // would overflow.
        if (static_cast<std::int64_t>(after) + previousCapacity >= capacity) {
            rewardTime = now;
            return capacity;
        }
        const float hours = static_cast<float>(after) / rate;
        rewardTime = *upgradeEnd + TimeSpan::FromHours(static_cast<double>(hours));
        return after + previousCapacity;
    }
    // The old level's fraction carries over. With 3.5 units before the upgrade end and 2 hours at
    // 4 per hour after it, the total 11.5 gives 11 units, and the reward time is (11 - 3.5) / 4 =
    // 1.875 hours after the upgrade end.
    const double total = before + HoursBetween(*upgradeEnd, now) * static_cast<double>(rate);
    if (total >= static_cast<double>(capacity)) {
        rewardTime = now;
        return capacity;
    }
    const std::int32_t produced = ToInt32(total);
    rewardTime = *upgradeEnd + TimeSpan::FromHours((static_cast<double>(produced) - before) /
                                                   static_cast<double>(rate));
    return produced;
}

}  // namespace Orvex::Config
