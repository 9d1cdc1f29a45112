/*
 * Builds a dispatch mission record; RegisterReward.pb.h is included because the header only
 * forward-declares ItemInfo.
 */
#include "state/records/MissionData.h"

#include "Configs/RegisterReward.pb.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(MissionData, ORVEX_MISSION_DATA_MEMBERS)

MissionData::MissionData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
