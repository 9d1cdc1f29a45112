/*
 * Turns a trial code into the floor it names and the chests earned there. The code is split into
 * trial, floor and progress, and the floor is found by its position in the trial's row. Prepare
 * builds a cache per floor, keyed by the floor's address, which gives the chest rule its trial,
 * number and level entries; a floor passed in must therefore be the table's own object and not a
 * copy. Chests of the floor before are read through the published table.
 */
#include "data/modes/TrialConfigTable.h"

#include <stdexcept>

#include "data/core/SystemLimitManager.h"
#include "data/idle/UniqueKey.h"
#include "data/modes/PreparedPart.h"
#include "data/modes/MapStyleConfigTable.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {

namespace {

constexpr std::int32_t kOneChest = 30;  // progress from which the floor's own chests count
// From 60 two of the three chests are the floor's own, and from 100 all three.
constexpr std::int32_t kTwoChests = 60;
constexpr std::int32_t kThreeChests = 100;

}  // namespace

void TrialConfigTable::Prepare() {
    // Both maps are keyed by row addresses, so entries of earlier rows must not outlive a new
    // Prepare.
    _ids.clear();
    _floors.clear();
    for (const auto& e : Contents()) {
        _ids[&e.value()] = e.key();
        std::int32_t number = 0;
        for (const Floor& floor : e.value().param()) {
            FloorCache& cache = _floors[&floor];
            cache.MapId = e.key();
            // Numbers start at 1 in row order, matching GetConfigByFloor, which reads param(floor
            // - 1).
            cache.Number = ++number;
            for (const Entry& entry : floor.playerlv())
                UniqueKey::Add(cache.EntriesByLevel, entry.level(), &entry);
        }
    }
}

std::shared_ptr<const TrialConfigTable> TrialConfigTable::Published() {
    auto table = Instance();
    if (!table)
        throw std::logic_error("TrialConfig is not loaded");
    return table;
}

const OneTrialConfig& TrialConfigTable::GetTrialConfig(std::int32_t id) const {
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(id));
    if (entry == nullptr)
        ThrowMissing(id, "没有Id为", "的试炼配置");
    return entry->value();
}

std::uint32_t TrialConfigTable::GetTrialId(const OneTrialConfig& row) const {
    return PreparedPart(_ids, row, "TrialConfig row");
}

const TrialConfigTable::FloorCache& TrialConfigTable::Cache(const Floor& floor) const {
    return PreparedPart(_floors, floor, "TrialConfig floor");
}

const TrialConfigTable::Floor& TrialConfigTable::GetConfigByFloor(const OneTrialConfig& row,
                                                                  std::int32_t floor) const {
    if (floor < 1 || floor > row.param_size()) {
        throw std::runtime_error("试炼" + std::to_string(GetTrialId(row)) + "没有层数为" +
                                 std::to_string(floor) + "的配置信息");
    }
    return row.param(floor - 1);
}

const TrialConfigTable::Floor& TrialConfigTable::GetOneTrialFloorByCode(std::int32_t code) const {
    // Code 131900 is 2 x 65536 + 3 x 256 + 60: trial 2, floor 3, progress 60.
    return GetConfigByFloor(GetTrialConfig(ParseTrialId(code)), ParseFloor(code));
}

TrialConfigTable::Chests TrialConfigTable::GetChests(std::int32_t code, std::uint32_t level) const {
    return GetChestsByProgressAndLevel(GetOneTrialFloorByCode(code), level, ParseProgress(code));
}

platform::OrderedMap<std::uint32_t, std::int32_t> TrialConfigTable::GetChestsInDictionary(
    std::int32_t code, std::uint32_t level) const {
    platform::OrderedMap<std::uint32_t, std::int32_t> merged;
    for (const auto& [type, count] : GetChests(code, level)) {
        // A floor and the one before it can share a chest type: {5, 1} and {5, 2} merge into 5
        // with count 3.
        auto [it, added] = merged.try_emplace(type, count);
        if (!added)
            it.value() += count;
    }
    return merged;
}

