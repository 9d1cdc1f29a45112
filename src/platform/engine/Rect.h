// A rectangle of single-precision x, y, width and height (screen safe areas, sprite regions); y grows
// upwards from the bottom edge, as screen positions do.
#pragma once

#include "platform/base/Vector2.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Inside, the lower edges included and the upper ones not.
    bool Contains(Vector2 point) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace platform
