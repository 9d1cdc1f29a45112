/*
 * Runs a timed trial: kills raise a progress value, and either clearing the last group or the
 * clock running out leads to Finish, which lets one result through. That result is reported after
 * a delay, and the reply drives the reward popup or result screen, the mission log and the mode's
 * end. The object must be owned by a shared_ptr before Start, since the clock and the finish take
 * weak references from it. The clock holds the manager weakly, while the finishing coroutine keeps
 * it alive.
 */
#include "battle/modes/MysteryModeManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/results/ResultScreens.h"
#include "battle/results/SettlementMenuLogic.h"
#include "battle/team/Player.h"
#include "data/modes/TrialConfigTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

GameManager* MysteryGame() {
    return GameManager::Instance();
}

void MysteryLockHero() {
    auto* game = MysteryGame();
    if (Player* hero = game != nullptr ? game->ControllPlayer() : nullptr)
        hero->GotoLock(true);
}

// Back to the town once the result is done with, started on the dispatcher.
void MysteryLeaveBattleLater() {
    // The game manager is looked up again when the posted task runs, as it may be gone by then.
    platform::MainThreadDispatcher::Post([] {
        auto* game = MysteryGame();
        if (game == nullptr)
            return;
        game->ReuseCamera();
        game->StartCoroutine(game->OnPlayLogicFinish());
    });
}

}  // namespace

// The hook is returned by reference so it can be replaced, and an empty one skips the report. The
// records belong to FinishRun's frame, which ends soon after the call, so whoever needs them later
// must copy them.
MysteryModeManager::Report& MysteryModeManager::ReportHook() {
    static Report report = [](std::int32_t progress,
                              const DataStructs::DetailPlayerBattleInfo& record,
                              const DataStructs::DetailPlayerBattleInfo& recordVs, Reply reply) {
        if (!BattleAnswers::Ask(TrialFinished{progress, &record, &recordVs, std::move(reply)}))
            Flint::FlintLog::LogError("FinishTrial: no request client, the run is not reported");
    };
    return report;
}

MysteryModeManager::MysteryModeManager()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()) {}

MysteryModeManager::~MysteryModeManager() {
    _sub->Dispose();
}

// Cuts off the fraction instead of rounding, so 0.999 gives 99, and clamps the result to 0 to 100.
std::int32_t MysteryModeManager::Percent(float progress) {
    // In float, as the progress was summed: 0.7 + 3 / 5 / 10 is 76, not 75.
    const float percent = std::trunc(progress * 100.0f);
    return static_cast<std::int32_t>(std::clamp(percent, 0.0f, 100.0f));
}

// The low byte of the code holds the percent and the rest is kept. For code 0x0203 (515), a run of
// 40 gives 0x0200 + 40 = 552, which wins; a run of 2 gives 514, so 515 stays. A percent of at most
// 100 cannot carry into the higher bits.
std::int32_t MysteryModeManager::LocalBestCode(std::int32_t code, std::int32_t percent) {
    const std::int32_t withRun = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(code) & ~0xFFu) + static_cast<std::uint32_t>(percent));
    return std::max(code, withRun);
}

void MysteryModeManager::Start() {
    // Drops the subscription of an earlier Start; with two of them each cleared group would count
    // twice.
    _sub->Clear();
    passRoomCount = 0;
    killMonsterCountInCurrentRoom = 0;
    if (auto* game = MysteryGame())
        _countDown = game->StartCoroutine(CountDown(weak_from_this()));
    maxRoomCount = MAX_MONSTER_WAVE;
    // The handler captures a bare this, which holds because the destructor disposes the
    // subscription.
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { OnKillAllMonster(); })
        .AddTo(*_sub);
}

