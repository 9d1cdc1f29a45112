// The box around the widgets of a branch, in the space of another object: what scroll views constrain,
// tables lay out and grids centre on.
#pragma once

#include "platform/base/Vector3.h"

namespace platform {
class Transform;
}

namespace platform::ui {

struct UiBounds {
    Vector3 Min;
    Vector3 Max;
    bool Empty = true;  // no widget was found; Min and Max are the branch's position

    Vector3 Size() const { return Max - Min; }
    Vector3 Center() const { return (Min + Max) * 0.5f; }

    // Over the widgets at and below `content` (inactive ones only when asked), in `relativeTo`'s
    // local space.
    static UiBounds Calculate(const Transform* relativeTo, const Transform* content,
                              bool includeInactive = false);
};

}  // namespace platform::ui
