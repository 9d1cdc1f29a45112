/*
 * Ends a solo raid: the last boss's death leads through Win to the OnRaidFinish coroutine, which
 * reports the result, shows the settlement, gives the camera back and tells the listeners. The
 * report and the coroutine share a small heap object, through which the reply handlers pass the
 * rewards and the end of the wait. Because the battle can disappear during any wait, the coroutine
 * fetches the game manager again after waiting and stops if it is gone.
 */
#include "features/raid/RaidManagerSolo.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/TeamWork.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleSceneSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "Messages/RaidMsg.pb.h"
#include "battle/modes/ModeReplyLog.h"
#include "data/modes/RaidReplyRules.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Raid {
namespace {

using Data::GameManager;
using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// What the report brought, shared with its handlers: they may run after the battle is gone.
struct Report {
    // Stays empty unless the server accepted the report, so an empty list can mean a refusal, a
    // failed request or a raid without rewards.
    Rewards rewards;
    // OnRaidFinish polls this flag after a win; every path of SendReport has to set it, or that
    // wait would never end.
    bool ended = false;
};

// "/Raid/Win" of this raid with the battle's records, interactive, sent once: an accepted reply
// goes through the raid's reply rules into the store and brings the rewards; the report ends on
// any outcome (without a request client at once, empty).
std::shared_ptr<Report> SendReport(std::int32_t code, bool win, GameManager& game) {
    // Returns before the reply is in. Both handlers capture the shared pointer, so the object
    // lives until the last of them is released, even if the caller drops its own copy at once.
    auto report = std::make_shared<Report>();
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
    // A battle without opponent details still sends the parameter, filled with a default record.
    request.AddParameter("battleRecordVs",
                         vs != nullptr ? *vs : DataStructs::DetailPlayerBattleInfo{});
    rest->Call<Message::RaidMsg>(
        std::move(request),
        [report, code, win](const Message::RaidMsg& reply) {
            report->ended = true;
            if (!Net::ModeReplyAccepted(reply))
                return;
            // An exception from the rules is caught and logged, so it cannot leave the reply
            // handler, and the rewards below are still collected for display.
            try {
                Data::RaidReplyRules::ApplyWin(reply, code, win, Data::StoreSinks::Raid());
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("WinRaid: ") + e.what());
            }
            for (const auto& item : reply.rewards())
                report->rewards.emplace_back(item.id(), item.count());
        },
        true, [report](const Net::RestException&) { report->ended = true; }, nullptr, 0);
    return report;
}

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

}  // namespace

// Builds the raid for one map code, or returns null after logging the reason, so callers must
// check the result. Both look-ups sit inside the try: an exception from either one means no raid,
// not a half-configured one.
std::shared_ptr<Data::RaidManagerSolo> RaidManagerSolo::Make(std::int32_t mapCode) {
    const auto table = Config::TeamWorkSoloTable::Instance();
    if (table == nullptr) {
        Flint::FlintLog::LogError("no solo raid table: the solo raid does not start");
        return nullptr;
    }
    try {
        const auto& series = table->GetRaidStageConfigByCode(mapCode);
        const auto& row = table->GetDifficultyConfigByCode(mapCode);
        return std::shared_ptr<RaidManagerSolo>(new RaidManagerSolo(mapCode, &row, series.map()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("solo raid " + std::to_string(mapCode) + ": " + e.what());
        return nullptr;
    }
}

void RaidManagerSolo::KillBoss(bool isLastBoss) {
    if (isLastBoss)
        Win();
}

// The flag is set before anything else happens, so a second call, for instance from another
// last-boss kill, returns at once and no second report is sent. A hero who is missing or already
// dead skips the locking, but the raid is still won.
void RaidManagerSolo::Win() {
    if (_isReported)
        return;
    _isReported = true;
    if (auto* game = GameManager::Instance()) {
        if (Data::Player* hero = game->ControllPlayer();
            hero != nullptr && hero->person() != nullptr && !hero->person()->isDie()) {
            hero->person()->HitLessATime(2);
            hero->GotoLock(true);
        }
    }
    platform::RoutineRunner::Main().StartCoroutine(OnRaidFinish(true));
}

platform::Routine RaidManagerSolo::OnRaidFinish(bool win) {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    // Copied before the first wait; the later steps use this local copy and do not read the member
    // again.
    const std::int32_t code = _mapCode;
    const std::int32_t index = Config::TeamWorkSoloTable::ParseIndex(code);
    auto& scene = Data::BattleSceneSeams::Current();
    std::size_t rewardCount = 0;
    if (win) {
        const auto report = SendReport(code, true, *game);
        // The pause is a minimum: a reply after 0.3 seconds still waits the full second, one after
        // 3 seconds is awaited frame by frame, and a missing request client, which ends the report
        // at once, also costs one second.
        co_await platform::WaitForSeconds{1.0f};
        while (!report->ended)
            co_await platform::NextFrame{};
        // The pointer from before the wait may be stale. If the battle is gone, the settlement,
        // the mission log and the finish notice are skipped, while the reply handler has already
        // done its work on the store.
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        const Rewards rewards = report->rewards;
        rewardCount = rewards.size();
        // The victory screen lists the rewards; behind the town the pop-up does.
        if (!game->isRunBackGround() && scene.ModeSettlement) {
            platform::Routine settle = scene.ModeSettlement(RaidSoloSettlement, true, rewards, {});
            // Awaiting the screen keeps the camera and the mission log back until the settlement
            // is over; the pop-up in the other branch is not awaited.
            co_await std::move(settle);
        } else if (!rewards.empty()) {
            UI::KZExtensions::PopReward(Text(RewardTitleText), rewards);
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        game->ReuseCamera();
        App::GameLogManager::FinishMission(true, "04", index, Text(QuestText), "", false, "");
    } else {
        // The returned report is dropped because a defeat shows no rewards, so nothing here waits
        // for the server; the handlers keep their own share of it.
        SendReport(code, false, *game);
        // Records that the camera was already given back. Behind the town this happens at once, in
        // the foreground only after the settlement, and the check further down keeps it to one
        // call per defeat.
        bool released = false;
        if (game->isRunBackGround()) {
            UI::KZExtensions::PopFloatingBar(Text(DefeatBehindText));
            game->ReuseCamera();
            released = true;
        } else {
            co_await platform::WaitForSeconds{2.0f};
            if (auto* audio = Flint::AudioManager::Instance())
                audio->PlaySound(Flint::AudioManager::SoundType::lose);
            if (scene.ModeSettlement) {
                const Rewards none;
                platform::Routine settle =
                    scene.ModeSettlement(RaidSoloSettlement, false, none, {});
                co_await std::move(settle);
            }
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        if (!released)
            game->ReuseCamera();
        App::GameLogManager::FinishMission(false, "04", index, "团队副本（单人）", "玩家死亡",
                                           false, "");
    }
    // The last use of `game`: nothing after this wait touches the pointer, so it is not fetched
    // again.
    co_await game->OnPlayLogicFinish();
    // A win with three reward lines logs "won" with the map code and 3; a defeat logs "lost" with
    // 0, since the count is set only in the winning branch.
    Data::BattleEventLog::Add("raid", {win ? "won" : "lost"},
                              {static_cast<double>(code), static_cast<double>(rewardCount)});
    // Comes last, so the listener hears of the result once the settlement and the game's own
    // finishing routine are done.
    if (const auto& finished = Data::BattleSceneSeams::Current().ModeFinished)
        finished(Data::GameMode::RaidSolo, win);
}

}  // namespace Orvex::Raid
