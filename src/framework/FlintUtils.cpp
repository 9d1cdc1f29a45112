/*
 * Drops the height of world vectors: the two-component result carries world z in its y, and the
 * distance is taken from x and z alone.
 */
#include "framework/FlintUtils.h"

#include <cmath>

namespace Flint {

platform::Vector2 FlintUtils::IgnoreYAxis(const platform::Vector3& v) {
    return platform::Vector2(v.x, v.z);
}

platform::Vector3 FlintUtils::IgnoreYAxisVec3(const platform::Vector3& v) {
    return platform::Vector3(v.x, 0.0f, v.z);
}

float FlintUtils::DistanceIgnoreY(const platform::Vector3& a, const platform::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace Flint
