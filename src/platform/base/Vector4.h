// Four single-precision values: a clip region (centre x, centre y, width, height), a draw region
// (left, bottom, right, top as 0..1 fractions), a material vector or a lightmap scale-offset.
#pragma once

namespace platform {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace platform
