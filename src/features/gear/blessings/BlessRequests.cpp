// The blessing-suit requests and their reply handler. Slot replies go through the
// blessing reply rule (socket mask, all eight pieces, item totals); the purchase through the shop's
// rule for its route.
#include <string>
#include <utility>
#include <vector>

#include "Messages/BlessMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/BlessShopTable.h"
#include "data/gear/IBlessStateSink.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ItemReplyRules.h"
#include "features/gear/blessings/BlessRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserData.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Blessings {
namespace {

using Data::BlessReplyRules;
using Message::BlessMsg;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;
using Net::RestRequestLog;

constexpr std::int32_t kForgeFailedText = 10193;  // "转换失败"
constexpr std::int32_t kRewardTitleText = 10184;  // "获得"

void LogAccepted(const std::string& text) {
    Flint::FlintLog::Log(text, Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
}

RestRequest<BlessMsg> Equip(const char* operation) {
    return RestRequest<BlessMsg>("Equip", operation);
}

void SendSlotRequest(OXRestClient& rest, RestRequest<BlessMsg> request) {
    rest.Call<BlessMsg>(
        std::move(request), [](const BlessMsg& reply) { HandleBlessMsg(reply); }, true, {}, nullptr,
        0);
}

}  // namespace

void HandleBlessMsg(const BlessMsg& msg) {
    if (msg.success())
        LogAccepted(RestRequestLog::ReplyText(msg));
    // The rule logs a refusal and applies nothing of it.
    BlessReplyRules::ApplyBlessMsg(BlessReplyRules::BlessOperation::PunchBless, msg,
                                   Data::StoreSinks::Bless());
}

void PunchBless(OXRestClient& rest, std::int32_t index) {
    RestRequest<BlessMsg> request = Equip("PunchBless");
    request.AddParameter("index", index);
    SendSlotRequest(rest, std::move(request));
}

void EquipBless(OXRestClient& rest, std::int32_t index, std::uint32_t suitid) {
    RestRequest<BlessMsg> request = Equip("EquipBless");
    request.AddParameter("suitid", suitid);
    request.AddParameter("index", index);
    SendSlotRequest(rest, std::move(request));
}

void UnequipBless(OXRestClient& rest, std::int32_t index) {
    RestRequest<BlessMsg> request = Equip("UnequipBless");
    request.AddParameter("index", index);
    SendSlotRequest(rest, std::move(request));
}

platform::Task<BlessMsg> Forge(OXRestClient& rest, std::vector<std::uint32_t> ids,
                               std::uint32_t targetid) {
    RestRequest<BlessMsg> request = Equip("Forge");
    for (const std::uint32_t id : ids)
        request.AddParameter("ids", id);
    request.AddParameter("targetid", targetid);
    // The bless rule reads the outcome itself: a refusal is logged and applies nothing.
    const auto bless = [](const BlessMsg& reply) { HandleBlessMsg(reply); };
    ReplyPolicy<BlessMsg> policy{
        .Rule = bless, .RefusalRule = bless, .Refused = [](const BlessMsg&) {
            Data::StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kForgeFailedText));
        }};
    BlessMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

void BuyBlessSuit(OXRestClient& rest, std::int32_t index) {
    RestRequest<Message::BuyItemMsg> request("BlackMarket", "BuyBlessSuit");
    request.AddParameter("index", index);
    rest.Call<Message::BuyItemMsg>(std::move(request), [index](const Message::BuyItemMsg& reply) {
        Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
        if (sink == nullptr) {
            Flint::FlintLog::LogError("BlackMarket/BuyBlessSuit: no player state to apply to");
            return;
        }
        if (!Data::ItemReplyRules::Apply(Data::ItemReplyRoute::BlackMarketBuyBlessSuit, reply,
                                         *sink))
            return;
        LogAccepted(RestRequestLog::ReplyText(reply));
        // The piece shown is the shop row's, whatever the reply's totals list.
        const auto shops = Config::BlessShopTable::Instance();
        const auto* row =
            shops ? shops->GetBlessShopConfig(Data::UserData::Instance().GetCurrentBlessID())
                  : nullptr;
        if (row == nullptr || index < 0 || index >= row->blesssuit_size())
            return;
        Data::StateTargets::Current().PopReward({{row->blesssuit(index).bless(), 1}},
                                                kRewardTitleText);
    });
}

}  // namespace Orvex::Blessings
