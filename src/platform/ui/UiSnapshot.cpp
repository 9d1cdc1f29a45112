#include "platform/ui/UiSnapshot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Mathf.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/ObjectCounts.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTexture.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {

// The picture being drawn, in linear floats so that blending stays as exact as the widgets' colours;
// its pixels are kept between frames (a window draws one 30 times a second).
struct Canvas {
    int Width;
    int Height;
    std::vector<Color>& Pixels;

    void Blend(int x, int y, const Color& c) {
        if (c.a <= 0.0f)
            return;
        BlendAt(
            Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)],
            c);
    }
    static void BlendAt(Color& d, const Color& c) {
        const float a = c.a >= 1.0f ? 1.0f : c.a;
        const float keep = 1.0f - a;
#if defined(__SSE2__)
        // The same products and sums as below, four lanes at once (alpha's source lane is 1).
        const __m128 src = _mm_mul_ps(_mm_set_ps(1.0f, c.b, c.g, c.r), _mm_set1_ps(a));
        _mm_storeu_ps(&d.r, _mm_add_ps(src, _mm_mul_ps(_mm_loadu_ps(&d.r), _mm_set1_ps(keep))));
#else
        d.r = c.r * a + d.r * keep;
        d.g = c.g * a + d.g * keep;
        d.b = c.b * a + d.b * keep;
        d.a = a + d.a * keep;
#endif
    }
    // One colour over a row of pixels, as BlendAt over each; an opaque one replaces them.
    static void BlendRow(Color* d, int count, const Color& c) {
        if (c.a >= 1.0f) {
            std::fill(d, d + count, Color(c.r, c.g, c.b, 1.0f));
            return;
        }
        const float a = c.a, keep = 1.0f - a;
#if defined(__SSE2__)
        const __m128 src = _mm_mul_ps(_mm_set_ps(1.0f, c.b, c.g, c.r), _mm_set1_ps(a));
        const __m128 k = _mm_set1_ps(keep);
        for (int i = 0; i < count; ++i)
            _mm_storeu_ps(&d[i].r, _mm_add_ps(src, _mm_mul_ps(_mm_loadu_ps(&d[i].r), k)));
#else
        const Color src(c.r * a, c.g * a, c.b * a, a);
        for (int i = 0; i < count; ++i) {
            d[i].r = src.r + d[i].r * keep;
            d[i].g = src.g + d[i].g * keep;
            d[i].b = src.b + d[i].b * keep;
            d[i].a = src.a + d[i].a * keep;
        }
#endif
    }
};
static_assert(sizeof(Color) == 4 * sizeof(float));

// The canvas's pixels, reused from frame to frame.
std::vector<Color>& CanvasPixels() {
    static std::vector<Color> pixels;
    return pixels;
}

// A byte as a channel, 0..1.
const float* ByteToUnit() {
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table.data();
}

// A clipping panel's region on the canvas, with its soft edges.
using Clip = UiSnapshot::Clip;

float Factor(const Clip& k, float x, float y) {
    if (x < k.MinX || x > k.MaxX || y < k.MinY || y > k.MaxY)
        return 0.0f;
    float f = 1.0f;
    if (k.SoftX > 0.0f)
        f = std::min(f, std::min(x - k.MinX, k.MaxX - x) / k.SoftX);
    if (k.SoftY > 0.0f)
        f = std::min(f, std::min(y - k.MinY, k.MaxY - y) / k.SoftY);
    return Mathf::Clamp01(f);
}

struct Vertex {
    float X, Y;  // canvas pixels, y down
    Vector2 Uv;
    Color Col;
};

// What a widget's geometry samples: pixels when its texture has them, else one colour.
struct Sampler {
    const RgbaImage* Image = nullptr;
    Color Flat = Color::White();
    bool AlphaOnly = false;  // font textures: white glyphs, coverage in alpha

    bool HasPixels() const { return Image && Image->Width != 0 && Image->Height != 0; }
    int Column(float u) const {
        const int w = static_cast<int>(Image->Width);
        return std::clamp(static_cast<int>(std::floor(u * static_cast<float>(w))), 0, w - 1);
    }
    int Row(float v) const {
        const int h = static_cast<int>(Image->Height);
        return std::clamp(static_cast<int>(std::floor((1.0f - v) * static_cast<float>(h))), 0,
                          h - 1);
    }
    Color Texel(int x, int y) const {
        const std::uint8_t* p =
            &Image->Pixels[(static_cast<size_t>(y) * Image->Width + static_cast<size_t>(x)) * 4];
        const float* unit = ByteToUnit();
        if (AlphaOnly)
            return {1.0f, 1.0f, 1.0f, unit[p[3]]};
        return {unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]};
    }
    Color At(Vector2 uv) const {
        if (!HasPixels())
            return AlphaOnly ? Color(1.0f, 1.0f, 1.0f, Flat.a) : Flat;
        return Texel(Column(uv.x), Row(uv.y));
    }
};

float Edge(const Vertex& a, const Vertex& b, float x, float y) {
    return (b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X);
}