platform::Routine MysteryModeManager::CountDown(std::weak_ptr<MysteryModeManager> weak) {
    const float start = platform::Time::time();
    while (true) {
        auto self = weak.lock();
        if (self == nullptr)
            co_return;
        const float now = platform::Time::time();
        if (start + static_cast<float>(MAX_TIME) <= now)
            break;
        // Whole elapsed seconds are subtracted: after 2.7 seconds the value is MAX_TIME - 2.
        self->LeftSeconds.SetValue(MAX_TIME - static_cast<std::int32_t>(now - start));
        // Released before the wait, so the sleeping clock does not keep the manager alive; the
        // next frame notices if it is gone.
        self.reset();
        co_await platform::NextFrame{};
    }
    auto self = weak.lock();
    if (self == nullptr)
        co_return;
    // The handle is cleared before Finish, whose StopCountDown would otherwise stop the coroutine
    // that is still running this code.
    self->_countDown = {};
    self->LeftSeconds.Dispose();
    if (self->passRoomCount < self->maxRoomCount) {
        Flint::FlintLog::Log("挑战失败");
        MysteryLockHero();
        self->Finish(false);
    }
}

void MysteryModeManager::StopCountDown() {
    if (auto* game = MysteryGame(); game != nullptr && _countDown.IsRunning())
        game->StopCoroutine(_countDown);
    _countDown = {};
}

void MysteryModeManager::OnKillAllMonster() {
    ++passRoomCount;
    killMonsterCountInCurrentRoom = 0;
    if (passRoomCount >= maxRoomCount) {
        Flint::FlintLog::Log("挑战成功！");
        MysteryLockHero();
        // Set before Finish because FinishRun reports the stored progress, which the last kill may
        // have left at 0.99.
        UpdateProgress(1);
        Finish(true);
    }
    Flint::FlintLog::Log("passRoomCount:" + std::to_string(passRoomCount));
}

// Each room is an equal share, filled by its kills. With 5 rooms, 2 cleared and 3 of 6 monsters
// dead, progress is 2/5 + 3/6/5 = 0.5. A room count of 0 monsters adds nothing and avoids the
// division.
void MysteryModeManager::KillOneMonster(Monster&) {
    ++killMonsterCountInCurrentRoom;
    const float rooms = static_cast<float>(maxRoomCount);
    float progress = static_cast<float>(passRoomCount) / rooms;
    if (_currentRoomMonsterCount > 0)
        progress += static_cast<float>(killMonsterCountInCurrentRoom) /
                    static_cast<float>(_currentRoomMonsterCount) / rooms;
    // The last kill can bring the sum to 1 before the group is counted as cleared, as in 4/5 +
    // 1/5, so it is held at 0.99 until passRoomCount catches up.
    if (progress >= 1)
        progress = passRoomCount < maxRoomCount ? 0.99f : 1.0f;
    UpdateProgress(progress);
}

void MysteryModeManager::UpdateProgress(float progress) {
    // Stored even without a HUD, since the report reads it.
    _progress = progress;
    if (BattleMenuLogic* hud = BattleMenuLogic::Instance()) {
        if (UIShowKillProgress* panel = hud->ShowKillProgress())
            panel->ShowState(progress);
    }
}

void MysteryModeManager::Finish(bool success) {
    // A run finishes once: the clock reaching 0 behind the result screen, or a death after the
    // last room, starts no second report.
    if (_finished)
        return;
    _finished = true;
    StopCountDown();
    // Held weakly until the posted task runs; if the manager is destroyed first, no result is
    // processed.
    std::weak_ptr<MysteryModeManager> weak = weak_from_this();
    platform::MainThreadDispatcher::Post([weak, success] {
        auto self = weak.lock();
        auto* game = MysteryGame();
        if (self != nullptr && game != nullptr)
            game->StartCoroutine(self->OnTrialFinish(success));
    });
}

platform::Routine MysteryModeManager::OnTrialFinish(bool success) {
    // The shared pointer moves into the coroutine's frame and keeps the manager alive through the
    // waits that follow.
    return FinishRun(shared_from_this(), success);
}

