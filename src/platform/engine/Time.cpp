#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineLog.h"

namespace platform {

namespace {

// Fixed steps are due when the fixed clock trails game time by a whole step; the tolerance absorbs
// the rounding of summed float deltas (0.01 + 0.01 must make one 0.02 step).
constexpr double FixedStepTolerance = 1e-7;

struct Clocks {
    double Time = 0;  // scaled game time at the frame start
    float DeltaTime = 0;
    double UnscaledTime = 0;
    float UnscaledDeltaTime = 0;
    double Realtime = 0;   // sum of real frame deltas
    double FixedTime = 0;  // game time of the latest fixed step
    float FixedDeltaTime = 0.02f;
    float TimeScale = 1;
    float MaximumDeltaTime = 1.0f / 3.0f;
    int FrameCount = 0;
    int TargetFrameRate = 30;
    bool InFixedStep = false;
};

Clocks clocks;

}  // namespace

float Time::time() {
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    return clocks.InFixedStep ? clocks.FixedTime : clocks.Time;
}

float Time::deltaTime() {
    return clocks.InFixedStep ? clocks.FixedDeltaTime : clocks.DeltaTime;
}

float Time::unscaledTime() {
    return static_cast<float>(clocks.UnscaledTime);
}

float Time::unscaledDeltaTime() {
    return clocks.UnscaledDeltaTime;
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(clocks.Realtime);
}

double Time::realtimeSinceStartupAsDouble() {
    return clocks.Realtime;
}

float Time::fixedDeltaTime() {
    return clocks.FixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) {
        clocks.FixedDeltaTime = seconds;
    } else {
        EngineLog::Error("Time.fixedDeltaTime must be positive.");
    }
}

float Time::fixedTime() {
    return static_cast<float>(clocks.FixedTime);
}

bool Time::inFixedTimeStep() {
    return clocks.InFixedStep;
}

float Time::timeScale() {
    return clocks.TimeScale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        EngineLog::Error("Time.timeScale can't be negative.");
        return;
    }
    clocks.TimeScale = scale;
}

float Time::maximumDeltaTime() {
    return clocks.MaximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    clocks.MaximumDeltaTime = std::max(seconds, clocks.FixedDeltaTime);
}

int Time::frameCount() {
    return clocks.FrameCount;
}

int Time::targetFrameRate() {
    return clocks.TargetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    clocks.TargetFrameRate = framesPerSecond;
}

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++clocks.FrameCount;
    clocks.Realtime += realDelta;
    clocks.UnscaledTime = clocks.Realtime;
    clocks.UnscaledDeltaTime = static_cast<float>(realDelta);
    // The cap keeps one long frame (a hitch, a breakpoint) from turning into a burst of catch-up.
    const float capped = std::min(static_cast<float>(realDelta), clocks.MaximumDeltaTime);
    clocks.DeltaTime = capped * clocks.TimeScale;
    clocks.Time += clocks.DeltaTime;
}

int Time::TakeFixedSteps() {
    const double step = clocks.FixedDeltaTime;
    const double behind = clocks.Time - clocks.FixedTime;
    if (behind + FixedStepTolerance < step) {
        return 0;
    }
    return static_cast<int>(std::floor((behind + FixedStepTolerance) / step));
}

void Time::BeginFixedStep() {
    clocks.FixedTime += clocks.FixedDeltaTime;
    clocks.InFixedStep = true;
}

void Time::EndFixedSteps() {
    clocks.InFixedStep = false;
}

void Time::Reset() {
    clocks = Clocks{};
}

}  // namespace platform
