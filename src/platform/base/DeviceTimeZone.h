// The device's time zone: converts between UTC and device-local wall-clock ticks, following the
// process time zone (TZ) unless a test fixes an offset or a rule.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Thread-safe.
class DeviceTimeZone {
public:
    // Offset of local time from UTC, in ticks, at the given UTC instant.
    static int64_t UtcOffsetTicks(int64_t utcTicks);
    static int64_t UtcToLocalTicks(int64_t utcTicks);
    // A wall-clock time repeated by a daylight-saving change takes one of its two instants; one
    // skipped by it is read with one of the two offsets around the change.
    static int64_t LocalToUtcTicks(int64_t localTicks);

    static void SetFixedOffset(int64_t offsetTicks);
    // Rule mapping a UTC instant (ticks) to the offset in force (ticks).
    static void SetRule(std::function<int64_t(int64_t utcTicks)> offsetAtUtc);
    static void Reset();  // back to the process time zone
};

}  // namespace platform
