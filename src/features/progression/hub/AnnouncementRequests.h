// The announcements over the game socket: the login's fetch of the list and of the top notice.
#pragma once

#include "net/SocketReplies.h"

namespace Orvex::Message {
class AnnouncementMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::Hub {

// Commands 14 (the list) and 26 (the top notice), both sent at once in that order, which the socket
// keeps; each reply to its callback. A failed one is logged and answers nothing.
void FetchAnnouncementList(Net::OXTCPManager& socket,
                           Net::SocketReply<Message::AnnouncementMsg> list,
                           Net::SocketReply<Message::AnnouncementMsg> top);

}  // namespace Orvex::Hub
