/*
 * Sends a captured log record over the game socket once it is authenticated.
 */
#include "app/AppSocketRequests.h"

#include <memory>

#include "Messages/CommonMsg.pb.h"
#include "net/OXTCPManager.h"

namespace Orvex::App {

void CaptureLog(Net::OXTCPManager& socket, const Message::CommonMsg& record) {
    if (!socket.IsAuthed().Value())
        return;
    // The request gets its own copy of the record, so the caller's may go away.
    socket
        .RPC<Message::CommonMsg>(Net::RPCCmd::CaptureLog,
                                 std::make_shared<Message::CommonMsg>(record), true)
        .Subscribe([](const std::shared_ptr<Message::CommonMsg>&) {}, [](std::exception_ptr) {});
}

}  // namespace Orvex::App