// `sharedEdge`: the edge from c to a is shared with the quad's other triangle, which owns the pixels
// exactly on it (so half-transparent quads show no seam).
// Edge with its ends in one order whichever way round it is asked: two triangles that share the
// edge get the same value, negated, so no pixel near it lands inside both by rounding.
float SharedEdge(const Vertex& a, const Vertex& b, float x, float y) {
    const bool ordered = a.Y < b.Y || (a.Y == b.Y && a.X <= b.X);
    return ordered ? Edge(a, b, x, y) : -Edge(b, a, x, y);
}

// `topLeft`: a pixel exactly on an edge belongs to it only where the triangle lies to the edge's
// right, or below a level edge, so triangles of a mesh that share edges draw those pixels once.
void FillTriangle(Canvas& canvas, const Vertex& a, const Vertex& b, const Vertex& c,
                  const Sampler& sampler, const std::vector<Clip>& clips, float alpha,
                  bool sharedEdge = false, bool topLeft = false) {
    const float area = Edge(a, b, c.X, c.Y);
    if (Mathf::Abs(area) < 1e-6f)
        return;
    // Whether each weight's edge (opposite a, b, c) owns the pixels on it.
    bool owns[3] = {true, true, true};
    if (topLeft) {
        const Vertex* corners[3] = {&a, &b, &c};
        for (int k = 0; k < 3; ++k) {
            const Vertex& p = *corners[(k + 1) % 3];
            const Vertex& q = *corners[(k + 2) % 3];
            const Vertex& r = *corners[k];
            float nx = -(q.Y - p.Y), ny = q.X - p.X;
            if (nx * (r.X - p.X) + ny * (r.Y - p.Y) < 0.0f) {
                nx = -nx;
                ny = -ny;
            }
            owns[k] = nx > 0.0f || (nx == 0.0f && ny > 0.0f);
        }
    }
    const bool flat = a.Col == b.Col && b.Col == c.Col;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.X, b.X, c.X}))));
    int x1 = std::min(canvas.Width - 1, static_cast<int>(std::ceil(std::max({a.X, b.X, c.X}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.Y, b.Y, c.Y}))));
    int y1 = std::min(canvas.Height - 1, static_cast<int>(std::ceil(std::max({a.Y, b.Y, c.Y}))));
    // Nothing outside the clips' hard edges draws: the box shrinks to them first.
    for (const Clip& k : clips) {
        x0 = std::max(x0, static_cast<int>(std::floor(k.MinX)));
        x1 = std::min(x1, static_cast<int>(std::ceil(k.MaxX)));
        y0 = std::max(y0, static_cast<int>(std::floor(k.MinY)));
        y1 = std::min(y1, static_cast<int>(std::ceil(k.MaxY)));
    }
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = (topLeft ? SharedEdge(b, c, px, py) : Edge(b, c, px, py)) / area;
            const float w1 = (topLeft ? SharedEdge(c, a, px, py) : Edge(c, a, px, py)) / area;
            const float w2 = (topLeft ? SharedEdge(a, b, px, py) : Edge(a, b, px, py)) / area;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f || (sharedEdge && w1 <= 0.0f))
                continue;
            if ((w0 == 0.0f && !owns[0]) || (w1 == 0.0f && !owns[1]) || (w2 == 0.0f && !owns[2]))
                continue;
            float clip = 1.0f;
            for (const Clip& k : clips) {
                clip *= Factor(k, px, py);
                if (clip <= 0.0f)
                    break;
            }
            if (clip <= 0.0f)
                continue;
            const Vector2 uv = a.Uv * w0 + b.Uv * w1 + c.Uv * w2;
            // One colour stays exact: weights that sum to nearly 1 would shade a box unevenly.
            const Color vc = flat ? a.Col
                                  : Color(a.Col.r * w0 + b.Col.r * w1 + c.Col.r * w2,
                                          a.Col.g * w0 + b.Col.g * w1 + c.Col.g * w2,
                                          a.Col.b * w0 + b.Col.b * w1 + c.Col.b * w2,
                                          a.Col.a * w0 + b.Col.a * w1 + c.Col.a * w2);
            Color out = sampler.At(uv) * vc;
            out.a *= alpha * clip;
            canvas.Blend(x, y, out);
        }
    }
}

// The clip factor along one axis of one clip, for each pixel of a span: 0 outside, up to 1 inside
// its soft edge (1 throughout without softness).
void AxisFactors(float min, float max, float soft, int from, int to, std::vector<float>& out) {
    out.resize(static_cast<size_t>(to - from + 1));
    for (int i = from; i <= to; ++i) {
        const float p = static_cast<float>(i) + 0.5f;
        float f = 0.0f;
        if (p >= min && p <= max)
            f = soft > 0.0f ? std::min(p - min, max - p) / soft : 2.0f;
        out[static_cast<size_t>(i - from)] = f;
    }
}

