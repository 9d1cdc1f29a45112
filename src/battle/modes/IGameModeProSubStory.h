// The branch-task battles: one process per task type over a shared base (the pre-battle story
// once per player, one result per attempt, the result screens, the restart after a failure, the
// finished-task report and the hand-over to the next task on the same map), and their generator,
// which reads the active task on every wave. A task of type 5 has no process: its start is
// refused and a hand-over to one ends as the last hand-over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/IGameModePro.h"
#include "battle/modes/IMonsterManager.h"
#include "battle/modes/ModeProcessRoles.h"
#include "platform/engine/Coroutine.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class PlayableDirector;
}
namespace platform::rx {
class CompositeDisposable;
}
namespace Orvex::Config {
class OneBranchTaskEntry;
}

namespace Orvex::Data {

class BattleStory;
struct MessageParamKillCount;

class IGameModeProSubStory : public IGameModePro, public ISubStoryProcess {
public:
    IGameModeProSubStory();
    ~IGameModeProSubStory() override;
    static constexpr const char* StoryDir = "GuideResource/subline/";
    static constexpr float RUN_DELAY = 1.0f;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster&) override {}
    void Dispose() override;
    void SubmitSubline() override;
    virtual void Reset() { _isTaskResulted = false; }

    void OnTaskComplete();
    void OnTaskFail();
    bool IsTaskResulted() const { return _isTaskResulted; }
    // Whether this attempt's victory has asked for the plot book (its report answered, its
    // result screen closed): the plot book's claim is due.
    bool PlotMenuAsked() const { return _plotMenuAsked; }

    // The story marks of the per-user local store ("{id}pre{name}", "{id}after{name}").
    static bool IsPreStoryPlayed(std::uint32_t storyId, const std::string& name);
    static bool IsAfterStoryPlayed(std::uint32_t storyId, const std::string& name);
    static void MarkPreStoryPlayed(std::uint32_t storyId, const std::string& name);
    static void MarkAfterStoryPlayed(std::uint32_t storyId, const std::string& name);
    // The distinct monster animations of the task's pools and boss; empty for the id 0.
    static std::vector<std::string> GetMonsterResourcesBySubline(std::uint32_t sublineId);
    // The active task's row; null (logged) when it has none.
    static const Config::OneBranchTaskEntry* ActiveTask();
    static std::uint32_t ActiveTaskId();
    // The portal the hand-over walks the hero into; a child "disappear" shows on arrival.
    static constexpr const char* PortalResource = "GuideResource/Portal";
    // Sets or clears (null) the supporters' fixed run target.
    static void SetSupportMoveTarget(platform::Transform* target);

    static void Register();

protected:
    bool IsSubmitMode() const;
    // The routine run after a failure screen closes.
    platform::Routine Restart();
    platform::Routine Submit();
    platform::Routine nextSubLine(std::uint32_t nextSublineId);
    platform::Routine CorVictroyUnpop();
    // The fade from a story into the battle: the camera follows again, the screens clear over 2 s.
    platform::Routine LerpToBattle(std::function<void()> lerpFinish);
    // Plays the story's copy to its end and destroys it; nothing without one.
    static platform::Routine PlayStory(BattleStory& story, platform::PlayableDirector* director);
    // The hero walks into a portal in the first room and vanishes; the screen closes over 1 s.
    platform::Routine WalkIntoPortal();
    // The result screens, held back while the battle runs behind the town.
    platform::Routine WaitPopVictoryMenu();
    platform::Routine WaitPopFailMenu();
    void Publish(std::int64_t current, std::int64_t target, const std::string& text) const;
    // Whether this instance is the battle manager's current process.
    bool IsCurrent() const;

    bool _isTaskResulted = false;
    bool _plotMenuAsked = false;
    std::unique_ptr<BattleStory> _preBattleSequencer;
    std::shared_ptr<bool> _isReportFinished = std::make_shared<bool>(false);
    // The failure's screen and the new attempt it starts: both end with the mode.
    platform::Coroutine _corVic, _corFail, _corRestart;
};

