/*
 * Carries a task from its outcome to its waiters and keeps the registry of suspended task frames.
 * The outcome is stored first, then the completed flag is set under the state's mutex, then the
 * continuations run on the main thread, directly or through a posted call. Frames join the
 * registry when they start and leave it when they end; a reset destroys those that remain.
 */
#include "platform/engine/Task.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"

namespace platform::detail {

namespace {

// Suspended task frames, so that a reset can end tasks that will never be resumed.
struct Frames {
    std::mutex Mutex;
    std::unordered_set<void*> Suspended;
};

Frames& TheFrames() {
    static Frames frames;
    return frames;
}

}  // namespace

TaskStateBase::~TaskStateBase() {
    if (error_ && !observed_.load()) {
        EngineLog::Exception(error_, "a faulted task nobody awaited");
    }
}

std::exception_ptr TaskStateBase::Error() const {
    if (!IsCompleted()) {
        return nullptr;
    }
    // Set only after completion, so polling a running task doesn't silence the destructor's log of
    // a later error.
    observed_.store(true);
    return error_;
}

void TaskStateBase::ThrowIfFaulted() const {
    observed_.store(true);
    if (error_) {
        std::rethrow_exception(error_);
    }
}

bool TaskStateBase::TryAddContinuation(TaskContinuation continuation) {
    // Completion sets its flag under this same mutex, so a waiter is either queued before the
    // continuations run or told to go on at once.
    std::lock_guard lock(mutex_);
    if (completed_.load(std::memory_order_relaxed)) {
        return false;
    }
    continuations_.push_back(continuation);
    return true;
}

void TaskStateBase::RemoveContinuation(void* context) {
    std::lock_guard lock(mutex_);
    std::erase_if(continuations_,
                  [context](const TaskContinuation& c) { return c.Context == context; });
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    return TryComplete([&] { error_ = std::move(error); });
}

void TaskStateBase::Publish() {
    {
        // The lock must end before Notify, because RunContinuations takes the same non-recursive
        // mutex.
        std::lock_guard lock(mutex_);
        completed_.store(true, std::memory_order_release);
    }
    Notify();
}

void TaskStateBase::Notify() {
    if (MainThreadDispatcher::IsMainThread()) {
        RunContinuations();
    } else {
        // The captured shared pointer keeps the state alive until the posted call has run.
        MainThreadDispatcher::Post([self = shared_from_this()] { self->RunContinuations(); });
    }
}

void TaskStateBase::RunContinuations() {
    // One at a time: a resumed waiter may destroy other waiters, which then unregister.
    for (;;) {
        TaskContinuation next{};
        {
            std::lock_guard lock(mutex_);
            if (continuations_.empty()) {
                return;
            }
            next = continuations_.front();
            continuations_.erase(continuations_.begin());
        }
        // Runs unlocked, since the resumed code may call back into this state, for example to
        // remove another waiter.
        next.Resume(next.Context);
    }
}

void RegisterTaskFrame(std::coroutine_handle<> frame) {
    Frames& f = TheFrames();
    std::lock_guard lock(f.Mutex);
    f.Suspended.insert(frame.address());
}

void UnregisterTaskFrame(std::coroutine_handle<> frame) {
    Frames& f = TheFrames();
    std::lock_guard lock(f.Mutex);
    f.Suspended.erase(frame.address());
}

void DestroySuspendedTaskFrames() {
    Frames& f = TheFrames();
    for (;;) {
        void* address = nullptr;
        {
            std::lock_guard lock(f.Mutex);
            if (f.Suspended.empty()) {
                return;
            }
            address = *f.Suspended.begin();
            // Erased before destroy(), which doesn't pass through TaskFinalAwaiter and so wouldn't
            // unregister the frame. The lock is released first because destructors inside the
            // frame may touch this registry.
            f.Suspended.erase(f.Suspended.begin());
        }
        std::coroutine_handle<>::from_address(address).destroy();
    }
}

void ScheduleDelay(double seconds, std::shared_ptr<TaskState<void>> state) {
    Engine::Instance().GetWorld().AddDelay(seconds, std::move(state));
}

}  // namespace platform::detail
