/*
 * Carries the run-once rule of handles: the State::Dispose call that flips the atomic flag runs
 * DisposeCore, and later or concurrent calls return false without waiting for it to finish.
 */
#include "platform/rx/Disposable.h"

#include <utility>

#include "platform/rx/CompositeDisposable.h"

namespace platform::rx {

namespace {

class ActionState final : public Disposable::State {
public:
    explicit ActionState(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void DisposeCore() override {
        // Moved out first, so what the callback captured is freed when this call ends, not when
        // the last handle goes.
        auto action = std::exchange(action_, nullptr);
        if (action)
            action();
    }

private:
    std::function<void()> action_;
};

}  // namespace

bool Disposable::State::Dispose() {
    if (disposed_.exchange(true, std::memory_order_acq_rel))
        return false;
    DisposeCore();
    return true;
}

Disposable Disposable::Create(std::function<void()> onDispose) {
    return Disposable(std::make_shared<ActionState>(std::move(onDispose)));
}

Disposable Disposable::Disposed() {
    auto d = Create(nullptr);
    d.Dispose();
    return d;
}

void Disposable::Dispose() const {
    if (state_)
        state_->Dispose();
}

const Disposable& Disposable::AddTo(CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

}  // namespace platform::rx
