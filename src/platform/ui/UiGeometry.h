// The geometry a widget fills for its draw call: quads of four vertices (bottom-left, top-left,
// top-right, bottom-right) in the widget's local space, with texture coordinates (0..1, origin at the
// texture's bottom-left) and vertex colours.
#pragma once

#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/ui/Color.h"

namespace platform::ui {

struct UiGeometry {
    std::vector<Vector3> Verts;  // four per quad
    std::vector<Vector2> Uvs;    // one per vertex
    std::vector<Color> Cols;     // one per vertex

    void Clear();
    bool HasVertices() const { return !Verts.empty(); }
    int QuadCount() const { return static_cast<int>(Verts.size() / 4); }

    // Appends the rectangle [v0, v1] with the texture rectangle [u0, u1] in one colour.
    void AddQuad(Vector2 v0, Vector2 v1, Vector2 u0, Vector2 u1, const Color& color);
    // The same with a colour at the bottom and one at the top (vertical gradients).
    void AddQuad(Vector2 v0, Vector2 v1, Vector2 u0, Vector2 u1, const Color& bottom,
                 const Color& top);
    // A triangle stored as a quad whose last vertex repeats the first.
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc,
                     const Color& color);
};

}  // namespace platform::ui
