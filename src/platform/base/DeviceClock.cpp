/*
 * Answers with the current UTC ticks from one of three places, tried in order: a fixed instant, a
 * custom source, then the system clock. The choice lives in one process-wide state guarded by a
 * mutex, and each setter clears the mode it replaces.
 */
#include "platform/base/DeviceClock.h"

#include <chrono>
#include <mutex>

namespace platform {

namespace {

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

struct ClockState {
    std::mutex mutex;
    std::function<int64_t()> source;
    bool fixed = false;
    int64_t fixedTicks = 0;
};

ClockState& ClockStateNow() {
    static ClockState state;
    return state;
}

}  // namespace

int64_t DeviceClock::UtcNowTicks() {
    std::function<int64_t()> source;
    {
        ClockState& s = ClockStateNow();
        std::lock_guard lock(s.mutex);
        if (s.fixed)
            return s.fixedTicks;
        // The source is copied under the lock and called after its release, so it may call
        // DeviceClock itself without deadlock. A replaced source can still finish a call already
        // begun.
        source = s.source;
    }
    if (source)
        return source();
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

void DeviceClock::SetSource(std::function<int64_t()> utcTicksSource) {
    ClockState& s = ClockStateNow();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.source = std::move(utcTicksSource);
}

void DeviceClock::SetFixedUtcTicks(int64_t utcTicks) {
    ClockState& s = ClockStateNow();
    std::lock_guard lock(s.mutex);
    s.fixed = true;
    s.fixedTicks = utcTicks;
    s.source = nullptr;
}

void DeviceClock::AdvanceFixed(int64_t ticks) {
    ClockState& s = ClockStateNow();
    std::lock_guard lock(s.mutex);
    if (s.fixed)
        s.fixedTicks += ticks;
}

void DeviceClock::Reset() {
    ClockState& s = ClockStateNow();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.source = nullptr;
}

}  // namespace platform
