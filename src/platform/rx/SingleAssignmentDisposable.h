#pragma once

// A slot that takes one disposable once; a second assignment is a programming error and
// throws std::logic_error. Disposing before the assignment disposes the item when it comes.

#include <memory>

#include "platform/rx/Disposable.h"

namespace platform::rx {

class SingleAssignmentDisposable {
public:
    SingleAssignmentDisposable();
    SingleAssignmentDisposable(const SingleAssignmentDisposable&) = delete;
    SingleAssignmentDisposable& operator=(const SingleAssignmentDisposable&) = delete;

    Disposable GetDisposable() const;
    void SetDisposable(const Disposable& item);
    void Dispose();
    bool IsDisposed() const;
    Disposable AsDisposable() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::rx
