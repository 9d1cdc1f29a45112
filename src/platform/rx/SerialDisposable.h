#pragma once

// A slot holding one disposable at a time: setting a new one disposes the previous one.
// Once the slot is disposed, whatever is set later is disposed at once. Thread-safe.

#include <memory>

#include "platform/rx/Disposable.h"

namespace platform::rx {

class SerialDisposable {
public:
    SerialDisposable();
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;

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
