// The engine's clocks, read by everything that moves or waits: scaled game time (stopped by time scale 0),
// unscaled real time since start-up, the fixed step (0.02 s) and the frame count. Advanced by the frame
// loop only; inside FixedUpdate, time() and deltaTime() answer the fixed-step clock.
#pragma once

namespace platform {

class Time {
public:
    // Scaled game time at the start of this frame (the fixed time inside a fixed step).
    static float time();
    static double timeAsDouble();
    // Scaled seconds since the previous frame, capped by maximumDeltaTime (the fixed step inside one).
    static float deltaTime();
    // Real time at the start of this frame, deaf to the time scale.
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Real seconds since start-up on the loop's clock (the tests' controlled clock when stepped).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Game time of the latest fixed step.
    static float fixedTime();
    static bool inFixedTimeStep();

    static float timeScale();
    // 0 pauses game time, fixed steps and scaled waits; a negative scale is refused (logged).
    static void SetTimeScale(float scale);

    // The largest frame delta the game clock takes; it also caps the fixed steps run per frame.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Frames started so far (counts while paused); 0 before the first frame.
    static int frameCount();

    // Frames per second Engine::Run aims at; <= 0 means the default 30.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    friend class Engine;
    friend class World;

    // Starts a frame: real time moves by `realDelta`, game time by the capped, scaled delta.
    static void BeginFrame(double realDelta);
    // How many fixed steps the accumulated game time allows this frame (capped); consumes them.
    static int TakeFixedSteps();
    static void BeginFixedStep();
    static void EndFixedSteps();
    static void Reset();
};

}  // namespace platform
