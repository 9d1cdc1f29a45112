#pragma once

// A slot holding one disposable at a time: setting a new one disposes the previous one.
// Once the slot is disposed, whatever is set later is disposed at once. Thread-safe.

#include "platform/rx/DisposableSlot.h"

namespace platform::rx {

class SerialDisposable : public detail::DisposableSlot {
public:
    SerialDisposable() = default;

    void SetDisposable(const Disposable& item);
};

}  // namespace platform::rx
