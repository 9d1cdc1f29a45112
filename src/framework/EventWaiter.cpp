/*
 * Polls the target once per frame until it reports the event finished.
 */
#include "framework/EventWaiter.h"

namespace Flint {

platform::Routine EventWaiter::Wait(IWaitEvent* target, std::any evt) {
    while (target && !target->IsEventFinished(evt))
        co_await platform::NextFrame{};
}

}  // namespace Flint
