// The frame-stepped work of a status: a routine remembered with the host it runs on (the battle's
// GameManager, or the run-wide host for ticks that must outlive a battle's stop-all) and stopped
// there, and the interval tick that checks before each tick that its status still acts.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace platform {
class RoutineHost;
}

namespace Orvex::Data {

class StatusBase;

class StatusRoutine {
public:
    StatusRoutine() = default;
    StatusRoutine(const StatusRoutine&) = delete;
    StatusRoutine& operator=(const StatusRoutine&) = delete;

    void Start(platform::RoutineHost& host, platform::Routine routine);
    // Stops it on its host when it still runs; a routine stopping itself is safe.
    void Stop();
    // Forgets the handle without stopping (the routine is about to end by itself).
    void Forget();
    bool IsRunning() const { return _cor.IsRunning(); }

    // When the first of the ticks comes.
    enum class FirstTick {
        AtOnce,         // inside the call that starts it (the status's start)
        NextFrame,      // one frame later
        AfterInterval,  // one frame and one interval later
    };
    // Ticks every `interval` seconds of game time while `status` acts (StatusBase::Acts); `tick`
    // answers false to end the ticks. A tick at once runs before the status is listed.
    static platform::Routine EveryInterval(std::weak_ptr<StatusBase> status, float interval,
                                           FirstTick first, std::function<bool()> tick);

private:
    platform::RoutineHost* _host = nullptr;
    platform::Coroutine _cor;
};

}  // namespace Orvex::Data
