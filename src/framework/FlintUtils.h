// FlintUtils: vector helpers for movement on the ground plane, which ignore the vertical (y) axis.
#pragma once

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace Flint {

class FlintUtils {
public:
    static platform::Vector2 IgnoreYAxis(const platform::Vector3& v);      // (v.x, v.z)
    static platform::Vector3 IgnoreYAxisVec3(const platform::Vector3& v);  // (v.x, 0, v.z)
    // Distance of the two points on the ground plane, in single precision.
    static float DistanceIgnoreY(const platform::Vector3& a, const platform::Vector3& b);
};

}  // namespace Flint
