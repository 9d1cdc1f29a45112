/*
 * Expands the boss-fight member list; a new fight starts with the boss at 100 percent.
 */
#include "state/records/SingleBossFightData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SingleBossFightData, ORVEX_SINGLE_BOSS_FIGHT_DATA_MEMBERS)

SingleBossFightData::SingleBossFightData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
