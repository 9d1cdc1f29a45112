/*
 * Pairs a one-shot token cancellation with a follow-up callback.
 */
#include "framework/Canceller.h"

#include <utility>

namespace Flint {

Canceller::Canceller() : _canceller(std::in_place), _token(_canceller->Token()) {}

Canceller::Canceller(std::function<void()> OnCancel) : Canceller() {
    CancelCallback = std::move(OnCancel);
}

void Canceller::Cancel() {
    if (!_canceller || _canceller->IsDisposed())
        return;
    // Disposing first means the callback already sees a cancelled token, and a Cancel made inside
    // it returns at the check above.
    _canceller->Dispose();
    if (CancelCallback)
        CancelCallback();
}

}  // namespace Flint
