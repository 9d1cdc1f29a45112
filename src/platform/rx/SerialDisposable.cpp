#include "platform/rx/SerialDisposable.h"

#include <mutex>
#include <utility>

namespace platform::rx {

struct SerialDisposable::Impl : Disposable::State {
    mutable std::mutex mutex;
    Disposable current;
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

SerialDisposable::SerialDisposable() : impl_(std::make_shared<Impl>()) {}

Disposable SerialDisposable::GetDisposable() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->current;
}

void SerialDisposable::SetDisposable(const Disposable& item) {
    Disposable old;
    bool disposeItem = false;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->disposed) {
            disposeItem = true;
        } else {
            old = std::exchange(impl_->current, item);
        }
    }
    old.Dispose();
    if (disposeItem) item.Dispose();
}

void SerialDisposable::Dispose() { impl_->Dispose(); }

bool SerialDisposable::IsDisposed() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->disposed;
}

Disposable SerialDisposable::AsDisposable() const { return Disposable(impl_); }

}  // namespace platform::rx
