/*
 * Converts between date-times and 32-bit epoch seconds, with a bounds helper and one random
 * generator shared by its callers.
 */
#include "framework/CodeExtensions.h"

#include "platform/base/DeviceClock.h"

namespace VodraWebAPI {

std::int32_t CodeExtensions::ToUnixTimestamp(const platform::DateTime& value) {
    return value.ToUnixTimeStamp();
}

std::int32_t CodeExtensions::UnixTimestampNow(const platform::DateTime&) {
    return platform::DateTime::UtcNow().ToUnixTimeStamp();
}

platform::DateTime CodeExtensions::FromUnixTimestamp(const platform::DateTime&,
                                                     std::int32_t unixtimestamp) {
    return platform::DateTime::UnixEpoch().AddSeconds(unixtimestamp).ToLocalTime();
}

std::int32_t CodeExtensions::Clamp(std::int32_t val, std::int32_t min, std::int32_t max) {
    // With crossed bounds the order decides: Clamp(5, 10, 3) gives 10, Clamp(12, 10, 3) gives 3.
    if (val < min)
        return min;
    if (val > max)
        return max;
    return val;
}

std::mt19937& CodeExtensions::rnd() {
    // The cast keeps the low 32 bits of the tick count, the part that changes fastest.
    static std::mt19937 generator(static_cast<std::uint32_t>(platform::DeviceClock::UtcNowTicks()));
    return generator;
}

}  // namespace VodraWebAPI
