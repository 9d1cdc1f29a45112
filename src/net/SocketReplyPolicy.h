// CallWith over the game socket: a socket command's reply goes through the same ReplyPolicy as a
// web request's (ReplyPolicy.h), under the command's name. A reply without a body is the message's
// defaults (a refusable one is then refused without a message, which shows nothing). A call that
// failed on the socket is logged by OXTCPManager::Call, led by its command; Refused and then
// Settled hear it as a refusal without a message, shown nowhere.
#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Net {

template <class T, class Seen = NothingSeen>
void CallWith(OXTCPManager& socket, RPCCmd cmd,
              std::shared_ptr<const google::protobuf::Message> request,
              ReplyPolicy<T, Seen> policy) {
    // One copy of the policy for the reply and the failure, of which only one runs.
    auto shared = std::make_shared<const ReplyPolicy<T, Seen>>(std::move(policy));
    socket.Call<T>(
        cmd, std::move(request),
        [shared, cmd](const std::shared_ptr<T>& reply) {
            HandleReply(reply != nullptr ? *reply : T(), *shared, RPCCmdName(cmd));
        },
        [shared](std::exception_ptr) {
            const T failed;
            if (shared->Refused)
                shared->Refused(failed);
            if (shared->Settled)
                shared->Settled(failed);
        });
}

}  // namespace Orvex::Net
