#pragma once

// A slot that takes one disposable once; a second assignment is a programming error and
// throws std::logic_error. Disposing before the assignment disposes the item when it comes.

#include "platform/rx/DisposableSlot.h"

namespace platform::rx {

class SingleAssignmentDisposable : public detail::DisposableSlot {
public:
    SingleAssignmentDisposable() = default;

    void SetDisposable(const Disposable& item);
};

}  // namespace platform::rx
