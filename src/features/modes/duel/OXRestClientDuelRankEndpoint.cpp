// The own duel rank of OXRestClient, a member because the activities' seven-day page asks for it
// beside the arena.
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "data/modes/DuelReplyRules.h"
#include "net/OXRestClient.h"

namespace Orvex::Net {

platform::Task<std::int32_t> OXRestClient::GetSelfPvpRank() {
    RestRequest<Message::CommonMsg> request("PVP", "GetSelfRank");
    platform::Task<Message::CommonMsg> sent =
        CallAsync<Message::CommonMsg>(std::move(request), true, nullptr, kAsyncTries);
    const Message::CommonMsg reply = co_await std::move(sent);
    co_return Data::DuelReplyRules::SelfRank(reply.message());
}

}  // namespace Orvex::Net
