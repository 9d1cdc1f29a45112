/*
 * Sets up the list wrapper, empty or around a given friend record.
 */
#include "state/records/FriendDataForUI.h"

#include "state/records/FriendData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(FriendDataForUI, ORVEX_FRIEND_DATA_FORUI_MEMBERS)

FriendDataForUI::FriendDataForUI() {
    InitMembersOnce();
    CreateMembers();
}

// Delegates first, so the members are set up before Data_ is assigned.
FriendDataForUI::FriendDataForUI(std::shared_ptr<FriendData> data) : FriendDataForUI() {
    Data_ = std::move(data);
}

}  // namespace Orvex::Data
