// Canceller: lets a later user action or teardown stop a flow's routines: they run under its Token,
// and Cancel cancels the token once and then calls CancelCallback.
#pragma once

#include <functional>
#include <optional>

#include "platform/rx/CancellationDisposable.h"
#include "platform/rx/CancellationToken.h"

namespace Flint {

class Canceller {
public:
    Canceller();
    explicit Canceller(std::function<void()> OnCancel);

    platform::rx::CancellationToken Token() const { return _token; }
    // Cancels the token, then calls CancelCallback when set; later calls do nothing.
    void Cancel();

    std::function<void()> CancelCallback;  // called once by the first Cancel, or empty

private:
    std::optional<platform::rx::CancellationDisposable>
        _canceller;  // the handle that owns the token
    platform::rx::CancellationToken _token;
};

}  // namespace Flint
