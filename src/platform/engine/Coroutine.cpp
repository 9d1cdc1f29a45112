/*
 * Asks the current scheduler about the id; 0 answers false without asking.
 */
#include "platform/engine/Coroutine.h"

#include "platform/engine/RoutineScheduler.h"

namespace platform {

bool Coroutine::IsRunning() const {
    return id_ != 0 && RoutineScheduler::Current().IsRunning(id_);
}

}  // namespace platform
