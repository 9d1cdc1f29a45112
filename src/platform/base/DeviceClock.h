// The device's wall clock, the one place that reads the system time; tests replace it with a
// fixed or scripted instant so that date rules never depend on when they run.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Thread-safe.
class DeviceClock {
public:
    // Current UTC time in ticks (100 ns since 0001-01-01 00:00:00).
    static int64_t UtcNowTicks();

    // Replaces the system time with a source of UTC ticks; an empty function restores it.
    static void SetSource(std::function<int64_t()> utcTicksSource);
    // Freezes the clock at the given UTC ticks (a test fixture's usual choice).
    static void SetFixedUtcTicks(int64_t utcTicks);
    // Moves a fixed clock on; no effect on the system clock or on a custom source.
    static void AdvanceFixed(int64_t ticks);
    static void Reset();
};

}  // namespace platform
