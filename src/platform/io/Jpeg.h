// JPEG pictures decoded to RGBA8 (downloaded images are cached as PNG whatever the server sent).
#pragma once

#include <cstdint>

#include "platform/io/Bytes.h"
#include "platform/io/RgbaImage.h"

namespace platform {

class Jpeg {
public:
    static constexpr std::uint64_t DefaultMaxPixels = 64ull << 20;

    // Grey, colour and CMYK baseline or progressive JPEG, alpha 255. CodecError for a damaged or
    // truncated picture or one of more than maxPixels pixels (checked from the header).
    static RgbaImage Decode(ByteView jpeg, std::uint64_t maxPixels = DefaultMaxPixels);
};

}  // namespace platform
