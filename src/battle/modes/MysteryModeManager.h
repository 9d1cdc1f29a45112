// The trial run's clock, room count and progress: MAX_MONSTER_WAVE rooms to clear within MAX_TIME
// seconds of game time. A run finishes once, at the first of its ten rooms cleared, the clock's end
// or the hero's death; the finish reports the run's percentage and shows the result. A new manager
// serves each run, published as GameManager::MysteryManager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::rx {
class CompositeDisposable;
}
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Message {
class PlayMethodMsg;
}

namespace Orvex::Data {

class Monster;

class MysteryModeManager : public std::enable_shared_from_this<MysteryModeManager> {
public:
    static constexpr std::int32_t MAX_TIME = 180;
    static constexpr std::int32_t MAX_MONSTER_WAVE = 10;
    static constexpr std::int32_t RewardTitleText = 10080;
    static constexpr float ReportDelay = 1.0f;

    using Reply = std::function<void(const Message::PlayMethodMsg& reply)>;
    using Report =
        std::function<void(std::int32_t progress, const DataStructs::DetailPlayerBattleInfo& record,
                           const DataStructs::DetailPlayerBattleInfo& recordVs, Reply reply)>;
    // How a finished run is reported: "Trial"/"FinishTrial" unless replaced (tests).
    static Report& ReportHook();

    MysteryModeManager();
    ~MysteryModeManager();

    void Start();
    void KillOneMonster(Monster& monster);
    void UpdateProgress(float progress);
    // The finish routine: the battle's end, the report, then the result.
    platform::Routine OnTrialFinish(bool success);
    // The run's finish started on the dispatcher, unless the run has finished already; the clock
    // stops with it.
    void Finish(bool success);
    void Dispose();

    std::int32_t CurrentRoomMonsterCount() const { return _currentRoomMonsterCount; }
    void SetCurrentRoomMonsterCount(std::int32_t count) { _currentRoomMonsterCount = count; }
    std::int32_t PassRoomCount() const { return passRoomCount; }
    float Progress() const { return _progress; }
    bool Finished() const { return _finished; }

    // The run's percentage: the progress x 100, truncated and kept within 0..100.
    static std::int32_t Percent(float progress);
    // The larger of `code` and `code` with its low byte replaced by `percent`.
    static std::int32_t LocalBestCode(std::int32_t code, std::int32_t percent);

    platform::rx::ReactiveProperty<std::int32_t> LeftSeconds{MAX_TIME};

private:
    void OnKillAllMonster();
    void StopCountDown();
    static platform::Routine CountDown(std::weak_ptr<MysteryModeManager> self);
    static platform::Routine FinishRun(std::shared_ptr<MysteryModeManager> self, bool success);
    static void AfterReport(bool success, std::int32_t bestCode,
                            const Message::PlayMethodMsg& reply);

    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
    platform::Coroutine _countDown;
    std::int32_t maxRoomCount = MAX_MONSTER_WAVE;
    std::int32_t passRoomCount = 0;
    std::int32_t killMonsterCountInCurrentRoom = 0;
    std::int32_t _currentRoomMonsterCount = 0;
    float _progress = 0;
    bool _finished = false;
};

}  // namespace Orvex::Data
