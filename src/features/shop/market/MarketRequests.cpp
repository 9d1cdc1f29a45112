// The market's purchases: gold packs, resource lots and gifts. Each reply goes
// through the shop's rule for its route, then the purchase is reported, then the caller's callback
// runs, so a cell that redraws in it sees the new counts.
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/shop/GiftTable.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ItemReplyRules.h"
#include "features/shop/market/MarketRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Market {
namespace {

using Data::GiftRecords;
using Data::IShopStateSink;
using Data::ItemReplyRoute;
using Data::ShopCounter;
using Message::BuyItemMsg;
using Message::SuperMarketGiftMsg;
using Net::CallWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

// The store a rule writes into; without one the rule fails, and so the purchase.
IShopStateSink& Sink() {
    IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
    if (sink == nullptr)
        throw std::runtime_error("no player state to apply the reply to");
    return *sink;
}

// The caller's failure hears a refusal.
template <class Msg>
std::function<void(const Msg&)> Failure(std::function<void()> failed) {
    return [failed = std::move(failed)](const Msg&) {
        if (failed)
            failed();
    };
}

// The price of the gift's offer for the record's turn, else of turn 0; none (logged) when the
// gift has neither. A gift id of no row raises the table's own error.
std::optional<std::int64_t> GiftPrice(std::uint32_t index, const IShopStateSink& sink) {
    const auto gifts = Config::GiftTable::Instance();
    if (!gifts)
        throw std::logic_error("Gift is not loaded");
    const auto& row = gifts->GetGiftConfig(index);
    const auto record = sink.GiftRecord(GiftRecords::Gifts, index);
    const auto* offer = gifts->GetGiftConfig(row, record ? record->turn() : 1);
    if (offer == nullptr) {
        Flint::FlintLog::LogError(
            "gift " + std::to_string(index) + " has no offer for its turn nor turn 0: not reported",
            kRefusalLog);
        return std::nullopt;
    }
    return offer->price();
}

// Gift `index`: applied by the gift route's rule, then reported at its price and handed on.
ReplyPolicy<SuperMarketGiftMsg> BuyGiftPolicy(std::uint32_t index, GiftCallback succeed,
                                              std::function<void(const std::string&)> failed) {
    return {.Rule =
                [index](const SuperMarketGiftMsg& reply) {
                    Data::ItemReplyRules::Apply(Data::ItemReplyRows::SuperMarketBuyGift, reply,
                                                Sink(), index);
                },
            .Succeeded =
                [index, succeed = std::move(succeed)](const SuperMarketGiftMsg& reply) {
                    // The rule held, so the gift is bought: one the client cannot price (no row, no
                    // offer for its turn) is only left out of the report.
                    std::optional<std::int64_t> price;
                    try {
                        price = GiftPrice(index, Sink());
                    } catch (const std::exception& error) {
                        Flint::FlintLog::LogError(error.what(), kRefusalLog);
                    }
                    if (price)
                        App::GameLogManager::OnPurchase("商店购买礼包:" + std::to_string(index), 1,
                                                        static_cast<double>(*price));
                    if (succeed)
                        succeed(reply);
                },
            .Refused =
                [failed = std::move(failed)](const SuperMarketGiftMsg& reply) {
                    if (failed)
                        failed(reply.message());
                }};
}

}  // namespace

void BuyGold(OXRestClient& rest, std::int32_t type, std::function<void(std::int64_t)> succeed,
             std::function<void()> failed) {
    RestRequest request(Data::ItemReplyRows::SuperMarketBuyGold);
    request.AddParameter("type", type);
    // What the store held before the reply: the gold gained and the diamonds spent come from it.
    struct Held {
        std::int64_t Gold = 0, Diamond = 0;
    };
    CallWith<BuyItemMsg, Held>(
        rest, std::move(request),
        {.Before =
             [](const BuyItemMsg&) {
                 const IShopStateSink& sink = Sink();
                 return Held{sink.Counter(ShopCounter::Gold), sink.Counter(ShopCounter::Diamond)};
             },
         .Rule =
             [](const BuyItemMsg& reply) {
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::SuperMarketBuyGold, reply,
                                             Sink());
             },
         .Succeeded =
             [type, succeed = std::move(succeed)](const BuyItemMsg& reply, const Held& held) {
                 const std::int64_t gained = reply.gold() - held.Gold;
                 const std::int64_t spent = held.Diamond - reply.diamond();
                 App::GameLogManager::OnPurchase("商店购买第" + std::to_string(type + 1) + "种金币",
                                                 1, static_cast<double>(spent));
                 if (succeed)
                     succeed(gained);
             },
         .Refused = Failure<BuyItemMsg>(std::move(failed))});
}

void BuyResources(OXRestClient& rest, std::uint32_t itemId, std::int32_t count,
                  std::function<void(std::int64_t)> succeed, std::function<void()> failed) {
    RestRequest request(Data::ItemReplyRows::SuperMarketBuyResource);
    request.AddParameter("itemId", itemId);
    request.AddParameter("count", count);
    CallWith<BuyItemMsg, std::int64_t>(
        rest, std::move(request),
        {.Before = [](const BuyItemMsg&) { return Sink().Counter(ShopCounter::Diamond); },
         .Rule =
             [](const BuyItemMsg& reply) {
                 Data::ItemReplyRules::Apply(Data::ItemReplyRows::SuperMarketBuyResource, reply,
                                             Sink());
             },
         .Succeeded =
             [itemId, count, succeed = std::move(succeed)](const BuyItemMsg&,
                                                           const std::int64_t& held) {
                 const std::int64_t spent = held - Sink().Counter(ShopCounter::Diamond);
                 if (spent > 0)
                     App::GameLogManager::OnPurchase("商店购买资源" + std::to_string(itemId), count,
                                                     static_cast<double>(spent));
                 if (succeed)
                     succeed(spent);
             },
         .Refused = Failure<BuyItemMsg>(std::move(failed))});
}

void BuyGiftItem(OXRestClient& rest, std::uint32_t index, GiftCallback succeed,
                 std::function<void(const std::string&)> failed) {
    RestRequest request(Data::ItemReplyRows::SuperMarketBuyGift);
    request.AddParameter("index", index);
    CallWith(rest, std::move(request), BuyGiftPolicy(index, std::move(succeed), std::move(failed)));
}

GiftCallback BuyGiftCallback(std::uint32_t index, GiftCallback succeed,
                             std::function<void(const std::string&)> failed) {
    return [policy = BuyGiftPolicy(index, std::move(succeed), std::move(failed))](
               const SuperMarketGiftMsg& reply) {
        Net::HandleReply(reply, policy, "/SuperMarket/BuyGift");
    };
}

}  // namespace Orvex::Market
