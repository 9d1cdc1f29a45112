// The floor ranking's requests: the ranking of a floor over the socket (207) and the player's own
// message on a floor over REST.
#include "features/modes/floorrank/FloorRankRequests.h"

#include <memory>
#include <stdexcept>

#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequest.h"
#include "platform/engine/TaskCompletionSource.h"

namespace Orvex::FloorRank {

using Net::AwaitWith;
using Net::OXRestClient;
using Net::OXTCPManager;
using Net::ReplyPolicy;
using Net::RestRequest;
using Net::RPCCmd;

// Turns the socket's subscription into a task. A reply completes it, an error fails it, and a
// stream that ends without a value fails it too, so the awaiting caller is not left hanging.
platform::Task<std::shared_ptr<Orvex::Message::FloorTimeRankMsg>> GetFloor(OXTCPManager& socket,
                                                                           std::uint32_t floor) {
    using Ranking = std::shared_ptr<Orvex::Message::FloorTimeRankMsg>;
    auto request = std::make_shared<Orvex::Message::SingleIdMsg>();
    request->set_id(floor);
    platform::TaskCompletionSource<Ranking> source;
    // The handlers hold copies of source because they can run after this function has returned.
    socket
        .RPC<Orvex::Message::FloorTimeRankMsg>(RPCCmd::GetFloorTimeRank, std::move(request), false)
        .Subscribe([source](const Ranking& reply) mutable { source.TrySetResult(reply); },
                   [source](std::exception_ptr error) mutable { source.TrySetException(error); },
                   [source]() mutable {
                       // After a normal reply this attempt has no effect: the task is already
                       // settled and the first result stands.
                       source.TrySetException(std::make_exception_ptr(
                           std::runtime_error("GetFloorTimeRank: no reply")));
                   });
    return source.Task();
}

// A coroutine keeps reference parameters as references, so rest and msg must outlive the task. The
// row's LeaveMsg meets this by awaiting it at once with the text held in its own frame.
platform::Task<Message::CommonMsg> LeaveMsg(OXRestClient& rest, std::uint32_t floor,
                                            const std::string& msg) {
    RestRequest<Message::CommonMsg> request("CharacterData", "LeaveMsg");
    request.AddParameter("floor", std::to_string(floor));
    request.AddParameter("msg", msg);
    const ReplyPolicy<Message::CommonMsg> policy{.ShowsRefusal = true};
    co_return co_await AwaitWith(rest, std::move(request), policy);
}

}  // namespace Orvex::FloorRank