// A quad whose corners are an upright box, with texture coordinates and colours that change
// linearly over it (the two triangles then shade it alike): almost every widget. Drawn row by row
// with the texture's column of each pixel, the clips' factors and the colour worked out once per
// column and row; false (nothing drawn) for any other quad.
bool FillBox(Canvas& canvas, const Vertex* v, const Sampler& sampler,
             const std::vector<Clip>& clips, float alpha) {
    const float minX = std::min({v[0].X, v[1].X, v[2].X, v[3].X});
    const float maxX = std::max({v[0].X, v[1].X, v[2].X, v[3].X});
    const float minY = std::min({v[0].Y, v[1].Y, v[2].Y, v[3].Y});
    const float maxY = std::max({v[0].Y, v[1].Y, v[2].Y, v[3].Y});
    // The corners: top left, top right, bottom left, bottom right (y down).
    const Vertex* corner[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        const bool left = v[i].X == minX, right = v[i].X == maxX;
        const bool top = v[i].Y == minY, bottom = v[i].Y == maxY;
        if ((!left && !right) || (!top && !bottom) || (left && right) || (top && bottom))
            return false;
        const int at = (bottom ? 2 : 0) + (right ? 1 : 0);
        if (corner[at] != nullptr)
            return false;
        corner[at] = &v[i];
    }
    const Vertex &tl = *corner[0], &tr = *corner[1], &bl = *corner[2], &br = *corner[3];
    const auto near = [](float a, float b) { return Mathf::Abs(a - b) <= 1e-5f; };
    // Linear over the box: the fourth corner is where the other three put it.
    if (!near(br.Uv.x, tr.Uv.x + bl.Uv.x - tl.Uv.x) || !near(br.Uv.y, tr.Uv.y + bl.Uv.y - tl.Uv.y))
        return false;
    const bool flat = tl.Col == tr.Col && tl.Col == bl.Col && tl.Col == br.Col;
    if (!flat && (!near(br.Col.r, tr.Col.r + bl.Col.r - tl.Col.r) ||
                  !near(br.Col.g, tr.Col.g + bl.Col.g - tl.Col.g) ||
                  !near(br.Col.b, tr.Col.b + bl.Col.b - tl.Col.b) ||
                  !near(br.Col.a, tr.Col.a + bl.Col.a - tl.Col.a)))
        return false;
    const float w = maxX - minX, h = maxY - minY;
    if (w < 1e-6f || h < 1e-6f)
        return true;  // no area: the triangles draw nothing either

    // Pixels whose centres lie in the box (its edges included, as the triangles include them),
    // inside the canvas and the clips' hard edges.
    int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
    int x1 = std::min(canvas.Width - 1, static_cast<int>(std::floor(maxX - 0.5f)));
    int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(canvas.Height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
    for (const Clip& k : clips) {
        x0 = std::max(x0, static_cast<int>(std::ceil(k.MinX - 0.5f)));
        x1 = std::min(x1, static_cast<int>(std::floor(k.MaxX - 0.5f)));
        y0 = std::max(y0, static_cast<int>(std::ceil(k.MinY - 0.5f)));
        y1 = std::min(y1, static_cast<int>(std::floor(k.MaxY - 0.5f)));
    }
    if (x0 > x1 || y0 > y1)
        return true;

    // Per column and row: the fractions across the box, the clips' factors.
    // Kept between quads (the snapshot draws on the main thread only).
    static std::vector<float> fx, fy;
    static std::vector<std::vector<float>> clipX, clipY;
    static std::vector<int> texColumn, texRow;
    static std::vector<std::size_t> softClips;
    const int cols = x1 - x0 + 1, rows = y1 - y0 + 1;
    fx.resize(static_cast<size_t>(cols));
    fy.resize(static_cast<size_t>(rows));
    for (int i = 0; i < cols; ++i)
        fx[static_cast<size_t>(i)] = (static_cast<float>(x0 + i) + 0.5f - minX) / w;
    for (int i = 0; i < rows; ++i)
        fy[static_cast<size_t>(i)] = (static_cast<float>(y0 + i) + 0.5f - minY) / h;
    softClips.clear();
    if (clipX.size() < clips.size()) {
        clipX.resize(clips.size());
        clipY.resize(clips.size());
    }
    for (std::size_t k = 0; k < clips.size(); ++k) {
        const Clip& c = clips[k];
        if (c.SoftX <= 0.0f && c.SoftY <= 0.0f)
            continue;  // its hard edges have already shrunk the box
        AxisFactors(c.MinX, c.MaxX, c.SoftX, x0, x1, clipX[k]);
        AxisFactors(c.MinY, c.MaxY, c.SoftY, y0, y1, clipY[k]);
        softClips.push_back(k);
    }
    const Vector2 du = tr.Uv - tl.Uv, dv = bl.Uv - tl.Uv;
    const bool pixels = sampler.HasPixels();
    // A texture stretched upright: the texel's column depends on x alone, its row on y alone.
    const bool upright = pixels && du.y == 0.0f && dv.x == 0.0f;
    if (upright) {
        texColumn.resize(static_cast<size_t>(cols));
        texRow.resize(static_cast<size_t>(rows));
        for (int i = 0; i < cols; ++i)
            texColumn[static_cast<size_t>(i)] =
                sampler.Column(tl.Uv.x + du.x * fx[static_cast<size_t>(i)]);
        for (int i = 0; i < rows; ++i)
            texRow[static_cast<size_t>(i)] =
                sampler.Row(tl.Uv.y + dv.y * fy[static_cast<size_t>(i)]);
    }
    const Color flatSample = pixels ? Color::White() : sampler.At({});
    const Color dcx(tr.Col.r - tl.Col.r, tr.Col.g - tl.Col.g, tr.Col.b - tl.Col.b,
                    tr.Col.a - tl.Col.a);
    const Color dcy(bl.Col.r - tl.Col.r, bl.Col.g - tl.Col.g, bl.Col.b - tl.Col.b,
                    bl.Col.a - tl.Col.a);
    if (softClips.empty() && !pixels && flat) {
        // One colour over the whole box: most panels' backgrounds.
        Color out = flatSample * tl.Col;
        out.a *= alpha;
        if (alpha <= 0.0f || out.a <= 0.0f)
            return true;
        for (int row = 0; row < rows; ++row)
            Canvas::BlendRow(
                &canvas.Pixels[static_cast<size_t>(y0 + row) * static_cast<size_t>(canvas.Width) +
                               static_cast<size_t>(x0)],
                cols, out);
        return true;
    }
    for (int row = 0; row < rows; ++row) {
        const float ty = fy[static_cast<size_t>(row)];
        Color* dst =
            &canvas.Pixels[static_cast<size_t>(y0 + row) * static_cast<size_t>(canvas.Width) +
                           static_cast<size_t>(x0)];
        for (int col = 0; col < cols; ++col) {
            float clip = alpha;
            for (std::size_t k : softClips) {
                const float f = std::min(clipX[k][static_cast<size_t>(col)],
                                         clipY[k][static_cast<size_t>(row)]);
                clip *= f >= 1.0f ? 1.0f : f;
            }
            if (clip <= 0.0f)
                continue;
            const float tx = fx[static_cast<size_t>(col)];
            Color s = flatSample;
            if (upright) {
                s = sampler.Texel(texColumn[static_cast<size_t>(col)],
                                  texRow[static_cast<size_t>(row)]);
                if (s.a <= 0.0f)
                    continue;  // a glyph's empty texel
            } else if (pixels) {
                s = sampler.At(tl.Uv + du * tx + dv * ty);
            }
            const Color vc =
                flat
                    ? tl.Col
                    : Color(tl.Col.r + dcx.r * tx + dcy.r * ty, tl.Col.g + dcx.g * tx + dcy.g * ty,
                            tl.Col.b + dcx.b * tx + dcy.b * ty, tl.Col.a + dcx.a * tx + dcy.a * ty);
            Color out = s * vc;
            out.a *= clip;
            if (out.a > 0.0f)
                Canvas::BlendAt(dst[col], out);
        }
    }
    return true;
}

Color Hsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - Mathf::Abs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

Sampler SamplerFor(const UiWidget& w) {
    Sampler s;
    const std::shared_ptr<UiImage> texture = w.MainTexture();
    if (texture && texture->Pixels) {
        s.Image = texture->Pixels.get();
        s.AlphaOnly = dynamic_cast<const UiLabel*>(&w) != nullptr &&
                      static_cast<const UiLabel&>(w).GetBitmapFont() == nullptr;
        return s;
    }
    const std::string name = UiSnapshot::PictureName(w);
    if (UiSnapshot::IsVeil(w))
        s.Flat = Color(0.0f, 0.0f, 0.0f, 0.5f);  // a mask's picture is a dark veil
    else if (!name.empty())
        s.Flat = UiSnapshot::ColorForName(name);
    return s;
}

}  // namespace

