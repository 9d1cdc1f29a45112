// An engine operation that finishes in a later frame (a resource or scene load, a bundle open): its
// progress from 0 to 1, its completion callbacks, and waits for it from routines (`co_await *op`; the
// wait holds the operation) and from tasks (`co_await op->AsTask()`). The producer reports progress and
// completes it once. Operations live in shared pointers (make_shared).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/CustomWait.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"

namespace platform {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using CompletedHandler = std::function<void(AsyncOperation&)>;

    // A routine wait until the operation is done.
    class Wait final : public CustomWait {
    public:
        explicit Wait(std::shared_ptr<AsyncOperation> operation)
            : operation_(std::move(operation)) {}
        bool KeepWaiting() override { return !operation_->IsDone(); }

    private:
        std::shared_ptr<AsyncOperation> operation_;
    };

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation();

    bool IsDone() const { return done_; }
    // 0 to 1; 1 once done.
    float Progress() const { return progress_; }

    // Runs `handler` once when the operation completes, or at once when it has completed already.
    void OnCompleted(CompletedHandler handler);
    // Completes when the operation does.
    Task<void> AsTask();

    Wait operator co_await() { return Wait(shared_from_this()); }

    // --- for the producer -----------------------------------------------------------------------

    // Values are kept between 0 and 1 and never go back.
    void SetProgress(float progress);
    // Marks it done (progress 1) and runs the completion handlers in the order they were added;
    // a throwing handler is logged. Later calls do nothing.
    void Complete();
    // Runs `work` in the routine pass of the next frame (on the shared runner), then completes the
    // operation; what `work` throws is logged and the operation completes all the same.
    static void CompleteNextFrame(std::shared_ptr<AsyncOperation> operation,
                                  std::function<void()> work);

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<CompletedHandler> handlers_;            // run once at completion
    std::unique_ptr<TaskCompletionSource<void>> task_;  // made by the first AsTask
};

}  // namespace platform
