/*
 * Defines the daily gift record's members and sets them up when constructed.
 */
#include "state/records/DailyGiftData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(DailyGiftData, ORVEX_DAILY_GIFT_DATA_MEMBERS)

DailyGiftData::DailyGiftData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
