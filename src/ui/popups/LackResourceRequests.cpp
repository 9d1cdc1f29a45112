// The black market's lack purchases, beside the purchase flows that send them.
#include <utility>

#include <stdexcept>

#include "Messages/BuyItemMsg.pb.h"
#include "data/shop/ItemReplyRoute.h"
#include "data/shop/ItemReplyRules.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/updates/StateTargets.h"
#include "ui/popups/LackResourceRequests.h"

namespace Orvex::UI::LackResourceRequests {
namespace {

using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using LackRow = Data::ItemReplyRow<Message::BuyItemMsg, true>;

// The route's row applies the reply: diamonds, their consumption and the items' new totals.
void Apply(LackRow row, const Message::BuyItemMsg& reply) {
    // The sink is looked up when the reply is applied, not when the request is built, so the state
    // current at that moment receives it.
    auto* sink = Data::StateTargets::Current().ShopSink();
    // Apply returns normally only after the reply reached a sink; a missing one is an error, not a
    // silent skip.
    if (sink == nullptr)
        throw std::runtime_error("no player state to apply the reply to");
    Data::ItemReplyRules::Apply(row, reply, *sink);
}

// Interactive, three sends; the reply is applied before the caller sees it, a refusal shown.
platform::Task<Message::BuyItemMsg> SendPurchase(OXRestClient& client, LackRow row,
                                                 RestRequest<Message::BuyItemMsg> request) {
    // The rule captures the row by value, so it carries its own copy when the policy is moved
    // away.
    ReplyPolicy<Message::BuyItemMsg> policy{
        .Rule = [row](const Message::BuyItemMsg& reply) { Apply(row, reply); },
        .ShowsRefusal = true};
    // Request and policy are moved from here and must not be used afterwards.
    Message::BuyItemMsg reply =
        co_await Net::AwaitWith(client, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace

platform::Task<Message::BuyItemMsg> BuyLackResource(OXRestClient& rest, std::uint32_t itemid,
                                                    std::int64_t count) {
    // The same row builds the request and later applies the reply, so the two must be changed
    // together.
    RestRequest request(Data::ItemReplyRows::BlackMarketBuyLackResource);
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    // Not a coroutine itself: it returns SendPurchase's task, which keeps a reference to the
    // client, so the client must outlive it.
    return SendPurchase(rest, Data::ItemReplyRows::BlackMarketBuyLackResource, std::move(request));
}

platform::Task<Message::BuyItemMsg> BuySeveralLackResource(OXRestClient& rest,
                                                           std::vector<std::uint32_t> itemids,
                                                           std::vector<std::int64_t> counts) {
    RestRequest request(Data::ItemReplyRows::BlackMarketBuySeveralLackResource);
    // Both lists go in with the caller's order kept: ids 5, 9 with counts 1, 3 put 5 and 1 first.
    request.AddParameter("itemid", itemids);
    request.AddParameter("count", counts);
    return SendPurchase(rest, Data::ItemReplyRows::BlackMarketBuySeveralLackResource,
                        std::move(request));
}

}  // namespace Orvex::UI::LackResourceRequests
