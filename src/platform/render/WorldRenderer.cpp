/*
 * Draws simple flat-coloured 3D shapes into an RGBA picture on the CPU. Begin stores the view and
 * frame and marks the depth buffer stale; the drawing calls that follow build on that state. Shape
 * methods break a look into convex polygons, Polygon culls, lights, clips and projects them, and
 * Span fills the rows against the depth buffer. DrawControllers relies on the list of objects
 * drawn since Begin, so it belongs after DrawShapes. Tint and Vignette change the pixels present
 * at that moment and ignore depth.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/Mathf.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

// Clipping emits at most two points per input point, so Polygon accepts half this number and its
// output array cannot overflow.
constexpr int MaxPoints = 32;  // of a polygon, after clipping against the near plane
constexpr float Lift = 0.03f;  // what lies on the ground is drawn this far above it

// Goes through a byte array so that memory holds r, g, b, 255 whatever the machine's byte order.
// 0.5 becomes 127.5 and rounds to 128. The colour's own alpha is dropped here and passed to Span
// separately.
std::uint32_t Pack(const Color& c) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(channel(c.r)),
                                   static_cast<std::uint8_t>(channel(c.g)),
                                   static_cast<std::uint8_t>(channel(c.b)), 255};
    std::uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The ground-plane direction of a forward vector (+z when it points straight up or down).
Vector3 Flat(const Vector3& forward) {
    Vector3 flat(forward.x, 0, forward.z);
    const float length = flat.Magnitude();
    return length > 1e-4f ? flat / length : Vector3(0, 0, 1);
}

}  // namespace

void WorldRenderer::Begin(const Camera& camera, RgbaImage& frame) {
    const Transform* t = camera.GetTransform();
    View view;
    view.Position = t->Position();
    view.Right = t->Right();
    view.Up = t->Up();
    view.Forward = t->Forward();
    view.Orthographic = camera.orthographic();
    view.FieldOfView = camera.fieldOfView();
    view.OrthographicSize = camera.orthographicSize();
    view.Near = camera.nearClipPlane();
    view.PixelWidth = camera.pixelWidth();
    view.PixelHeight = camera.pixelHeight();
    Begin(view, frame);
}

// Must come before the drawing calls of a frame. The frame is kept by pointer, so it has to
// outlive them and keep its size, because depth_ is sized here to match it.
void WorldRenderer::Begin(const View& view, RgbaImage& frame) {
    frame_ = &frame;
    view_ = view;
    const float fw = static_cast<float>(frame.Width), fh = static_cast<float>(frame.Height);
    if (view_.PixelWidth <= 0 || view_.PixelHeight <= 0) {
        view_.PixelWidth = static_cast<int>(frame.Width);
        view_.PixelHeight = static_cast<int>(frame.Height);
    }
    // The camera's own aspect: the picture is scaled to the frame, as the UI snapshot scales the
    // screen.
    aspect_ =
        static_cast<float>(view_.PixelWidth) / static_cast<float>(std::max(1, view_.PixelHeight));
    tanHalf_ = std::tan(view_.FieldOfView * 0.5f * Mathf::Deg2Rad);
    // A 1920x1080 view drawn into a 960x540 frame gives 0.5 on both axes. When the aspects differ
    // the picture is stretched, not cropped.
    scaleX_ = fw / static_cast<float>(std::max(1, view_.PixelWidth));
    scaleY_ = fh / static_cast<float>(std::max(1, view_.PixelHeight));
    // The depth is cleared once a frame: by Clear, or before the first shape when nothing clears.
    depth_.resize(static_cast<std::size_t>(frame.Width) * frame.Height);
    // resize keeps old values when the size is unchanged, so this flag is what stops the last
    // frame's depths from hiding new shapes.
    depthStale_ = true;
    drawnObjects_.clear();
    drawn_ = 0;
}

WorldRenderer::ViewPoint WorldRenderer::ToView(const Vector3& world) const {
    const Vector3 d = world - view_.Position;
    return {Vector3::Dot(d, view_.Right), Vector3::Dot(d, view_.Up),
            Vector3::Dot(d, view_.Forward)};
}

// Maps a view point to frame pixels, flipping y because frame rows run downwards. The key is
// larger for nearer points and changes linearly across the frame, which lets Span step it by a
// constant. With a 90 degree field of view, a point at z = 10, y = 5 has halfHeight 10, so sy is
// 0.75 h and it lands a quarter of the way down. Perspective divides by z, so callers first drop
// or clip what lies before the near plane.
WorldRenderer::Vertex WorldRenderer::ToFrame(const ViewPoint& v) const {
    const float w = static_cast<float>(view_.PixelWidth), h = static_cast<float>(view_.PixelHeight);
    float sx, sy, key;
    if (view_.Orthographic) {
        const float unitsPerPixel = 2.0f * view_.OrthographicSize / h;
        sx = v.x / unitsPerPixel + w * 0.5f;
        sy = v.y / unitsPerPixel + h * 0.5f;
        key = -v.z;
    } else {
        const float halfHeight = v.z * tanHalf_;
        const float halfWidth = halfHeight * aspect_;
        sx = (v.x / halfWidth + 1.0f) * 0.5f * w;
        sy = (v.y / halfHeight + 1.0f) * 0.5f * h;
        key = 1.0f / v.z;
    }
    return {sx * scaleX_, static_cast<float>(frame_->Height) - sy * scaleY_, key};
}

// False leaves x and y untouched. True does not mean the point is inside the frame, since the
// sides are not checked. Begin must have run, as ToFrame reads the frame's height.
bool WorldRenderer::Project(const Vector3& world, float& x, float& y) const {
    const ViewPoint v = ToView(world);
    if (v.z < view_.Near)
        return false;
    const Vertex f = ToFrame(v);
    x = f.x;
    y = f.y;
    return true;
}

Color WorldRenderer::Lit(const Color& color, const Vector3& normal) const {
    // LightDirection points the way the light travels, hence the minus sign. A face at right
    // angles to the light or turned away from it is left with the Ambient share.
    const float facing = std::max(0.0f, -Vector3::Dot(normal, LightDirection));
    const float light = Ambient + (1.0f - Ambient) * facing;
    return {color.r * light, color.g * light, color.b * light, color.a};
}

// Takes a convex outline. With a normal the face is one-sided and lit; with nullptr it is seen
// from both sides in its plain colour. Winding does not matter, as Span works out the orientation
// itself. Fewer than 3 or more than 16 points draw nothing.
void WorldRenderer::Polygon(const Vector3* points, int count, const Vector3* normal, Color color,
                            bool depthWrite) {
    if (frame_ == nullptr || count < 3 || count > MaxPoints / 2)
        return;
    if (normal != nullptr) {
        // In perspective the line of sight varies, so it is taken to a point of the face; another
        // point of the same plane would give the same sign.
        const float away = view_.Orthographic ? Vector3::Dot(*normal, view_.Forward)
                                              : Vector3::Dot(*normal, points[0] - view_.Position);
        if (away >= 0)
            return;
        color = Lit(color, *normal);
    }
    // Clipped against the near plane (Sutherland-Hodgman), then projected.
    ViewPoint in[MaxPoints];
    Vertex out[MaxPoints];
    int kept = 0;
    for (int i = 0; i < count; ++i)
        in[i] = ToView(points[i]);
    const float near = view_.Near;
    for (int i = 0; i < count; ++i) {
        const ViewPoint& a = in[i];
        const ViewPoint& b = in[(i + 1) % count];
        const bool aIn = a.z >= near, bIn = b.z >= near;
        if (aIn)
            out[kept++] = ToFrame(a);
        if (aIn != bIn) {
            // The ends lie on different sides of the plane, so the divisor is not 0. With a.z = 0,
            // b.z = 2 and near = 0.5, t is 0.25.
            const float t = (near - a.z) / (b.z - a.z);
            out[kept++] = ToFrame({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, near});
        }
    }
    if (kept < 3)
        return;
    Span(out, kept, Pack(color), std::clamp(color.a, 0.0f, 1.0f), depthWrite);
}

// Fills one convex polygon row by row: the edge functions bound the row left and right, and the
// key plane gives the depth of its pixels. A pixel is covered when its centre is inside.
void WorldRenderer::Span(const Vertex* v, int count, std::uint32_t rgba, float alpha,
                         bool depthWrite) {
    const int width = static_cast<int>(frame_->Width), height = static_cast<int>(frame_->Height);
    if (depthStale_) {
        // Minus infinity is farther than any finite key, including the negative keys of an
        // orthographic view, so the first shape on a pixel wins.
        std::fill(depth_.begin(), depth_.end(), -std::numeric_limits<float>::infinity());
        depthStale_ = false;
    }
    // Orientation, so that the inside of every edge is where its function is not negative.
    float area = 0;
    float minY = v[0].y, maxY = v[0].y;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
    }
    if (std::fabs(area) < 1e-6f)
        return;
    const float sign = area > 0 ? 1.0f : -1.0f;
    // The depth key's plane through the largest triangle of the fan.
    int best = 1;
    // A sliver triangle would make det tiny and the slopes inaccurate, and clipping can leave one
    // at the start of the fan. The points share a plane, so one triangle's result holds for the
    // whole polygon.
    float bestArea = 0;
    for (int i = 1; i + 1 < count; ++i) {
        const float a = std::fabs((v[i].x - v[0].x) * (v[i + 1].y - v[0].y) -
                                  (v[i + 1].x - v[0].x) * (v[i].y - v[0].y));
        if (a > bestArea) {
            bestArea = a;
            best = i;
        }
    }
    const Vertex &p0 = v[0], &p1 = v[best], &p2 = v[best + 1];
    const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (std::fabs(det) < 1e-9f)
        return;
    // Solves key = k0 + kx * x + ky * y for the three points. Keys 0.1 at (0, 0), 0.2 at (10, 0)
    // and 0.1 at (0, 10) give det 100, kx 0.01, ky 0 and k0 0.1.
    const float kx = ((p1.key - p0.key) * (p2.y - p0.y) - (p2.key - p0.key) * (p1.y - p0.y)) / det;
    const float ky = ((p2.key - p0.key) * (p1.x - p0.x) - (p1.key - p0.key) * (p2.x - p0.x)) / det;
    const float k0 = p0.key - kx * p0.x - ky * p0.y;

    float edgeA[MaxPoints], edgeB[MaxPoints], edgeC[MaxPoints];
    for (int i = 0; i < count; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % count];
        // Inside is to the left of a -> b for a positive area (y down as drawn).
        edgeA[i] = -(b.y - a.y) * sign;
        edgeB[i] = (b.x - a.x) * sign;
        edgeC[i] = ((b.y - a.y) * a.x - (b.x - a.x) * a.y) * sign;
    }
    // Pixel centres lie at y + 0.5: a polygon from 2.3 to 5.6 covers rows 2 to 5. The limits also
    // keep a polygon that reaches outside the frame from writing past the buffer.
    const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int y1 = std::min(height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
    std::uint8_t* pixels = frame_->Pixels.data();
    std::uint8_t src[4];
    std::memcpy(src, &rgba, 4);
    const float keep = 1.0f - alpha;
    const bool solid = alpha >= 0.999f;
    // Used for shapes that do not write depth. In perspective the key is 1 / z, so 1.02 lets a
    // disc at distance 10 win against surfaces down to about 9.8. Orthographic keys are negative
    // distances, which scaling would push farther away, so 0.3 units are added instead.
    const float biasScale = view_.Orthographic ? 1.0f : 1.02f;
    const float biasAdd = view_.Orthographic ? 0.3f : 0.0f;
    for (int y = y0; y <= y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = -1e30f, right = 1e30f;
        bool empty = false;
        for (int i = 0; i < count; ++i) {
            // On this row the edge function is edgeA * x + rest. A positive edgeA bounds x from
            // the left, a negative one from the right; a level edge either rejects the whole row
            // or leaves it alone.
            const float rest = edgeB[i] * yc + edgeC[i];
            if (edgeA[i] > 1e-12f)
                left = std::max(left, -rest / edgeA[i]);
            else if (edgeA[i] < -1e-12f)
                right = std::min(right, -rest / edgeA[i]);
            else if (rest < 0)
                empty = true;
        }
        if (empty || left > right)
            continue;
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(width - 1, static_cast<int>(std::floor(right - 0.5f)));
        if (x0 > x1)
            continue;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        float key = k0 + kx * (static_cast<float>(x0) + 0.5f) + ky * yc;
        float* depth = depth_.data() + row;
        std::uint8_t* out = pixels + row * 4;
        std::uint64_t written = 0;
        if (solid && depthWrite) {
            // Most of a frame: opaque faces, one word per pixel.
            for (int x = x0; x <= x1; ++x, key += kx) {
                if (key <= depth[x])
                    continue;
                std::memcpy(out + static_cast<std::size_t>(x) * 4, &rgba, 4);
                depth[x] = key;
                ++written;
            }
            drawn_ += written;
            continue;
        }
        for (int x = x0; x <= x1; ++x, key += kx) {
            // What lies on the ground (never writing depth) wins against a surface a little
            // above it: an actor's feet sink or float a few centimetres.
            if ((depthWrite ? key : key * biasScale + biasAdd) <= depth[x])
                continue;
            std::uint8_t* p = out + static_cast<std::size_t>(x) * 4;
            if (solid) {
                std::memcpy(p, &rgba, 4);
            } else {
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(static_cast<float>(p[c]) * keep +
                                                     static_cast<float>(src[c]) * alpha + 0.5f);
            }
            // Shapes that leave the depth alone do not hide one another, so where they overlap
            // they show in the order they are drawn.
            if (depthWrite)
                depth[x] = key;
            ++written;
        }
        // Counts writes, not distinct pixels: a pixel painted by two faces counts twice.
        drawn_ += written;
    }
}

// c is the centre and ax, ay, az are half-extents, so a box 2 units wide passes an axis of length
// 1. The axes must be at right angles, because each also serves as the normal of its two faces.
void WorldRenderer::Solid(const Vector3& c, const Vector3& ax, const Vector3& ay, const Vector3& az,
                          Color color) {
    const Vector3 axes[3] = {ax, ay, az};
    for (int i = 0; i < 3; ++i) {
        const Vector3& n = axes[i];
        const Vector3& u = axes[(i + 1) % 3];
        const Vector3& w = axes[(i + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            const Vector3 f = c + n * side;
            const Vector3 quad[4] = {f - u - w, f + u - w, f + u + w, f - u + w};
            const Vector3 normal = (n * side).Normalized();
            Polygon(quad, 4, &normal, color, true);
        }
    }
}

// A tube with a top but no bottom face. Limiting sides keeps the ring within its array and the cap
// within what Polygon accepts. up should be a unit vector at right angles to front, as it is also
// the cap's normal.
void WorldRenderer::Prism(const Vector3& base, const Vector3& up, const Vector3& front,
                          float radius, float height, int sides, Color color) {
    sides = std::clamp(sides, 3, MaxPoints / 2);
    const Vector3 right = Vector3::Cross(up, front).Normalized();
    Vector3 ring[MaxPoints / 2];
    for (int i = 0; i < sides; ++i) {
        // The half step turns the middle of a flat side, not an edge, towards front: with 8 sides
        // the nearest corners are at 22.5 and 337.5 degrees.
        const float angle = (static_cast<float>(i) + 0.5f) * 2.0f * Mathf::PI / sides;
        ring[i] = (front * std::cos(angle) + right * std::sin(angle)) * radius;
    }
    const Vector3 top = base + up * height;
    for (int i = 0; i < sides; ++i) {
        const Vector3& a = ring[i];
        const Vector3& b = ring[(i + 1) % sides];
        const Vector3 quad[4] = {base + a, base + b, top + b, top + a};
        const Vector3 normal = (a + b).Normalized();
        Polygon(quad, 4, &normal, color, true);
    }
    Vector3 cap[MaxPoints / 2];
    for (int i = 0; i < sides; ++i)
        cap[i] = top + ring[i];
    Polygon(cap, sides, &up, Mix(color, Color::White(), 0.25f), true);
}

// An octahedron aligned to the world axes. Taking one tip from each opposite pair gives its 8
// faces, and the sum of the three tips points outwards from that face.
void WorldRenderer::Diamond(const Vector3& c, float r, Color color) {
    const Vector3 tips[6] = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    for (int sx : {0, 1}) {
        for (int sy : {2, 3}) {
            for (int sz : {4, 5}) {
                const Vector3 tri[3] = {c + tips[sx], c + tips[sy], c + tips[sz]};
                const Vector3 normal = (tips[sx] + tips[sy] + tips[sz]).Normalized();
                Polygon(tri, 3, &normal, color, true);
            }
        }
    }
}

void WorldRenderer::GroundDisc(const Vector3& c, float radius, Color color) {
    constexpr int sides = 16;
    Vector3 ring[sides];
    for (int i = 0; i < sides; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * Mathf::PI / sides;
        ring[i] = c + Vector3(std::cos(angle) * radius, Lift, std::sin(angle) * radius);
    }
    const Vector3 up(0, 1, 0);
    // Polygon gets no normal, which keeps the colour unlit but also turns off its back-face test,
    // so the view from below is ruled out here.
    if (view_.Orthographic ? Vector3::Dot(up, view_.Forward) >= 0
                           : Vector3::Dot(up, ring[0] - view_.Position) >= 0)
        return;
    Polygon(ring, sides, nullptr, color, false);
}

// Built from 16 quads because a ring is not convex and Span fills convex outlines. It sits at
// twice Lift, above a disc at the same place.
void WorldRenderer::GroundRing(const Vector3& c, float inner, float outer, Color color) {
    constexpr int sides = 16;
    for (int i = 0; i < sides; ++i) {
        const float a0 = static_cast<float>(i) * 2.0f * Mathf::PI / sides;
        const float a1 = static_cast<float>(i + 1) * 2.0f * Mathf::PI / sides;
        const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        const Vector3 lift(0, Lift * 2, 0);
        const Vector3 quad[4] = {c + lift + d0 * inner, c + lift + d0 * outer,
                                 c + lift + d1 * outer, c + lift + d1 * inner};
        Polygon(quad, 4, nullptr, color, false);
    }
}

void WorldRenderer::GroundOutline(const Vector3& c, const Vector3& ax, const Vector3& az,
                                  float width, Color color) {
    const Vector3 lift(0, Lift, 0);
    const Vector3 corners[4] = {c - ax - az + lift, c + ax - az + lift, c + ax + az + lift,
                                c - ax + az + lift};
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % 4];
        // Runs from the middle of the edge towards the centre, so the strip lies inside the
        // rectangle and a larger width does not make the outline grow.
        const Vector3 inward = (c + lift - (a + b) * 0.5f).Normalized() * width;
        const Vector3 quad[4] = {a, b, b + inward, a + inward};
        Polygon(quad, 4, nullptr, color, false);
    }
}

void WorldRenderer::Draw(const ShapeLook& look, const Transform& at) {
    // Recorded before any culling, so for WasDrawn an object outside the view counts as drawn too.
    drawnObjects_.push_back(at.GetGameObject());
    const Vector3 position = at.TransformPoint(Vector3()) + at.TransformDirection(look.offset);
    // A box keeps the transform's full rotation. The other kinds keep just the heading, passed on
    // as a yaw angle.
    if (look.kind == ShapeLook::Kind::Box) {
        const Vector3 c = position + at.Up() * (look.size.y * 0.5f);
        Solid(c, at.Right() * (look.size.x * 0.5f), at.Up() * (look.size.y * 0.5f),
              at.Forward() * (look.size.z * 0.5f), Mix(look.color, Color::White(), look.flash));
        return;
    }
    const Vector3 front = Flat(at.Forward());
    Draw(look, position, std::atan2(front.x, front.z) * Mathf::Rad2Deg);
}

// yaw is in degrees, 0 facing +z and 90 facing +x. For boxes, bodies and roofs, at is the middle
// of the base; for projectiles it is the centre. This overload records nothing for WasDrawn.
void WorldRenderer::Draw(const ShapeLook& look, const Vector3& at, float yaw) {
    const float rad = yaw * Mathf::Deg2Rad;
    const Vector3 front(std::sin(rad), 0, std::cos(rad));
    const Vector3 right(front.z, 0, -front.x);
    const Vector3 up(0, 1, 0);
    const Color color = Mix(look.color, Color::White(), std::clamp(look.flash, 0.0f, 1.0f));
    switch (look.kind) {
        case ShapeLook::Kind::Ground: {
            const Vector3 ax = right * (look.size.x * 0.5f), az = front * (look.size.z * 0.5f);
            const Vector3 quad[4] = {at - ax - az, at + ax - az, at + ax + az, at - ax + az};
            Polygon(quad, 4, &up, color, true);
            break;
        }
        case ShapeLook::Kind::Box: {
            Solid(at + up * (look.size.y * 0.5f), right * (look.size.x * 0.5f),
                  up * (look.size.y * 0.5f), front * (look.size.z * 0.5f), color);
            if (look.facing)
                Solid(at + up * (look.size.y * 0.5f) + front * (look.size.z * 0.5f),
                      right * (look.size.x * 0.1f), up * (look.size.y * 0.1f),
                      front * (look.size.z * 0.1f), Mix(color, Color::White(), 0.5f));
            break;
        }
        case ShapeLook::Kind::Disc:
            GroundDisc(at, look.size.x * 0.5f, color);
            break;
        case ShapeLook::Kind::Body: {
            const float fall = std::clamp(look.fall, 0.0f, 1.0f);
            // A dying body tips over backwards and sinks into the ground's colour.
            const Vector3 axis = (up * (1.0f - fall) - front * fall).Normalized();
            // Stays at right angles to the axis as the body tips: upright it equals front, and at
            // fall = 1 it points straight up, so the body lies on its back.
            const Vector3 nose = Vector3::Cross(right, axis).Normalized();
            const float radius = look.size.x * 0.5f, height = look.size.y;
            const Color body = Mix(color, Color(0.2f, 0.2f, 0.2f, 1.0f), fall * 0.7f);
            Prism(at, axis, nose, radius, height, 8, body);
            if (look.facing)
                Solid(at + axis * (height * 0.7f) + nose * radius, right * (radius * 0.3f),
                      axis * (height * 0.09f), nose * (radius * 0.45f),
                      Mix(body, Color::White(), 0.55f));
            break;
        }
        case ShapeLook::Kind::Projectile:
            Diamond(at, std::max(0.05f, look.size.x * 0.5f), color);
            break;
        case ShapeLook::Kind::Effect: {
            // A size.x of 2 gives r = 1: a ring from 0.7 to 1 with a diamond of radius 0.35 above
            // it. The minimums below keep the diamond of a tiny effect visible.
            const float r = look.size.x * 0.5f;
            GroundRing(at, r * 0.7f, r, Color(color.r, color.g, color.b, 0.6f));
            Diamond(at + up * std::max(0.4f, look.size.y * 0.5f), std::max(0.1f, r * 0.35f), color);
            break;
        }
        case ShapeLook::Kind::Marker:
            GroundOutline(at, right * (look.size.x * 0.5f), front * (look.size.z * 0.5f), 0.15f,
                          Color(color.r, color.g, color.b, std::min(color.a, 0.8f)));
            break;
        case ShapeLook::Kind::Roof: {
            const Vector3 ax = right * (look.size.x * 0.5f), az = front * (look.size.z * 0.5f);
            const Vector3 apex = at + up * look.size.y;
            const Vector3 base[4] = {at - ax - az, at + ax - az, at + ax + az, at - ax + az};
            for (int i = 0; i < 4; ++i) {
                const Vector3& a = base[i];
                const Vector3& b = base[(i + 1) % 4];
                // The operand order makes the normal point outwards and up; swapped, Polygon would
                // cull the sides seen from outside.
                const Vector3 normal = Vector3::Cross(apex - a, b - a).Normalized();
                const Vector3 tri[3] = {a, b, apex};
                Polygon(tri, 3, &normal, color, true);
            }
            break;
        }
    }
}

void WorldRenderer::DrawShapes() {
    WorldShape::ForEach([this](WorldShape& shape) {
        const GameObject* object = shape.GetGameObject();
        if (!shape.Visible || object == nullptr || !object->ActiveInHierarchy())
            return;
        Draw(shape.Look, *shape.GetTransform());
    });
}

bool WorldRenderer::WasDrawn(const GameObject* object) const {
    return std::find(drawnObjects_.begin(), drawnObjects_.end(), object) != drawnObjects_.end();
}

// Pictures the physics scene instead of the looks. Controllers are left to DrawControllers, and
// capsules and meshes are not drawn.
void WorldRenderer::DrawColliders(const Palette& palette) {
    // Looked up on the first call and kept for the rest of the process, so the layers must have
    // their names by then.
    static const int ground = LayerMask::NameToLayer("Ground");
    static const int wall = LayerMask::NameToLayer("GroundWall");
    PhysicsWorld::Get().colliders.ForEach([&](Collider& collider) {
        if (!collider.IsLive())
            return;
        const GameObject* object = collider.GetGameObject();
        const Transform* t = collider.GetTransform();
        if (dynamic_cast<const CharacterController*>(&collider) != nullptr)
            return;
        switch (collider.shape()) {
            case ColliderShape::Box: {
                const Vector3 size = static_cast<const BoxCollider&>(collider).size();
                const Vector3 c = t->TransformPoint(collider.center());
                const Vector3 ax = t->TransformVector({size.x * 0.5f, 0, 0});
                const Vector3 ay = t->TransformVector({0, size.y * 0.5f, 0});
                const Vector3 az = t->TransformVector({0, 0, size.z * 0.5f});
                if (collider.isTrigger()) {
                    // A trigger box appears as an outline around its bottom face, so it does not
                    // hide what stands inside it.
                    GroundOutline(c - ay, ax, az, 0.12f, palette.Trigger);
                    return;
                }
                const int layer = object->Layer();
                Solid(c, ax, ay, az,
                      layer == ground ? palette.Ground
                      : layer == wall ? palette.Wall
                                      : palette.Solid);
                return;
            }
            case ColliderShape::Sphere:
                if (!collider.isTrigger())
                    Diamond(t->TransformPoint(collider.center()),
                            static_cast<const SphereCollider&>(collider).radius(), palette.Solid);
                return;
            case ColliderShape::Capsule:
            case ColliderShape::Mesh:
                return;
        }
    });
}

// Gives a controller a plain prism when nothing else pictures its object. One with a WorldShape,
// even a hidden one, is skipped, as is one passed to Draw since Begin; called too early, it would
// paint a prism for the latter as well.
void WorldRenderer::DrawControllers(const Palette& palette) {
    PhysicsWorld::Get().colliders.ForEach([&](Collider& collider) {
        auto* controller = dynamic_cast<const CharacterController*>(&collider);
        if (controller == nullptr || !collider.IsLive())
            return;
        const GameObject* object = collider.GetGameObject();
        if (object->GetComponent<WorldShape>() != nullptr || WasDrawn(object))
            return;
        const Transform* t = collider.GetTransform();
        const Vector3 c = t->TransformPoint(collider.center());
        Prism(c - Vector3(0, controller->height() * 0.5f, 0), {0, 1, 0}, Flat(t->Forward()),
              controller->radius(), controller->height(), 8, palette.Controller);
    });
}

void WorldRenderer::Clear(const Color& color) {
    if (frame_ == nullptr)
        return;
    const std::uint32_t rgba = Pack(color);
    std::uint8_t* p = frame_->Pixels.data();
    const std::size_t n = static_cast<std::size_t>(frame_->Width) * frame_->Height;
    for (std::size_t i = 0; i < n; ++i)
        std::memcpy(p + i * 4, &rgba, 4);
    // Depth is wiped with the colour, so after a Clear in the middle of a frame later shapes are
    // not hidden by earlier ones. Lowering the flag stops Span from wiping again.
    std::fill(depth_.begin(), depth_.end(), -std::numeric_limits<float>::infinity());
    depthStale_ = false;
}

// Blends one colour over the whole picture with color.a as the strength: black at 0.5 turns a
// channel of 200 into 100. The frame's alpha bytes stay as they are.
void WorldRenderer::Tint(const Color& color) {
    if (frame_ == nullptr || color.a <= 0.001f)
        return;
    const float a = std::min(1.0f, color.a), keep = 1.0f - a;
    const float add[3] = {color.r * 255.0f * a, color.g * 255.0f * a, color.b * 255.0f * a};
    std::uint8_t* p = frame_->Pixels.data();
    const std::size_t n = static_cast<std::size_t>(frame_->Width) * frame_->Height;
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(
                std::min(255.0f, static_cast<float>(p[c]) * keep + add[c] + 0.5f));
    }
}

// Darkens what lies outside a circle given in frame pixels with y downwards, the coordinates
// Project returns. A darkness of 0.75 turns 200 into 50, and 1 or more gives black.
void WorldRenderer::Vignette(float cx, float cy, float r, float darkness) {
    if (frame_ == nullptr || darkness <= 0.001f)
        return;
    const float keep = 1.0f - std::min(1.0f, darkness);
    const int width = static_cast<int>(frame_->Width);
    std::uint8_t* p = frame_->Pixels.data();
    for (int y = 0; y < static_cast<int>(frame_->Height); ++y) {
        const float dy = static_cast<float>(y) + 0.5f - cy;
        for (int x = 0; x < width; ++x, p += 4) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            if (dx * dx + dy * dy <= r * r)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(static_cast<float>(p[c]) * keep);
        }
    }
}

}  // namespace platform
