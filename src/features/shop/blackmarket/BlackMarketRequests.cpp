// Each accepted reply goes through the shop's rule for its route before the caller's callback runs,
// so a cell that redraws in it sees the new counts.
#include "features/shop/blackmarket/BlackMarketRequests.h"

#include <exception>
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
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/WeakRef.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "state/updates/StateTargets.h"
#include "battle/flow/HeroTaskRequests.h"

namespace Orvex::BlackMarket {
namespace {

using Net::OXRestClient;
using Net::RestRequest;
using Net::RestRequestLog;

using Data::IShopStateSink;
using Data::ItemReplyRoute;
using Data::ShopCounter;
using Message::BlackMarketMsg;
using Message::BuyItemMsg;
using Message::LimitGiftMsg;
using Message::OnsaleGiftMsg;
using Message::SuperMarketGiftMsg;

constexpr auto kReplyLog = Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority;
constexpr auto kRefusalLog = Flint::FlintLogType::RPC | Flint::FlintLogType::HighPriority;

IShopStateSink* Sink(std::string_view what) {
    IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
    if (sink == nullptr)
        Flint::FlintLog::LogError(std::string(what) + ": no player state to apply the reply to",
                                  kRefusalLog);
    return sink;
}

// Logs the reply; false (the Message logged as an error) for a refusal.
template <class Msg>
bool Accepted(const Msg& reply) {
    Flint::FlintLog::Log(RestRequestLog::ReplyText(reply), kReplyLog);
    if (!reply.success()) {
        Flint::FlintLog::LogError(reply.message(), kRefusalLog);
        return false;
    }
    return true;
}

std::string BlackMarketFaultText(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Applies an accepted reply. When there is no store, or a rule or a watcher throws, the caller
// hears a failure (so a page waiting for the answer unlocks) and the fault is still reported.
template <class Apply, class Fail>
bool ApplyOrFail(std::string_view what, Apply apply, const Fail& failed) {
    IShopStateSink* sink = Sink(what);
    if (sink == nullptr) {
        failed(std::string());
        return false;
    }
    try {
        apply(*sink);
    } catch (...) {
        const std::exception_ptr fault = std::current_exception();
        Flint::FlintLog::LogError(std::string(what) + ": " + BlackMarketFaultText(fault),
                                  kRefusalLog);
        failed(std::string());
        std::rethrow_exception(fault);
    }
    return true;
}

// Get and Refresh share their handler.
std::function<void(const BlackMarketMsg&)> MarketHandler(
    ItemReplyRoute route, std::function<void()> succeed,
    std::function<void(const std::string&)> failed) {
    return [route, succeed = std::move(succeed),
            failed = std::move(failed)](const BlackMarketMsg& reply) {
        if (!Accepted(reply)) {
            if (failed)
                failed(reply.message());
            return;
        }
        const auto fail = [&failed](const std::string& message) {
            if (failed)
                failed(message);
        };
        if (!ApplyOrFail(
                Data::ItemReplyRoutePath(route),
                [&](IShopStateSink& sink) { Data::ItemReplyRules::Apply(route, reply, sink); },
                fail))
            return;
        if (succeed)
            succeed();
    };
}

void BuyShopRow(OXRestClient& client, const char* operation, ItemReplyRoute route,
                std::uint32_t cfgid, std::function<void(const SuperMarketGiftMsg&)> succeed,
                std::function<void()> failed) {
    RestRequest<SuperMarketGiftMsg> request("BlackMarket", operation);
    request.AddParameter("cfgid", cfgid);
    client.Call<SuperMarketGiftMsg>(
        std::move(request), [route, cfgid, succeed = std::move(succeed),
                             failed = std::move(failed)](const SuperMarketGiftMsg& reply) {
            if (!Accepted(reply)) {
                if (failed)
                    failed();
                return;
            }
            const auto fail = [&failed](const std::string&) {
                if (failed)
                    failed();
            };
            if (!ApplyOrFail(
                    Data::ItemReplyRoutePath(route),
                    [&](IShopStateSink& sink) {
                        Data::ItemReplyRules::Apply(route, reply, sink, cfgid);
                    },
                    fail))
                return;
            if (succeed)
                succeed(reply);
        });
}

}  // namespace

void GetBlackMarketGoodData(OXRestClient& client, std::function<void()> succeed,
                            std::function<void(const std::string&)> failed) {
    client.Call<BlackMarketMsg>(
        RestRequest<BlackMarketMsg>("BlackMarket", "Get"),
        MarketHandler(ItemReplyRoute::BlackMarketGet, std::move(succeed), std::move(failed)), true,
        {}, nullptr, 0);
}

void BlackMarketRefresh(OXRestClient& client, std::function<void()> succeed,
                        std::function<void(const std::string&)> failed) {
    client.Call<BlackMarketMsg>(
        RestRequest<BlackMarketMsg>("BlackMarket", "Refresh"),
        MarketHandler(ItemReplyRoute::BlackMarketRefresh, std::move(succeed), std::move(failed)));
}

void BuyBlackMarketItem(OXRestClient& client, std::int32_t index, std::function<void()> succeed,
                        std::function<void(const std::string&)> failed) {
    RestRequest<BuyItemMsg> request("BlackMarket", "BuyItem");
    request.AddParameter("index", index);
    platform::WeakRef<OXRestClient> sender = &client;
    client.Call<BuyItemMsg>(
        std::move(request), [sender, index, succeed = std::move(succeed),
                             failed = std::move(failed)](const BuyItemMsg& reply) {
            if (!Accepted(reply)) {
                if (failed)
                    failed(reply.message());
                return;
            }
            const auto fail = [&failed](const std::string& message) {
                if (failed)
                    failed(message);
            };
            auto& user = Data::UserData::Instance();
            const auto apply = [&](IShopStateSink& sink) {
                const std::int64_t held = sink.Counter(ShopCounter::Diamond);
                const auto& goods = *user.BlackMarketGoods();
                const std::uint32_t good =
                    index >= 0 && index < goods.Count() && goods[index] ? goods[index]->Good() : 0;
                Data::ItemReplyRules::Apply(ItemReplyRoute::BlackMarketBuyItem, reply, sink,
                                            static_cast<std::uint32_t>(index));
                if (const std::int64_t now = sink.Counter(ShopCounter::Diamond); now < held)
                    App::GameLogManager::OnPurchase("购买黑市物品" + std::to_string(good), 1,
                                                    static_cast<double>(held - now));
            };
            if (!ApplyOrFail("BlackMarket/BuyItem", apply, fail))
                return;
            user.UpdateDailyTask(static_cast<std::uint32_t>(Data::TaskData::Type::BuyInShop), 1);
            Config::HeroTaskTriggers::After(Config::HeroTaskAction::BlackMarketBuy, {}, [sender] {
                if (sender)
                    Data::HeroTaskRequests::UpdateHeroTaskProgress(*sender);
            });
            if (succeed)
                succeed();
        });
}

void BuyTowerShopItem(OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                      std::function<void()> failed) {
    BuyShopRow(client, "BuyTowerShopItem", ItemReplyRoute::BlackMarketBuyTowerShopItem, cfgid,
               std::move(succeed), std::move(failed));
}

void BuyGuildShopItem(OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                      std::function<void()> failed) {
    BuyShopRow(client, "BuyGuildShopItem", ItemReplyRoute::BlackMarketBuyGuildShopItem, cfgid,
               std::move(succeed), std::move(failed));
}

void BuyDuelShopItem(OXRestClient& client, std::uint32_t cfgid, ShopRowCallback succeed,
                     std::function<void()> failed) {
    BuyShopRow(client, "BuyDuelShopItem", ItemReplyRoute::BlackMarketBuyDuelShopItem, cfgid,
               std::move(succeed), std::move(failed));
}

namespace {

// A bought pack may leave the battle HUD's corner to the online gift.
void RefreshHudGiftCorner() {
    if (Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance())
        hud->UpdateOnlineRewardBtn();
}

}  // namespace

platform::Task<LimitGiftMsg> BuyLimitGift(OXRestClient& client, std::uint32_t key) {
    RestRequest<LimitGiftMsg> request("LimitGift", "Buy");
    request.AddParameter("key", key);
    platform::Task<LimitGiftMsg> call = client.CallAsync<LimitGiftMsg>(std::move(request));
    LimitGiftMsg reply = co_await call;
    if (Accepted(reply))
        if (IShopStateSink* sink = Sink("LimitGift/Buy"))
            Data::LimitGiftRules::Apply(reply, *sink);
    RefreshHudGiftCorner();
    co_return reply;
}

platform::Task<OnsaleGiftMsg> BuyOnsaleGift(OXRestClient& client, std::uint32_t key,
                                            std::int32_t id) {
    RestRequest<OnsaleGiftMsg> request("LimitGift", "BuyOnsaleGift");
    request.AddParameter("key", key);
    request.AddParameter("entryId", id);
    platform::Task<OnsaleGiftMsg> call = client.CallAsync<OnsaleGiftMsg>(std::move(request));
    OnsaleGiftMsg reply = co_await call;
    if (Accepted(reply))
        if (IShopStateSink* sink = Sink("LimitGift/BuyOnsaleGift"))
            Data::LimitGiftRules::Apply(reply, key, *sink);
    RefreshHudGiftCorner();
    co_return reply;
}

}  // namespace Orvex::BlackMarket
