#pragma once

// A group of disposables. Clear() disposes the members and leaves the group usable;
// Dispose() also ends the group for good, so that anything added later is disposed at once.
// Thread-safe; members are disposed outside the lock, in the order they were added.

#include <cstddef>
#include <memory>

#include "platform/rx/Disposable.h"

namespace platform::rx {

class CompositeDisposable {
public:
    CompositeDisposable();
    ~CompositeDisposable();  // does not dispose: the owner decides, as with any handle
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(const Disposable& item);
    bool Remove(const Disposable& item);  // disposes the item when it was a member
    void Clear();
    void Dispose();
    bool IsDisposed() const;
    std::size_t Count() const;  // members not yet disposed

    // A handle that disposes this group, to put it into another group or slot.
    Disposable AsDisposable() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::rx
