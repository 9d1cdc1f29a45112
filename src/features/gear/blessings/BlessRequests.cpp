// The blessing-suit requests and their reply handler. Slot replies go through the
// blessing reply rule (socket mask, all eight pieces, item totals); the purchase through the shop's
// rule for its route.
#include <stdexcept>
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

constexpr std::int32_t kForgeFailedText = 10193;  // "转换失败"
constexpr std::int32_t kRewardTitleText = 10184;  // "获得"

// The requests built here share the name "Equip"; only the operation tells punch, equip, unequip
// and forge apart.
RestRequest<BlessMsg> Equip(const char* operation) {
    return RestRequest<BlessMsg>("Equip", operation);
}

// The bless rule reads the outcome itself: a refusal is logged and applies nothing of it.
ReplyPolicy<BlessMsg> SlotPolicy() {
    // The lambda captures nothing, so the policy can outlive the function that built it.
    const auto bless = [](const BlessMsg& reply) { HandleBlessMsg(reply); };
    return {.Rule = bless, .RefusalRule = bless};
}

}  // namespace

void HandleBlessMsg(const BlessMsg& msg) {
    // Replies to all four slot operations arrive here and are applied under PunchBless, whichever
    // request they answer.
    BlessReplyRules::ApplyBlessMsg(BlessReplyRules::BlessOperation::PunchBless, msg,
                                   Data::StoreSinks::Bless());
}

// The index goes out unchecked here and in the equip and unequip requests, so the caller must keep
// it in the socket range.
void PunchBless(OXRestClient& rest, std::int32_t index) {
    RestRequest<BlessMsg> request = Equip("PunchBless");
    request.AddParameter("index", index);
    Net::CallWith(rest, std::move(request), SlotPolicy());
}

void EquipBless(OXRestClient& rest, std::int32_t index, std::uint32_t suitid) {
    RestRequest<BlessMsg> request = Equip("EquipBless");
    request.AddParameter("suitid", suitid);
    request.AddParameter("index", index);
    Net::CallWith(rest, std::move(request), SlotPolicy());
}

void UnequipBless(OXRestClient& rest, std::int32_t index) {
    RestRequest<BlessMsg> request = Equip("UnequipBless");
    request.AddParameter("index", index);
    Net::CallWith(rest, std::move(request), SlotPolicy());
}

// The ids are taken by value because the coroutine keeps its parameters across the wait. The
// client is only a reference and must stay alive until the task ends.
platform::Task<BlessMsg> Forge(OXRestClient& rest, std::vector<std::uint32_t> ids,
                               std::uint32_t targetid) {
    RestRequest<BlessMsg> request = Equip("Forge");
    // Repeated ids are kept: {5, 5, 9} sends ids=5, ids=5, ids=9. An empty list sends only the
    // targetid.
    for (const std::uint32_t id : ids)
        request.AddParameter("ids", id);
    request.AddParameter("targetid", targetid);
    // Starting from the slot policy keeps HandleBlessMsg in charge of both outcomes; the Refused
    // callback only adds the message for the player.
    ReplyPolicy<BlessMsg> policy = SlotPolicy();
    policy.Refused = [](const BlessMsg&) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kForgeFailedText));
    };
    BlessMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

void BuyBlessSuit(OXRestClient& rest, std::int32_t index) {
    // Being static, the row can be used inside the reply lambda without a capture, so the request
    // and the rule applied to its reply come from the same row.
    static constexpr auto kRow = Data::ItemReplyRows::BlackMarketBuyBlessSuit;
    RestRequest request(kRow);
    request.AddParameter("index", index);
    Net::CallWith(rest, std::move(request),
                  ReplyPolicy<Message::BuyItemMsg>{
                      .Rule =
                          [](const Message::BuyItemMsg& reply) {
                              // The sink is looked up when the reply is handled, not when the
                              // request is sent. Without one the purchase cannot be recorded, so
                              // this throws instead of dropping it silently.
                              Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
                              if (sink == nullptr)
                                  throw std::runtime_error("no player state to apply to");
                              Data::ItemReplyRules::Apply(kRow, reply, *sink);
                          },
                      .Succeeded =
                          [index](const Message::BuyItemMsg&) {
                              // The piece shown is the shop row's, whatever the reply's totals list.
                              const auto shops = Config::BlessShopTable::Instance();
                              // Both the shop table and the row may be missing; either case leaves
                              // row null for the check below.
                              const auto* row =
                                  shops ? shops->GetBlessShopConfig(
                                              Data::UserData::Instance().GetCurrentBlessID())
                                        : nullptr;
                              // With four pieces in the row, indexes 0 to 3 pass, while -1 and 4
                              // return. Only the reward popup is skipped then, since the item
                              // totals are applied by the Rule callback.
                              if (row == nullptr || index < 0 || index >= row->blesssuit_size())
                                  return;
                              Data::StateTargets::Current().PopReward(
                                  {{row->blesssuit(index).bless(), 1}}, kRewardTitleText);
                          }});
}

}  // namespace Orvex::Blessings
