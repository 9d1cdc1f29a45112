/*
 * Builds a purchase record for one shop commodity from the header's member list.
 */
#include "state/records/GiftData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GiftData, ORVEX_GIFT_DATA_MEMBERS)

GiftData::GiftData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
