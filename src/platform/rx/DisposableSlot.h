#pragma once

// The common part of SerialDisposable and SingleAssignmentDisposable: a thread-safe slot holding
// one disposable, disposed with the slot; an item set after the slot is disposed is disposed at once.

#include <memory>

#include "platform/rx/Disposable.h"

namespace platform::rx::detail {

class DisposableSlot {
public:
    DisposableSlot(const DisposableSlot&) = delete;
    DisposableSlot& operator=(const DisposableSlot&) = delete;

    Disposable GetDisposable() const;
    void Dispose();
    bool IsDisposed() const;
    Disposable AsDisposable() const;

protected:
    DisposableSlot();
    ~DisposableSlot() = default;

    // Puts item in the slot and disposes, outside the lock, the item it replaces (or item itself
    // when the slot is disposed). A non-null reassignError makes a second call throw
    // std::logic_error with that text, leaving the slot as it was.
    void Put(const Disposable& item, const char* reassignError);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::rx::detail
