// One hit of a physics query: the collider and its shape, the point and surface normal, the distance
// along the ray or sweep.
#pragma once

#include "platform/base/Vector3.h"

namespace platform {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

}  // namespace platform
