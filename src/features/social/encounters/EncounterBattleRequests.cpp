// The encounter battle's requests, sent by the battle flow below the features through the slots this
// area installs: the start the battle manager sends when the player takes an encounter on (an
// accepted reply makes the teammate friend unavailable until the next 05:00 by stamping its
// LastSupportTime) and the result's report.
#include <string>
#include <utility>

#include "Messages/EncounterMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "data/modes/SearchMapBoard.h"
#include "data/modes/SearchMapRules.h"
#include "features/social/encounters/EncounterRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SearchMapDataDefine.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Encounters {

using Net::OXRestClient;
using Net::RestRequest;
namespace {

// No treasure-map record: no tile battle runs.
constexpr std::int32_t kNoTile = -1;

}  // namespace

// An accepted reply runs Rule, which stamps the friend, and Succeeded; a refused one hands the
// server's message text to failCallback. Either callback may be empty, because both are tested
// before the call.
void StartEncounter(Net::OXRestClient& client, std::uint32_t friendId, std::uint32_t battleCfg,
                    std::function<void()> successCallback,
                    std::function<void(const std::string&)> failCallback) {
    RestRequest<Message::EncounterMsg> request("PVP", "StartEncounter");
    request.AddParameter("teammate", friendId);
    request.AddParameter("battleCfgId", battleCfg);
    const auto& map = Data::UserData::Instance().SearchMapData();
    // The parameter is sent in both cases: without a map record it carries -1 instead of being
    // left out.
    request.AddParameter("tile", map ? map->InMonsterGame() : kNoTile);
    CallWith<Message::EncounterMsg>(
        client, std::move(request),
        {.Rule =
             [friendId](const Message::EncounterMsg&) {
                 // A zero id ends the rule before the friend list is looked at, so a battle
                 // started with friendId 0 stamps nobody.
                 if (friendId == 0)
                     return;
                 // The list is looked up when the reply arrives, not when the request is sent, so
                 // the stamp lands on the entries held at that moment. The list itself and single
                 // entries may be null. The loop does not stop at the first match, so a friend
                 // listed twice is stamped twice.
                 if (const auto& friends = Data::UserData::Instance().Friends()) {
                     for (const auto& entry : *friends) {
                         if (entry != nullptr && entry->ID() == friendId)
                             entry->SetLastSupportTime(Flint::ClientTime::Now());
                     }
                 }
             },
         .Succeeded =
             [successCallback = std::move(successCallback)](const Message::EncounterMsg&) {
                 if (successCallback)
                     successCallback();
             },
         .Refused =
             [failCallback = std::move(failCallback)](const Message::EncounterMsg& reply) {
                 if (failCallback)
                     failCallback(reply.message());
             }},
        false);
}

void ReportEncounter(Net::OXRestClient& client, bool win,
                     std::function<void(const Message::SearchMapMsg&)> callback,
                     std::function<void()> refused) {
    RestRequest<Message::SearchMapMsg> request("PVP", "FinishEncounter");
    request.AddParameter("win", win);
    // The running tile battle, if any, settles on the kept board whatever the reply.
    const auto settle = [win](const Message::SearchMapMsg& reply) {
        // The map is read again for each reply. The rules work on a local board, and the kept map
        // changes only through Write, so leaving out that call would lose the result. With no map
        // the rules still run, on an empty board that is then dropped.
        const auto& map = Data::UserData::Instance().SearchMapData();
        Data::SearchMapBoard board = map ? map->Board() : Data::SearchMapBoard{};
        Data::SearchMapRules::ApplyEncounterResult(board, win, reply,
                                                   Data::StoreSinks::SearchMap());
        if (map)
            map->Write(board);
    };
    // The same settle serves as Rule and as RefusalRule, which is what makes the board change on a
    // refusal too; win is captured by value, so it is still valid when the reply comes. The
    // refused callback is wrapped because it takes no reply and may be empty.
    CallWith<Message::SearchMapMsg>(
        client, std::move(request),
        {.Rule = settle,
         .Succeeded = std::move(callback),
         .RefusalRule = settle,
         .Refused = [refused = std::move(refused)](const Message::SearchMapMsg&) {
             if (refused)
                 refused();
         }});
}

// Both handlers look the client up when a battle event comes, not here, so installing does not
// need a client to exist yet.
void InstallEncounterBattleRequests() {
    Data::BattleAnswers::Answer<Data::EncounterMet>([](const Data::EncounterMet& met) {
        auto* rest = OXRestClient::Instance();
        if (rest == nullptr) {
            Flint::FlintLog::LogError("StartEncounter: no request client");
            return;
        }
        StartEncounter(*rest, met.teammate, met.battleCfgId, met.accepted,
                       [refused = met.refused](const std::string& error) {
                           if (refused)
                               refused(error);
                       });
    });
    Data::BattleAnswers::Answer<Data::EncounterFinished>(
        [](const Data::EncounterFinished& finished) {
            auto* rest = OXRestClient::Instance();
            if (rest == nullptr) {
                Flint::FlintLog::LogError("ReportEncounter: no request client");
                // With no client there will be no reply, so the refusal is given at once and the
                // sender still gets an answer.
                if (finished.refused)
                    finished.refused();
                return;
            }
            ReportEncounter(
                *rest, finished.win,
                [accepted = finished.accepted](const Message::SearchMapMsg&) {
                    if (accepted)
                        accepted();
                },
                finished.refused);
        });
}

}  // namespace Orvex::Encounters
