#include "platform/engine/AsyncOperation.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/EngineLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"

namespace platform {

namespace {

Routine WorkNextFrame(std::shared_ptr<AsyncOperation> operation, std::function<void()> work) {
    co_await NextFrame{};
    if (work) {
        try {
            work();
        } catch (...) {
            EngineLog::Exception(std::current_exception(), "an async operation");
        }
    }
    operation->Complete();
}

}  // namespace

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::CompleteNextFrame(std::shared_ptr<AsyncOperation> operation,
                                       std::function<void()> work) {
    RoutineRunner::Main().StartCoroutine(WorkNextFrame(std::move(operation), std::move(work)));
}

void AsyncOperation::OnCompleted(CompletedHandler handler) {
    if (!handler) {
        return;
    }
    if (done_) {
        try {
            handler(*this);
        } catch (...) {
            EngineLog::Exception(std::current_exception(),
                                 "a completion handler of an async operation");
        }
        return;
    }
    handlers_.push_back(std::move(handler));
}

Task<void> AsyncOperation::AsTask() {
    if (!task_) {
        task_ = std::make_unique<TaskCompletionSource<void>>();
        if (done_) {
            task_->TrySetResult();
        }
    }
    return task_->Task();
}

void AsyncOperation::SetProgress(float progress) {
    if (done_) {
        return;
    }
    progress_ = std::clamp(std::max(progress, progress_), 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (done_) {
        return;
    }
    done_ = true;
    progress_ = 1.0f;
    // Handlers may drop the last outside reference to this operation.
    auto keep = weak_from_this().lock();
    std::vector<CompletedHandler> handlers;
    handlers.swap(handlers_);
    for (auto& handler : handlers) {
        try {
            handler(*this);
        } catch (...) {
            EngineLog::Exception(std::current_exception(),
                                 "a completion handler of an async operation");
        }
    }
    if (task_) {
        task_->TrySetResult();
    }
}

}  // namespace platform