platform::Routine MysteryModeManager::FinishRun(std::shared_ptr<MysteryModeManager> self,
                                                bool success) {
    auto* game = MysteryGame();
    if (game == nullptr)
        co_return;
    game->OnBattleEnd();
    if (success)
        co_await game->SlowAfterKillBoss();
    if (auto* monsters = MonsterManager::Instance())
        monsters->SetAllMonsterIdle();
    // Percent and best code are fixed before the delay and the request, so later kills or a
    // changed trial code do not alter them.
    const std::int32_t percent = Percent(self->_progress);
    const auto code = static_cast<std::int32_t>(UserData::Instance().Trial()->Value());
    const std::int32_t best = LocalBestCode(code, percent);
    co_await platform::WaitForSeconds{ReportDelay};
    // Fetched again because the manager may have gone during the wait.
    game = MysteryGame();
    if (game == nullptr)
        co_return;
    const DataStructs::DetailPlayerBattleInfo record = *game->MakeBattleRecord();
    // Without opponent data an empty record is sent, so the hook gets two valid references either
    // way.
    const DataStructs::DetailPlayerBattleInfo recordVs =
        game->DetailVsPlayerInfo() != nullptr ? *game->DetailVsPlayerInfo()
                                              : DataStructs::DetailPlayerBattleInfo{};
    if (const auto& report = ReportHook()) {
        // Captures only plain values and calls a static method, so the reply may arrive after this
        // coroutine and the manager have ended.
        report(percent, record, recordVs, [success, best](const Message::PlayMethodMsg& reply) {
            AfterReport(success, best, reply);
        });
    }
}

void MysteryModeManager::AfterReport(bool success, std::int32_t bestCode,
                                     const Message::PlayMethodMsg& reply) {
    auto* game = MysteryGame();
    // In the background no result screen is shown: the rewards pop up and the return to town is
    // posted at once, whereas the screen below receives that step as a callback.
    if (game != nullptr && game->isRunBackGround()) {
        std::vector<std::pair<std::uint32_t, std::int64_t>> rewards;
        for (const auto& entry : reply.rewards())
            rewards.emplace_back(entry.key(), entry.value());
        UI::KZExtensions::PopReward(UI::TranslationManager::GetTransResultById(RewardTitleText),
                                    rewards);
        MysteryLeaveBattleLater();
    } else if (game != nullptr) {
        // One screen serves victory and defeat; without rewards it shows the code's chests.
        UI::MenuBase::Param param{SettlementType::Trial, bestCode};
        if (!reply.rewards().empty()) {
            SettlementMenuLogic::TrialRewards rewards;
            for (const auto& entry : reply.rewards())
                rewards[entry.key()] = entry.value();
            param.emplace_back(std::move(rewards));
        }
        game->StartCoroutine(
            ResultScreens::Settle(true, std::move(param), &MysteryLeaveBattleLater));
    }
    // Read again from the user data as it stands now; bestCode serves only the result screen.
    const auto code = static_cast<std::int32_t>(UserData::Instance().Trial()->Value());
    const std::int32_t id = Config::TrialConfigTable::ParseTrialId(code);
    const std::int32_t floor = Config::TrialConfigTable::ParseFloor(code);
    // Numbers the missions three to a trial id: id 1 floor 2 gives 2, id 3 floor 1 gives 1 + 9 - 3
    // = 7.
    App::GameLogManager::FinishMission(
        success, "05", static_cast<std::uint32_t>(floor + id * 3 - 3), "秘境", "", false, "");
    // Reached on both paths above, and also when there is no game manager.
    BattleDriverTargets::Current().ModeFinished(GameMode::Mystery, success);
}

void MysteryModeManager::Dispose() {
    // Clear empties the set but leaves it usable, so Start can subscribe again; the destructor
    // disposes it for good.
    _sub->Clear();
    StopCountDown();
}

}  // namespace Orvex::Data
