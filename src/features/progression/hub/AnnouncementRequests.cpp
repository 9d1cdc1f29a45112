/*
 * Sends the two login requests one after the other, without waiting for the first reply before
 * sending the second.
 */
#include "features/progression/hub/AnnouncementRequests.h"

#include <memory>
#include <utility>

#include "Messages/AnnouncementMsg.pb.h"
#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"

namespace Orvex::Hub {

void FetchAnnouncementList(Net::OXTCPManager& socket,
                           Net::SocketReply<Message::AnnouncementMsg> list,
                           Net::SocketReply<Message::AnnouncementMsg> top) {
    using Message::AnnouncementMsg;
    // The callback is moved into the lambda, so it outlives this function, which can return before
    // the reply arrives. The second call does the same with its own callback.
    socket.Call<AnnouncementMsg>(
        Net::RPCCmd::GetAnnouncement, nullptr,
        [list = std::move(list)](const std::shared_ptr<AnnouncementMsg>& reply) {
            Net::Answer<AnnouncementMsg>(list, reply);
        });
    socket.Call<AnnouncementMsg>(
        Net::RPCCmd::GetTopAnnouncement, nullptr,
        [top = std::move(top)](const std::shared_ptr<AnnouncementMsg>& reply) {
            Net::Answer<AnnouncementMsg>(top, reply);
        });
}

}  // namespace Orvex::Hub
