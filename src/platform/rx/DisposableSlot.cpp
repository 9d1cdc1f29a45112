/*
 * Holds one disposable in a mutex-guarded state shared with the handles from AsDisposable. Put and
 * DisposeCore choose the item to drop under the lock and dispose it after release, so its callback
 * can use the slot again.
 */
#include "platform/rx/DisposableSlot.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform::rx::detail {

struct DisposableSlot::Impl : Disposable::State {
    mutable std::mutex mutex;
    Disposable current;
    bool assigned = false;
    bool disposed = false;

protected:
    void DisposeCore() override {
        Disposable old;
        {
            std::lock_guard lock(mutex);
            disposed = true;
            old = std::exchange(current, {});
        }
        old.Dispose();
    }
};

DisposableSlot::DisposableSlot() : impl_(std::make_shared<Impl>()) {}

Disposable DisposableSlot::GetDisposable() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->current;
}

void DisposableSlot::Put(const Disposable& item, const char* reassignError) {
    Disposable dropped;
    {
        std::lock_guard lock(impl_->mutex);
        // Looks at earlier calls, not at the content: after an empty handle was put in, a second
        // call still throws.
        if (reassignError != nullptr && impl_->assigned)
            throw std::logic_error(reassignError);
        impl_->assigned = true;
        // Once the slot has ended, the new item itself is dropped and current stays empty.
        dropped = impl_->disposed ? item : std::exchange(impl_->current, item);
    }
    dropped.Dispose();
}

void DisposableSlot::Dispose() {
    impl_->Dispose();
}

bool DisposableSlot::IsDisposed() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->disposed;
}

Disposable DisposableSlot::AsDisposable() const {
    return Disposable(impl_);
}

}  // namespace platform::rx::detail
