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
using Op = TavernReplyRules::Operation;

constexpr std::uint32_t kTavernBuilding = 4;      // its upgrade red point follows evolutions
constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"

// The tavern rule writes an accepted reply; a refusal writes nothing.
ReplyPolicy<TavernMsg> TavernPolicy(Op operation) {
    // `operation` is captured by value because the rule runs when the reply arrives, after this
    // function has returned. Only Rule is set here; callers that want callbacks or a refusal's
    // text add them to the returned policy before sending.
    return {.Rule = [operation](const TavernMsg& reply) {
        TavernReplyRules::Apply(operation, reply, Data::StoreSinks::Tavern());
    }};
}

// The wire name comes from the same Op that picks the reply rule. A caller must pass one Op both
// here and to TavernPolicy or SendAsync, or one operation's reply would be applied by another's
// rule.
RestRequest<TavernMsg> Tavern(Op operation) {
    return RestRequest<TavernMsg>("Tavern", TavernReplyRules::OperationName(operation));
}

// The awaitable tavern requests: 3 sends, the reply applied and then handed
// over whatever its verdict; a refusal's text shows where the screen asks for it.
platform::Task<TavernMsg> SendAsync(OXRestClient& client, Op operation,
                                    RestRequest<TavernMsg> request, bool showsRefusal = false) {
    // The coroutine frame owns `request` but holds `client` only as a reference, so the client has
    // to outlive the returned task.
    ReplyPolicy<TavernMsg> policy = TavernPolicy(operation);
    policy.ShowsRefusal = showsRefusal;
    TavernMsg reply = co_await AwaitWith(client, std::move(request), std::move(policy));
    co_return reply;
}

// The hero of exchange offer `index`; 0 when the table has no such offer.
std::uint32_t OfferHero(std::int32_t index) {
    const auto table = Config::ExchangeHeroTable::Instance();
    // The lower bound is tested here and the upper one at the return, since Get needs an index
    // inside the list. With three offers, 0 to 2 reach Get, while -1 and 3 both give 0.
    if (!table || index < 0)
        return 0;
    const auto& offers = table->Config().exchange();
    return index < offers.size() ? offers.Get(index).heroid() : 0;
}

// An accepted exchange; the exchange screen reads a refusal itself.
void ApplyExchange(const SuperMarketGiftMsg& reply, std::int32_t index) {
    // An unknown offer is logged but does not end the function: the exchange has been accepted, so
    // what the reply grants must still reach the state and the popup. The shop rule then receives
    // 0 as the hero.
    const std::uint32_t hero = OfferHero(index);
    if (hero == 0)
        Flint::FlintLog::LogError("ExchangeHero: no exchange offer " + std::to_string(index) +
                                  "; its count stays");
    // The shop rule writes the supporter or the surplus copy and the items, then
    // counts the hero.
    Data::ItemReplyRules::Apply(Data::ItemReplyRows::ActivityExchangeHero, reply,
                                *Data::StateTargets::Current().ShopSink(), hero);
    // The popup takes lists while the reply carries at most one of each, so each list ends up with
    // zero or one entry. Without the has_ checks an unset field would read as a default message
    // and add a blank reward.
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
    // No callback is attached, so the caller learns of the sale only through the state that the
    // rule writes.
    RestRequest<TavernMsg> request = Tavern(Op::SellSupporter);
    request.AddParameter("toSell", toSell);
    Net::CallWith(rest, std::move(request), TavernPolicy(Op::SellSupporter));
}

void RequestEvolveSupporter(OXRestClient& rest, std::uint32_t supporterId,
                            std::function<void()> successCallback) {
    RestRequest<TavernMsg> request = Tavern(Op::Evolve);
    request.AddParameter("supporterId", supporterId);
    ReplyPolicy<TavernMsg> policy = TavernPolicy(Op::Evolve);
    // This runs once the rule has written the evolved supporter, so the red point is computed from
    // the new state. It is recalculated before the caller's callback, which can then read the
    // updated value. An empty callback is allowed, and the check matters because calling an empty
    // std::function throws.
    policy.Succeeded = [successCallback = std::move(successCallback)](const TavernMsg&) {
        Data::UserData::Instance().RecalculateBuildingUpgradeRedPoint(kTavernBuilding);
        if (successCallback)
            successCallback();
    };
    Net::CallWith(rest, std::move(request), std::move(policy));
}

