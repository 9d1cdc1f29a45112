/*
 * Sets up the three activity records from the member lists in the header. Each constructor runs
 * InitMembersOnce before CreateMembers, so a record is ready once it is constructed.
 */
#include "state/records/ActivityData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityRewardData, ORVEX_ACTIVITY_REWARD_DATA_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(InnerActivityData, ORVEX_INNER_ACTIVITY_DATA_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(ActivityData, ORVEX_ACTIVITY_DATA_MEMBERS)

ActivityRewardData::ActivityRewardData() {
    InitMembersOnce();
    CreateMembers();
}

InnerActivityData::InnerActivityData() {
    InitMembersOnce();
    CreateMembers();
}

ActivityData::ActivityData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
