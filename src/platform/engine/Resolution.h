// A screen size in pixels with its refresh rate.
#pragma once

namespace platform {

struct Resolution {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 60;  // Hz

    bool operator==(const Resolution&) const = default;
};

}  // namespace platform
