// The broker's announcement of a change of the client's group room: the room after it (null: no
// room) and the push that caused it, when one did.
#pragma once

#include <memory>

namespace Orvex::Message {
class GroupRoomInfo;
class GroupRoomPlayerChangeMsg;
class GroupRoomStatusChangeMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

struct GroupRoomChangeMsg {
    std::shared_ptr<const Message::GroupRoomInfo> Room;
    std::shared_ptr<const Message::GroupRoomPlayerChangeMsg> PlayerChange;  // push 38
    std::shared_ptr<const Message::GroupRoomStatusChangeMsg> StatusChange;  // push 39
};

}  // namespace Orvex::Data