class IGameModeSubStoryKillMonster : public IGameModeProSubStory {
public:
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onMonsterDie(Monster& monster) override;
    void Reset() override;
    int KillCount() const { return _killCount; }

protected:
    int _killCount = 0;
};

// Kill-in-time and boss-in-time share the countdown.
class SubStoryCountdown : public IGameModeProSubStory {
public:
    void onPlayerDie(Player& player) override;
    void Dispose() override;
    std::int32_t RestTime() const { return _restTime.Value(); }
    bool Counting() const { return _corTime.IsRunning(); }

protected:
    // The HUD's countdown shows and follows _restTime.
    void ShowCountDown();
    void StartCountDown();
    void StopCountDown();
    virtual void OnCountDownEnd();
    platform::Routine CountDown();

    platform::rx::ReactiveProperty<std::int32_t> _restTime{0};
    platform::Coroutine _corTime;
};

class IGameModeSubStoryKillMonsterInTime : public SubStoryCountdown {
public:
    static constexpr std::int32_t COUNT_TIME = 60;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onMonsterDie(Monster& monster) override;
    void Reset() override;
    int KillCount() const { return _killCount; }

private:
    int _killCount = 0;
};

class IGameModeSubStoryKillBoss : public IGameModeProSubStory {
public:
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onMonsterDie(Monster& monster) override;
};

class IGameModeSubStoryKillBossInTime : public SubStoryCountdown {
public:
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onMonsterDie(Monster& monster) override;
};

class IGameModeSubStoryKeepHp : public SubStoryCountdown {
public:
    static constexpr std::int32_t COUNT_TIME = 60;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override { IGameModeProSubStory::onPlayerDie(player); }
    void Reset() override;
    void Dispose() override;
    void OnPlayerHpChange(float newHp);

private:
    void OnCountDownEnd() override;
    void DropHpWatch();

    platform::rx::Disposable _subHp;
    bool _hasSubHp = false;
    std::int32_t _targetValue = 0;
};

class IGameModeSubStoryGetItem : public IGameModeProSubStory {
public:
    IGameModeSubStoryGetItem();
    ~IGameModeSubStoryGetItem() override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void Reset() override;
    void Dispose() override;
    void OnKillAllMonster();
    void OnReply(std::int64_t lastCount);
    std::int64_t GetCount() const { return _getCount; }

private:
    void CheckFinished();

    std::int64_t _getCount = 0;
    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class IGameModeSubStoryTripleKill : public IGameModeProSubStory {
public:
    IGameModeSubStoryTripleKill();
    ~IGameModeSubStoryTripleKill() override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void Reset() override;
    void Dispose() override;
    void ShowKillCountEffect(const MessageParamKillCount& msg);
    virtual int KillCount() const { return 3; }
    virtual std::string KillCountStr() const;
    int TripleKillCount() const { return _tripleKillCount; }

private:
    int _tripleKillCount = 0;
    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
};

class IGameModeSubStoryQuadrupleKill final : public IGameModeSubStoryTripleKill {
public:
    int KillCount() const override { return 4; }
    std::string KillCountStr() const override;
};

class IMonsterSubStory final : public IMonsterManager {
public:
    static constexpr int SPAWN_NUM = 8;

    bool GenerateMonster(Room* room, platform::Transform* spawnTrans, int currentFloor) override;
    bool GenerateBoss(Room*, platform::Transform*, int) override { return true; }
    void KillMonster(Monster&) override {}
    void Start() override {}
    void Destroy() override { monsterGroupIndex = 0; }

    int monsterGroupIndex = 0;

private:
    void SpawnBoss(const Config::OneBranchTaskEntry& task, Room* room,
                   platform::Transform& spawnTrans);
    void SpawnWave(const Config::OneBranchTaskEntry& task, Room* room,
                   platform::Transform& spawnTrans);
};

}  // namespace Orvex::Data
