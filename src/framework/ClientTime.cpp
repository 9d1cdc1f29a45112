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

}  // namespace Flint
