/*
 * Builds the record of one limited-time gift from the header's member list.
 */
#include "state/records/LimitGiftData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(LimitGiftData, ORVEX_LIMIT_GIFT_DATA_MEMBERS)

LimitGiftData::LimitGiftData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
