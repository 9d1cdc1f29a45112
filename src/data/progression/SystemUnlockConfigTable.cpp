/*
 * Gives each system a one-bit flag and keeps the player's unlocked set as the union of such flags
 * in a 64-bit value. Prepare derives the flags from the row keys and builds the indexes by flag,
 * by row address and by condition id. CanUnlockSystem and FirstUnlockDescription join those
 * conditions with the published UnlockConditionsTable, which judges or describes them.
 */
#include "data/progression/SystemUnlockConfigTable.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "data/idle/UniqueKey.h"
#include "data/progression/UnlockConditionsTable.h"

namespace Orvex::Config {

namespace {

// Lives for the whole program because UnlockConditions returns a reference to it for unknown rows.
const SystemUnlockConfigTable::Conditions kNone;

// For single-bit flags the sum equals their union only if no flag counts twice: 4 + 4 would give
// 8, another system's bit. The set removes repeats, and the unsigned sum keeps the top bit free of
// signed overflow.
std::int64_t SumOfDistinct(const std::vector<SystemUnlockType>& systems) {
    std::set<std::int64_t> distinct;
    for (SystemUnlockType t : systems)
        distinct.insert(static_cast<std::int64_t>(t));
    std::uint64_t sum = 0;
    for (std::int64_t v : distinct)
        sum += static_cast<std::uint64_t>(v);
    return static_cast<std::int64_t>(sum);
}

}  // namespace

// Id 3 gives 8, and id 64 wraps to bit 0 and gives 1. The remainder also keeps the shift below 64,
// beyond which it would be undefined.
SystemUnlockType SystemUnlockConfigTable::IdToUnlockType(std::int64_t id) {
    if (id == 0)
        return SystemUnlockType::Default;
    const auto bit = static_cast<std::uint64_t>(id) % 64;
    return static_cast<SystemUnlockType>(static_cast<std::int64_t>(std::uint64_t{1} << bit));
}

std::int64_t SystemUnlockConfigTable::UnlockSystem(std::int64_t originSystem,
                                                   const std::vector<SystemUnlockType>& systems) {
    return originSystem | SumOfDistinct(systems);
}

// Clears the listed bits and leaves the others: 7 without flags 2 and 4 becomes 1.
std::int64_t SystemUnlockConfigTable::LockSystem(std::int64_t originSystem,
                                                 const std::vector<SystemUnlockType>& systems) {
    return originSystem & ~SumOfDistinct(systems);
}

void SystemUnlockConfigTable::Prepare() {
    _prepared.clear();
    _cachedSystemUnlocks.clear();
    _allKindsOfCondition.clear();
    for (const auto& e : Contents()) {
        const OneSystemUnlock& row = e.value();
        Prepared prepared;
        for (const auto& info : row.unlock())
            prepared.Pairs.emplace_back(info.id(), info.param());
        prepared.Flag = IdToUnlockType(e.key());
        // Keys 64 apart collide here: 1 and 65 both give flag 2.
        UniqueKey::Add(_cachedSystemUnlocks, static_cast<std::int64_t>(prepared.Flag), &row);
        for (const auto& info : row.unlock()) {
            // A linear search over a vector keeps the condition ids in the order they are first
            // met. A row that names one condition twice is listed twice under it.
            auto it = std::find_if(_allKindsOfCondition.begin(), _allKindsOfCondition.end(),
                                   [&](const auto& kind) { return kind.first == info.id(); });
            if (it == _allKindsOfCondition.end()) {
                _allKindsOfCondition.push_back({info.id(), {e.key()}});
            } else {
                it->second.push_back(e.key());
            }
        }
        _prepared[&row] = std::move(prepared);
    }
}

std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>
SystemUnlockConfigTable::GetAllKindsOfCondition() const {
    return _allKindsOfCondition;
}

const OneSystemUnlock& SystemUnlockConfigTable::RowOf(SystemUnlockType type) const {
    auto it = _cachedSystemUnlocks.find(static_cast<std::int64_t>(type));
    if (it == _cachedSystemUnlocks.end())
        ThrowMissing(ToString(type), "没有类型为", "的系统解锁配置");
    return *it->second;
}

const SystemUnlockConfigTable::Conditions& SystemUnlockConfigTable::GetUnlockConditions(
    SystemUnlockType type) const {
    return UnlockConditions(RowOf(type));
}

const OneSystemUnlock& SystemUnlockConfigTable::GetSystemUnlock(SystemUnlockType type) const {
    return RowOf(type);
}

const SystemUnlockConfigTable::Conditions& SystemUnlockConfigTable::UnlockConditions(
    const OneSystemUnlock& row) const {
    auto it = _prepared.find(&row);
    return it == _prepared.end() ? kNone : it->second.Pairs;
}

SystemUnlockType SystemUnlockConfigTable::System(const OneSystemUnlock& row) const {
    auto it = _prepared.find(&row);
    return it == _prepared.end() ? SystemUnlockType::Default : it->second.Flag;
}

bool SystemUnlockConfigTable::CanUnlockSystem(SystemUnlockType type,
                                              const Data::ICharacterData& cData) {
    const auto systems = Instance();
    if (!systems)
        throw std::logic_error("the system unlock table SystemUnlockConfig is not loaded");
    const Conditions& pairs = systems->GetUnlockConditions(type);
    // Returns before the condition table is fetched, so a system without conditions needs only its
    // own table loaded.
    if (pairs.empty())
        return true;
    const auto conditions = UnlockConditionsTable::Instance();
    if (!conditions)
        throw std::logic_error("the unlock condition table UnlockConditions is not loaded");
    return std::all_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
        return conditions->CanUnlock(cData, pair.first, pair.second);
    });
}

// Describes just the first condition in row order, met or not. Unloaded tables give an empty text
// here instead of an error, but a type without row still throws.
std::string FirstUnlockDescription(SystemUnlockType type) {
    const auto unlocks = SystemUnlockConfigTable::Instance();
    const auto conditions = UnlockConditionsTable::Instance();
    if (!unlocks || !conditions)
        return {};
    const auto& pairs = unlocks->GetUnlockConditions(type);
    if (pairs.empty())
        return {};
    return conditions->GetUnlockDescription(pairs.front().first, pairs.front().second);
}

}  // namespace Orvex::Config
