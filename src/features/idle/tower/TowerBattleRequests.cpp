// The tower battle's floor report. The reply's rules move the tower character (floor,
// level, boxes parked for the battle to show); the battle's own handlers only hear that an answer
// came.
#include "features/idle/tower/TowerBattleRequests.h"

#include <exception>
#include <memory>
#include <string>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "data/idle/TowerReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "state/tower/TowerReplyHost.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {

using Data::TowerReplyHost;
using Data::TowerReplyRules;
using Data::TowerUserData;
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;
using Net::RestException;
using Net::RestRequest;
using Net::RestRequestLog;

// Holds both callbacks in one object, because the reply handler and the transport error handler
// below are separate lambdas and each may have to run `failure`. An empty `failure` is allowed and
// skipped.
struct TowerSyncAnswer {
    std::function<void(const Message::TowerResponseMsg&)> success;
    std::function<void()> failure;
    void Fail() const {
        if (failure)
            failure();
    }
};

}  // namespace

void TowerSync(Net::OXRestClient& rest, const Message::TowerBattleHookMsg& report,
               const DataStructs::DetailPlayerBattleInfo* record,
               const DataStructs::DetailPlayerBattleInfo* recordVs,
               std::function<void(const Message::TowerResponseMsg&)> success,
               std::function<void()> failure) {
    RestRequest<Message::TowerResponseMsg> request("Tower", "Sync");
    request.AddParameter("report", report);
    // The key is added in both branches, so a report with `record` set and `recordVs` null still
    // carries all three parameters: the record under "battleRecord" and an empty text under
    // "battleRecordVs".
    if (record != nullptr)
        request.AddParameter("battleRecord", *record);
    else
        request.AddParameter("battleRecord", std::string());
    if (recordVs != nullptr)
        request.AddParameter("battleRecordVs", *recordVs);
    else
        request.AddParameter("battleRecordVs", std::string());
    // From here on `success` and `failure` are moved from; the handlers must reach them through
    // `answer`, whose shared ownership keeps them alive until the reply arrives, after this
    // function has returned.
    auto answer =
        std::make_shared<TowerSyncAnswer>(TowerSyncAnswer{std::move(success), std::move(failure)});
    // The policy's Settled step only: the rule reads Success itself and ends in the callbacks.
    Net::CallWith<Message::TowerResponseMsg>(
        rest, std::move(request),
        {.Settled =
             [answer](const Message::TowerResponseMsg& reply) {
                 // Looked up when the reply arrives, not when the report is sent: the character
                 // may have gone in between, and the rules need its state sink.
                 const auto& tower = TowerUserData::Instance();
                 if (tower == nullptr) {
                     FlintLog::LogError("TowerSync: no tower character; the reply is dropped");
                     answer->Fail();
                     return;
                 }
                 // A std::exception thrown while the rules run ends here as a logged failure, so
                 // it does not travel on into the request client.
                 try {
                     TowerReplyHost host;
                     TowerReplyRules::ApplySync(reply, tower->StateSink(), host, answer->success,
                                                [answer] { answer->Fail(); });
                 } catch (const std::exception& e) {
                     FlintLog::LogError(std::string("TowerSync: ") + e.what());
                     answer->Fail();
                 }
             }},
        true, [answer](const RestException& error) {
            // A transport error never reaches the rules, so the tower character stays unchanged.
            FlintLog::LogError(std::string("TowerSync failed: ") + error.what());
            answer->Fail();
        });
}

}  // namespace Orvex::Tower
