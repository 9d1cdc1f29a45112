// The monster festival's entry and attempt purchase of OXRestClient. A refused reply only logs the
// server's text: the screen that asked hears nothing and stays as it was.
#include <exception>
#include <memory>
#include <string>

#include "Messages/PlayMethodMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/progression/HeroTaskTriggers.h"
#include "framework/FlintLog.h"
#include "battle/modes/ModeReplyLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequestLog.h"
#include "state/sinks/StoreSinks.h"
#include "battle/flow/HeroTaskRequests.h"

namespace Orvex::Net {
namespace {

using Data::PlayMethodReplyRules;
using Flint::FlintLog;
}  // namespace

// Runs only for a reply that EnterBossFight has already found accepted. The reply goes into the
// player's state first, and the hero task step follows, so the task update starts from the state
// after entry. An exception from either step leaves this method and is caught in EnterBossFight.
void OXRestClient::OnEnterBossFightReply(std::uint32_t progress,
                                         const Message::PlayMethodMsg& reply) {
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::EnterBossFight, reply,
                                Data::StoreSinks::PlayMethod());
    // RewardsGiven is worked out from the reply itself: one reward makes it true, an empty list
    // false. The lambda is the means by which the trigger asks for fresh hero task progress
    // through this client.
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::BossFightEnter,
                                    {.RewardsGiven = !reply.rewards().empty(),
                                     .BossFightProgress = static_cast<std::int32_t>(progress)},
                                    [this] { Data::HeroTaskRequests::UpdateHeroTaskProgress(*this); });
}

// The reply handler holds this client's pointer, so the client has to outlive the pending request.
void OXRestClient::EnterBossFight(std::uint32_t progress, std::uint32_t battleCfg,
                                  std::function<void(const Message::PlayMethodMsg&)> callback) {
    RestRequest<Message::PlayMethodMsg> request("BossFight", "EnterBossFight");
    request.AddParameter("progress", progress);
    request.AddParameter("battleCfgId", battleCfg);
    Call<Message::PlayMethodMsg>(
        std::move(request),
        [this, progress, callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
            if (!ModeReplyAccepted(reply))
                return;
            // The server has already accepted the entry here, so an exception while applying the
            // reply is logged and the callback still runs. A caller can take the callback as proof
            // of acceptance, but not of every local update.
            try {
                OnEnterBossFightReply(progress, reply);
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("EnterBossFight: ") + e.what());
            }
            if (callback)
                callback(reply);
        },
        true, {}, nullptr, 0);
}

// True comes only after the rules and the purchase log have both finished. A refusal gives false,
// and an exception passes to the caller without a value.
bool OXRestClient::OnBuyBossFightTimesReply(const Message::PlayMethodMsg& reply) {
    if (!ModeReplyAccepted(reply))
        return false;
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::BuyBossFightTimes, reply,
                                Data::StoreSinks::PlayMethod());
    App::GameLogManager::OnPurchase("购买怪兽祭挑战次数", 1,
                                    static_cast<double>(reply.diamondconsume()));
    return true;
}

void OXRestClient::BuyBossFightTimes(std::function<void()> callback) {
    RestRequest<Message::PlayMethodMsg> request("BossFight", "BuyBossFightTimes");
    Call<Message::PlayMethodMsg>(
        std::move(request),
        [this, callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
            // Starts false so that an exception in the handler counts as not accepted. Unlike
            // EnterBossFight, the callback is then skipped, and a caller hears only of purchases
            // that were fully applied.
            bool accepted = false;
            try {
                accepted = OnBuyBossFightTimesReply(reply);
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("BuyBossFightTimes: ") + e.what());
            }
            if (accepted && callback)
                callback();
        },
        true, {}, nullptr, 0);
}

}  // namespace Orvex::Net
