/*
 * Generates the record's members from the header's list and sets them up on construction.
 */
#include "features/raids/GroupRoomData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(GroupRoomData, ORVEX_GROUP_ROOM_DATA_MEMBERS)

GroupRoomData::GroupRoomData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
