// What an object looks like in the drawn world where no model or texture of it ships: a flat,
// solid shape of a kind, a colour and a size, placed by the object's transform. The world renderer
// draws every live one; the layers that make objects attach it once, when they make them.
#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace platform {

// How a shape is drawn; also used alone, for a shape drawn once at a transform.
struct ShapeLook {
    enum class Kind {
        Ground,      // a flat patch of the given size at the object's height
        Box,         // a solid box of the given size
        Disc,        // a shadow: a dark disc on the ground, size.x across
        Body,        // an actor: an upright prism size.x across and size.y high, its front marked
        Projectile,  // a small solid diamond in flight
        Effect,      // a glowing diamond over a ring on the ground
        Marker,      // an outline on the ground of the given size
        Roof,        // a pyramid size.x by size.z at its base and size.y high
    };
    Kind kind = Kind::Box;
    Color color{0.7f, 0.7f, 0.7f, 1.0f};
    Vector3 size{1, 1, 1};
    Vector3 offset;       // from the transform, in its local axes
    bool facing = false;  // marks the front (+z) of a body or box
    float flash = 0;      // 0..1: how far the colour goes to white (a hit)
    float fall = 0;       // 0..1: a body tipped over and faded (a death)
};

class WorldShape final : public Component {
public:
    WorldShape();
    explicit WorldShape(const ShapeLook& look);
    WorldShape(const WorldShape& other);
    ~WorldShape() override;
    PLATFORM_CLONABLE(WorldShape)

    ShapeLook Look;
    bool Visible = true;

    // Every shape attached now, in the order they were made.
    template <class F>
    static void ForEach(F&& visit);

private:
    static void Join(WorldShape* shape);
    static void Leave(WorldShape* shape);
    static WorldShape* const* Begin(std::size_t& count);
};

template <class F>
void WorldShape::ForEach(F&& visit) {
    std::size_t count = 0;
    WorldShape* const* shapes = Begin(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (shapes[i] != nullptr)
            visit(*shapes[i]);
    }
}

}  // namespace platform
