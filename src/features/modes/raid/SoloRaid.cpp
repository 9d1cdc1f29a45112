/*
 * Runs the solo raid from its start to its report. Make looks the raid code up in the solo table
 * and returns a manager only if both its series and its difficulty are found. Killing the last
 * boss leads through Win to OnRaidFinish, which describes the ending in a plan and leaves the
 * steps to the shared finish routine. That routine calls back into SendReport, whose result object
 * is returned at once and filled in later, when the server answers.
 */
#include "features/modes/raid/SoloRaid.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/RaidFinish.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "framework/FlintLog.h"
#include "Messages/RaidMsg.pb.h"
#include "data/modes/RaidReplyRules.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/sinks/StoreSinks.h"
#include "platform/engine/RoutineRunner.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Raid {
namespace {

using Data::GameManager;

// "/Raid/Win" of this raid with the battle's records, interactive, sent once: an accepted reply
// goes through the raid's reply rules into the store and brings the rewards; the report ends on
// any outcome (without a request client at once, empty).
std::shared_ptr<Data::RaidReport> SendReport(std::int32_t code, bool win, GameManager& game) {
    // The caller and the reply handlers share this object, so it outlives the function and can be
    // filled after the return. `ended` is the signal that no more will come; every path has to set
    // it, or a win would wait forever.
    auto report = std::make_shared<Data::RaidReport>();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("WinRaid: no request client, the raid ends without rewards");
        report->ended = true;
        return report;
    }
    const auto vs = game.DetailVsPlayerInfo();
    Net::RestRequest<Message::RaidMsg> request("Raid", "Win");
    request.AddParameter("mapid", code);
    request.AddParameter("isWin", win);
    request.AddParameter("battleRecord", *game.MakeBattleRecord());
    // The opponent's record may be missing; an empty one is sent then, so the request has the same
    // parameters in every case.
    request.AddParameter("battleRecordVs",
                         vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{});
    Net::CallWith<Message::RaidMsg>(
        *rest, std::move(request),
        {.Settled =
             [report, code, win](const Message::RaidMsg& reply) {
                 // Set before anything else, so neither the early return for a refusal nor an
                 // exception can leave the finish waiting. The rewards are added later in this
                 // same handler.
                 report->ended = true;
                 if (!reply.success())
                     return;
                 // An exception while the store is updated is logged and stops here, so the
                 // rewards below are still listed for the result screen.
                 try {
                     Data::RaidReplyRules::ApplyWin(reply, code, win, Data::StoreSinks::Raid());
                 } catch (const std::exception& e) {
                     Flint::FlintLog::LogError(std::string("WinRaid: ") + e.what());
                 }
                 for (const auto& item : reply.rewards())
                     report->rewards.emplace_back(item.id(), item.count());
             }},
        true, [report](const Net::RestException&) { report->ended = true; });
    return report;
}

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

std::shared_ptr<Data::RaidManagerSolo> SoloRaid::Make(std::int32_t mapCode) {
    const auto table = Config::TeamWorkSoloTable::Instance();
    if (table == nullptr) {
        Flint::FlintLog::LogError("no solo raid table: the solo raid does not start");
        return nullptr;
    }
    // Both look-ups are inside the try, so a code with a series but no difficulty row gives null
    // just like an unknown code, and the caller has to test for it.
    try {
        const auto& series = table->GetRaidStageConfigByCode(mapCode);
        const auto& row = table->GetDifficultyConfigByCode(mapCode);
        // The constructor is private, which rules out make_shared. The manager keeps only the
        // address of the row, so the table has to stay loaded for as long as the raid lives.
        return std::shared_ptr<SoloRaid>(new SoloRaid(mapCode, &row, series.map()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("solo raid " + std::to_string(mapCode) + ": " + e.what());
        return nullptr;
    }
}

void SoloRaid::KillBoss(bool isLastBoss) {
    if (isLastBoss)
        Win();
}

void SoloRaid::Win() {
    if (_isReported)
        return;
    // Set before the routine starts, so a second kill of a last boss during the finish sends no
    // second report. Only Win looks at this flag; OnRaidFinish does not.
    _isReported = true;
    Data::HoldHeroAfterWin();
    platform::RoutineRunner::Main().StartCoroutine(OnRaidFinish(true));
}

platform::Routine SoloRaid::OnRaidFinish(bool win) {
    // A local copy lets the report callback capture the number instead of `this`, so it does not
    // depend on the manager still being alive when the finish calls it.
    const std::int32_t code = _mapCode;
    Data::RaidFinishPlan plan;
    plan.mode = Data::GameMode::RaidSolo;
    plan.settlement = RaidSoloSettlement;
    plan.report = [code](bool won, GameManager& game) { return SendReport(code, won, game); };
    plan.reportsLoss = true;
    plan.rewardTitle = Text(RewardTitleText);
    plan.winMission = Text(QuestText);
    plan.lossMission = "团队副本（单人）";
    plan.defeatBehindText = Text(DefeatBehindText);
    plan.missionIndex = static_cast<std::uint32_t>(Config::TeamWorkSoloTable::ParseIndex(code));
    plan.event = "raid";
    plan.eventCode = static_cast<double>(code);
    // This function is not a coroutine itself: the plan is filled in at the call, and only the
    // returned routine runs over time. The plan is moved into it, so nothing refers back to this
    // frame.
    return Data::FinishRaid(std::move(plan), win);
}

}  // namespace Orvex::Raid
