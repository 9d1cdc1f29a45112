// The group room's pushes: the members (38) and the status (39), applied by the room's rules.
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/GroupRoomRules.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {

void RegisterGroupRoomPushes() {
    using Message::GroupRoomPlayerChangeMsg;
    using Message::GroupRoomStatusChangeMsg;
    // Without a room nothing changes; the rules keep the room, so StateTargets gives them.
    ORVEX_PUSH_ROW(GroupRoomPlayerChange, GroupRoomPlayerChangeMsg, false,
                   [](const GroupRoomPlayerChangeMsg* m) {
                       if (GroupRoomRules* room = StateTargets::Current().GroupRoom())
                           room->ApplyPlayerChange(*m);
                   });
    // An empty body closes the room, so the rules see the null.
    ORVEX_PUSH_ROW(GroupRoomStatusChange, GroupRoomStatusChangeMsg, true,
                   [](const GroupRoomStatusChangeMsg* m) {
                       if (GroupRoomRules* room = StateTargets::Current().GroupRoom())
                           room->ApplyStatusChange(m);
                   });
}

}  // namespace Orvex::Data
