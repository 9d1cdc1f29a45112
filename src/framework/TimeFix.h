// TimeFix: a hook that the client clock calls once when it is first used; it does nothing.
#pragma once

#include "platform/engine/Behaviour.h"

namespace Flint {

class TimeFix : public platform::Behaviour {
public:
    static void Fix() {}
};

}  // namespace Flint
