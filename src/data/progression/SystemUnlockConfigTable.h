// The system-unlock table: each system's unlock conditions, the flag of each system-unlock id, and the
// flag arithmetic every user of the player's unlocked set needs.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/SystemUnlockConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/SystemUnlockType.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class SystemUnlockConfigTable final
    : public ConfigSingleton<SystemUnlockConfigTable, SystemUnlockConfig> {
public:
    ORVEX_CONFIG_TABLE(SystemUnlockConfigTable)

    using Conditions =
        std::vector<std::pair<std::uint32_t, std::int32_t>>;  // condition id, parameter

    // Caches every row under its flag (two keys of one flag fail with the duplicate-key error) and, for
    // every condition id, the rows that name it in table order.
    void Prepare() override;

    // 0 for id 0, else the bit (id mod 64).
    static SystemUnlockType IdToUnlockType(std::int64_t id);
    static bool IsSystemUnlocked(std::int64_t value, SystemUnlockType type) {
        return (value & static_cast<std::int64_t>(type)) != 0;
    }
    static std::int64_t UnlockSystem(std::int64_t originSystem,
                                     const std::vector<SystemUnlockType>& systems);
    static std::int64_t LockSystem(std::int64_t originSystem,
                                   const std::vector<SystemUnlockType>& systems);
    // Whether the character meets every condition of the system, on the published tables; a system
    // without conditions always can. Fails as GetUnlockConditions.
    static bool CanUnlockSystem(SystemUnlockType type, const Data::ICharacterData& cData);

    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> GetAllKindsOfCondition()
        const;
    // "没有类型为<name>的系统解锁配置" for a flag without row.
    const Conditions& GetUnlockConditions(SystemUnlockType type) const;
    const OneSystemUnlock& GetSystemUnlock(SystemUnlockType type) const;

    // Row operations: the (Id, Param) pairs of Unlock and the row's flag; empty and Default for a row
    // this table did not prepare.
    const Conditions& UnlockConditions(const OneSystemUnlock& row) const;
    SystemUnlockType System(const OneSystemUnlock& row) const;

private:
    struct Prepared {
        Conditions Pairs;
        SystemUnlockType Flag = SystemUnlockType::Default;
    };
    const OneSystemUnlock& RowOf(SystemUnlockType type) const;

    std::unordered_map<const OneSystemUnlock*, Prepared> _prepared;
    std::map<std::int64_t, const OneSystemUnlock*> _cachedSystemUnlocks;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> _allKindsOfCondition;
};

}  // namespace Orvex::Config
