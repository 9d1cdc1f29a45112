/*
 * Paints the x-z plane into an RGBA image in memory, ignoring height. Render clears the image,
 * then lays down navmesh polygons, collider boxes, controller discs and paths in that order, each
 * blended over what is already there, so the order decides what stays visible. Canvas holds the
 * mapping from world to pixels and drops whatever falls outside the image, which lets the drawing
 * code pass shapes that cross the border.
 */
#include "platform/engine/TopDownPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Color.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace platform {

namespace {

// The options are borrowed, not copied: they must be set before the first mapping and outlive the
// canvas.
struct Canvas {
    RgbaImage image;
    const TopDownPicture::Options* o;

    // Floor, not a plain cast, which would round towards zero: with min.x at -20 and 16 pixels per
    // unit, x = -20.03 gives -1 and is dropped instead of landing in column 0.
    int X(float x) const { return static_cast<int>(std::floor((x - o->min.x) * o->pixelsPerUnit)); }
    // Rows run downwards while z runs up, hence the flip: in an image 640 high starting at z =
    // -20, that edge falls in row 639 and z = 19.99 in row 0.
    int Y(float z) const {
        return static_cast<int>(image.Height) - 1 -
               static_cast<int>(std::floor((z - o->min.z) * o->pixelsPerUnit));
    }
    void Put(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= static_cast<int>(image.Width) ||
            y >= static_cast<int>(image.Height)) {
            return;
        }
        const size_t i = (static_cast<size_t>(y) * image.Width + static_cast<size_t>(x)) * 4;
        const float a = c.a;
        // Blends by the colour's alpha and cuts the fraction off: red 0.25 at alpha 0.6 over 24
        // gives 9.6 + 38.25, stored as 47.
        image.Pixels[i] = static_cast<std::uint8_t>(image.Pixels[i] * (1 - a) + c.r * 255 * a);
        image.Pixels[i + 1] =
            static_cast<std::uint8_t>(image.Pixels[i + 1] * (1 - a) + c.g * 255 * a);
        image.Pixels[i + 2] =
            static_cast<std::uint8_t>(image.Pixels[i + 2] * (1 - a) + c.b * 255 * a);
        image.Pixels[i + 3] = 255;
    }
    void Line(Vector3 a, Vector3 b, Color c) {
        // About two samples per pixel of length leave no gaps in the line. At least one step keeps
        // the division below valid when both ends coincide.
        const int steps =
            std::max(1, static_cast<int>(Vector3::Distance(a, b) * o->pixelsPerUnit * 2));
        for (int i = 0; i <= steps; ++i) {
            const Vector3 p =
                Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps));
            Put(X(p.x), Y(p.z), c);
        }
    }
    // Fills a convex outline given in x-z.
    void Fill(const std::vector<Vector3>& corners, Color c) {
        if (corners.size() < 3) {
            return;
        }
        float lx = corners[0].x, hx = lx, lz = corners[0].z, hz = lz;
        for (const auto& p : corners) {
            lx = std::min(lx, p.x), hx = std::max(hx, p.x), lz = std::min(lz, p.z),
            hz = std::max(hz, p.z);
        }
        // Y turns the order round, so the highest z gives the first row.
        for (int y = Y(hz); y <= Y(lz); ++y) {
            for (int x = X(lx); x <= X(hx); ++x) {
                // Tests the pixel's centre, undoing X and Y: column 0 at 16 pixels per unit from
                // -20 stands for x = -19.96875.
                const float wx = o->min.x + (static_cast<float>(x) + 0.5f) / o->pixelsPerUnit;
                const float wz =
                    o->min.z + (static_cast<float>(static_cast<int>(image.Height) - 1 - y) + 0.5f) /
                                   o->pixelsPerUnit;
                // Even-odd rule: each edge crossed to the right of the point flips the answer. An
                // edge of constant z fails the first test, so the division never meets a zero b.z
                // - a.z.
                bool inside = false;
                for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const auto& a = corners[i];
                    const auto& b = corners[j];
                    if (((a.z > wz) != (b.z > wz)) &&
                        (wx < (b.x - a.x) * (wz - a.z) / (b.z - a.z) + a.x)) {
                        inside = !inside;
                    }
                }
                if (inside) {
                    Put(x, y, c);
                }
            }
        }
    }
};

