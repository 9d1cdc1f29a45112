/*
 * Runs the countdown as a coroutine that subtracts the game time passed since its previous step,
 * once per frame. Start and Stop both go through Host, which asks the installed provider each time
 * and falls back to the shared runner when there is none or it returns null.
 */
#include "framework/FrameDuration.h"

#include <utility>

#include "platform/engine/RoutineRunner.h"
#include "framework/FlintClocks.h"

namespace Flint {

namespace {
FrameDuration::HostProvider& HostProviderSlot() {
    static auto* provider = new FrameDuration::HostProvider();
    return *provider;
}
}  // namespace

FrameDuration::~FrameDuration() {
    if (_cor.IsRunning())
        Stop();
}

void FrameDuration::SetHost(HostProvider provider) {
    HostProviderSlot() = std::move(provider);
}

platform::RoutineHost& FrameDuration::Host() {
    if (const auto& provider = HostProviderSlot()) {
        if (platform::RoutineHost* host = provider())
            return *host;
    }
    return platform::RoutineRunner::Main();
}

void FrameDuration::Start(float duration, std::function<void()> onFinish) {
    if (isRunningCount)
        return;
    _timeRemain = duration;
    _cor = Host().StartCoroutine(Countdown(std::move(onFinish)));
}

platform::Routine FrameDuration::Countdown(std::function<void()> onFinish) {
    isRunningCount = true;
    float s = FlintClocks::GameTime();
    while (_timeRemain > 0.0f) {
        // The first pass subtracts next to nothing, as s was just read. With 1 s and frames of 0.4
        // s, the rest goes 1, 0.6, 0.2, -0.2 and the loop ends.
        const float now = FlintClocks::GameTime();
        _timeRemain -= now - s;
        s = now;
        co_await platform::NextFrame{};
    }
    // Cleared before the callback, since a Start made inside onFinish would otherwise be ignored.
    isRunningCount = false;
    if (onFinish)
        onFinish();
}

void FrameDuration::Stop() {
    isRunningCount = false;
    if (_cor != platform::Coroutine()) {
        Host().StopCoroutine(_cor);
        _cor = platform::Coroutine();
    }
}

void FrameDuration::ResetCountDown(float time) {
    if (isRunningCount)
        _timeRemain = time;
}

}  // namespace Flint
