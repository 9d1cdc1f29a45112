// The duel arena's and the duel ranking's requests. Accepted replies go through the duel reply rules
// into the store before they are returned; refusals are returned untouched.
#include <utility>

#include "Messages/PVPMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/ServerNames.h"
#include "data/modes/DuelReplyRules.h"
#include "data/modes/IDuelStateSink.h"
#include "features/modes/duel/DuelRequests.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Duel {
namespace {

using Message::PVPMsg;
using Net::OXRestClient;
using Net::RestRequest;
using Op = Data::DuelReplyRules::Operation;

// The common path of the four PVPMsg requests. The request is taken by value because the coroutine
// can outlive the caller's local, while the client is only referenced and must last until the
// reply.
platform::Task<PVPMsg> SendDuel(OXRestClient& rest, RestRequest<PVPMsg> request, Op operation,
                                bool interactive, bool showsRefusal = false) {
    // The rule captures the operation by value, so it does not depend on this frame. The operation
    // tells the reply rules which parts of the store this reply may change.
    Net::ReplyPolicy<PVPMsg> policy{.Rule =
                                        [operation](const PVPMsg& reply) {
                                            Data::ServerNames::Landed(reply);
                                            Data::DuelReplyRules::Apply(operation, reply,
                                                                        Data::StoreSinks::Duel());
                                        },
                                    .ShowsRefusal = showsRefusal};
    PVPMsg reply =
        co_await Net::AwaitWith(rest, std::move(request), std::move(policy), interactive);
    co_return reply;
}

}  // namespace

platform::Task<void> CheckPVPChance(OXRestClient& rest) {
    platform::Task<PVPMsg> sent =
        SendDuel(rest, RestRequest<PVPMsg>("PVP", "CheckPVPChance"), Op::CheckPVPChance, false);
    // The reply is dropped on purpose: callers only wait for the end, and the results are read
    // from the store.
    const PVPMsg reply = co_await std::move(sent);
    (void)reply;
}

platform::Task<PVPMsg> StartDuel(OXRestClient& rest, std::uint32_t battleCfgId) {
    RestRequest<PVPMsg> request("PVP", "StartDuel");
    request.AddParameter("battleCfgId", battleCfgId);
    // No coroutine itself: it hands back SendDuel's task, and the request is moved into that task,
    // so the local may go. The last argument turns on ShowsRefusal.
    return SendDuel(rest, std::move(request), Op::StartDuel, true, true);
}

platform::Task<PVPMsg> BuyDuelChance(OXRestClient& rest) {
    // Interactive like the start of a duel, but ShowsRefusal keeps its default of false.
    return SendDuel(rest, RestRequest<PVPMsg>("PVP", "BuyDuelChance"), Op::BuyDuelChance, true);
}

platform::Task<PVPMsg> RematchOpponent(OXRestClient& rest) {
    return SendDuel(rest, RestRequest<PVPMsg>("PVP", "RematchOpponent"), Op::RematchOpponent, true,
                    true);
}

void GetPVPRank(OXRestClient& rest, std::function<void(const Message::TopTwentyMsg&)> callback) {
    auto stored = [callback = std::move(callback)](const Message::TopTwentyMsg& reply) {
        Data::ServerNames::Landed(reply);
        // The own rank is stored before the callback runs, so a callback that reads the store
        // finds the new value. An empty callback is allowed; the rank is stored all the same.
        Data::StoreSinks::Duel().SetCurrentRanking(reply.selfrank());
        if (callback)
            callback(reply);
    };
    // The final false makes this a non-interactive call, so the menu can load its ranking while it
    // is being set up.
    Net::CallWith<Message::TopTwentyMsg>(rest,
                                         RestRequest<Message::TopTwentyMsg>("PVP", "GetTopTwenty"),
                                         {.Settled = std::move(stored)}, false);
}

// Unlike GetPVPRank this stores no ranking data; the summaries reach the caller through the
// callback alone.
void GetTwentyPVPPlayer(OXRestClient& rest, std::int32_t start,
                        std::function<void(const Message::TwentyPlayerMsg&)> callback) {
    RestRequest<Message::TwentyPlayerMsg> request("PVP", "GetTwentyPVPPlayer");
    request.AddParameter("start", start);
    // The callback gets the reply by reference. A caller that wants to keep it needs its own copy,
    // as the duel menu makes for its shared block.
    auto landed = [callback = std::move(callback)](const Message::TwentyPlayerMsg& reply) {
        Data::ServerNames::Landed(reply);
        if (callback)
            callback(reply);
    };
    Net::CallWith<Message::TwentyPlayerMsg>(rest, std::move(request),
                                            {.Settled = std::move(landed)});
}

}  // namespace Orvex::Duel
