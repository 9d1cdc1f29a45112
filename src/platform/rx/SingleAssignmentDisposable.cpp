#include "platform/rx/SingleAssignmentDisposable.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace platform::rx {

struct SingleAssignmentDisposable::Impl : Disposable::State {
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

SingleAssignmentDisposable::SingleAssignmentDisposable() : impl_(std::make_shared<Impl>()) {}

Disposable SingleAssignmentDisposable::GetDisposable() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->current;
}

void SingleAssignmentDisposable::SetDisposable(const Disposable& item) {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->assigned) throw std::logic_error("SingleAssignmentDisposable: already assigned");
        impl_->assigned = true;
        if (!impl_->disposed) {
            impl_->current = item;
            return;
        }
    }
    item.Dispose();
}

void SingleAssignmentDisposable::Dispose() { impl_->Dispose(); }

bool SingleAssignmentDisposable::IsDisposed() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->disposed;
}

Disposable SingleAssignmentDisposable::AsDisposable() const { return Disposable(impl_); }

}  // namespace platform::rx
