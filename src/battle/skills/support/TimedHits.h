// The hit timing of the supporter skills that strike at fixed times after their start: the highest
// index whose time is below `elapsed` (strictly), -1 before the first.
#pragma once

#include <array>
#include <cstddef>

namespace Orvex::Data {

template <std::size_t N>
int GetHitIndex(const std::array<float, N>& times, float elapsed) {
    int index = -1;
    for (std::size_t i = 0; i < N; ++i)
        if (times[i] < elapsed)
            index = static_cast<int>(i);
    return index;
}

}  // namespace Orvex::Data
