// The cool-down record of one active skill: remaining cool-down, remaining casting time, charges
// and a timed stage's window, each reactive for the HUD and automatic use. Charges gate a use, not
// the timer. The countdowns are routines of the battle's GameManager host (the roster's), so they
// outlive the skill's own routines; they run in scaled game time (time scale 0 holds them), take
// their first pass in the frame that starts them and are stopped by handle.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class RoutineHost;
}

namespace Orvex::Data {

class SkillCD {
public:
    SkillCD() = default;
    SkillCD(const SkillCD&) = delete;
    SkillCD& operator=(const SkillCD&) = delete;
    // Stops its countdowns: they write into this record.
    ~SkillCD();

    // A cool-down of `time` seconds: not above 0 sets CD to 0 and takes no charge; else takes a
    // charge (when one is left) and starts the countdown unless one runs (which goes on, `time`
    // unused).
    void SkillUsed(float time);
    bool CanUse() const { return CurrentSaveCount.Value() > 0; }
    bool isTimeOver() const { return CD.Value() <= 0; }
    // The casting countdown (deaf to CoolDownRationAdd); nothing for a time not above 0.
    void CountDownCast(float time);
    // Stops both countdowns and leaves the values as they are.
    void StopAll();
    // StopAll, then every value back to idle with full charges.
    void Reset();
    bool isRunningCount() const { return _isRunningCount; }

    // The battle's GameManager host (the roster's); throws naming it when none is installed.
    static platform::RoutineHost& GameManagerHost();
    // Stops `routine` on the host it was started on and forgets both.
    static void Stop(platform::Coroutine& routine, platform::RoutineHost*& host);

    platform::rx::ReactiveProperty<float> CD{0.0f};      // seconds left, may end slightly below 0
    platform::rx::ReactiveProperty<float> CastCD{0.0f};  // casting seconds left of this use
    platform::rx::ReactiveProperty<std::int32_t> CurrentSaveCount{1};  // charges ready
    platform::rx::ReactiveProperty<float> BoradCD{0.0f};  // a timed stage's window, 1 down to 0
    float MaxCD = 0;                                      // the HUD's scale
    float MaxCastCD = 0;
    std::int32_t MaxSaveCount = 1;
    // The cool-down runs (1 + this) times as fast as game time.
    float CoolDownRationAdd = 0;

private:
    platform::Routine countDown(float time);
    platform::Routine countDownCast(float time);
    platform::Coroutine _cdCor;
    platform::Coroutine _castCor;
    platform::RoutineHost* _cdHost = nullptr;  // the host each routine was started on
    platform::RoutineHost* _castHost = nullptr;
    // Cast countdowns a later cast left running beside its own: they write into this record too,
    // so they stop with it.
    std::vector<std::pair<platform::Coroutine, platform::RoutineHost*>> _earlierCasts;
    bool _isRunningCount = false;
};

}  // namespace Orvex::Data
