// The monster festival's floor boss entry and attempt purchase, each accepted reply through the
// play-method rules into the player's state.
#include "features/modes/bossfight/BossFightEntryRequests.h"

#include <exception>
#include <memory>
#include <string>

#include "Messages/PlayMethodMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/progression/HeroTaskTriggers.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "state/sinks/StoreSinks.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::BossFight {

using Data::PlayMethodReplyRules;
using Data::SinkTargets;
namespace {

using Flint::FlintLog;
using Net::OXRestClient;
using Net::RestRequest;
}  // namespace

void OnEnterBossFightReply(OXRestClient&, std::uint32_t progress,
                           const Message::PlayMethodMsg& reply) {
    // The reply is applied before the hero tasks are considered, so a refresh reads the new
    // attempts and items rather than the old ones.
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::EnterBossFight, reply,
                                Data::StoreSinks::PlayMethod());
    // RewardsGiven comes from the reply itself: a sweep's entry already brings its rewards, while
    // an entry that opens a battle may bring none.
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::BossFightEnter,
                                    {.RewardsGiven = !reply.rewards().empty(),
                                     .BossFightProgress = static_cast<std::int32_t>(progress)},
                                    [] { SinkTargets::Current().UpdateHeroTaskProgress(); });
}

void EnterBossFight(OXRestClient& rest, std::uint32_t progress, std::uint32_t battleCfg,
                    std::function<void(const Message::PlayMethodMsg&)> callback) {
    RestRequest<Message::PlayMethodMsg> request("BossFight", "EnterBossFight");
    request.AddParameter("progress", progress);
    request.AddParameter("battleCfgId", battleCfg);
    // The handler keeps the client's address, not a copy, so `rest` has to live until the reply
    // has been handled. The progress is captured by value because this function has returned by
    // then.
    Net::CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Settled = [client = &rest, progress,
                     callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
            if (!reply.success())
                return;
            // A failure while storing the reply is logged and goes no further. The callback below
            // still runs, because the server has accepted the entry and the caller has a battle or
            // a result screen to open.
            try {
                OnEnterBossFightReply(*client, progress, reply);
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("EnterBossFight: ") + e.what());
            }
            if (callback)
                callback(reply);
        }});
}

// The result tells the caller whether the purchase went through, so it can hold back its callback
// after a refusal.
bool OnBuyBossFightTimesReply(const Message::PlayMethodMsg& reply) {
    if (!reply.success())
        return false;
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::BuyBossFightTimes, reply,
                                Data::StoreSinks::PlayMethod());
    // One purchase is logged with the diamonds the server says it took, not a price worked out
    // here. It follows the state write, so a write that throws leaves no log entry.
    App::GameLogManager::OnPurchase("购买怪兽祭挑战次数", 1,
                                    static_cast<double>(reply.diamondconsume()));
    return true;
}

void BuyBossFightTimes(OXRestClient& rest, std::function<void()> callback) {
    RestRequest<Message::PlayMethodMsg> request("BossFight", "BuyBossFightTimes");
    Net::CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Settled = [callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
            // It starts false and stays so when the handler throws, so the callback is skipped
            // after a failed write. EnterBossFight differs: there the callback runs even then.
            bool accepted = false;
            try {
                accepted = OnBuyBossFightTimesReply(reply);
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("BuyBossFightTimes: ") + e.what());
            }
            if (accepted && callback)
                callback();
        }});
}

}  // namespace Orvex::BossFight
