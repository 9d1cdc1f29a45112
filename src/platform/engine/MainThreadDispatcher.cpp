#include "platform/engine/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/EngineLog.h"

namespace platform {

namespace {

struct Queue {
    std::mutex Mutex;
    std::deque<std::function<void()>> Pending;        // guarded by Mutex
    std::vector<std::function<void()>> AfterCurrent;  // main thread only
    bool Draining = false;                            // main thread only
    std::thread::id MainThread = std::this_thread::get_id();
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// Static initialisation runs on the process's main thread; that is the default main thread.
[[maybe_unused]] const bool mainThreadNoted = (TheQueue(), true);

void RunGuarded(std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        EngineLog::Exception(std::current_exception(), "main-thread action");
    }
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) {
        return;
    }
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    q.Pending.push_back(std::move(action));
}

void MainThreadDispatcher::PostAfterCurrent(std::function<void()> action) {
    Queue& q = TheQueue();
    if (action && q.Draining && IsMainThread()) {
        q.AfterCurrent.push_back(std::move(action));
    } else {
        Post(std::move(action));
    }
}

bool MainThreadDispatcher::IsMainThread() {
    return std::this_thread::get_id() == TheQueue().MainThread;
}

void MainThreadDispatcher::Drain() {
    Queue& q = TheQueue();
    {
        // Most frames find nothing posted: no batch is made for them (a queue allocates as it is
        // made).
        std::lock_guard lock(q.Mutex);
        if (q.Pending.empty())
            return;
    }
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.Mutex);
        batch.swap(q.Pending);
    }
    q.Draining = true;
    for (auto& action : batch) {
        RunGuarded(action);
        // What the action asked to run right after it, including what those ask in turn.
        while (!q.AfterCurrent.empty()) {
            auto after = std::move(q.AfterCurrent);
            q.AfterCurrent.clear();
            for (auto& next : after) {
                RunGuarded(next);
            }
        }
    }
    q.Draining = false;
}

std::size_t MainThreadDispatcher::PendingCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.Mutex);
    return q.Pending.size();
}

void MainThreadDispatcher::SetMainThread() {
    TheQueue().MainThread = std::this_thread::get_id();
}

void MainThreadDispatcher::Clear() {
    Queue& q = TheQueue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.Mutex);
        dropped.swap(q.Pending);
    }
    q.AfterCurrent.clear();
}

}  // namespace platform
