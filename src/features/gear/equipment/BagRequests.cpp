// The bag requests and their reply handlers: selling a stack, opening the
// choice bags of elements and gems, and opening the god-word, skill-book and
// building-material bags. The bag openings apply their items through the shop's
// reply rules.
#include "features/gear/equipment/EquipRequests.h"

#include <memory>
#include <stdexcept>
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
#include "net/ReplyPolicy.h"
#include "state/updates/RewardAppliers.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Equipment {
namespace {

using Message::BuyItemMsg;
using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using BagRow = Data::ItemReplyRow<BuyItemMsg, true>;

// The reply's item totals (and, for the three plain bags, the gains shown) by the row's rule;
// without a player state to write to the rule fails, and so the opening.
void ApplyBag(const BagRow& row, const BuyItemMsg& reply) {
    // Looked up when a reply is applied, not when its request is sent, so the sink current at that
    // moment is the one written.
    Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
    if (sink == nullptr)
        throw std::runtime_error("no player state to apply the reply to");
    Data::ItemReplyRules::Apply(row, reply, *sink);
}

// A choice bag shows what the player chose and how many, not the totals the
// reply reports.
void SendChoiceBag(OXRestClient& rest, RestRequest<BuyItemMsg> request, const BagRow& row,
                   std::uint32_t chosen, std::int64_t count, ReplyCallback<BuyItemMsg> callback) {
    // The steps can run after this function has returned, so row, chosen and count are captured by
    // value and the callback is moved in.
    CallWith<BuyItemMsg>(rest, std::move(request),
                         {.Rule = [row](const BuyItemMsg& reply) { ApplyBag(row, reply); },
                          .Succeeded =
                              [chosen, count](const BuyItemMsg&) {
                                  // Choosing 3 of element 7 shows {7, 3}, even when the reply
                                  // reports a total of 40 for it.
                                  EquipReplies::Reward({{chosen, count}});
                              },
                          .ShowsRefusal = true,
                          .Settled = std::move(callback)});
}

// The coroutine owns its request, but rest and row stay references in its frame. Each caller's
// kRow is static, so it is still valid after that caller has returned the task; rest has to
// outlive the task.
platform::Task<BuyItemMsg> OpenPlainBag(OXRestClient& rest, RestRequest<BuyItemMsg> request,
                                        const BagRow& row) {
    ReplyPolicy<BuyItemMsg> policy{
        .Rule = [row](const BuyItemMsg& reply) { ApplyBag(row, reply); }};
    BuyItemMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace

// The successful reply carries the proceeds as JSON text in its param. The sale is applied locally
// from that text, as a gain of the proceeds and a loss of the sold stack. The callback runs on
// both outcomes, with the proceeds or with null.
void SellItem(
    OXRestClient& rest, std::uint32_t itemid, std::int64_t count,
    std::function<void(const Message::CommonMsgWithParam&, const Data::ItemProto*)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("SuperMarket", "SellItem");
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    // Both the success and the refusal handler need the callback, and a move could serve only one
    // of them, so they share one holder.
    auto answer = std::make_shared<decltype(callback)>(std::move(callback));
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Succeeded =
             [itemid, count, answer](const Message::CommonMsgWithParam& reply) {
                 // Lives only inside this handler: a callback that wants the proceeds later has to
                 // copy them, not keep the pointer.
                 Data::ItemProto proceeds;
                 const bool paid =
                     Data::ReplyText::Json(reply.param(), proceeds, "SuperMarket/SellItem");
                 // Both changes or neither. The same call takes -count, so the figures are changes
                 // and not totals: selling 5 of item 12 for 300 of item 1 applies (1, +300) and
                 // then (12, -5).
                 if (paid) {
                     Data::Rewards::SetLocalItemData(proceeds.id(), proceeds.count(), false);
                     Data::Rewards::SetLocalItemData(itemid, -count, false);
                 } else {
                     Flint::FlintLog::LogError(
                         "SuperMarket/SellItem: the proceeds "
                         "are unreadable; nothing applied");
                 }
                 // Called after the local counts have changed, so the callback can read the new
                 // ones. A successful reply with a null item means the proceeds could not be read.
                 if (*answer)
                     (*answer)(reply, paid ? &proceeds : nullptr);
             },
         .ShowsRefusal = true,
         .Refused =
             [answer](const Message::CommonMsgWithParam& reply) {
                 // A refusal changes no local count; the callback may be empty here too.
                 if (*answer)
                     (*answer)(reply, nullptr);
             }});
}

// The chosen element is the request's only id, and the same id and count are what the reward
// display shows on success.
void OpenElementBag(OXRestClient& rest, std::uint32_t elementid, std::int64_t count,
                    ReplyCallback<BuyItemMsg> callback) {
    static constexpr auto kRow = Data::ItemReplyRows::SuperMarketOpenElementBag;
    // The row gives the request its route and its reply type, so a request and the rule that
    // applies its reply come from the same entry.
    RestRequest request(kRow);
    request.AddParameter("elementid", elementid);
    request.AddParameter("count", count);
    SendChoiceBag(rest, std::move(request), kRow, elementid, count, std::move(callback));
}

// Two ids travel here: itemid is the bag that is opened, gemId the gem the player picked. Only
// gemId goes on to the reward display.
void OpenGemBag(OXRestClient& rest, std::uint32_t itemid, std::uint32_t gemId, std::int64_t count,
                ReplyCallback<BuyItemMsg> callback) {
    static constexpr auto kRow = Data::ItemReplyRows::SuperMarketOpenGemBag;
    RestRequest request(kRow);
    // The server reads the bag as "itemId" here, unlike the other bag requests.
    request.AddParameter("itemId", itemid);
    request.AddParameter("gemid", gemId);
    request.AddParameter("count", count);
    SendChoiceBag(rest, std::move(request), kRow, gemId, count, std::move(callback));
}

// Not a coroutine itself: it fills the request and hands on OpenPlainBag's task, so its own
// arguments need not outlive the call.
platform::Task<BuyItemMsg> OpenGodWordBag(OXRestClient& rest, std::uint32_t itemid,
                                          std::int64_t count) {
    static constexpr auto kRow = Data::ItemReplyRows::SuperMarketOpenGodWordBag;
    RestRequest request(kRow);
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    return OpenPlainBag(rest, std::move(request), kRow);
}

// Differs from the god-word bag only in its row, which selects both the route and the way the
// reply is applied.
platform::Task<BuyItemMsg> OpenSkillBookBag(OXRestClient& rest, std::uint32_t itemid,
                                            std::int64_t count) {
    static constexpr auto kRow = Data::ItemReplyRows::SuperMarketOpenSkillBookBag;
    RestRequest request(kRow);
    request.AddParameter("itemid", itemid);
    request.AddParameter("count", count);
    return OpenPlainBag(rest, std::move(request), kRow);
}

// Sends no item id and no count, so the caller has no say in how many bags are opened.
platform::Task<BuyItemMsg> OpenBuildMaterialBag(OXRestClient& rest) {
    static constexpr auto kRow = Data::ItemReplyRows::SuperMarketOpenBuildMaterialBag;
    return OpenPlainBag(rest, RestRequest(kRow), kRow);
}

}  // namespace Orvex::Equipment
