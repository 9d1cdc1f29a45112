// An RGBA colour of four single-precision channels in 0..1, as widgets, labels, tweens, lights and
// materials carry it. Equality is exact per channel; Lerp clamps its factor like the engine's.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }

    static Color Lerp(const Color& from, const Color& to, float t);  // t clamped to [0, 1]
    // From 8-bit channels.
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // Channels rounded to 0..255, red in the top byte.
    std::uint32_t ToRgba32() const;
    std::string ToString() const;  // "RGBA(r, g, b, a)" with three decimals

    friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& x, float f) {
    return {x.r * f, x.g * f, x.b * f, x.a * f};
}

}  // namespace platform
