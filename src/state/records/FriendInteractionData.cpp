#include "state/records/FriendInteractionData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FriendInteractionData, ORVEX_FRIEND_INTERACTION_DATA_MEMBERS)

FriendInteractionData::FriendInteractionData() {
    InitMembersOnce();
    CreateMembers();
}

}  // namespace Orvex::Data
