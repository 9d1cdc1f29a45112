/*
 * Finds the UTC offset from a fixed value, a rule or the process time zone, in that order, and
 * builds both conversions on it. The mode is shared process-wide under a mutex, which is released
 * before a rule runs.
 */
#include "platform/base/DeviceTimeZone.h"

#include <ctime>
#include <mutex>

namespace platform {

namespace {

constexpr int64_t kZoneUnixEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kTicksPerSecond = 10'000'000;

struct ZoneState {
    std::mutex mutex;
    bool fixed = false;
    int64_t fixedOffset = 0;
    std::function<int64_t(int64_t)> rule;
};

ZoneState& ZoneStateNow() {
    static ZoneState state;
    return state;
}

// Rounds down where plain division rounds toward zero: one tick before 1970 is -1 / 10,000,000,
// which must give second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int64_t ProcessOffset(int64_t utcTicks) {
    std::time_t t =
        static_cast<std::time_t>(FloorDiv(utcTicks - kZoneUnixEpochTicks, kTicksPerSecond));
    std::tm local{};
    // If the conversion fails, local time is taken to equal UTC.
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace

int64_t DeviceTimeZone::UtcOffsetTicks(int64_t utcTicks) {
    std::function<int64_t(int64_t)> rule;
    {
        ZoneState& s = ZoneStateNow();
        std::lock_guard lock(s.mutex);
        if (s.fixed)
            return s.fixedOffset;
        rule = s.rule;
    }
    if (rule)
        return rule(utcTicks);
    return ProcessOffset(utcTicks);
}

int64_t DeviceTimeZone::UtcToLocalTicks(int64_t utcTicks) {
    return utcTicks + UtcOffsetTicks(utcTicks);
}

int64_t DeviceTimeZone::LocalToUtcTicks(int64_t localTicks) {
    // Guess with the offset at the local reading, then correct once with the offset at the guess.
    int64_t first = UtcOffsetTicks(localTicks);
    int64_t guess = localTicks - first;
    int64_t second = UtcOffsetTicks(guess);
    if (second == first)
        return guess;
    // Example: the offset drops from +2 h to +1 h at 01:00 UTC. Local 01:30 first gives +1 h and a
    // guess of 00:30 UTC, where +2 h holds; the retry, 23:30 UTC the day before, also has +2 h and
    // is returned.
    int64_t retry = localTicks - second;
    if (UtcOffsetTicks(retry) == second)
        return retry;
    // Skipped hour: no UTC instant shows this wall-clock time; use the earlier offset.
    return localTicks - (first < second ? first : second);
}

void DeviceTimeZone::SetFixedOffset(int64_t offsetTicks) {
    ZoneState& s = ZoneStateNow();
    std::lock_guard lock(s.mutex);
    s.fixed = true;
    s.fixedOffset = offsetTicks;
    s.rule = nullptr;
}

void DeviceTimeZone::SetRule(std::function<int64_t(int64_t)> offsetAtUtc) {
    ZoneState& s = ZoneStateNow();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.rule = std::move(offsetAtUtc);
}

void DeviceTimeZone::Reset() {
    ZoneState& s = ZoneStateNow();
    std::lock_guard lock(s.mutex);
    s.fixed = false;
    s.rule = nullptr;
}

}  // namespace platform
