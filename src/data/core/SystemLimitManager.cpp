/*
 * Answers the upper limits of the game, as a rule from the limit table when it is loaded,
 * otherwise from the game table concerned, or with a fixed default when that is not loaded either.
 * Each call takes the tables afresh, so an answer can change once a table is loaded. Where the
 * largest of a table's values is sought, a loaded table without any throws instead of giving the
 * default. The trial level departs from this order, since it needs its own keys even when the
 * limit table is there.
 */
#include "data/core/SystemLimitManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/core/ConfigsExtensions.h"
#include "data/core/SystemLimitSources.h"
#include "data/core/SystemLimitTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/SkillUnlockTable.h"

namespace Orvex::Config {

namespace {

constexpr std::uint32_t kMonsterFestivalIdsBelow = 1000;  // boss fight ids of the festival

// The published limit table's row, or null while the table is not loaded.
struct Limits {
    // Holding the pointer keeps one table alive for the whole call, so the test and the reads
    // after it see the same one even if another is published meanwhile.
    std::shared_ptr<const SystemLimitTable> table = SystemLimitTable::Instance();
    const SystemLimitConfig* operator->() const { return &table->Config(); }
    explicit operator bool() const { return table != nullptr; }
};

template <class Slot>
const Slot& Installed(const Slot& slot, const char* name) {
    if (!slot)
        throw std::logic_error(
            std::string("SystemLimitManager: no table answers SystemLimitSources::") + name);
    return slot;
}

// A fallback table whose area is not built (its slot empty) counts as not loaded.
template <class Slot, class... Args>
auto Ask(const Slot& slot, Args... args) -> decltype(slot(args...)) {
    if (!slot)
        return std::nullopt;
    return slot(args...);
}

// The largest of a loaded table's values; a loaded table without any fails, as a maximum of nothing.
std::uint32_t Largest(const std::vector<std::uint32_t>& values, const char* table) {
    if (values.empty())
        throw std::invalid_argument(std::string("Sequence contains no elements (") + table + ")");
    return *std::max_element(values.begin(), values.end());
}

// One value of every row of a table, in file order.
template <class Table, class Value>
std::vector<std::uint32_t> ValuesOf(const Table& table, Value value) {
    std::vector<std::uint32_t> values;
    for (const auto& entry : table.Contents())
        values.push_back(value(entry.value()));
    return values;
}

std::uint32_t LargestOr(const SystemLimitSources::Values& values, const char* table,
                        std::uint32_t fallback) {
    // Only missing values lead to the fallback; an empty list goes on to Largest and throws.
    return values ? Largest(*values, table) : fallback;
}

}  // namespace

std::uint32_t SystemLimitManager::GetMaxPlayerLevel() {
    if (Limits limits; limits)
        return limits->maxlevel();
    const auto heroUpgrade = HeroUpgradeTable::Instance();
    return heroUpgrade ? heroUpgrade->LastLevel() : DefaultMaxPlayerLevel;
}

std::uint32_t SystemLimitManager::GetMaxFloor() {
    if (Limits limits; limits)
        return limits->maxfloor();
    return LargestOr(Ask(SystemLimitSources::StageKeys), "Stage", DefaultMaxFloor);
}

std::uint32_t SystemLimitManager::GetMaxOfflineFloor() {
    // An offline limit of 0 counts as not set, and the general floor limit answers instead: 0 with
    // a maxfloor of 300 gives 300.
    if (Limits limits; limits && limits->offlinefloorlimit() != 0)
        return limits->offlinefloorlimit();
    return GetMaxFloor();
}

std::uint32_t SystemLimitManager::GetMaxBuildingLevel(std::uint32_t buildingId) {
    if (Limits limits; limits) {
        switch (buildingId) {
            case ConfigsExtensions::SMITHY_ID:
                return limits->maxsmithylevel();
            case ConfigsExtensions::MAIN_CASTLE_ID:
                return limits->maxmaincastlelevel();
            case ConfigsExtensions::TAVERN_ID:
                return limits->maxtavernlevel();
            case ConfigsExtensions::LIBARARY_ID:
                return limits->maxlibrarylevel();
            case ConfigsExtensions::VAULT_ID:
                return limits->maxvaultlevel();
            default:
                // With limits loaded, any other building gets the default at once, and its own
                // levels are not looked up.
                return DefaultMaxBuildingLevel;
        }
    }
    const std::optional<SystemLimitSources::Values> levels =
        Ask(SystemLimitSources::BuildingLevels, buildingId);
    // Both layers of the optional must be filled before the list is read; either one empty means
    // the default.
    if (!levels || !*levels)
        return DefaultMaxBuildingLevel;
    return Largest(**levels, "Building");
}

// Without limits the vault formula divides whole numbers first, so levels 10 to 14 all give 2 * 20
// + 21 = 61 and level 15 gives 81; multiplying before dividing would raise the limit between the
// steps. The library without limits ignores buildingLevel, and any other building answers 1.
std::uint32_t SystemLimitManager::GetMaxUpgradeLevelByBuildingLevel(std::uint32_t buildingId,
                                                                    std::uint32_t buildingLevel) {
    if (Limits limits; limits) {
        if (buildingId == ConfigsExtensions::VAULT_ID)
            return limits.table->GetMaxArtifactLevel(buildingLevel);
        if (buildingId == ConfigsExtensions::LIBARARY_ID)
            return limits.table->GetMaxSkillLevel(buildingLevel);
        return 1;
    }
    // Without limits the vault allows 20 artifact levels more every 5 vault levels, from 21.
    if (buildingId == ConfigsExtensions::VAULT_ID)
        return buildingLevel / 5 * 20 + 21;
    if (buildingId == ConfigsExtensions::LIBARARY_ID) {
        const auto skillUnlock = SkillUnlockTable::Instance();
        if (!skillUnlock)
            return 1;
        // One level per upgrade cost past the first, for the skill with the most costs.
        return Largest(ValuesOf(*skillUnlock,
                                [](const OneSkillUnlock& row) {
                                    // A skill with 4 costs counts as 5 and one without costs as 1,
                                    // so with any row loaded the result is at least 1.
                                    return static_cast<std::uint32_t>(row.upgradecost_size()) + 1;
                                }),
                       "SkillUnlock");
    }
    return 1;
}

std::uint32_t SystemLimitManager::GetMaxGodWordLevel() {
    if (Limits limits; limits)
        return limits->godwordlimit();
    return LargestOr(Ask(SystemLimitSources::GodWordsLimitKeys), "GodWordsLimit",
                     DefaultMaxGodWordLevel);
}

std::uint32_t SystemLimitManager::GetMaxGemLevel() {
    if (Limits limits; limits)
        return limits->gemlevellimit();
    const auto gems = GemTable::Instance();
    if (!gems)
        return DefaultMaxGemLevel;
    // Every row is measured, so the order of gems in the file does not matter.
    return Largest(ValuesOf(*gems, [](const OneGem& row) { return GemTable::GetLevel(row); }),
                   "Gem");
}

std::uint32_t SystemLimitManager::GetMaxSupporterArtifactEquipLevel() {
    if (Limits limits; limits)
        return limits->supporterartifactlimit();
    const auto artifacts = SupportArtifactTable::Instance();
    if (!artifacts)
        return DefaultMaxSupporterArtifactEquipLevel;
    return Largest(
        ValuesOf(*artifacts, [](const OneSupporterArtifactConfig& row) { return row.equiprank(); }),
        "SupportArtifact");
}

std::uint32_t SystemLimitManager::GetMaxMonsterFestivalId() {
    if (Limits limits; limits)
        return limits->monsterfestivallimit();
    const SystemLimitSources::Values keys = Ask(SystemLimitSources::BossFightKeys);
    if (!keys)
        return DefaultMaxMonsterFestivalId;
    // Only keys below 1000 compete: 3, 12 and 1001 give 12. If keys are loaded but none is below
    // 1000, Largest throws.
    std::vector<std::uint32_t> festival;
    std::copy_if(keys->begin(), keys->end(), std::back_inserter(festival),
                 [](std::uint32_t key) { return key < kMonsterFestivalIdsBelow; });
    return Largest(festival, "BossFightConfig");
}

std::uint32_t SystemLimitManager::GetMaxGuildBossId() {
    if (Limits limits; limits)
        return limits->guildbosslimit();
    return LargestOr(Ask(SystemLimitSources::GuildBossKeys), "GuildBoss", DefaultMaxGuildBossId);
}

// The keys are fetched before the limits and serve as the test that the trial table is loaded:
// without them the default is given even if limits exist. With them the TrialMaxFloor slot must be
// filled, or Installed throws. The limit or the largest key is only the input to maxFloor, whose
// answer is returned. Limits take precedence, so an empty key list fails only without them.
std::int32_t SystemLimitManager::GetMaxTrialLevel() {
    const SystemLimitSources::Values keys = Ask(SystemLimitSources::TrialKeys);
    if (!keys)
        return DefaultMaxTrialLevel;
    const auto& maxFloor = Installed(SystemLimitSources::TrialMaxFloor, "TrialMaxFloor");
    if (Limits limits; limits)
        return maxFloor(limits->triallimit());
    return maxFloor(Largest(*keys, "TrialConfig"));
}

}  // namespace Orvex::Config
