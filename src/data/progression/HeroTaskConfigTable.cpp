/*
 * Maps a hero-task type id to a game system or to a custom kind through two fixed switches. The
 * two share no id, so a type known to one yields Default from the other. An id in neither, such as
 * DROP_ITEM_TYPE, yields Default from both.
 */
#include "data/progression/HeroTaskConfigTable.h"

namespace Orvex::Config {

// Neighbouring ids can belong to different switches: 1021 is the Duel system here, while 1020 and
// 1022 are custom kinds.
SystemUnlockType HeroTaskConfigTable::SystemOf(std::uint32_t typeId) {
    switch (typeId) {
        case 1005:
            return SystemUnlockType::BlackMarket;
        case 1021:
            return SystemUnlockType::Duel;
        case 1031:
            return SystemUnlockType::Encounter;
        case 1050:
            return SystemUnlockType::MainCastle;
        case 1060:
            return SystemUnlockType::Vitality;
        case 1080:
            return SystemUnlockType::Trial;
        case 1110:
            return SystemUnlockType::Smithy;
        case 1120:
            return SystemUnlockType::Draw;
        case 1150:
            return SystemUnlockType::Search;
        default:
            return SystemUnlockType::Default;
    }
}

// The cast before the check is well defined because the enum has a fixed underlying type, so it
// can hold an unlisted number, which then matches no case and falls through to Default.
CustomHeroTaskType HeroTaskConfigTable::CustomTypeOf(std::uint32_t typeId) {
    switch (static_cast<CustomHeroTaskType>(typeId)) {
        case CustomHeroTaskType::Default:
        case CustomHeroTaskType::KillMonster:
        case CustomHeroTaskType::ThreeSuccessiveSkill:
        case CustomHeroTaskType::MonsterFestival:
        case CustomHeroTaskType::MonsterFestivalWin:
        case CustomHeroTaskType::Duel:
        case CustomHeroTaskType::DuelRank:
        case CustomHeroTaskType::Encounter:
        case CustomHeroTaskType::GreetFriend:
        case CustomHeroTaskType::TrialWin:
        case CustomHeroTaskType::Raid:
        case CustomHeroTaskType::RaidWin:
        case CustomHeroTaskType::PublicChat:
        case CustomHeroTaskType::Upgrade:
        case CustomHeroTaskType::DefeatFire:
        case CustomHeroTaskType::DefeatWater:
        case CustomHeroTaskType::DefeatWood:
        case CustomHeroTaskType::DefeatLight:
        case CustomHeroTaskType::DefeatDark:
            return static_cast<CustomHeroTaskType>(typeId);
    }
    return CustomHeroTaskType::Default;
}

}  // namespace Orvex::Config
