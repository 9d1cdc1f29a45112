// The duel arena's and the duel ranking's requests of OXRestClient. Accepted replies go through the
// duel reply rules into the store before they are returned; refusals are returned untouched.
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "battle/modes/ModeReplyLog.h"
#include "data/modes/DuelReplyRules.h"
#include "data/modes/IDuelStateSink.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Net {
namespace {

using Op = Data::DuelReplyRules::Operation;

// The rules log the refusal themselves; the accepted reply is logged here first.
platform::Task<Message::PVPMsg> SendDuel(OXRestClient& client, RestRequest<Message::PVPMsg> request,
                                         Op operation, bool interactive) {
    // The client is held by reference across the wait, so it must outlive the task; the request is
    // owned by the coroutine and moved into the call.
    platform::Task<Message::PVPMsg> sent = client.CallAsync<Message::PVPMsg>(
        std::move(request), interactive, nullptr, OXRestClient::kAsyncTries);
    Message::PVPMsg reply = co_await std::move(sent);
    // The store is updated before the reply is handed back, so a caller resuming after an accepted
    // reply reads the new state. A refused reply reaches the caller too, which therefore has to
    // check it.
    if (ModeReplyAccepted(reply))
        Data::DuelReplyRules::Apply(operation, reply, Data::StoreSinks::Duel());
    co_return reply;
}

}  // namespace

// The caller gets no reply: the result of this request is what SendDuel's rules write to the
// store. Unlike the other duel operations here, it is sent as not interactive.
platform::Task<void> OXRestClient::CheckPVPChance() {
    platform::Task<Message::PVPMsg> sent = SendDuel(
        *this, RestRequest<Message::PVPMsg>("PVP", "CheckPVPChance"), Op::CheckPVPChance, false);
    const Message::PVPMsg reply = co_await std::move(sent);
    (void)reply;
}

platform::Task<std::int32_t> OXRestClient::GetSelfPvpRank() {
    RestRequest<Message::CommonMsg> request("PVP", "GetSelfRank");
    platform::Task<Message::CommonMsg> sent =
        CallAsync<Message::CommonMsg>(std::move(request), true, nullptr, kAsyncTries);
    const Message::CommonMsg reply = co_await std::move(sent);
    co_return Data::DuelReplyRules::SelfRank(reply.message());
}

// Not a coroutine itself: it builds the request and returns SendDuel's task. That is sound for the
// local request because it is moved into SendDuel's by-value parameter, not referred to.
platform::Task<Message::PVPMsg> OXRestClient::StartDuel(std::uint32_t battleCfgId) {
    RestRequest<Message::PVPMsg> request("PVP", "StartDuel");
    // The parameter has to be added before the request is moved away in the next statement.
    request.AddParameter("battleCfgId", battleCfgId);
    return SendDuel(*this, std::move(request), Op::StartDuel, true);
}

platform::Task<Message::PVPMsg> OXRestClient::BuyDuelChance() {
    return SendDuel(*this, RestRequest<Message::PVPMsg>("PVP", "BuyDuelChance"), Op::BuyDuelChance,
                    true);
}

platform::Task<Message::PVPMsg> OXRestClient::RematchOpponent() {
    return SendDuel(*this, RestRequest<Message::PVPMsg>("PVP", "RematchOpponent"),
                    Op::RematchOpponent, true);
}

void OXRestClient::GetPVPRank(ReplyCallback<Message::TopTwentyMsg> callback) {
    // The wrapper owns the callback, since the reply arrives after this method has returned. The
    // own rank is stored first, so the callback already finds it in the store; an empty callback
    // still leaves the rank updated.
    auto stored = [callback = std::move(callback)](const Message::TopTwentyMsg& reply) {
        Data::StoreSinks::Duel().SetCurrentRanking(reply.selfrank());
        if (callback)
            callback(reply);
    };
    Call<Message::TopTwentyMsg>(RestRequest<Message::TopTwentyMsg>("PVP", "GetTopTwenty"),
                                std::move(stored), false, {}, nullptr, 0);
}

// `start` is the first rank of the wanted block, as BlockStart computes it: 21 for rank 25. The
// reply goes straight to the callback and nothing is stored here, so merging the block is left to
// the receiver.
void OXRestClient::GetTwentyPVPPlayer(std::int32_t start,
                                      ReplyCallback<Message::TwentyPlayerMsg> callback) {
    RestRequest<Message::TwentyPlayerMsg> request("PVP", "GetTwentyPVPPlayer");
    request.AddParameter("start", start);
    Call<Message::TwentyPlayerMsg>(std::move(request), std::move(callback), true, {}, nullptr, 0);
}

}  // namespace Orvex::Net
