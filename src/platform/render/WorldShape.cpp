#include "platform/render/WorldShape.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
// Shapes join at the end and leave a hole, so a walk never sees one moved; holes are squeezed out
// when the list is next read.
std::vector<WorldShape*>& Shapes() {
    static std::vector<WorldShape*> shapes;
    return shapes;
}
std::size_t holes = 0;
}  // namespace

WorldShape::WorldShape() {
    Join(this);
}

WorldShape::WorldShape(const ShapeLook& look) : Look(look) {
    Join(this);
}

WorldShape::WorldShape(const WorldShape& other)
    : Component(other), Look(other.Look), Visible(other.Visible) {
    Join(this);
}

WorldShape::~WorldShape() {
    Leave(this);
}

void WorldShape::Join(WorldShape* shape) {
    Shapes().push_back(shape);
}

void WorldShape::Leave(WorldShape* shape) {
    auto& shapes = Shapes();
    auto found = std::find(shapes.rbegin(), shapes.rend(), shape);
    if (found != shapes.rend()) {
        *found = nullptr;
        ++holes;
    }
}

WorldShape* const* WorldShape::Begin(std::size_t& count) {
    auto& shapes = Shapes();
    if (holes > 0) {
        shapes.erase(std::remove(shapes.begin(), shapes.end(), nullptr), shapes.end());
        holes = 0;
    }
    count = shapes.size();
    return shapes.data();
}

}  // namespace platform
