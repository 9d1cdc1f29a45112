#include "state/records/ActivityData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(ActivityData::OneActivity::RewardInfo,
                            ORVEX_ACTIVITY_REWARD_INFO_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(ActivityData::OneActivity, ORVEX_ONE_ACTIVITY_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(ActivityData, ORVEX_ACTIVITY_DATA_MEMBERS)

ActivityData::OneActivity::RewardInfo::RewardInfo() {
    InitMembersOnce();
    CreateMembers();
}

ActivityData::OneActivity::OneActivity() {
    InitMembersOnce();
    CreateMembers();
}

ActivityData::ActivityData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
