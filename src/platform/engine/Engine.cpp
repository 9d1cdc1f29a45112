#include "platform/engine/Engine.h"

#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace platform {

namespace detail {
void RunResetHooks();
void RunQuitHooks();
}  // namespace detail

namespace {

bool inFrame = false;
bool quitRequested = false;
bool quitSent = false;
bool running = false;

// Calls an application callback on every live behaviour, each guarded.
template <class Call>
void Broadcast(World& world, Call call, const char* context) {
    for (int id : world.LiveBehaviourIds()) {
        if (auto* b = dynamic_cast<Behaviour*>(EngineObject::FindById(id))) {
            try {
                call(*b);
            } catch (...) {
                EngineLog::Exception(std::current_exception(), context);
            }
        }
    }
}

}  // namespace

Engine::Engine() : world_(std::make_unique<World>()) {}

Engine::~Engine() = default;

Engine& Engine::Instance() {
    // Never destroyed: routine hosts and tasks may still call in while statics are torn down.
    static Engine* engine = new Engine();
    return *engine;
}

// One frame. The order, which every callback and wait relies on:
//
//   1. clocks      frame count + 1; real time by the real delta; game time by the delta capped at
//                  maximumDeltaTime and scaled by timeScale
//   2. dispatcher  actions posted from other threads (and task continuations posted there)
//   3. scenes      queued scene loads: unload, build, activate
//   4. delays      Task Delay timers due on the real clock
//   5. starts      Start of behaviours that went live since the last start pass
//   6. fixed steps 0..n times, as the accumulated game time allows: the step's snapshots (where
//                  the avoidance agents stand), FixedUpdate of every started behaviour, the engine's
//                  fixed-step systems (physics, navigation), then routines waiting for a fixed step
//   7. starts      again, for behaviours that went live in steps 2-6
//   8. update      Update of every started behaviour, but those that stepped out of the pass
//                  (Behaviour::SetUpdating), each in its place
//   9. invokes     delayed calls by name that are due
//  10. routines    waits for the next frame, N frames, scaled and real seconds, predicates and
//                  custom waits
//  10b. animation  timelines, animators (state behaviours, clip events), legacy animations, particles,
//                  trails, video (EnginePasses)
//  11. late update LateUpdate of every started behaviour
//  11b. cameras    follow and shake (EnginePasses)
//  12. end of frame routines waiting for the end of the frame
//  13. destroys    objects and components destroyed during the frame, with OnDisable/OnDestroy
//
// Behaviours that go live during steps 8-13 are started in the next frame's step 5. Routines start at
// once wherever they are started, running up to their first wait.
void Engine::Step(float realDeltaSeconds) {
    if (inFrame) {
        EngineLog::Error("Engine::Step called from inside a frame.");
        return;
    }
    if (device_.BeforeFrame)
        device_.BeforeFrame();
    inFrame = true;
    World& world = *world_;
    RoutineScheduler& routines = world.Routines();

    Time::BeginFrame(realDeltaSeconds);
    MainThreadDispatcher::Drain();
    world.RunSceneLoads();
    world.RunDelays();
    world.RunStarts();

    const int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        EnginePasses::Run(EnginePass::StepStart);
        world.FixedUpdatePass();
        EnginePasses::Run(EnginePass::FixedStep);
        routines.RunFixedPass();
    }
    Time::EndFixedSteps();

    world.RunStarts();
    world.UpdatePass();
    world.InvokePass();
    routines.RunFramePass();
    EnginePasses::Run(EnginePass::Animation);
    world.LateUpdatePass();
    EnginePasses::Run(EnginePass::Camera);
    routines.RunEndOfFramePass();
    world.DestroyPass();
    world.Compact();
    inFrame = false;
    if (device_.AfterFrame)
        device_.AfterFrame();

    if (quitRequested && !running) {
        SendQuit();
    }
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    running = true;
    auto last = Clock::now();
    while (!quitRequested) {
        const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 30;
        const auto frameLength = std::chrono::duration<double>(1.0 / rate);
        const auto start = Clock::now();
        Step(static_cast<float>(std::chrono::duration<double>(start - last).count()));
        last = start;
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(frameLength));
    }
    running = false;
    SendQuit();
}

void Engine::Quit() {
    quitRequested = true;
    if (!inFrame && !running) {
        SendQuit();
    }
}

bool Engine::QuitRequested() const {
    return quitRequested;
}

bool Engine::InFrame() const {
    return inFrame;
}

void Engine::SendQuit() {
    if (quitSent) {
        return;
    }
    quitSent = true;
    Broadcast(
        *world_, [](Behaviour& b) { b.OnApplicationQuit(); }, "OnApplicationQuit");
    detail::RunQuitHooks();
}

void Engine::ApplicationPause(bool paused) {
    Broadcast(
        *world_, [paused](Behaviour& b) { b.OnApplicationPause(paused); }, "OnApplicationPause");
}

void Engine::ApplicationFocus(bool focused) {
    Broadcast(
        *world_, [focused](Behaviour& b) { b.OnApplicationFocus(focused); }, "OnApplicationFocus");
}

void Engine::LowMemory() {
    Broadcast(
        *world_, [](Behaviour& b) { b.OnLowMemory(); }, "OnLowMemory");
}

void Engine::SetFrameDevice(FrameDevice device) {
    device_ = std::move(device);
}

void Engine::Reset() {
    device_ = {};
    RoutineRunner::Main().StopAllCoroutines();
    world_->Shutdown();
    MainThreadDispatcher::Clear();
    world_ = std::make_unique<World>();
    Time::Reset();
    MainThreadDispatcher::SetMainThread();
    inFrame = false;
    quitRequested = false;
    quitSent = false;
    detail::RunResetHooks();
}

}  // namespace platform