std::string UiSnapshot::PictureName(const UiWidget& widget) {
    if (auto* sprite = dynamic_cast<const UiSprite*>(&widget))
        return sprite->SpriteName();
    if (auto* tex = dynamic_cast<const UiTexture*>(&widget))
        return tex->TextureName();
    if (auto* frame = dynamic_cast<const Ui2DSprite*>(&widget))
        return frame->TextureName();
    return {};
}

bool UiSnapshot::IsVeil(const UiWidget& widget) {
    const auto holdsMask = [](std::string_view name) {
        constexpr std::string_view mask = "mask";
        return std::search(name.begin(), name.end(), mask.begin(), mask.end(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               }) != name.end();
    };
    return holdsMask(PictureName(widget)) || holdsMask(widget.GetGameObject()->Name());
}

Color UiSnapshot::ColorForName(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    const float hue = static_cast<float>(h % 360u) / 360.0f;
    return Hsv(hue, 0.5f, 0.5f);  // dark enough that white text reads over it
}

bool UiSnapshot::Covers(const Drawn& drawn) {
    const auto* picture = dynamic_cast<const UiBasicSprite*>(drawn.Widget);
    if (picture == nullptr || drawn.Alpha * drawn.Widget->GetColor().a < 0.99f)
        return false;
    if (picture->GetType() == UiBasicSprite::Type::Filled && picture->FillAmount() < 0.99f)
        return false;
    return !PictureName(*drawn.Widget).empty() && !IsVeil(*drawn.Widget);
}

