// Weight totals that fail instead of wrapping: a wrapped total would draw from a wrong range and
// give wrong picks.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/OverflowException.h"

namespace Orvex::Config {

struct Weights {
    template <class T>
    static T CheckedAdd(T total, T weight) {
        T sum{};
        if (__builtin_add_overflow(total, weight, &sum))
            throw platform::OverflowException("Arithmetic operation resulted in an overflow.");
        return sum;
    }

    // A total summed wide, as the bound of a draw: outside int32 it fails with the generator's
    // argument error rather than wrapping.
    static std::int32_t DrawBound(std::int64_t total) {
        if (total < 0 || total > std::numeric_limits<std::int32_t>::max())
            throw platform::ArgumentOutOfRangeException("maxValue");
        return static_cast<std::int32_t>(total);
    }
};

}  // namespace Orvex::Config
