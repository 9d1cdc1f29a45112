#include "framework/ClientTime.h"

#include "framework/TimeFix.h"
#include "platform/engine/Time.h"

namespace Flint {

void ClientTime::EnsureFixed() {
    static const bool fixed = (TimeFix::Fix(), true);
    (void)fixed;
}

void ClientTime::setTime(const platform::DateTime& time) {
    EnsureFixed();
    initTS = platform::Time::realtimeSinceStartup();
    initTime = time;
}

platform::DateTime ClientTime::Now() {
    EnsureFixed();
    const float elapsed = platform::Time::realtimeSinceStartup() - initTS;
    return initTime.AddSeconds(static_cast<double>(elapsed));
}

platform::DateTime ClientTime::Today() {
    return Now().Date();
}

platform::DateTime ClientTime::VerifyOffset(const platform::DateTime& time) {
    return time + (Now() - platform::DateTime::Now());
}

platform::DateTime ClientTime::FromServer(std::int64_t seconds, std::int32_t nanos) {
    // Now is on the wall clock of whichever form setTime got (the login gives the device's zone, the
    // idle replies UTC); a stamp is read in that form, and never moved by the device clock's error.
    const platform::DateTime utc = platform::DateTime::FromTimestamp(seconds, nanos);
    return initTime.Kind() == platform::DateTimeKind::Local ? utc.ToLocalTime() : utc;
}

}  // namespace Flint
