// EventWaiter: a routine that waits until a target reports an event finished; no frame passes when it
// already is. The target must outlive the wait.
#pragma once

#include <any>

#include "framework/IWaitEvent.h"
#include "platform/engine/Routine.h"

namespace Flint {

class EventWaiter {
public:
    // Ends once target->IsEventFinished(evt) is true, or at once when target is null.
    static platform::Routine Wait(IWaitEvent* target, std::any evt);
    static platform::Routine Wait(IWaitEvent* target) { return Wait(target, std::any()); }
};

}  // namespace Flint
