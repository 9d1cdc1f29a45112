#include "devserver/state/ActivityClock.h"

#include "platform/base/TimeSpan.h"

namespace devserver {

platform::DateTime ActivityClock::ServerOpenTime() {
    static const platform::DateTime open =
        platform::DateTime::UtcNow() - platform::TimeSpan::FromDays(1);
    return open;
}

}  // namespace devserver
