// FrameDuration: a countdown of game-time seconds with a callback at its end; it pauses with game time,
// can be stopped without the callback and have its remaining time reset while it runs.
//
// The countdown runs on the application's long-lived routine host (set once at start-up with SetHost;
// the shared routine runner until then). Destroying a FrameDuration stops its countdown.
#pragma once

#include <functional>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHost.h"

namespace Flint {

class FrameDuration {
public:
    using HostProvider = std::function<platform::RoutineHost*()>;

    FrameDuration() = default;
    FrameDuration(const FrameDuration&) = delete;
    FrameDuration& operator=(const FrameDuration&) = delete;
    ~FrameDuration();

    // Starts a countdown of `duration` seconds; its first step runs inside Start, so a duration <= 0
    // calls onFinish at once. Ignored while a countdown runs.
    void Start(float duration, std::function<void()> onFinish);
    // Stops the countdown without calling onFinish.
    void Stop();
    // While running, sets the time left.
    void ResetCountDown(float time);

    // The host the countdowns run on (the application manager).
    static void SetHost(HostProvider provider);

    bool isRunningCount = false;  // true while the countdown runs

private:
    static platform::RoutineHost& Host();
    platform::Routine Countdown(std::function<void()> onFinish);

    platform::Coroutine _cor;  // the running countdown, cleared by Stop
    float _timeRemain = 0.0f;  // seconds of game time left
};

}  // namespace Flint
