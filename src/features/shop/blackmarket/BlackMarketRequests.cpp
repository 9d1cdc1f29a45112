// Each accepted reply goes through the shop's rule for its route (the reply policy's Rule) before the
// caller's callback runs, so a cell that redraws in it sees the new counts.
#include "features/shop/blackmarket/BlackMarketRequests.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "data/progression/HeroTaskTriggers.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/LimitGiftRules.h"
#include "data/shop/ItemReplyRules.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "state/updates/StateTargets.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::BlackMarket {
namespace {

using Net::AwaitWith;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

using Data::IShopStateSink;
using MarketRow = Data::ItemReplyRow<Message::BlackMarketMsg, true>;
using ShopRow = Data::ItemReplyRow<Message::SuperMarketGiftMsg, true>;
using Data::ShopCounter;
using Message::BlackMarketMsg;
using Message::BuyItemMsg;
using Message::LimitGiftMsg;
using Message::OnsaleGiftMsg;
using Message::SuperMarketGiftMsg;

// The store a rule writes into; without one the rule fails, and so the purchase.
IShopStateSink& Sink() {
    // The store is looked up on each call, so a reply is written to the one current when it
    // arrives, not the one current when the request was sent.
    IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
    if (sink == nullptr)
        throw std::runtime_error("no player state to apply the reply to");
    return *sink;
}

// The caller's failure hears a refusal's Message (none when the rule failed).
template <class Msg>
std::function<void(const Msg&)> Failure(std::function<void(const std::string&)> failed) {
    // The returned handler owns the moved callback, since the reply arrives after the caller's own
    // copy may be gone. An empty callback is tested here, as calling an empty std::function would
    // throw.
    return [failed = std::move(failed)](const Msg& reply) {
        if (failed)
            failed(reply.message());
    };
}

// Get and Refresh share their policy.
ReplyPolicy<BlackMarketMsg> MarketPolicy(MarketRow row, std::function<void()> succeed,
                                         std::function<void(const std::string&)> failed) {
    // The row is captured by value because the policy outlives this call. It selects how the reply
    // is applied, so it must be the same row the request was built from.
    return {
        .Rule =
            [row](const BlackMarketMsg& reply) { Data::ItemReplyRules::Apply(row, reply, Sink()); },
        .Succeeded =
            [succeed = std::move(succeed)](const BlackMarketMsg&) {
                if (succeed)
                    succeed();
            },
        .Refused = Failure<BlackMarketMsg>(std::move(failed))};
}

// One path for the tower, guild and duel shops, which differ only in the row passed in. Success
// hands the whole reply to the caller, while failure carries no text: the refusal's reply is
// dropped here.
void BuyShopRow(OXRestClient& client, ShopRow row, std::uint32_t cfgid,
                std::function<void(const SuperMarketGiftMsg&)> succeed,
                std::function<void()> failed) {
    RestRequest request(row);
    // The same cfgid is sent and later captured by the rule, so the purchase is recorded against
    // the row that was asked for.
    request.AddParameter("cfgid", cfgid);
    CallWith<SuperMarketGiftMsg>(
        client, std::move(request),
        {.Rule =
             [row, cfgid](const SuperMarketGiftMsg& reply) {
                 Data::ItemReplyRules::Apply(row, reply, Sink(), cfgid);
             },
         .Succeeded =
             [succeed = std::move(succeed)](const SuperMarketGiftMsg& reply) {
                 if (succeed)
                     succeed(reply);
             },
         .Refused =
             [failed = std::move(failed)](const SuperMarketGiftMsg&) {
                 if (failed)
                     failed();
             }});
}

}  // namespace

// The row is named twice, once for the route and once for the policy that applies the reply.
// Change both together, or a reply would be applied by another route's rule.
void GetBlackMarketGoodData(OXRestClient& client, std::function<void()> succeed,
                            std::function<void(const std::string&)> failed) {
    CallWith(
        client, RestRequest(Data::ItemReplyRows::BlackMarketGet),
        MarketPolicy(Data::ItemReplyRows::BlackMarketGet, std::move(succeed), std::move(failed)));
}

// Same shape as the fetch above with the refresh row in both places, so a refreshed offer reaches
// the store the way a fetched one does.
void BlackMarketRefresh(OXRestClient& client, std::function<void()> succeed,
                        std::function<void(const std::string&)> failed) {
    CallWith(client, RestRequest(Data::ItemReplyRows::BlackMarketRefresh),
             MarketPolicy(Data::ItemReplyRows::BlackMarketRefresh, std::move(succeed),
                          std::move(failed)));
}

