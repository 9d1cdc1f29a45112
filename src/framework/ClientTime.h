// ClientTime: the client's clock synchronised to the server. setTime records the server's time and from
// then on Now advances with the engine's real-time counter, so countdowns run on server time whatever the
// device clock says. Server times are UTC values, so Now and Today are too (Today turns at 00:00 UTC).
#pragma once

#include <cstdint>

#include "platform/base/DateTime.h"

namespace Flint {

class ClientTime {
public:
    // Records `time` as the server time of this instant; the latest call wins.
    static void setTime(const platform::DateTime& time);
    // The current server time: the last recorded time plus the real time since, in whole milliseconds.
    // Before any setTime it counts up from 0001-01-01 00:00 with the seconds since start-up.
    static platform::DateTime Now();
    // Midnight at the start of Now's calendar day, same kind.
    static platform::DateTime Today();
    // Moves a time read on the device's local clock onto the server clock: time + (Now - device local now).
    // Only for device times: a server time is on Now's clock already (FromServer).
    static platform::DateTime VerifyOffset(const platform::DateTime& time);
    // A server timestamp (seconds and nanoseconds since the Unix epoch) as the instant on Now's clock,
    // whatever the device clock says. Every time the server sends goes through here.
    static platform::DateTime FromServer(std::int64_t seconds, std::int32_t nanos);
    template <class Stamp>
    static platform::DateTime FromServer(const Stamp& stamp) {
        return FromServer(stamp.seconds(), stamp.nanos());
    }

    // The game server's opening time, set at login; read by availability checks.
    static inline platform::DateTime ServerOpenTime;

private:
    static void EnsureFixed();

    static inline float initTS = 0.0f;          // real-time counter at the last setTime, seconds
    static inline platform::DateTime initTime;  // server time given to the last setTime
};

}  // namespace Flint
