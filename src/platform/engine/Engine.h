// The owner of the frame loop: runs one frame on a given real delta (tests drive it with a controlled
// clock), or runs frames in real time at the target frame rate until Quit. The frame order is written
// once, next to the loop in Engine.cpp.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class World;

class Engine {
public:
    static Engine& Instance();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame whose real duration was `realDeltaSeconds`.
    void Step(float realDeltaSeconds);
    // Runs frames in real time at Time::targetFrameRate() until Quit(); sends OnApplicationQuit.
    void Run();
    // Ends Run after the current frame; when not in Run, sends OnApplicationQuit at the end of the
    // current frame (at once outside a frame).
    void Quit();
    bool QuitRequested() const;
    // True while a frame is being run.
    bool InFrame() const;

    // Application events, delivered to every live behaviour at once.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    void LowMemory();

    // The device layer's part of every frame Step runs: its events turned into input just before the
    // frame, its picture presented just after it, both outside the frame. Emptied at Reset.
    struct FrameDevice {
        std::function<void()> BeforeFrame;
        std::function<void()> AfterFrame;
    };
    void SetFrameDevice(FrameDevice device);

    // Destroys every object, scene, routine, timer and queued action and restarts the clocks; the
    // calling thread becomes the main thread. For tests.
    void Reset();
    // Runs `hook` at the end of every Reset, once the fresh world is in place: services kept outside
    // the world (resource caches, input, audio logs) drop their per-run state there. Main thread.
    void AddResetHook(std::function<void()> hook);
    // Runs `hook` once OnApplicationQuit has reached every behaviour: services close what they hold open.
    void AddQuitHook(std::function<void()> hook);

    World& GetWorld() { return *world_; }

private:
    Engine();
    ~Engine();

    void SendQuit();

    std::unique_ptr<World> world_;
    FrameDevice device_;
};

}  // namespace platform
