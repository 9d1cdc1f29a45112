#include "state/records/FriendData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FriendData, ORVEX_FRIEND_DATA_MEMBERS)

FriendData::FriendData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
