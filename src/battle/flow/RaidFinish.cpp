/*
 * Runs the closing sequence of a raid as one coroutine, driven by the plan the caller fills in.
 * The won and lost branches each report, show their screen, return the camera and log the mission,
 * then join for the play logic's finish, the event log and the mode's end. Waits may outlast the
 * battle manager, so it is fetched again after them, and if it is gone the routine stops there
 * without telling the mode's end.
 */
#include "battle/flow/RaidFinish.h"

#include "app/bridges/GameLogManager.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/team/Player.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {

namespace {

constexpr float kTimeOutSeconds = 5.0f;

}  // namespace

// FinishRaid does not call this; whoever wants the hero held calls it separately.
void HoldHeroAfterWin() {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        return;
    if (Player* hero = game->ControllPlayer();
        hero != nullptr && hero->person() != nullptr && !hero->person()->isDie()) {
        hero->person()->HitLessATime(2);
        hero->GotoLock(true);
    }
}

// The plan is taken by value so that it lives in the coroutine frame across the waits; a reference
// could dangle once the caller returns.
platform::Routine FinishRaid(RaidFinishPlan plan, bool win) {
    auto* game = GameManager::Instance();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    std::size_t rewardCount = 0;
    if (win) {
        if (plan.victoryPose) {
            co_await game->SlowAfterKillBoss();
            game = GameManager::Instance();
            if (game == nullptr)
                co_return;
        }
        // Sent before the pose and the one-second wait, so the reply can arrive while they run.
        std::shared_ptr<RaidReport> report =
            plan.report ? plan.report(true, *game) : std::make_shared<RaidReport>();
        // A null report means nothing to wait for: one already ended, with no rewards, lets the
        // loop below fall through.
        if (report == nullptr)
            report = std::make_shared<RaidReport>(RaidReport{{}, true});
        if (!plan.victoryPose) {
            co_await platform::WaitForSeconds{1.0f};
        } else if (Player* hero = game->ControllPlayer()) {
            if (auto* animator = hero->playerAnim.Get())
                animator->Play("victory");
            co_await platform::WaitForSeconds{1.0f};
        }
        // The clock starts after the pose. With a start at 40 s, the first log comes on the first
        // frame past 45 s, and the next is counted from that frame. Logging does not end the wait;
        // only `ended` does.
        float since = platform::Time::time();
        while (!report->ended) {
            if (!plan.timeOutLog.empty() && platform::Time::time() > since + kTimeOutSeconds) {
                Flint::FlintLog::LogError(plan.timeOutLog);
                since = platform::Time::time();
            }
            co_await platform::NextFrame{};
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        // Copied, so a handler still holding the report cannot change the list while the result
        // screen is up.
        const std::vector<std::pair<std::uint32_t, std::int64_t>> rewards = report->rewards;
        rewardCount = rewards.size();
        if (!game->isRunBackGround() && BattleResultTargets::Installed()) {
            platform::Routine settle =
                BattleResultTargets::Current().ModeSettlement(plan.settlement, true, rewards, {});
            co_await std::move(settle);
        } else {
            UI::KZExtensions::PopReward(plan.rewardTitle, rewards);
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        game->ReuseCamera();
        App::GameLogManager::FinishMission(true, "04", plan.missionIndex, plan.winMission, "",
                                           false, "");
    } else {
        if (plan.reportsLoss && plan.report)
            plan.report(false, *game);
        // Behind the town the loss gets neither the two-second pause nor the sound.
        if (game->isRunBackGround()) {
            UI::KZExtensions::PopFloatingBar(plan.defeatBehindText);
        } else {
            co_await platform::WaitForSeconds{2.0f};
            if (auto* audio = Flint::AudioManager::Instance())
                audio->PlaySound(Flint::AudioManager::SoundType::lose);
            const std::vector<std::pair<std::uint32_t, std::int64_t>> none;
            platform::Routine settle =
                BattleResultTargets::Current().ModeSettlement(plan.settlement, false, none, {});
            co_await std::move(settle);
        }
        game = GameManager::Instance();
        if (game == nullptr)
            co_return;
        game->ReuseCamera();
        App::GameLogManager::FinishMission(false, "04", plan.missionIndex, plan.lossMission,
                                           "玩家死亡", false, "");
    }
    co_await game->OnPlayLogicFinish();
    // A win with 3 rewards and event code 7 logs "won" with 7 and 3; a loss has the count 0.
    BattleEventLog::Add(plan.event, {win ? "won" : "lost"},
                        {plan.eventCode, static_cast<double>(rewardCount)});
    BattleDriverTargets::Current().ModeFinished(plan.mode, win);
}

}  // namespace Orvex::Data
