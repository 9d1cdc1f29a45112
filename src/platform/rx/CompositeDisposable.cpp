/*
 * Keeps the members in a vector under a mutex, in a state shared with the handles from
 * AsDisposable. Clear and the group's own disposal both swap the whole vector out under the lock
 * and dispose the members after releasing it, so a member's callback may call back into the group
 * without deadlock.
 */
#include "platform/rx/CompositeDisposable.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::rx {

struct CompositeDisposable::Impl : Disposable::State {
    mutable std::mutex mutex;
    std::vector<Disposable> items;
    std::size_t purgeAt = 16;  // drop already disposed members once the list grows past this
    bool disposed = false;

    std::vector<Disposable> TakeAll(bool end) {
        std::lock_guard lock(mutex);
        if (end)
            disposed = true;
        purgeAt = 16;
        return std::exchange(items, {});
    }

    static void DisposeAll(const std::vector<Disposable>& list) {
        for (const auto& d : list)
            d.Dispose();
    }

protected:
    void DisposeCore() override { DisposeAll(TakeAll(true)); }
};

CompositeDisposable::CompositeDisposable() : impl_(std::make_shared<Impl>()) {}
CompositeDisposable::~CompositeDisposable() = default;

void CompositeDisposable::Add(const Disposable& item) {
    if (item.IsDisposed())
        return;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->disposed) {
            auto& items = impl_->items;
            // Members that ended by themselves stay listed until this purge. With 16 listed and 10
            // still live, it leaves 10 and sets the next limit to max(16, 20) = 20.
            if (items.size() >= impl_->purgeAt) {
                std::erase_if(items, [](const Disposable& d) { return d.IsDisposed(); });
                impl_->purgeAt = std::max<std::size_t>(16, items.size() * 2);
            }
            items.push_back(item);
            return;
        }
    }
    // Reached only when the group has ended, and with the lock already released.
    item.Dispose();
}

bool CompositeDisposable::Remove(const Disposable& item) {
    {
        std::lock_guard lock(impl_->mutex);
        auto& items = impl_->items;
        // Handles are equal when they share a state, so a copy matches too; of an item added
        // twice, one entry goes.
        auto it = std::find(items.begin(), items.end(), item);
        if (it == items.end())
            return false;
        items.erase(it);
    }
    item.Dispose();
    return true;
}

void CompositeDisposable::Clear() {
    Impl::DisposeAll(impl_->TakeAll(false));
}

void CompositeDisposable::Dispose() {
    impl_->Dispose();
}

bool CompositeDisposable::IsDisposed() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->disposed;
}

std::size_t CompositeDisposable::Count() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(
        std::count_if(impl_->items.begin(), impl_->items.end(),
                      [](const Disposable& d) { return !d.IsDisposed(); }));
}

Disposable CompositeDisposable::AsDisposable() const {
    return Disposable(impl_);
}

}  // namespace platform::rx
