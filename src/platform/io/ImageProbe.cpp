/*
 * Recognises PNG and JPEG data by its content. Probe tries the PNG header first, then walks the
 * JPEG segments as far as the frame header, and reads kind, width and height without touching
 * pixels. Decode looks at the leading signature bytes and hands the whole buffer to the matching
 * codec together with the pixel bound. It does not go through Probe, so a change to one does not
 * reach the other.
 */
#include "platform/io/ImageProbe.h"

#include <algorithm>

#include "platform/io/CodecError.h"
#include "platform/io/Jpeg.h"
#include "platform/io/Png.h"

namespace platform {

namespace {

// Widened to 32 bits before the shift: a byte of 0x80 or more shifted by 24 would overflow a plain
// int.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint16_t BigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::optional<ImageHeader> ProbePng(ByteView b) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // signature, IHDR length and type, width, height
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin()))
        return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return std::nullopt;
    return ImageHeader{ImageKind::Png, BigEndian32(&b[16]), BigEndian32(&b[20])};
}

bool IsStartOfFrame(std::uint8_t marker) {
    // SOF0-SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> ProbeJpeg(ByteView b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // end or scan before any frame
        // The length counts its own two bytes but not the marker: at i = 2 a length of 16 puts the
        // next marker at 2 + 2 + 16 = 20.
        const std::uint16_t length = BigEndian16(&b[i + 2]);
        if (length < 2)
            return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Height sits at i + 5 and width at i + 7, so nine bytes must be present; 7 is the
            // length field, precision, height and width together.
            if (i + 9 > b.size() || length < 7)
                return std::nullopt;
            return ImageHeader{ImageKind::Jpeg, BigEndian16(&b[i + 7]), BigEndian16(&b[i + 5])};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageProbe::Probe(ByteView bytes) {
    if (auto png = ProbePng(bytes))
        return png;
    return ProbeJpeg(bytes);
}

RgbaImage ImageProbe::Decode(ByteView bytes, std::uint64_t maxPixels) {
    if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P')
        return Png::Decode(bytes, maxPixels);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return Jpeg::Decode(bytes, maxPixels);
    throw CodecError("picture is neither PNG nor JPEG");
}

}  // namespace platform
