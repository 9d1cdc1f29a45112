// The queue through which other threads (sockets, web requests, task completions) hand work to the main
// thread. Drained once per frame at the start of the frame; actions posted during a drain wait for the
// next frame, except those posted with PostAfterCurrent.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

class MainThreadDispatcher {
public:
    // Thread-safe: queues the action for the next drain.
    static void Post(std::function<void()> action);

    // Main thread: inside a drained action, runs `action` right after that action returns (in posting
    // order); outside a drain, the same as Post.
    static void PostAfterCurrent(std::function<void()> action);

    // True on the thread that runs the frame loop.
    static bool IsMainThread();

    // Runs the actions queued before the call (the engine calls it at the start of each frame);
    // a throwing action is logged and the drain goes on.
    static void Drain();

    // Thread-safe: actions waiting for a drain.
    static std::size_t PendingCount();

    // Makes the calling thread the main thread (the engine does this when it is created or reset).
    static void SetMainThread();

    // Drops every queued action (Engine::Reset).
    static void Clear();
};

}  // namespace platform
