// PNG pictures to and from RGBA8 (screenshots, cached images, pictures shipped with the client).
#pragma once

#include <cstdint>

#include "platform/io/Bytes.h"
#include "platform/io/RgbaImage.h"

namespace platform {

class Png {
public:
    static constexpr std::uint64_t DefaultMaxPixels = 64ull << 20;

    // Any PNG colour type and depth, converted to RGBA8. CodecError for a damaged picture or one of
    // more than maxPixels pixels (checked from the header, before the pixels are allocated).
    static RgbaImage Decode(ByteView png, std::uint64_t maxPixels = DefaultMaxPixels);
    // CodecError when the pixel buffer does not hold Width * Height * 4 bytes or a side is 0.
    static Bytes Encode(const RgbaImage& image);
};

}  // namespace platform
