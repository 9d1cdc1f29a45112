// FlintClocks: the three clocks of the client, named in one place: the game clock (scaled engine time,
// changed by the battle speed) for timed moves, fades and waits; the real-time counter (seconds since
// start-up) under ClientTime and real-time waits; and the server clock for countdowns tied to the server.
#pragma once

#include "framework/ClientTime.h"
#include "platform/engine/Time.h"

namespace Flint {

class FlintClocks {
public:
    static float GameTime() { return platform::Time::time(); }
    static float RealTime() { return platform::Time::realtimeSinceStartup(); }
    static platform::DateTime ServerNow() { return ClientTime::Now(); }
};

}  // namespace Flint
