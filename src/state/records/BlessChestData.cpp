/*
 * Sets up the chest record and the card record nested in it, each from its own member list and
 * with its own constructor.
 */
#include "state/records/BlessChestData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(BlessChestData::BlessChestRewardData,
                            ORVEX_BLESS_CHEST_REWARD_DATA_MEMBERS)

BlessChestData::BlessChestRewardData::BlessChestRewardData() {
    InitMembersOnce();
    CreateMembers();
}

ORVEX_RECORD_MEMBERS_DEFINE(BlessChestData, ORVEX_BLESS_CHEST_DATA_MEMBERS)

BlessChestData::BlessChestData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
