/*
 * Builds the record with an empty, non-null counter dictionary, ready for inserts.
 */
#include "state/model/BossFightData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BossFightData, ORVEX_BOSS_FIGHT_DATA_MEMBERS)

BossFightData::BossFightData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
