// The bag requests and their reply handlers: selling a stack, opening the
// choice bags of elements and gems, and opening the god-word, skill-book and
// building-material bags. The bag openings apply their items through the shop's
// reply rules.
#include "features/gear/equipment/EquipRequests.h"

#include <memory>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ReplyText.h"
#include "data/shop/ItemReplyRules.h"
#include "features/gear/equipment/EquipReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "net/ReplyPolicy.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Equipment::Requests {
namespace {

using Data::ItemReplyRoute;
using Message::BuyItemMsg;
using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using Net::RestRequestLog;

// The reply's item totals (and, for the three plain bags, the gains shown) by
// the route's rule; false for a refusal, which the rule logs.
bool ApplyBag(ItemReplyRoute route, const BuyItemMsg& reply) {
    Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
    if (sink == nullptr) {
        Flint::FlintLog::LogError(std::string(Data::ItemReplyRoutePath(route)) +
                                  ": no player state to apply the reply to");
        return false;
    }
    return Data::ItemReplyRules::Apply(route, reply, *sink);
}

// A choice bag shows what the player chose and how many, not the totals the
// reply reports.
void SendChoiceBag(OXRestClient& rest, RestRequest<BuyItemMsg> request, ItemReplyRoute route,
                   std::uint32_t chosen, std::int64_t count, ReplyCallback<BuyItemMsg> callback) {
    CallWith<BuyItemMsg>(
        rest, std::move(request),
        {.Succeeded =
             [route, chosen, count](const BuyItemMsg& reply) {
                 if (ApplyBag(route, reply))
                     EquipReplies::Reward({{chosen, count}});
             },
         .Refused = [](const BuyItemMsg& reply) { Net::ShowRefusal(reply.message()); },
         .Settled = std::move(callback)});
}

platform::Task<BuyItemMsg> OpenPlainBag(OXRestClient& rest, RestRequest<BuyItemMsg> request,
                                        ItemReplyRoute route) {
    BuyItemMsg reply = co_await rest.CallAsync<BuyItemMsg>(std::move(request), true, nullptr,
                                                           OXRestClient::kAsyncTries);
    if (reply.success())
        EquipReplies::LogReply(RestRequestLog::ReplyText(reply));
    ApplyBag(route, reply);
    co_return reply;
}

}  // namespace

void SellItem(
    OXRestClient& rest, std::uint32_t itemid, std::int64_t count,
    std::function<void(const Message::CommonMsgWithParam&, const Data::ItemProto*)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("SuperMarket", "SellItem");
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    auto answer = std::make_shared<decltype(callback)>(std::move(callback));
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Succeeded =
             [itemid, count, answer](const Message::CommonMsgWithParam& reply) {
                 Data::ItemProto proceeds;
                 const bool paid =
                     Data::ReplyText::Json(reply.param(), proceeds, "SuperMarket/SellItem");
                 if (paid) {
                     Data::Rewards::SetLocalItemData(proceeds.id(), proceeds.count(), false);
                     Data::Rewards::SetLocalItemData(itemid, -count, false);
                 } else {
                     Flint::FlintLog::LogError(
                         "SuperMarket/SellItem: the proceeds "
                         "are unreadable; nothing applied");
                 }
                 if (*answer)
                     (*answer)(reply, paid ? &proceeds : nullptr);
             },
         .Refused =
             [answer](const Message::CommonMsgWithParam& reply) {
                 Net::ShowRefusal(reply.message());
                 if (*answer)
                     (*answer)(reply, nullptr);
             }});
}

void OpenElementBag(OXRestClient& rest, std::uint32_t elementid, std::int64_t count,
                    ReplyCallback<BuyItemMsg> callback) {
    RestRequest<BuyItemMsg> request("SuperMarket", "OpenElementBag");
    request.AddParameter("elementid", elementid);
    request.AddParameter("count", count);
    SendChoiceBag(rest, std::move(request), ItemReplyRoute::SuperMarketOpenElementBag, elementid,
                  count, std::move(callback));
}

void OpenGemBag(OXRestClient& rest, std::uint32_t itemid, std::uint32_t gemId, std::int64_t count,
                ReplyCallback<BuyItemMsg> callback) {
    RestRequest<BuyItemMsg> request("SuperMarket", "OpenGemBag");
    // The server reads the bag as "itemId" here, unlike the other bag requests.
    request.AddParameter("itemId", itemid);
    request.AddParameter("gemid", gemId);
    request.AddParameter("count", count);
    SendChoiceBag(rest, std::move(request), ItemReplyRoute::SuperMarketOpenGemBag, gemId, count,
                  std::move(callback));
}

platform::Task<BuyItemMsg> OpenGodWordBag(OXRestClient& rest, std::uint32_t itemid,
                                          std::int64_t count) {
    RestRequest<BuyItemMsg> request("SuperMarket", "OpenGodWordBag");
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    return OpenPlainBag(rest, std::move(request), ItemReplyRoute::SuperMarketOpenGodWordBag);
}

platform::Task<BuyItemMsg> OpenSkillBookBag(OXRestClient& rest, std::uint32_t itemid,
                                            std::int64_t count) {
    RestRequest<BuyItemMsg> request("SuperMarket", "OpenSkillBookBag");
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    return OpenPlainBag(rest, std::move(request), ItemReplyRoute::SuperMarketOpenSkillBookBag);
}

platform::Task<BuyItemMsg> OpenBuildMaterialBag(OXRestClient& rest) {
    return OpenPlainBag(rest, RestRequest<BuyItemMsg>("SuperMarket", "OpenBuildMaterialBag"),
                        ItemReplyRoute::SuperMarketOpenBuildMaterialBag);
}

}  // namespace Orvex::Equipment::Requests