namespace {

// The mesh filters of the scene that have a renderer and lie under a UI panel, with the panel,
// found by one search and kept until an object is made or ends (a search walks every object).
struct PanelMeshFilter {
    const MeshFilter* Filter;
    const platform::Renderer* Drawer;
    const UiPanel* Panel;
};
const std::vector<PanelMeshFilter>& PanelMeshFilters() {
    static std::vector<PanelMeshFilter> found;
    static int lastId = -1;
    static unsigned long long ended = ~0ull;
    if (lastId == LastInstanceId() && ended == EngineObject::DestroyedCount())
        return found;
    lastId = LastInstanceId();
    ended = EngineObject::DestroyedCount();
    found.clear();
    for (MeshFilter* filter : GameObject::FindObjectsOfType<MeshFilter>(true)) {
        const auto* renderer = filter->GetGameObject()->GetComponent<MeshRenderer>();
        const UiPanel* panel = UiPanel::Find(filter->GetTransform());
        if (renderer != nullptr && panel != nullptr)
            found.push_back({filter, renderer, panel});
    }
    return found;
}

}  // namespace

void UiSnapshot::ForEachDrawn(UiCamera& camera, bool unloaded,
                              const std::function<void(const Drawn&)>& visit, bool blanks,
                              const std::function<void(const DrawnMesh&)>& meshes) {
    UiPanel::UpdateAll();
    const float screenH = static_cast<float>(Screen::Height());
    auto toScreen = [&](const Vector3& world) {
        const Vector2 s = camera.WorldToScreenPoint(world);
        return Vector2(s.x, screenH - s.y);
    };
    const int mask = camera.EventReceiverMask();
    // The final alpha of the rectangle holding what lies under a transform (1 for none), kept for
    // the walk: nothing changes while the walk reads. Each transform's is its parent's times the
    // alphas of the panel and then the widget on its object, the product CalculateFinalAlpha makes
    // down the chain of ParentRect (an object's widget is the rectangle above what it holds; a
    // panel on it holds that widget), so every object up the tree is searched once a walk, where
    // each rectangle's own CalculateFinalAlpha searched the whole chain above it again.
    std::unordered_map<const Transform*, float> alphaUnder;
    std::vector<const Transform*> chain;
    auto under = [&alphaUnder, &chain](const Transform* from) {
        chain.clear();
        float alpha = 1.0f;
        for (const Transform* t = from; t; t = t->Parent()) {
            if (const auto at = alphaUnder.find(t); at != alphaUnder.end()) {
                alpha = at->second;
                break;
            }
            chain.push_back(t);
        }
        for (auto t = chain.rbegin(); t != chain.rend(); ++t) {
            const GameObject* o = (*t)->GetGameObject();
            const UiWidget* widget = o->GetComponent<UiWidget>();
            if (const UiPanel* panel = o->GetComponent<UiPanel>())
                alpha = alpha * panel->Alpha();
            if (widget != nullptr)
                alpha = alpha * widget->Alpha();
            alphaUnder.emplace(*t, alpha);
        }
        return alpha;
    };
    // A panel's final alpha, and a widget's holder's: a widget's own object's panel holds it before
    // any parent (as ParentRect reads it).
    auto panelAlpha = [&under](const UiPanel* panel) {
        return under(panel->GetTransform()->Parent()) * panel->Alpha();
    };
    auto alphaAbove = [&under, &panelAlpha](const UiWidget* w) {
        if (const auto* own = w->GetGameObject()->GetComponent<UiPanel>())
            return panelAlpha(own);
        return under(w->GetTransform()->Parent());
    };
    // What draws of a widget: active, on a layer the camera shows, not faded out; the alpha of
    // what holds it, or none.
    auto drawnAlpha = [mask, &alphaAbove](const UiWidget* w) -> std::optional<float> {
        const int layer = w->GetGameObject()->Layer();
        if (!w->IsActiveAndEnabled() || layer < 0 || layer >= 32 || !((mask >> layer) & 1))
            return std::nullopt;
        const float alpha = alphaAbove(w);
        if (alpha < 0.001f)
            return std::nullopt;
        return alpha;
    };

    int order = 0;
    std::vector<std::pair<const UiWidget*, std::size_t>> pictures;  // with the place in the panel
    std::vector<DrawnMesh> panelMeshes;
    std::unordered_map<const UiWidget*, std::size_t> places;
    for (const UiPanel* panel : UiPanel::List()) {
        if (!panel->IsActiveAndEnabled())
            continue;
        std::vector<Clip> clips;
        for (const UiPanel* p = panel; p;) {
            if (p->HasClipping()) {
                const auto c = p->WorldCorners();
                Clip k{Mathf::Infinity,
                       Mathf::Infinity,
                       Mathf::NegativeInfinity,
                       Mathf::NegativeInfinity,
                       0.0f,
                       0.0f,
                       p};
                for (const auto& corner : c) {
                    const Vector2 v = toScreen(corner);
                    k.MinX = std::min(k.MinX, v.x);
                    k.MinY = std::min(k.MinY, v.y);
                    k.MaxX = std::max(k.MaxX, v.x);
                    k.MaxY = std::max(k.MaxY, v.y);
                }
                const float unit = (k.MaxX - k.MinX) / std::max(1.0f, p->FinalClipRegion().z);
                k.SoftX = p->ClipSoftness().x * unit;
                k.SoftY = p->ClipSoftness().y * unit;
                clips.push_back(k);
            }
            Transform* parent = p->GetTransform()->Parent();
            p = parent ? UiPanel::Find(parent) : nullptr;
        }
        Drawn drawn;
        drawn.PanelOrder = order++;
        drawn.Clips = &clips;
        auto emit = [&](const UiWidget* w, const UiDrawCall* call) {
            const std::optional<float> alpha = drawnAlpha(w);
            if (!alpha)
                return;
            drawn.Widget = w;
            drawn.DrawCall = call;
            drawn.Alpha = *alpha;
            visit(drawn);
        };
        panelMeshes.clear();
        if (meshes) {
            for (const PanelMeshFilter& m : PanelMeshFilters()) {
                const GameObject* object = m.Filter->GetGameObject();
                const int layer = object->Layer();
                if (m.Panel != panel || !m.Drawer->enabled() || !object->ActiveInHierarchy() ||
                    !m.Filter->sharedMesh() || layer < 0 || layer >= 32 || !((mask >> layer) & 1))
                    continue;
                panelMeshes.push_back(
                    {m.Filter, m.Drawer, drawn.PanelOrder, panelAlpha(panel), &clips});
            }
            std::stable_sort(panelMeshes.begin(), panelMeshes.end(),
                             [](const auto& a, const auto& b) {
                                 return a.Drawer->sortingOrder() < b.Drawer->sortingOrder();
                             });
        }
        std::size_t nextMesh = 0;
        auto meshesBefore = [&](const UiWidget* w) {
            for (; nextMesh < panelMeshes.size() &&
                   (w == nullptr || panelMeshes[nextMesh].Drawer->sortingOrder() < w->Depth());
                 ++nextMesh) {
                if (panelMeshes[nextMesh].Alpha >= 0.001f)
                    meshes(panelMeshes[nextMesh]);
            }
        };
        pictures.clear();
        places.clear();
        if (unloaded || blanks) {
            const auto& members = panel->Widgets();
            for (std::size_t i = 0; i < members.size(); ++i) {
                const UiWidget* w = members[i];
                if (!w->HasVertices() &&
                    ((unloaded && dynamic_cast<const UiBasicSprite*>(w) != nullptr) ||
                     (blanks && dynamic_cast<const UiLabel*>(w) != nullptr)))
                    pictures.push_back({w, i});
            }
            // The panel's draw calls hold its widgets by depth, ties in the panel's order: the
            // pictures join them so, where they would draw once loaded.
            std::stable_sort(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
                return a.first->Depth() < b.first->Depth();
            });
            if (!pictures.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    places.emplace(members[i], i);
            }
        }
        auto before = [&places](const std::pair<const UiWidget*, std::size_t>& picture,
                                const UiWidget* w) {
            if (picture.first->Depth() != w->Depth())
                return picture.first->Depth() < w->Depth();
            const auto at = places.find(w);
            return at == places.end() || picture.second < at->second;
        };
        std::size_t next = 0;
        for (const auto& dc : panel->DrawCalls()) {
            // A replaced triangle list indexes its call's vertices as a whole: nothing splits it.
            const bool whole = !dc->Triangles.empty();
            bool first = true;
            for (const UiWidget* w : dc->Widgets()) {
                if (first || !whole) {
                    for (; next < pictures.size() && before(pictures[next], w); ++next)
                        emit(pictures[next].first, nullptr);
                    meshesBefore(w);
                }
                first = false;
                emit(w, dc.get());
            }
        }
        for (; next < pictures.size(); ++next)
            emit(pictures[next].first, nullptr);
        meshesBefore(nullptr);
    }
}

