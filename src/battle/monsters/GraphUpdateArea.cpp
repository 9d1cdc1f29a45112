/*
 * Turns an area's points, or a recorded box, into a four-cornered outline on the ground plane and
 * hands it with a tag to Navigation::UpdateGraphs. GraphUpdateArea works from its live points,
 * while GraphUpdate::Of freezes the area's settings and world box so that the change can be
 * applied later.
 */
#include "battle/monsters/GraphUpdateArea.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Navigation.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::Vector3;
using Quad = std::array<Vector3, 4>;

// The four corners in order around their middle, whatever order they were authored in.
Quad Outline(Quad corners) {
    Vector3 middle;
    for (const auto& c : corners)
        middle += c;
    middle = middle / 4.0f;
    // The angle is taken in the XZ plane, so height plays no part: (2,2), (2,-2), (-2,2), (-2,-2)
    // around 0 become (-2,-2), (2,-2), (2,2), (-2,2), a loop that does not cross itself.
    std::sort(corners.begin(), corners.end(), [&middle](const Vector3& a, const Vector3& b) {
        return std::atan2(a.z - middle.z, a.x - middle.x) <
               std::atan2(b.z - middle.z, b.x - middle.x);
    });
    return corners;
}

Quad BoxQuad(const GraphBounds& b) {
    const Vector3& c = b.center;
    const Vector3& e = b.extents;
    return {Vector3{c.x - e.x, c.y, c.z - e.z}, Vector3{c.x + e.x, c.y, c.z - e.z},
            Vector3{c.x + e.x, c.y, c.z + e.z}, Vector3{c.x - e.x, c.y, c.z + e.z}};
}

}  // namespace

GraphBounds GraphUpdateArea::Bounds() const {
    if (points.empty())
        return {GetTransform()->Position(), {}};
    const auto* transform = GetTransform();
    // Starting from the first point, not from zero, keeps the world origin out of the box.
    Vector3 low = transform->TransformPoint(points.front());
    Vector3 high = low;
    for (const auto& p : points) {
        const Vector3 w = transform->TransformPoint(p);
        low = {std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z)};
        high = {std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z)};
    }
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void GraphUpdateArea::Apply() const {
    // Points past the fourth are ignored.
    if (!modifyTag || points.size() < 4)
        return;
    const auto* transform = GetTransform();
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i)
        quad[i] = transform->TransformPoint(points[i]);
    platform::Navigation::UpdateGraphs(Outline(quad), setTag);
}

GraphUpdate GraphUpdate::Of(const GraphUpdateArea& area) {
    GraphUpdate update;
    // Copies the settings part alone, so later edits to the area leave the record unchanged.
    static_cast<GraphUpdateSettings&>(update) = area;
    update.bounds = area.Bounds();
    return update;
}

void GraphUpdate::Apply() const {
    if (modifyTag)
        platform::Navigation::UpdateGraphs(BoxQuad(bounds), setTag);
}

}  // namespace Orvex::Data
