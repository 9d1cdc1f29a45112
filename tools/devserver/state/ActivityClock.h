// The local server's clock for activity windows: the current time and the opening time it reports
// in the login reply (one day before the server started, so windows counted from it are open).
#pragma once

#include "platform/base/DateTime.h"

namespace devserver {

struct ActivityClock {
    static platform::DateTime Now() { return platform::DateTime::UtcNow(); }
    static platform::DateTime ServerOpenTime();
};

}  // namespace devserver
