#include "platform/engine/RoutineRunner.h"

#include "platform/engine/Engine.h"

namespace platform {

RoutineRunner& RoutineRunner::Main() {
    Engine::Instance();  // the engine outlives the shared runner
    static RoutineRunner runner;
    return runner;
}

}  // namespace platform