// Unlike the shop rows, a market good is addressed by its position in the stored offer. The caller
// must keep that offer unchanged until the reply is in, because the rule looks the index up again.
void BuyBlackMarketItem(OXRestClient& client, std::int32_t index, std::function<void()> succeed,
                        std::function<void(const std::string&)> failed) {
    RestRequest request(Data::ItemReplyRows::BlackMarketBuyItem);
    request.AddParameter("index", index);
    CallWith<BuyItemMsg>(
        client, std::move(request),
        {.Rule =
             [index](const BuyItemMsg& reply) {
                 IShopStateSink& sink = Sink();
                 // The balance must be read before the rule runs. Read after it, held and now
                 // would be equal and no spending would ever be reported.
                 const std::int64_t held = sink.Counter(ShopCounter::Diamond);
                 const auto& goods = *Data::UserData::Instance().BlackMarketGoods();
                 // The good's id serves only the purchase report. An index outside the list, or an
                 // empty entry, gives 0 instead of reading out of range.
                 const std::uint32_t good =
                     index >= 0 && index < goods.Count() && goods[index] ? goods[index]->Good() : 0;
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::BlackMarketBuyItem, reply, sink,
                                             static_cast<std::uint32_t>(index));
                 // The amount spent is measured, not taken from the price: 500 diamonds before and
                 // 380 after reports one purchase at 120. A good paid in another currency leaves
                 // the diamonds equal, so nothing is reported.
                 if (const std::int64_t now = sink.Counter(ShopCounter::Diamond); now < held)
                     App::GameLogManager::OnPurchase("购买黑市物品" + std::to_string(good), 1,
                                                     static_cast<double>(held - now));
             },
         .Succeeded =
             [succeed = std::move(succeed)](const BuyItemMsg&) {
                 // Counted here and not in the rule, so only an accepted purchase adds to the
                 // day's shop task.
                 Data::UserData::Instance().UpdateDailyTask(
                     static_cast<std::uint32_t>(Data::TaskData::Type::BuyInShop), 1);
                 // The progress update is passed as a callback, so the trigger check decides
                 // whether it runs for this action.
                 Config::HeroTaskTriggers::After(Config::HeroTaskAction::BlackMarketBuy, {}, [] {
                     Data::SinkTargets::Current().UpdateHeroTaskProgress();
                 });
                 // The caller comes last, after the task updates above have been started.
                 if (succeed)
                     succeed();
             },
         .Refused = Failure<BuyItemMsg>(std::move(failed))});
}

// The three shop purchases below only choose the row; parameter, rule and callbacks are shared, so
// a change to the purchase itself belongs in BuyShopRow.
void BuyTowerShopItem(OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                      std::function<void()> failed) {
    BuyShopRow(client, Data::ItemReplyRows::BlackMarketBuyTowerShopItem, cfgid, std::move(succeed),
               std::move(failed));
}

void BuyGuildShopItem(OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                      std::function<void()> failed) {
    BuyShopRow(client, Data::ItemReplyRows::BlackMarketBuyGuildShopItem, cfgid, std::move(succeed),
               std::move(failed));
}

void BuyDuelShopItem(OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                     std::function<void()> failed) {
    BuyShopRow(client, Data::ItemReplyRows::BlackMarketBuyDuelShopItem, cfgid, std::move(succeed),
               std::move(failed));
}

namespace {

// A bought pack may leave the battle HUD's corner to the online gift.
void RefreshHudGiftCorner() {
    // The instance is null when there is no battle HUD, and then there is nothing to update.
    if (Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance())
        hud->UpdateOnlineRewardBtn();
}

}  // namespace

// The gift buys are coroutines that return the reply instead of taking callbacks, so the caller
// must inspect the reply itself to tell a purchase from a refusal. The client is held by reference
// across the await and has to outlive the task.
platform::Task<LimitGiftMsg> BuyLimitGift(OXRestClient& client, std::uint32_t key) {
    RestRequest<LimitGiftMsg> request("LimitGift", "Buy");
    request.AddParameter("key", key);
    const ReplyPolicy<LimitGiftMsg> policy{
        .Rule = [](const LimitGiftMsg& reply) { Data::LimitGiftRules::Apply(reply, Sink()); },
        .Settled = [](const LimitGiftMsg&) { RefreshHudGiftCorner(); }};
    co_return co_await AwaitWith(client, std::move(request), policy);
}

// The key names the gift and the id one entry within it; both are sent, and the client must again
// outlive the task.
platform::Task<OnsaleGiftMsg> BuyOnsaleGift(OXRestClient& client, std::uint32_t key,
                                            std::int32_t id) {
    RestRequest<OnsaleGiftMsg> request("LimitGift", "BuyOnsaleGift");
    request.AddParameter("key", key);
    request.AddParameter("entryId", id);
    // The rule gets the key from the capture, because the bought entry is stored under the key
    // that was sent.
    const ReplyPolicy<OnsaleGiftMsg> policy{
        .Rule =
            [key](const OnsaleGiftMsg& reply) { Data::LimitGiftRules::Apply(reply, key, Sink()); },
        .Settled = [](const OnsaleGiftMsg&) { RefreshHudGiftCorner(); }};
    co_return co_await AwaitWith(client, std::move(request), policy);
}

}  // namespace Orvex::BlackMarket
