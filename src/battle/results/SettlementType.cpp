/*
 * Maps a settlement type to two separate strings through stateless switches: a name for the type
 * itself, and the menu to return to after the fight. The two sets differ, as Duel gives "Duel" in
 * one and "DuelMenu" in the other, so they are not interchangeable.
 */
#include "battle/results/SettlementType.h"

namespace Orvex::Data {

std::string SettlementTypeName(SettlementType type) {
    switch (type) {
        case SettlementType::MonsterFestival:
            return "MonsterFestival";
        case SettlementType::Duel:
            return "Duel";
        case SettlementType::Trial:
            return "Trial";
        case SettlementType::FloorBoss:
            return "FloorBoss";
        case SettlementType::Raid:
            return "Raid";
        case SettlementType::Encounter:
            return "Encounter";
        case SettlementType::BranchTask:
            return "BranchTask";
        case SettlementType::Hunter:
            return "Hunter";
        case SettlementType::Activity:
            return "Activity";
        case SettlementType::GuildBoss:
            return "GuildBoss";
        case SettlementType::TowerRebirth:
            return "TowerRebirth";
        case SettlementType::RaidSolo:
            return "RaidSolo";
        case SettlementType::ResourceRaid:
            return "ResourceRaid";
        case SettlementType::WorldBoss:
            return "WorldBoss";
    }
    // Reached by values without a case above: 0 gives "None", another its decimal digits, so the
    // result is never empty.
    const auto value = static_cast<std::int32_t>(type);
    return value == 0 ? "None" : std::to_string(value);
}

// The view points at string literals, so it stays valid without an owner.
std::string_view SettlementReturnMenu(SettlementType type) {
    switch (type) {
        case SettlementType::MonsterFestival:
            return "MonsterFestival";
        case SettlementType::Duel:
            return "DuelMenu";
        case SettlementType::Trial:
            return "TrialMenu";
        case SettlementType::Raid:
        case SettlementType::RaidSolo:
            return "RaidMenu";
        case SettlementType::Activity:
            return "ActivityMenu2";
        case SettlementType::GuildBoss:
            return "GuildBossMenu";
        case SettlementType::ResourceRaid:
        case SettlementType::WorldBoss:
            return "MainMenu";
        // FloorBoss, Encounter, BranchTask, Hunter, TowerRebirth and 0 end here with an empty view
        // whose data() is null, so test empty() before using it as a name.
        default:
            return {};
    }
}

}  // namespace Orvex::Data