std::int32_t TrialConfigTable::GetMaxFloor(std::int32_t id) const {
    const OneTrialConfig& row = GetTrialConfig(id);
    // The unsigned arithmetic avoids signed overflow. Trial 2 with 10 floors gives 522.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) * 256u +
                                     static_cast<std::uint32_t>(row.param_size()));
}

std::int32_t TrialConfigTable::GetMaxLevel() {
    return SystemLimitManager::GetMaxTrialLevel();
}

std::string TrialConfigTable::GetSceneName(const OneTrialConfig& row) {
    return MapStyleConfigTable::Published()->GetScene(row.map()).scene();
}

const TrialConfigTable::Entry& TrialConfigTable::GetTrialEntryByPlayerLevel(
    const Floor& floor, std::uint32_t level) const {
    // The level must match exactly; there is no fallback to a lower level's entry.
    const FloorCache& cache = Cache(floor);
    auto it = cache.EntriesByLevel.find(level);
    if (it == cache.EntriesByLevel.end()) {
        throw std::runtime_error(platform::SafeFormat("地图{0}第{1}层没有玩家晋升等级为{2}的配置",
                                                      cache.MapId, cache.Number, level));
    }
    return *it->second;
}

TrialConfigTable::Chests TrialConfigTable::GetChestsByProgressAndLevel(
    const Floor& floor, std::uint32_t level, std::int32_t progress) const {
    const FloorCache& cache = Cache(floor);
    const auto trial = static_cast<std::int32_t>(cache.MapId);
    const std::int32_t number = cache.Number;
    // Floor 1 of trial 1 has no floor before it, so it alone can give fewer than three chests.
    const bool first = trial == 1 && number == 1;
    // The previous floor: number - 1 of this trial, or the last floor of the trial before.
    const auto previousCode = [&](const TrialConfigTable& published) {
        if (number >= 2)
            return GetSaveCode(trial, number - 1, kThreeChests);
        // The low seven bits of GetMaxFloor are the floor count, for counts up to 127: 522 & 0x7F
        // is 10. Trial ids must be consecutive, since trial - 1 without a row throws.
        return GetSaveCode(trial - 1, published.GetMaxFloor(trial - 1) & 0x7F, kThreeChests);
    };
    // Below 30 the run earns what the previous floor gives at full progress. The code built for it
    // carries 100, so the nested call does not come back to this branch.
    if (progress < kOneChest) {
        if (first)
            return {};
        const auto published = Published();
        return published->GetChests(previousCode(*published), level);
    }
    // Looked up only from 30 on, so below that a level missing on this floor does not matter.
    auto own = cache.EntriesByLevel.find(level);
    if (own == cache.EntriesByLevel.end()) {
        throw std::runtime_error(platform::SafeFormat(
            "地图{0}第{1}层没有玩家晋升等级为{2}的宝箱配置", cache.MapId, number, level));
    }
    const std::uint32_t c = own->second->chesttype();
    if (first) {
        if (progress < kTwoChests)
            return {{c, 1}};
        if (progress < kThreeChests)
            return {{c, 2}};
        return {{c, 3}};
    }
    // The shared pointer must be held while previous is in use, since that reference points into
    // the published table. The previous entry is read before progress is tested, so it has to
    // exist for this level even at 100, where p is not used.
    const auto published = Published();
    const Floor& previous = published->GetOneTrialFloorByCode(previousCode(*published));
    const std::uint32_t p = published->GetTrialEntryByPlayerLevel(previous, level).chesttype();
    // The counts add up to three: with c = 5 and p = 4, progress 45 gives one 5 and two 4s, and
    // progress 75 gives two 5s and one 4.
    if (progress < kTwoChests)
        return {{c, 1}, {p, 2}};
    if (progress < kThreeChests)
        return {{c, 2}, {p, 1}};
    return {{c, 3}};
}

}  // namespace Orvex::Config
