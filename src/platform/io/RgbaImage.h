// A decoded picture: 8-bit red, green, blue and alpha per pixel, rows top to bottom, no padding.
#pragma once

#include <cstdint>

#include "platform/io/Bytes.h"

namespace platform {

struct RgbaImage {
    std::uint32_t Width = 0;   // pixels
    std::uint32_t Height = 0;  // pixels
    Bytes Pixels;              // Width * Height * 4 bytes

    bool operator==(const RgbaImage&) const = default;
};

}  // namespace platform
