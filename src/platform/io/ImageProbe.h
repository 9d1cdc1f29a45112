// Tells a picture's format and size from its first bytes without decoding it, and decodes any
// supported format to RGBA8 (downloads are decoded by what they are, not by their name).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/io/Bytes.h"
#include "platform/io/RgbaImage.h"

namespace platform {

enum class ImageKind { Png, Jpeg };

struct ImageHeader {
    ImageKind Kind = ImageKind::Png;
    std::uint32_t Width = 0;   // pixels
    std::uint32_t Height = 0;  // pixels
};

class ImageProbe {
public:
    // No value when the bytes are neither PNG nor JPEG or the header is cut short.
    static std::optional<ImageHeader> Probe(ByteView bytes);
    // PNG or JPEG by content; CodecError for anything else or a damaged picture.
    static RgbaImage Decode(ByteView bytes, std::uint64_t maxPixels = 64ull << 20);
};

}  // namespace platform
