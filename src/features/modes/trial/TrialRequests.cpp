/*
 * Sends the trial's entry, attempt purchase and run report, and turns their replies into changes
 * of the player's state. Each request function names its parameters and hands the reply to a
 * matching reply function, which applies PlayMethodReplyRules to the store first; the caller's
 * callback comes last. The entry splits this into a rule and a success step, while the other two
 * do it all in one settled step and catch the rule's exceptions themselves. InstallTrialReport
 * connects the report to the battle side through BattleAnswers.
 */
#include "features/modes/trial/TrialRequests.h"

#include <exception>
#include <string>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/BattleAnswers.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/progression/HeroTaskTriggers.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "state/sinks/StoreSinks.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::Trial {

using Net::RestRequest;
namespace {

using Data::PlayMethodReplyRules;

// The trial code is read from UserData at the moment of the call, so this has to run after the
// reply rules: after a finished run the trigger must see the new code, not the one the run began
// with.
void TrialHeroTask() {
    Config::HeroTaskTriggers::After(
        Config::HeroTaskAction::Trial,
        {.TrialCode = static_cast<std::int32_t>(Data::UserData::Instance().Trial()->Value())},
        [] { Data::SinkTargets::Current().UpdateHeroTaskProgress(); });
}

}  // namespace

void OnEnterTrialReply(Net::OXRestClient&, const Message::PlayMethodMsg& reply) {
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::EnterTrial, reply,
                                Data::StoreSinks::PlayMethod());
    Data::UserData::Instance().UpdateDailyTask(
        static_cast<std::uint32_t>(Data::TaskData::Type::Dai), 1);
    TrialHeroTask();
}

void EnterTrial(Net::OXRestClient& rest, bool moppingUp, std::uint32_t battleCfg,
                TrialReply callback) {
    RestRequest<Message::PlayMethodMsg> request("Trial", "EnterTrial");
    request.AddParameter("moppingUp", moppingUp);
    request.AddParameter("battleCfgId", battleCfg);
    // Rule updates the store before Succeeded calls back, so a callback that reads the attempts
    // left finds the new number.
    CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Rule = [&rest](const Message::PlayMethodMsg& reply) { OnEnterTrialReply(rest, reply); },
         .Succeeded =
             [callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
                 if (callback)
                     callback(reply);
             }});
}

// False means a refusal, with nothing stored or logged; true lets BuyTrialTimes run its callback.
bool OnBuyTrialTimesReply(const Message::PlayMethodMsg& reply) {
    if (!reply.success())
        return false;
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::BuyTrialTimes, reply,
                                Data::StoreSinks::PlayMethod());
    // The amount logged is the one the reply reports, not a price worked out on the client.
    App::GameLogManager::OnPurchase("购买秘境挑战次数", 1,
                                    static_cast<double>(reply.diamondconsume()));
    return true;
}

void BuyTrialTimes(Net::OXRestClient& rest, std::function<void()> callback) {
    RestRequest<Message::PlayMethodMsg> request("Trial", "BuyTrialTimes");
    Net::CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Settled = [callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
            // Stays false on a refusal and also when the rule throws, so the callback runs only
            // once the whole reply, log entry included, has gone through.
            bool accepted = false;
            try {
                accepted = OnBuyTrialTimesReply(reply);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("BuyTrialTimes: ") + e.what());
            }
            if (accepted && callback)
                callback();
        }});
}

void OnFinishTrialReply(Net::OXRestClient&, const Message::PlayMethodMsg& reply) {
    // The success flag is not tested here: a refused reply reaches Apply too, and the hero task
    // check follows either way.
    PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::FinishTrial, reply,
                                Data::StoreSinks::PlayMethod());
    TrialHeroTask();
}

void ReportTrialProgress(Net::OXRestClient& rest, std::int32_t progress,
                         const DataStructs::DetailPlayerBattleInfo& record,
                         const DataStructs::DetailPlayerBattleInfo& recordVs,
                         TrialReply successAction) {
    RestRequest<Message::PlayMethodMsg> request("Trial", "FinishTrial");
    request.AddParameter("progress", progress);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    Net::CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Settled = [&rest, successAction =
                                std::move(successAction)](const Message::PlayMethodMsg& reply) {
            try {
                OnFinishTrialReply(rest, reply);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("FinishTrial: ") + e.what());
            }
            // Despite its name this also hears refused replies and those whose rule threw, so it
            // must test success itself.
            if (successAction)
                successAction(reply);
        }});
}

void InstallTrialReport() {
    Data::BattleAnswers::Answer<Data::TrialFinished>([](const Data::TrialFinished& done) {
        // Looked up when a run finishes rather than at installation, so the answer can be
        // installed before the client exists.
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr) {
            Flint::FlintLog::LogError("FinishTrial: no request client, the run is not reported");
            return;
        }
        ReportTrialProgress(*rest, done.progress, *done.record, *done.recordVs, done.answered);
    });
}

}  // namespace Orvex::Trial
