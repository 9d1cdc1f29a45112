#pragma once

// How properties decide that a write changes nothing: operator== when the type has one
// (floating point: NaN equals NaN, so rewriting NaN stays quiet), else every write counts as a
// change. Specialise ValueEquality<T> for types that compare another way (generated messages).

#include <concepts>
#include <type_traits>

namespace platform::rx {

template <class T>
struct ValueEquality {
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (a != a && b != b);
        } else if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else {
            return false;
        }
    }
};

}  // namespace platform::rx
