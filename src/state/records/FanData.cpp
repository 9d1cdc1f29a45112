/*
 * Defines the fan record's members and its constructor.
 */
#include "state/records/FanData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FanData, ORVEX_FAN_DATA_MEMBERS)

FanData::FanData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