void RequestSetSupporterTeam(OXRestClient& rest) {
    const Data::UserData& user = Data::UserData::Instance();
    RestRequest<TavernMsg> request = Tavern(Op::SetTeam);
    // Both lists are read from the player's state at the moment of sending, so a screen has to
    // store the new line-up there before it calls this.
    request.AddParameter("supporterTeam", user.GetSupportersInTeam());
    request.AddParameter("assistTeam", user.GetAssistSupporters());
    // Not interactive: a lost reply leaves the line-up the player chose. A refusal's line-up is
    // the server's and is written too.
    const auto team = [](const TavernMsg& reply) {
        TavernReplyRules::Apply(Op::SetTeam, reply, Data::StoreSinks::Tavern());
    };
    Net::CallWith(rest, std::move(request),
                  ReplyPolicy<TavernMsg>{.Rule = team, .RefusalRule = team}, false);
}

void UpgradeSupporter(OXRestClient& rest, std::uint32_t supporterId,
                      std::vector<std::uint32_t> potionId, std::vector<std::int64_t> totalCount,
                      std::function<void(const Orvex::Message::TavernMsg&)> onReceiveMsg) {
    RestRequest<TavernMsg> request = Tavern(Op::Upgrade);
    request.AddParameter("supporterId", supporterId);
    request.AddParameter("potionId", potionId);
    request.AddParameter("totalCount", totalCount);
    ReplyPolicy<TavernMsg> policy = TavernPolicy(Op::Upgrade);
    // One handler fills both the accepted and the refused slot, so the caller hears of either
    // verdict and must read the reply to tell them apart. It is const and therefore copied into
    // each slot; moving it into the first would leave the second without its callback.
    const auto heard = [onReceiveMsg = std::move(onReceiveMsg)](const TavernMsg& reply) {
        if (onReceiveMsg)
            onReceiveMsg(reply);
    };
    policy.Succeeded = heard;
    policy.Refused = heard;
    Net::CallWith(rest, std::move(request), std::move(policy));
}

platform::Task<TavernMsg> OneKeyUpgradeSupporter(OXRestClient& rest, std::uint32_t supporterId) {
    RestRequest<TavernMsg> request = Tavern(Op::OneKeyUpgrade);
    request.AddParameter("supporterId", supporterId);
    // This function is not a coroutine itself: it fills the request and passes on the task of
    // SendAsync. The final `true` makes a refusal's text appear without work by the screen.
    return SendAsync(rest, Op::OneKeyUpgrade, std::move(request), true);
}

platform::Task<TavernMsg> UpgradeSupporterSkillLevel(OXRestClient& rest,
                                                     std::uint32_t supporterId) {
    RestRequest<TavernMsg> request = Tavern(Op::UpgradeSkill);
    // The key is all lower case here and in both inheritance requests, but "supporterId" in the
    // evolve, upgrade and one-key requests. These strings are sent as written, so they should not
    // be unified on this side alone.
    request.AddParameter("supporterid", supporterId);
    // `showsRefusal` keeps its default of false, so a screen that wants to explain a refusal has
    // to read it from the returned reply.
    return SendAsync(rest, Op::UpgradeSkill, std::move(request));
}

platform::Task<TavernMsg> InheritSkill(OXRestClient& rest, std::uint32_t supporterId,
                                       std::uint32_t targetId) {
    // The first of the two inheritance steps. When its outcome is a replacement that awaits the
    // player's answer, ConfirmInherit sends that answer.
    RestRequest<TavernMsg> request = Tavern(Op::Inherit);
    request.AddParameter("supporterid", supporterId);
    request.AddParameter("targetid", targetId);
    return SendAsync(rest, Op::Inherit, std::move(request), true);
}

platform::Task<TavernMsg> ConfirmInherit(OXRestClient& rest, std::uint32_t supporterId,
                                         bool isInherit) {
    RestRequest<TavernMsg> request = Tavern(Op::ConfirmInherit);
    request.AddParameter("supporterid", supporterId);
    // Both answers, yes and no, travel through this one request; declining is also sent to the
    // server and not just dropped locally.
    request.AddParameter("isInherit", isInherit);
    return SendAsync(rest, Op::ConfirmInherit, std::move(request), true);
}

platform::Task<SuperMarketGiftMsg> ExchangeHero(OXRestClient& rest, std::int32_t index) {
    // The reply type is deduced from this row, and ApplyExchange hands the same row to the shop
    // rule. Change the two together.
    RestRequest request(Data::ItemReplyRows::ActivityExchangeHero);
    request.AddParameter("index", index);
    // Because ApplyExchange runs as the rule, the state is written and the reward popup requested
    // before the caller resumes with the reply. No refusal rule or refusal text is set, so a
    // refused exchange reaches the caller only as the returned message.
    ReplyPolicy<SuperMarketGiftMsg> policy{
        .Rule = [index](const SuperMarketGiftMsg& reply) { ApplyExchange(reply, index); }};
    SuperMarketGiftMsg reply = co_await AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::Supporters
