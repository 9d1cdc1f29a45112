// The finish of the boss-fight mode: on a victory the report to the server, the hero's cheer and
// the rewards (a menu in front, a pop-up behind the town), on a defeat the failure menu or a bar,
// then the return to the town and the analytics line.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Configs/BossFightConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/IBossFightGenerator.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/team/Player.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t kMonsterFestivalSettlement = 1;
constexpr std::int32_t kVictoryText = 10080;
constexpr std::int32_t kDefeatText = 10086;
// Seconds between the defeat and the failure menu, passed to AsyncDelayAction.
constexpr float kFailureMenuDelay = 2.0f;

using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

// Keeps the order of the reply and does not merge repeated keys. A cleared or never filled reply
// gives an empty list, which is how a victory without an answer reaches the menu.
Rewards RewardsOf(const Message::PlayMethodMsg& reply) {
    Rewards rewards;
    for (const auto& entry : reply.rewards())
        rewards.emplace_back(entry.key(), entry.value());
    return rewards;
}

bool TownMenusActive() {
    return BattleFieldTargets::Current().TownMenusActive();
}

}  // namespace

// The hero is locked before the finish routine starts, so the lock already holds during the slow
// motion and the wait for the server.
void GameManager::VsBossSuccess() {
    Flint::FlintLog::Log("挑战成功");
    if (Player* hero = ControllPlayer_) {
        hero->GotoLock(true);
        if (auto* person = hero->person())
            person->HitLessATime(2);
    }
    StartCoroutine(OnBossFightFinish(true));
}

// Fills the caller's reply or leaves it without rewards, and in both cases ends normally, so
// OnBossFightFinish needs no error path. The caller shares ownership of the reply with the
// callback, which may outlive this routine.
platform::Routine GameManager::AwaitBossFightReport(std::shared_ptr<Message::PlayMethodMsg> reply) {
    // A generator of another kind, or none, gives null; the report then goes out without the
    // boss's property and config.
    const auto* rows = dynamic_cast<const IBossFightGenerator*>(_iMonsterGenerator);
    Message::BossFightMsg boss;
    boss.set_progress(static_cast<std::int32_t>(BossFightProgress));
    if (rows != nullptr && rows->BossProperty() != nullptr)
        *boss.mutable_monsterproperty() = *rows->BossProperty();
    if (rows != nullptr && rows->BossDifficultyConfig() != nullptr)
        *boss.mutable_bossconfig() = *rows->BossDifficultyConfig();
    // Copied by value, so the figures sent are those of this moment. The message below carries
    // pointers to these locals, so a receiver may read them only while this routine is alive.
    const DetailRecord record = *MakeBattleRecord();
    const DetailRecord recordVs =
        _detailVsPlayerInfo != nullptr ? *_detailVsPlayerInfo : DetailRecord{};

    // The answer lands in a shared record: a late reply after the wait gave up finds it still there.
    auto answered = std::make_shared<bool>(false);
    if (!BattleAnswers::Ask(BossFightWon{&boss, &record, &recordVs,
                                         [reply, answered](const Message::PlayMethodMsg& got) {
                                             // Only the first answer counts; a second one, or one
                                             // after the timeout, leaves the record alone.
                                             if (*answered)
                                                 return;
                                             *reply = got;
                                             *answered = true;
                                         }})) {
        Flint::FlintLog::LogError("FinishBossFight: no request client, the victory has no rewards");
        co_return;
    }
    // Unscaled time makes the limit a matter of real seconds, whatever the game's time scale is.
    const float start = platform::Time::unscaledTime();
    while (!*answered) {
        if (platform::Time::unscaledTime() - start >= BOSS_FIGHT_REPORT_WAIT) {
            Flint::FlintLog::LogError("FinishBossFight: no reply within " +
                                      std::to_string(static_cast<int>(BOSS_FIGHT_REPORT_WAIT)) +
                                      " s, the victory has no rewards");
            *answered = true;
            reply->Clear();
            reply->set_success(false);
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

// Both outcomes share the beginning and the end. In between, a victory reports, cheers and
// settles, while a defeat shows its menu or bar. Each wait is awaited in turn, so the return to
// the town cannot overtake a menu that is still open.
platform::Routine GameManager::OnBossFightFinish(bool success) {
    OnBattleEnd();
    const auto* rows = dynamic_cast<const IBossFightGenerator*>(_iMonsterGenerator);
    // The name and the progress are copied before the first wait. The generator may be gone by the
    // end, and StartGameVSBoss overwrites BossFightProgress, yet the log lines below must describe
    // this fight.
    const std::string bossName = rows != nullptr && rows->BossProperty() != nullptr
                                     ? rows->BossProperty()->name()
                                     : std::string();
    const std::uint32_t progress = BossFightProgress;
    if (success) {
        co_await SlowAfterKillBoss();
        auto reply = std::make_shared<Message::PlayMethodMsg>();
        // The cheer and the rewards wait for this, at most BOSS_FIGHT_REPORT_WAIT seconds.
        co_await AwaitBossFightReport(reply);
        if (Player* hero = ControllPlayer_) {
            if (auto* animator = hero->playerAnim.Get())
                animator->Play("victory");
        }
        co_await platform::WaitForSeconds{1.0f};
        // A named local lives in this routine's frame, so the list stays valid while the
        // settlement menu reads it.
        const Rewards rewards = RewardsOf(*reply);
        const auto startGuide = [] { BattleGuideSeam::StartGuide(BOSS_FIGHT_WIN_GUIDE); };
        // The menu receives the guide as a callback; the other branch has no menu to call it and
        // starts the guide itself.
        if (!isRunBackGround() && BattleResultTargets::Installed()) {
            platform::Routine settle = BattleResultTargets::Current().ModeSettlement(
                kMonsterFestivalSettlement, true, rewards, startGuide);
            co_await std::move(settle);
        } else {
            // Behind the town, or with no menu to wait on: the rewards and the guide at once.
            UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(kVictoryText),
                                        rewards);
            startGuide();
        }
        // Counted once for each victory and never for a defeat.
        UserData::Instance().UpdateDailyTask(
            static_cast<std::uint32_t>(TaskData::Type::MonsterFestival), 1);
    } else {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::lose);
        // A defeat asks whether the town menus are active, not the background flag used above.
        // With them open, a floating bar replaces the menu and the fail story does not play.
        if (!TownMenusActive()) {
            const auto openFailure = []() -> platform::Routine {
                // Named: the menu's routine reads the list until it ends.
                const Rewards none;
                platform::Routine open = BattleResultTargets::Current().ModeSettlement(
                    kMonsterFestivalSettlement, false, none, {});
                co_await std::move(open);
            };
            // The delayed routine covers the two seconds and the menu together, so awaiting it
            // puts the fail story after the menu has closed.
            platform::Routine failure = AsyncDelayAction(openFailure, kFailureMenuDelay);
            co_await std::move(failure);
            co_await PlayFailStory();
        } else {
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kDefeatText));
        }
    }
    ReuseCamera();
    co_await OnPlayLogicFinish();
    BattleEventLog::Add("bossfight", {success ? "won" : "lost", bossName},
                        {static_cast<double>(progress)});
    App::GameLogManager::FinishMission(success, "03", progress, "怪兽祭", "玩家死亡", false,
                                       bossName);
    // Comes last, after the camera, the play logic and the log lines, so whoever is told finds the
    // finish complete.
    BattleDriverTargets::Current().ModeFinished(GameMode::FightWithBoss, success);
}

}  // namespace Orvex::Data
