// A half-line from an origin along a unit direction: screen-point rays and physics queries.
#pragma once

#include "platform/base/Vector3.h"

namespace platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
