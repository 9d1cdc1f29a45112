// An axis-aligned box by centre and extents (half the size): renderer and mesh bounds.
#pragma once

#include "platform/base/Vector3.h"

namespace platform {

// Only centre and extents are stored; size and corners are computed from them on each call.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        // The extents come first because the centre is built from them: corners 2 and 6 on an axis
        // give extent 2, then centre 4.
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    // Grows the box just enough to reach the point.
    void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    // Faces count as inside, so a box of zero size still contains its own centre.
    bool Contains(Vector3 p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
