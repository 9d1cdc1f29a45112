// The answer to a path request: the waypoints from start to end (the caller may change them, as
// modifiers do), or the error flag with the reason when either end is off the mesh, no route joins
// them, or the route stops short (only part of the way).
#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector3.h"

namespace platform {

struct NavPath {
    bool error = false;
    std::string errorLog;
    Vector3 startPoint;
    Vector3 endPoint;
    std::vector<Vector3> vectorPath;

    float GetTotalLength() const {
        float length = 0;
        for (size_t i = 1; i < vectorPath.size(); ++i) {
            length += Vector3::Distance(vectorPath[i - 1], vectorPath[i]);
        }
        return length;
    }
};

}  // namespace platform
