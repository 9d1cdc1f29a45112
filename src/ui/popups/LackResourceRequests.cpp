// The black market's lack purchases, beside the purchase flows that send them.
#include <utility>

#include "Messages/BuyItemMsg.pb.h"
#include "data/core/ItemSource.h"
#include "data/shop/ItemReplyRoute.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/updates/RewardAppliers.h"
#include "ui/popups/LackResourceRequests.h"

namespace Orvex::UI::LackResourceRequests {
namespace {

using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

// Diamonds, their consumption and the bought items' new totals go into the player's state.
void Apply(const Message::BuyItemMsg& reply) {
    Data::Rewards::SetLocalResourceData(-1, reply.diamond(), -1, reply.diamondconsume(), -1,
                                        Data::DefaultItemSource);
    Data::Rewards::UpdateItems(&reply.items(), true, Data::DefaultItemSource);
}

// Interactive, three sends; the reply is applied before the caller sees it, a refusal shown.
platform::Task<Message::BuyItemMsg> SendPurchase(OXRestClient& client,
                                                 RestRequest<Message::BuyItemMsg> request) {
    ReplyPolicy<Message::BuyItemMsg> policy{
        .Rule = [](const Message::BuyItemMsg& reply) { Apply(reply); }, .ShowsRefusal = true};
    Message::BuyItemMsg reply =
        co_await Net::AwaitWith(client, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace

platform::Task<Message::BuyItemMsg> BuyLackResource(OXRestClient& rest, std::uint32_t itemid,
                                                    std::int64_t count) {
    RestRequest request(Data::ItemReplyRows::BlackMarketBuyLackResource);
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    return SendPurchase(rest, std::move(request));
}

platform::Task<Message::BuyItemMsg> BuySeveralLackResource(OXRestClient& rest,
                                                           std::vector<std::uint32_t> itemids,
                                                           std::vector<std::int64_t> counts) {
    RestRequest request(Data::ItemReplyRows::BlackMarketBuySeveralLackResource);
    request.AddParameter("itemid", itemids);
    request.AddParameter("count", counts);
    return SendPurchase(rest, std::move(request));
}

}  // namespace Orvex::UI::LackResourceRequests
