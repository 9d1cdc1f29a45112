// A graph-update area on an object (the path-finding package's graph-update scene): points in the
// object's space whose convex outline, when applied, gives the navigation polygons inside it a tag
// (Navigation::UpdateGraphs). GraphUpdate is the record of one such change by its bounds, which
// can be applied again with another tag.
#pragma once

#include <array>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

struct GraphBounds {
    platform::Vector3 center;
    platform::Vector3 extents;
    friend bool operator==(const GraphBounds&, const GraphBounds&) = default;
};

// What an update changes over its area.
struct GraphUpdateSettings {
    bool modifyWalkability = false;
    bool setWalkability = false;
    int addPenalty = 0;
    bool updatePhysics = false;
    bool updateErosion = true;
    bool resetPenaltyOnPhysics = true;
    bool modifyTag = false;
    int setTag = 0;
};

class GraphUpdateArea final : public Flint::FlintBehaviour, public GraphUpdateSettings {
public:
    GraphUpdateArea() = default;
    GraphUpdateArea(const GraphUpdateArea& other) = default;
    PLATFORM_CLONABLE(GraphUpdateArea)

    // The world-space box around the points.
    GraphBounds Bounds() const;
    // Retags the polygons inside the points' outline when modifyTag is set; nothing with fewer than
    // four points.
    void Apply() const;

    std::vector<platform::Vector3> points;  // in the object's space
};

// One recorded change: the area's settings over its bounds at the time.
struct GraphUpdate : GraphUpdateSettings {
    static GraphUpdate Of(const GraphUpdateArea& area);
    // Retags the polygons inside the bounds when modifyTag is set.
    void Apply() const;

    GraphBounds bounds;
};

}  // namespace Orvex::Data
