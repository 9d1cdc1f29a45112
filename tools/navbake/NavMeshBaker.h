// Bakes a map's navmesh with Recast: walkable surfaces are the tops of its "Ground" boxes, "GroundWall"
// boxes block, and boxes with a navigation tag mark the polygons above them with it. The agent is the
// battle actors' size (radius 0.4, height 2, climb 0.3, slope 45 degrees).
#pragma once

#include <stdexcept>

#include "platform/engine/MapAsset.h"
#include "platform/io/Bytes.h"

namespace navbake {

struct BakeSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentClimb = 0.3f;
    float agentMaxSlope = 45.0f;
};

// The Detour navmesh bytes of the map; std::runtime_error when Recast cannot build it.
platform::Bytes Bake(const platform::MapAsset& map, const BakeSettings& settings = {});

}  // namespace navbake
