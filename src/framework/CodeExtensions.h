// CodeExtensions: 32-bit Unix timestamps of date-times (1901 to 2038) and a shared random source.
// The date-time arguments marked "ignored" are kept for callers written as extension calls.
#pragma once

#include <cstdint>
#include <random>

#include "platform/base/DateTime.h"

namespace VodraWebAPI {

class CodeExtensions {
public:
    // Whole seconds from the Unix epoch to `value` in UTC (local and unspecified values are device-local),
    // truncated toward zero; saturated to the 32-bit range.
    static std::int32_t ToUnixTimestamp(const platform::DateTime& value);
    // The device's current UTC time as a Unix timestamp.
    static std::int32_t UnixTimestampNow(const platform::DateTime& ignored);
    // The epoch plus `unixtimestamp` seconds, in device local time (local kind).
    static platform::DateTime FromUnixTimestamp(const platform::DateTime& ignored,
                                                std::int32_t unixtimestamp);
    // `min` when val < min, else `max` when val > max, else val: the lower bound is tested first.
    static std::int32_t Clamp(std::int32_t val, std::int32_t min, std::int32_t max);
    // A shared generator seeded from the device clock at first use; main thread.
    static std::mt19937& rnd();
};

}  // namespace VodraWebAPI
