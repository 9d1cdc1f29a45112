// Draws the world as a camera sees it into a frame, under the UI: flat-shaded solids lit by the
// direction of their faces, depth-tested against a z-buffer, with see-through shapes (shadows,
// outlines, rings) blended over what is drawn. A point lands where Camera::WorldToScreenPoint puts
// it, scaled from the camera's pixels to the frame's (y down), the mapping the UI snapshot uses
// for the screen, so widgets placed over a world point through the camera sit over its drawing.
//
// One renderer draws one frame at a time and keeps its buffers between frames: a frame of the same
// size allocates nothing. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector3.h"
#include "platform/io/RgbaImage.h"
#include "platform/render/WorldShape.h"

namespace platform {

class Camera;
class GameObject;
class Transform;

class WorldRenderer {
public:
    // Ground and wall colours of the engine's own volumes, by the layer of their object.
    struct Palette {
        Color Ground{0.36f, 0.42f, 0.33f, 1.0f};
        Color Wall{0.55f, 0.52f, 0.47f, 1.0f};
        Color Solid{0.50f, 0.50f, 0.55f, 1.0f};
        Color Trigger{0.95f, 0.80f, 0.30f, 0.55f};
        Color Controller{0.65f, 0.65f, 0.65f, 1.0f};
    };

    // Starts a frame: the camera's view over the whole of `frame`, whose pixels stay as they are
    // (the background) where nothing is drawn.
    void Begin(const Camera& camera, RgbaImage& frame);
    // The same for a camera given by its placement (tests and benchmarks; pixels: the camera's
    // picture size the points are measured in).
    struct View {
        Vector3 Position;
        Vector3 Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1};
        bool Orthographic = false;
        float FieldOfView = 60;  // degrees, vertical
        float OrthographicSize = 5;
        float Near = 0.3f;
        int PixelWidth = 0, PixelHeight = 0;  // 0: the frame's
    };
    void Begin(const View& view, RgbaImage& frame);

    // The engine's live volumes: boxes solid (ground and walls by layer), triggers outlined on the
    // ground.
    void DrawColliders(const Palette& palette);
    void DrawColliders() { DrawColliders(Palette{}); }
    // Character controllers as plain bodies, unless their object carries a shape or was drawn by
    // Draw this frame (so after the layers have drawn theirs).
    void DrawControllers(const Palette& palette);
    void DrawControllers() { DrawControllers(Palette{}); }
    // Every visible WorldShape on an active object.
    void DrawShapes();
    // One shape at a transform, now; marks its object as drawn.
    void Draw(const ShapeLook& look, const Transform& at);
    // One shape at a point with a yaw (degrees about up; 0 faces +z).
    void Draw(const ShapeLook& look, const Vector3& at, float yaw);

    // Fills the whole frame with a colour (a camera's clear), its depth cleared.
    void Clear(const Color& color);
    // Blends a colour over the whole frame (a tint or a fade) by its alpha.
    void Tint(const Color& color);
    // Darkens the frame outside a circle (centre and radius in frame pixels), by `darkness` 0..1.
    void Vignette(float centerX, float centerY, float radius, float darkness);

    // Where a world point lands in the frame (pixels, y down) and whether it is in front.
    bool Project(const Vector3& world, float& x, float& y) const;
    // Pixels drawn this frame (written by solid or blended shapes).
    std::uint64_t PixelsDrawn() const { return drawn_; }
    // The light: a direction towards the lit faces and the share of light every face gets.
    Vector3 LightDirection = Vector3(-0.35f, -1.0f, 0.55f).Normalized();
    float Ambient = 0.45f;

private:
    struct Vertex {
        float x, y, key;  // frame pixels; a depth key that grows towards the camera
    };
    struct ViewPoint {
        float x, y, z;  // camera space: right, up, forward
    };
    ViewPoint ToView(const Vector3& world) const;
    Vertex ToFrame(const ViewPoint& v) const;
    // A convex polygon of up to 8 world points, flat in colour; culled when it faces away (a
    // normal given), blended when the colour is see-through.
    void Polygon(const Vector3* points, int count, const Vector3* normal, Color color,
                 bool depthWrite);
    void Span(const Vertex* v, int count, std::uint32_t rgba, float alpha, bool depthWrite);
    Color Lit(const Color& color, const Vector3& normal) const;
    void Solid(const Vector3& center, const Vector3& ax, const Vector3& ay, const Vector3& az,
               Color color);
    void Prism(const Vector3& base, const Vector3& up, const Vector3& front, float radius,
               float height, int sides, Color color);
    void Diamond(const Vector3& center, float radius, Color color);
    void GroundRing(const Vector3& center, float inner, float outer, Color color);
    void GroundDisc(const Vector3& center, float radius, Color color);
    void GroundOutline(const Vector3& center, const Vector3& ax, const Vector3& az, float width,
                       Color color);
    bool WasDrawn(const GameObject* object) const;

    RgbaImage* frame_ = nullptr;
    std::vector<float> depth_;
    bool depthStale_ = true;  // cleared before the frame's first shape
    std::vector<const GameObject*> drawnObjects_;
    View view_;
    float tanHalf_ = 0, aspect_ = 1, scaleX_ = 1, scaleY_ = 1;
    std::uint64_t drawn_ = 0;
};

}  // namespace platform
