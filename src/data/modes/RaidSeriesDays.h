// Which raid series are open on a weekday of the server's clock: every series on Sunday, else the
// one series ((day - 1) mod 3) + 1 (Monday 1, Tuesday 2, Wednesday 3, Thursday 1 ...). The room, the
// raid menu and the drop rows' raid boxes all read it here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Data::RaidSeriesDays {

inline constexpr std::uint32_t kSeriesCount = 3;

// The series of a weekday other than Sunday.
constexpr std::uint32_t SeriesOf(platform::DayOfWeek day) {
    return (static_cast<std::uint32_t>(day) + kSeriesCount - 1) % kSeriesCount + 1;
}

constexpr bool IsOpen(std::uint32_t series, platform::DayOfWeek day) {
    return day == platform::DayOfWeek::Sunday || series == SeriesOf(day);
}

inline std::vector<std::uint32_t> OpenOn(platform::DayOfWeek day) {
    if (day == platform::DayOfWeek::Sunday)
        return {1, 2, 3};
    return {SeriesOf(day)};
}

}  // namespace Orvex::Data::RaidSeriesDays