namespace {
UiSnapshot::Underlay& InstalledUnderlay() {
    static UiSnapshot::Underlay underlay;
    return underlay;
}
}  // namespace

void UiSnapshot::SetUnderlay(Underlay underlay) {
    InstalledUnderlay() = std::move(underlay);
}

bool UiSnapshot::HasUnderlay() {
    return static_cast<bool>(InstalledUnderlay());
}

void UiSnapshot::FillFrame(RgbaImage& frame, const Color& color) {
    const std::uint32_t rgba = color.ToRgba32();
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(rgba >> 24),
                                   static_cast<std::uint8_t>(rgba >> 16),
                                   static_cast<std::uint8_t>(rgba >> 8), 255};
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, 4);
    std::uint8_t* at = frame.Pixels.data();
    const size_t area = static_cast<size_t>(frame.Width) * frame.Height;
    for (size_t i = 0; i < area; ++i, at += 4)
        std::memcpy(at, &word, 4);
}

namespace {

// The world's picture (opaque bytes) as the canvas's floats: a byte b becomes b / 255.
void WorldToCanvas(const std::uint8_t* p, Color* out, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128 scale = _mm_set1_ps(255.0f);
    const __m128 rgb = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 opaque = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
    for (; i + 4 <= count; i += 4, p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lo = _mm_unpacklo_epi8(bytes, zero), hi = _mm_unpackhi_epi8(bytes, zero);
        const __m128i words[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                                  _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
        for (int k = 0; k < 4; ++k) {
            // A division, as the table's: the same correctly rounded quotient.
            const __m128 unit = _mm_div_ps(_mm_cvtepi32_ps(words[k]), scale);
            _mm_storeu_ps(&out[i + static_cast<size_t>(k)].r,
                          _mm_or_ps(_mm_and_ps(unit, rgb), opaque));
        }
    }
#endif
    const float* unit = ByteToUnit();
    for (; i < count; ++i, p += 4)
        out[i] = Color(unit[p[0]], unit[p[1]], unit[p[2]], 1.0f);
}

// The canvas as bytes, as Color::ToRgba32 rounds: a channel at 255 steps, halves to even, clamped.
// Adding 1.5 * 2^23 leaves no fraction bits, so the sum rounds as the FPU does (to even) and the
// difference is the rounded value; no library call per channel.
void CanvasToBytes(const Color* in, std::uint8_t* out, size_t count) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 top = _mm_set1_ps(255.0f), zero = _mm_setzero_ps();
    const __m128 magic = _mm_set1_ps(12582912.0f);
    const auto rounded = [&](const Color& c) {
        __m128 v = _mm_mul_ps(_mm_loadu_ps(&c.r), top);
        v = _mm_min_ps(_mm_max_ps(v, zero), top);
        return _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(v, magic), magic));
    };
    for (; i + 4 <= count; i += 4, out += 16) {
        const __m128i ab = _mm_packs_epi32(rounded(in[i]), rounded(in[i + 1]));
        const __m128i cd = _mm_packs_epi32(rounded(in[i + 2]), rounded(in[i + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(ab, cd));
    }
#endif
    const auto channel = [](float v) {
        float scaled = v * 255.0f;
        scaled = scaled <= 0.0f ? 0.0f : scaled >= 255.0f ? 255.0f : scaled;
        const float sum = scaled + 12582912.0f;  // not folded: no fast-math
        return static_cast<std::uint8_t>(sum - 12582912.0f);
    };
    for (; i < count; ++i, out += 4) {
        out[0] = channel(in[i].r);
        out[1] = channel(in[i].g);
        out[2] = channel(in[i].b);
        out[3] = channel(in[i].a);
    }
}

}  // namespace

