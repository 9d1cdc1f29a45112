/*
 * Appends vertices, texture coordinates and colours in step, so the three arrays stay equally long
 * and each shape takes exactly four entries.
 */
#include "platform/ui/UiGeometry.h"

namespace platform::ui {

void UiGeometry::Clear() {
    Verts.clear();
    Uvs.clear();
    Cols.clear();
}

void UiGeometry::AddQuad(Vector2 v0, Vector2 v1, Vector2 u0, Vector2 u1, const Color& color) {
    AddQuad(v0, v1, u0, u1, color, color);
}

// Vertices go clockwise from v0 when v1 is above and to the right: (0, 0) and (10, 5) give (0, 0),
// (0, 5), (10, 5), (10, 0). Colours follow as bottom, top, top, bottom.
void UiGeometry::AddQuad(Vector2 v0, Vector2 v1, Vector2 u0, Vector2 u1, const Color& bottom,
                         const Color& top) {
    Verts.push_back(Vector3(v0.x, v0.y, 0.0f));
    Verts.push_back(Vector3(v0.x, v1.y, 0.0f));
    Verts.push_back(Vector3(v1.x, v1.y, 0.0f));
    Verts.push_back(Vector3(v1.x, v0.y, 0.0f));
    Uvs.push_back({u0.x, u0.y});
    Uvs.push_back({u0.x, u1.y});
    Uvs.push_back({u1.x, u1.y});
    Uvs.push_back({u1.x, u0.y});
    Cols.push_back(bottom);
    Cols.push_back(top);
    Cols.push_back(top);
    Cols.push_back(bottom);
}

void UiGeometry::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc,
                             const Color& color) {
    Verts.push_back(Vector3(a.x, a.y, 0.0f));
    Verts.push_back(Vector3(b.x, b.y, 0.0f));
    Verts.push_back(Vector3(c.x, c.y, 0.0f));
    // Repeating the first vertex keeps the count a multiple of four; whichever diagonal splits the
    // quad, one half has no area and the other is the triangle.
    Verts.push_back(Vector3(a.x, a.y, 0.0f));
    Uvs.push_back(ua);
    Uvs.push_back(ub);
    Uvs.push_back(uc);
    Uvs.push_back(ua);
    for (int i = 0; i < 4; ++i) {
        Cols.push_back(color);
    }
}

}  // namespace platform::ui
