// The floor boss's announcement, whose reply's time the client clock follows, and the report of a
// won boss fight, whose callback always hears an answer.
#include "features/modes/bossfight/BossFightRequests.h"

#include <exception>
#include <memory>
#include <string>

#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/progression/HeroTaskTriggers.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/base/DateTime.h"
#include "state/sinks/StoreSinks.h"
#include "state/sinks/SinkTargets.h"

namespace Orvex::BossFight {

using Data::BossFightStarted;
using Data::BossFightWon;
using Data::PlayMethodReplyRules;
using Data::SinkTargets;
namespace {

using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

// What the report's accepted reply writes; `progress` is the reported progress step.
void OnBossFightReportReply(std::int32_t progress, const Message::PlayMethodMsg& reply) {
    // Apply's result decides whether to go on, so this function needs no success test of its own.
    // When it is false, the hero tasks are not looked at.
    if (!PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::FinishBossFight, reply,
                                     Data::StoreSinks::PlayMethod()))
        return;
    // This runs after the cleared count is stored, so that a task refresh sees the fight just won.
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::BossFightFinish,
                                    {.BossFightProgress = progress},
                                    [] { SinkTargets::Current().UpdateHeroTaskProgress(); });
}

}  // namespace

void OnFightWithBossReply(const Message::CommonMsg& reply) {
    const std::string& text = reply.message();
    if (text.empty())
        return;
    // The JSON form of a timestamp: an RFC 3339 text in quotes.
    google::protobuf::Timestamp stamp;
    // The length test keeps a lone quote mark from counting as both the opening and the closing
    // one. It also makes sure that size minus 2 below cannot wrap around.
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    // The quote test must stay first, since substr relies on it. A text of 22 characters passes on
    // the 20 between its quotes, and a successful parse fills `stamp`.
    if (!quoted ||
        !google::protobuf::util::TimeUtil::FromString(text.substr(1, text.size() - 2), &stamp)) {
        Flint::FlintLog::LogError("FightWithBoss: the reply's time " + text + " is no timestamp");
        return;
    }
    // The nanoseconds are passed on with the seconds, so the clock keeps the fraction of a second
    // the server sent.
    Flint::ClientTime::setTime(platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos()));
}

void FightWithBoss(OXRestClient& rest) {
    RestRequest<Message::CommonMsg> request("BossFight", "FightWithBoss");
    // The handler is a plain function without captures, so nothing has to be kept alive for it. No
    // failure handler is given, as no one waits for this announcement.
    Net::CallWith<Message::CommonMsg>(rest, std::move(request), {.Settled = &OnFightWithBossReply},
                                      false);
}

void ReportBossFightProgress(OXRestClient& rest, const Message::BossFightMsg& bossMsg,
                             const DataStructs::DetailPlayerBattleInfo& record,
                             const DataStructs::DetailPlayerBattleInfo& recordVs,
                             std::function<void(const Message::PlayMethodMsg&)> callback) {
    RestRequest<Message::PlayMethodMsg> request("BossFight", "FinishBossFight");
    request.AddParameter("bossMsg", bossMsg);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    // The progress is copied now because the reply handler runs after this call has returned, when
    // bossMsg may be gone.
    const std::int32_t progress = bossMsg.progress();
    // The reply handler and the failure handler both need the callback, and moving it into one
    // would leave the other empty. They share one copy, which may itself hold an empty function.
    auto answer =
        std::make_shared<std::function<void(const Message::PlayMethodMsg&)>>(std::move(callback));
    Net::CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Settled =
             [progress, answer](const Message::PlayMethodMsg& reply) {
                 // An exception while storing the result is logged here, so that it cannot keep
                 // the callback below from running and leave the victory waiting.
                 try {
                     OnBossFightReportReply(progress, reply);
                 } catch (const std::exception& e) {
                     Flint::FlintLog::LogError(std::string("FinishBossFight: ") + e.what());
                 }
                 if (*answer)
                     (*answer)(reply);
             }},
        false, [answer](const RestException& error) {
            Flint::FlintLog::LogError(std::string("FinishBossFight failed: ") + error.what());
            // The failure is given the shape of a refused reply with the error's text as its
            // message, so the callback needs one path for both cases.
            Message::PlayMethodMsg refused;
            refused.set_success(false);
            refused.set_message(error.what());
            if (*answer)
                (*answer)(refused);
        });
}

void InstallBossFightRequests() {
    // Without a client the announcement is dropped silently, which is harmless to the flow because
    // the event carries no callback.
    Data::BattleAnswers::Answer<BossFightStarted>([](const BossFightStarted&) {
        if (auto* rest = OXRestClient::Instance())
            FightWithBoss(*rest);
    });
    Data::BattleAnswers::Answer<BossFightWon>([](const BossFightWon& won) {
        // The three pointers are dereferenced without a test, so the sender of BossFightWon has to
        // set the boss and both records.
        if (auto* rest = OXRestClient::Instance()) {
            ReportBossFightProgress(*rest, *won.boss, *won.record, *won.recordVs, won.answered);
            return;
        }
        // With no client there is no request whose handlers could answer. The refusal is therefore
        // built here, with an empty message, and the victory flow can go on.
        Message::PlayMethodMsg refused;
        refused.set_success(false);
        Flint::FlintLog::LogError("FinishBossFight: no request client");
        if (won.answered)
            won.answered(refused);
    });
}

}  // namespace Orvex::BossFight