RgbaImage UiSnapshot::Render(const Options& options) {
    RgbaImage image;
    Render(options, image);
    return image;
}

void UiSnapshot::Render(const Options& options, RgbaImage& image) {
    UiCamera* camera = options.Camera ? options.Camera : UiCamera::Main();
    if (!camera)
        throw std::logic_error("no UI camera to render with");
    const int screenW = Screen::Width(), screenH = Screen::Height();
    Canvas canvas{options.Width > 0 ? options.Width : screenW,
                  options.Height > 0 ? options.Height : screenH, CanvasPixels()};
    const size_t area = static_cast<size_t>(canvas.Width) * static_cast<size_t>(canvas.Height);
    const bool underlay = options.World && InstalledUnderlay();
    // With a world under the UI its picture fills every pixel; else the background does.
    if (underlay)
        canvas.Pixels.resize(area);
    else
        canvas.Pixels.assign(area, options.Background);
    if (underlay) {
        // The world's picture is kept between frames as the canvas is.
        static RgbaImage world;
        world.Width = static_cast<std::uint32_t>(canvas.Width);
        world.Height = static_cast<std::uint32_t>(canvas.Height);
        world.Pixels.resize(canvas.Pixels.size() * 4);
        InstalledUnderlay()(world, options.Background);
        WorldToCanvas(world.Pixels.data(), canvas.Pixels.data(), area);
    }
    const float sx = static_cast<float>(canvas.Width) / static_cast<float>(screenW);
    const float sy = static_cast<float>(canvas.Height) / static_cast<float>(screenH);
    auto toCanvas = [&](const Vector3& world) {
        const Vector2 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x * sx, static_cast<float>(canvas.Height) - s.y * sy);
    };

    // The draw call being drawn: its clips on the canvas and, for a replaced triangle list, the
    // vertices of all its widgets, drawn once the call is complete.
    const UiDrawCall* call = nullptr;
    std::vector<Clip> clips;
    std::vector<Vertex> combined;
    std::vector<Sampler> samplers;
    std::vector<float> alphas;
    auto finishCall = [&] {
        if (call != nullptr && !call->Triangles.empty() && !combined.empty()) {
            // A replaced triangle list indexes the draw call's vertices as a whole.
            const Sampler& sampler = samplers.front();
            const float alpha = alphas.front();
            const auto& tri = call->Triangles;
            for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                const size_t a = static_cast<size_t>(tri[i]), b = static_cast<size_t>(tri[i + 1]),
                             c = static_cast<size_t>(tri[i + 2]);
                if (a >= combined.size() || b >= combined.size() || c >= combined.size())
                    continue;
                FillTriangle(canvas, combined[a], combined[b], combined[c], sampler, clips, alpha);
            }
        }
        combined.clear();
        samplers.clear();
        alphas.clear();
    };
    int panel = -1;
    UiGeometry blank;
    std::vector<Vertex> verts;
    auto startCall = [&](const UiDrawCall* next, int order, const std::vector<Clip>& panelClips) {
        finishCall();
        call = next;
        panel = order;
        clips.clear();
        for (Clip k : panelClips) {
            k.MinX *= sx;
            k.MaxX *= sx;
            k.MinY *= sy;
            k.MaxY *= sy;
            k.SoftX *= sx;  // both soft edges are in the clip's horizontal unit
            k.SoftY *= sx;
            clips.push_back(k);
        }
    };
    // A mesh's texture is the designers' and not shipped: its material's (or object's) name gives
    // its colour, and a mask's is a veil, as for a picture known only by name.
    auto drawMesh = [&](const DrawnMesh& m) {
        startCall(nullptr, m.PanelOrder, *m.Clips);
        const Mesh& mesh = *m.Filter->sharedMesh();
        const GameObject* object = m.Filter->GetGameObject();
        const auto& materials = m.Drawer->sharedMaterials();
        const std::string name =
            !materials.empty() && materials.front() != nullptr && !materials.front()->Name().empty()
                ? materials.front()->Name()
                : object->Name();
        Sampler sampler;
        const auto lower = [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(), lower);
        sampler.Flat = folded.find("mask") != std::string::npos ? Color(0.0f, 0.0f, 0.0f, 0.5f)
                                                                : ColorForName(name);
        const Transform* t = m.Filter->GetTransform();
        verts.clear();
        for (const Vector3& v : mesh.vertices) {
            const Vector2 p = toCanvas(t->TransformPoint(v));
            verts.push_back({p.x, p.y, Vector2(), Color::White()});
        }
        const auto& tri = mesh.triangles;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            const auto a = static_cast<size_t>(tri[i]), b = static_cast<size_t>(tri[i + 1]),
                       c = static_cast<size_t>(tri[i + 2]);
            if (a < verts.size() && b < verts.size() && c < verts.size())
                FillTriangle(canvas, verts[a], verts[b], verts[c], sampler, clips, m.Alpha, false,
                             true);
        }
        call = nullptr;
        panel = -1;  // the next widget starts its call anew
    };
    ForEachDrawn(
        *camera, true,
        [&](const Drawn& d) {
            // A picture that has not loaded draws as its fill would over a picture of one colour; an
            // unnamed one is a touch area, and draws nothing.
            if (d.DrawCall == nullptr && PictureName(*d.Widget).empty())
                return;
            if (d.DrawCall == nullptr || d.DrawCall != call || d.PanelOrder != panel)
                startCall(d.DrawCall, d.PanelOrder, *d.Clips);
            const UiWidget* w = d.Widget;
            if (d.DrawCall == nullptr) {
                blank.Clear();
                static_cast<const UiBasicSprite*>(w)->FillPicture(blank);
            }
            const UiGeometry& g = d.DrawCall != nullptr ? w->Geometry() : blank;
            const Transform* t = w->GetTransform();
            const Sampler sampler = SamplerFor(*w);
            verts.clear();
            for (size_t i = 0; i < g.Verts.size(); ++i) {
                const Vector2 p = toCanvas(t->TransformPoint(g.Verts[i]));
                verts.push_back({p.x, p.y, i < g.Uvs.size() ? g.Uvs[i] : Vector2(),
                                 i < g.Cols.size() ? g.Cols[i] : Color::White()});
            }
            if (call != nullptr && !call->Triangles.empty()) {
                combined.insert(combined.end(), verts.begin(), verts.end());
                samplers.push_back(sampler);
                alphas.push_back(d.Alpha);
                return;
            }
            for (size_t q = 0; q + 3 < verts.size(); q += 4) {
                if (FillBox(canvas, &verts[q], sampler, clips, d.Alpha))
                    continue;
                FillTriangle(canvas, verts[q], verts[q + 1], verts[q + 2], sampler, clips, d.Alpha);
                FillTriangle(canvas, verts[q + 2], verts[q + 3], verts[q], sampler, clips, d.Alpha,
                             true);
            }
        },
        false, drawMesh);
    finishCall();

    image.Width = static_cast<std::uint32_t>(canvas.Width);
    image.Height = static_cast<std::uint32_t>(canvas.Height);
    image.Pixels.resize(area * 4);
    CanvasToBytes(canvas.Pixels.data(), image.Pixels.data(), area);
}

void UiSnapshot::WritePng(const std::string& path, const RgbaImage& image) {
    Files::WriteAllBytes(path, Png::Encode(image));
}

void UiSnapshot::InstallCameraPictureSource() {
    platform::Camera::SetPictureSource(
        [](platform::Camera& camera, platform::RenderTexture& target) {
            if (!UiCamera::Main())
                return;
            Options options;
            options.Width = target.width();
            options.Height = target.height();
            options.Background = camera.backgroundColor();
            target.Pixels() = Render(options);
        });
}

}  // namespace platform::ui
