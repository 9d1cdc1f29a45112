// A plain routine host that belongs to no scene object: managers own one each for routines that must
// outlive menus and objects, and Main() is the shared one of the whole client.
#pragma once

#include <string>

#include "platform/engine/RoutineHost.h"

namespace platform {

class RoutineRunner : public RoutineHost {
public:
    RoutineRunner() = default;
    // Stops its routines.
    ~RoutineRunner() override = default;

    // The shared runner; Engine::Reset stops its routines.
    static RoutineRunner& Main();
};

}  // namespace platform
