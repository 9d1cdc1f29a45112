#pragma once

// The value of streams that only signal that something happened.

namespace platform::rx {

struct Unit {
    friend constexpr bool operator==(Unit, Unit) noexcept { return true; }
};

}  // namespace platform::rx
