// The supporter requests, sent by the supporter screens. Every reply goes
// through the tavern or shop reply rules into the player's state before the
// caller hears of it.
#include "features/gear/supporters/SupporterRequests.h"

#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "Messages/TavernMsg.pb.h"
#include "data/gear/ExchangeHeroTable.h"
#include "data/gear/TavernReplyRules.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Supporters {
namespace {

using Data::TavernReplyRules;
using Message::SuperMarketGiftMsg;
using Message::TavernMsg;
using Net::AwaitWith;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using Net::RestRequestLog;
using Op = TavernReplyRules::Operation;

constexpr std::uint32_t kTavernBuilding = 4;      // its upgrade red point follows evolutions
constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"

// A successful reply is logged whole before it is applied; a refused one is
// logged by the rules.
bool Apply(Op operation, const TavernMsg& reply) {
    if (reply.success())
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                             Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
    return TavernReplyRules::Apply(operation, reply, Data::StoreSinks::Tavern());
}

RestRequest<TavernMsg> Tavern(Op operation) {
    return RestRequest<TavernMsg>("Tavern", TavernReplyRules::OperationName(operation));
}

// The awaitable tavern requests: 3 sends, the reply applied and then handed
// over whatever its verdict.
platform::Task<TavernMsg> SendAsync(OXRestClient& client, Op operation,
                                    RestRequest<TavernMsg> request) {
    platform::Task<TavernMsg> call = client.CallAsync<TavernMsg>(std::move(request));
    TavernMsg reply = co_await call;
    Apply(operation, reply);
    co_return reply;
}

// The hero of exchange offer `index`; 0 when the table has no such offer.
std::uint32_t OfferHero(std::int32_t index) {
    const auto table = Config::ExchangeHeroTable::Instance();
    if (!table || index < 0)
        return 0;
    const auto& offers = table->Config().exchange();
    return index < offers.size() ? offers.Get(index).heroid() : 0;
}

// An accepted exchange; the exchange screen reads a refusal itself.
void ApplyExchange(const SuperMarketGiftMsg& reply, std::int32_t index) {
    const std::uint32_t hero = OfferHero(index);
    if (hero == 0)
        Flint::FlintLog::LogError("ExchangeHero: no exchange offer " + std::to_string(index) +
                                  "; its count stays");
    // The shop rule writes the supporter or the surplus copy and the items, then
    // counts the hero.
    Data::ItemReplyRules::Apply(Data::ItemReplyRoute::ActivityExchangeHero, reply,
                                *Data::StateTargets::Current().ShopSink(), hero);
    std::vector<Data::SupporterProto> supporters;
    std::vector<Data::SuperfluousSupporterProto> copies;
    if (reply.has_supporter())
        supporters.push_back(reply.supporter());
    if (reply.has_superfluoussupporter())
        copies.push_back(reply.superfluoussupporter());
    UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(kReceivedTitleId),
                                nullptr, &supporters, &copies, nullptr, nullptr);
}

}  // namespace

void SellSupporters(OXRestClient& rest, std::vector<std::uint32_t> toSell) {
    RestRequest<TavernMsg> request = Tavern(Op::SellSupporter);
    request.AddParameter("toSell", toSell);
    rest.Call<TavernMsg>(std::move(request),
                         [](const TavernMsg& reply) { Apply(Op::SellSupporter, reply); });
}

void RequestEvolveSupporter(OXRestClient& rest, std::uint32_t supporterId,
                            std::function<void()> successCallback) {
    RestRequest<TavernMsg> request = Tavern(Op::Evolve);
    request.AddParameter("supporterId", supporterId);
    rest.Call<TavernMsg>(
        std::move(request), [successCallback = std::move(successCallback)](const TavernMsg& reply) {
            if (!Apply(Op::Evolve, reply))
                return;
            Data::UserData::Instance().RecalculateBuildingUpgradeRedPoint(kTavernBuilding);
            if (successCallback)
                successCallback();
        });
}

void RequestSetSupporterTeam(OXRestClient& rest) {
    const Data::UserData& user = Data::UserData::Instance();
    RestRequest<TavernMsg> request = Tavern(Op::SetTeam);
    request.AddParameter("supporterTeam", user.GetSupportersInTeam());
    request.AddParameter("assistTeam", user.GetAssistSupporters());
    // Not interactive: a lost reply leaves the line-up the player chose.
    rest.Call<TavernMsg>(
        std::move(request),
        [](const TavernMsg& reply) {
            TavernReplyRules::Apply(Op::SetTeam, reply, Data::StoreSinks::Tavern());
        },
        false);
}

void UpgradeSupporter(OXRestClient& rest, std::uint32_t supporterId,
                      std::vector<std::uint32_t> potionId, std::vector<std::int64_t> totalCount,
                      std::function<void(const Orvex::Message::TavernMsg&)> onReceiveMsg) {
    RestRequest<TavernMsg> request = Tavern(Op::Upgrade);
    request.AddParameter("supporterId", supporterId);
    request.AddParameter("potionId", potionId);
    request.AddParameter("totalCount", totalCount);
    rest.Call<TavernMsg>(std::move(request),
                         [onReceiveMsg = std::move(onReceiveMsg)](const TavernMsg& reply) {
                             Apply(Op::Upgrade, reply);
                             if (onReceiveMsg)
                                 onReceiveMsg(reply);
                         });
}

platform::Task<TavernMsg> OneKeyUpgradeSupporter(OXRestClient& rest, std::uint32_t supporterId) {
    RestRequest<TavernMsg> request = Tavern(Op::OneKeyUpgrade);
    request.AddParameter("supporterId", supporterId);
    return SendAsync(rest, Op::OneKeyUpgrade, std::move(request));
}

platform::Task<TavernMsg> UpgradeSupporterSkillLevel(OXRestClient& rest,
                                                     std::uint32_t supporterId) {
    RestRequest<TavernMsg> request = Tavern(Op::UpgradeSkill);
    request.AddParameter("supporterid", supporterId);
    return SendAsync(rest, Op::UpgradeSkill, std::move(request));
}

platform::Task<TavernMsg> InheritSkill(OXRestClient& rest, std::uint32_t supporterId,
                                       std::uint32_t targetId) {
    RestRequest<TavernMsg> request = Tavern(Op::Inherit);
    request.AddParameter("supporterid", supporterId);
    request.AddParameter("targetid", targetId);
    return SendAsync(rest, Op::Inherit, std::move(request));
}

platform::Task<TavernMsg> ConfirmInherit(OXRestClient& rest, std::uint32_t supporterId,
                                         bool isInherit) {
    RestRequest<TavernMsg> request = Tavern(Op::ConfirmInherit);
    request.AddParameter("supporterid", supporterId);
    request.AddParameter("isInherit", isInherit);
    return SendAsync(rest, Op::ConfirmInherit, std::move(request));
}

platform::Task<SuperMarketGiftMsg> ExchangeHero(OXRestClient& rest, std::int32_t index) {
    RestRequest<SuperMarketGiftMsg> request("Activity", "ExchangeHero");
    request.AddParameter("index", index);
    ReplyPolicy<SuperMarketGiftMsg> policy{
        .Rule = [index](const SuperMarketGiftMsg& reply) { ApplyExchange(reply, index); }};
    SuperMarketGiftMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::Supporters
