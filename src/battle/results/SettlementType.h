// SettlementType: which fight a result screen closes; boxed as the first open parameter of
// "VictoryMenu" and "FailureMenu" and the only one of the battle record "DetailData".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvex::Data {

enum class SettlementType : std::int32_t {
    MonsterFestival = 1,
    Duel = 2,
    Trial = 3,
    FloorBoss = 4,
    Raid = 5,
    Encounter = 6,
    BranchTask = 7,
    Hunter = 8,
    Activity = 9,
    GuildBoss = 10,
    TowerRebirth = 11,
    RaidSolo = 12,
    ResourceRaid = 13,
    WorldBoss = 14,
};

// The enumerator's name; "None" for 0 and the number's text for any other unlisted value.
std::string SettlementTypeName(SettlementType type);

// The menu the mode's screen returns to ("MonsterFestival", "DuelMenu", ...); empty for none.
std::string_view SettlementReturnMenu(SettlementType type);

}  // namespace Orvex::Data