// Goes by the layer's name, not its number; other names share the yellow at the end.
Color LayerColor(int layer) {
    const std::string name = LayerMask::LayerToName(layer);
    if (name == "Ground")
        return {0.45f, 0.40f, 0.32f, 0.35f};
    if (name == "GroundWall")
        return {0.55f, 0.55f, 0.60f, 1.0f};
    if (name == "Monster")
        return {0.85f, 0.25f, 0.25f, 1.0f};
    if (name == "Player")
        return {0.25f, 0.55f, 0.95f, 1.0f};
    return {0.9f, 0.8f, 0.3f, 1.0f};
}

}  // namespace

RgbaImage TopDownPicture::Render(const Options& options) {
    Canvas canvas;
    canvas.o = &options;
    // The default 40 by 40 area at 16 pixels per unit gives 640 by 640. An empty or reversed area
    // still yields one pixel per side.
    canvas.image.Width = static_cast<std::uint32_t>(
        std::max(1.0f, (options.max.x - options.min.x) * options.pixelsPerUnit));
    canvas.image.Height = static_cast<std::uint32_t>(
        std::max(1.0f, (options.max.z - options.min.z) * options.pixelsPerUnit));
    canvas.image.Pixels.assign(static_cast<size_t>(canvas.image.Width) * canvas.image.Height * 4,
                               0);
    for (size_t i = 0; i < canvas.image.Pixels.size(); i += 4) {
        canvas.image.Pixels[i] = canvas.image.Pixels[i + 1] = canvas.image.Pixels[i + 2] = 24;
        canvas.image.Pixels[i + 3] = 255;
    }
    for (int g = 0; g < Navigation::GraphCount(); ++g) {
        for (const auto& poly : Navigation::GetGraph(g)->Polygons()) {
            // A cut polygon is dark whatever its tag, so the tag matters only for uncut ones.
            const Color fill = poly.cut ? Color(0.15f, 0.15f, 0.15f, 0.8f)
                               : poly.tag == Navigation::PreventMonsterTag
                                   ? Color(0.8f, 0.4f, 0.8f, 0.6f)
                                   : Color(0.25f, 0.6f, 0.35f, 0.6f);
            canvas.Fill(poly.corners, fill);
            for (size_t i = 0; i < poly.corners.size(); ++i) {
                canvas.Line(poly.corners[i], poly.corners[(i + 1) % poly.corners.size()],
                            {0.1f, 0.3f, 0.15f, 1.0f});
            }
        }
    }
    PhysicsWorld::Get().colliders.ForEach([&](Collider& c) {
        // Controllers wait for a pass of their own, which puts their discs above all the boxes.
        if (!c.IsLive() || dynamic_cast<CharacterController*>(&c)) {
            return;
        }
        const Bounds b = c.bounds();
        const Color color = LayerColor(c.GetGameObject()->Layer());
        // The outline is the rectangle of the collider's bounds, not its true shape. Corners go
        // round in order, as both Fill and the edge loop need.
        const std::vector<Vector3> box = {{b.min().x, 0, b.min().z},
                                          {b.max().x, 0, b.min().z},
                                          {b.max().x, 0, b.max().z},
                                          {b.min().x, 0, b.max().z}};
        if (c.isTrigger()) {
            for (size_t i = 0; i < 4; ++i) {
                canvas.Line(box[i], box[(i + 1) % 4], color);
            }
        } else if (c.GetGameObject()->Layer() != LayerMask::NameToLayer("Ground")) {
            canvas.Fill(box, color);
        }
    });
    PhysicsWorld::Get().colliders.ForEach([&](Collider& c) {
        auto* controller = dynamic_cast<CharacterController*>(&c);
        if (!controller || !c.IsLive()) {
            return;
        }
        const Vector3 p = c.GetTransform()->Position();
        std::vector<Vector3> disc;
        // Twelve corners 30 degrees apart stand in for the circle; i = 3 is the point straight up
        // in +z.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
            disc.push_back({p.x + std::cos(a) * controller->radius(), 0,
                            p.z + std::sin(a) * controller->radius()});
        }
        canvas.Fill(disc, LayerColor(c.GetGameObject()->Layer()));
    });
    for (const auto& path : options.paths) {
        // Starts at the second point, so a path of one point or none draws nothing.
        for (size_t i = 1; i < path.size(); ++i) {
            canvas.Line(path[i - 1], path[i], {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    return canvas.image;
}

void TopDownPicture::WritePng(const std::filesystem::path& path, const Options& options) {
    // The picture is rendered and encoded in full before the file is touched.
    Files::WriteAllBytes(path, Png::Encode(Render(options)));
}

}  // namespace platform
