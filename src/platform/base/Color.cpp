/*
 * Blends colours and converts them to and from bytes and text.
 */
#include "platform/base/Color.h"

#include <cstdio>

#include "platform/base/Mathf.h"

namespace platform {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Clamping follows scaling and keeps a channel out of its neighbours' bits: 2.0 scales to 510 and
// is stored as 255. Opaque red packs to 0xFF0000FF.
std::uint32_t Color::ToRgba32() const {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(Mathf::Clamp(Mathf::RoundToInt(v * 255.0f), 0, 255));
    };
    return (channel(r) << 24) | (channel(g) << 16) | (channel(b) << 8) | channel(a);
}

std::string Color::ToString() const {
    char buffer[64];
    // snprintf cuts the text at 63 characters if huge channel values make it longer.
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buffer;
}

}  // namespace platform
