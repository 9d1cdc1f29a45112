/*
 * Turns a widget's rectangle and its picture's coordinates into quads, by fill type. OnFill checks
 * that there is a picture and FillPicture picks the routine for type_. Filled sprites can instead
 * go through DeferFill, which stores their inputs, and FillDeferred, which later feeds them to the
 * same FilledFill. Rectangles, borders and coordinates all travel as Vector4 in the order left,
 * bottom, right, top. The setters mark the widget changed just when a value really differs.
 */
#include "platform/ui/UiBasicSprite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/Mathf.h"

namespace platform::ui {

namespace {

// Mathf's lerp and abs, written here so the fan's inner loop inlines them (same operations, same
// bits) instead of calling out of the library for each.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

inline Vector2 LerpUv(const Vector4& v, const Vector4& u, Vector2 p) {
    // Finds how far along each axis p lies in v and takes the same share of u: x = 25 in a
    // rectangle from 0 to 100 gives 0.25. A rectangle with no width or height would divide by
    // zero, so that axis uses 0.
    const float tx = v.z != v.x ? (p.x - v.x) / (v.z - v.x) : 0.0f;
    const float ty = v.w != v.y ? (p.y - v.y) / (v.w - v.y) : 0.0f;
    return {Lerp(u.x, u.z, tx), Lerp(u.y, u.w, ty)};
}

// Where the ray from the centre at `degrees` (clockwise from up) leaves the rectangle. One sincosf
// gives the same bits as separate sinf and cosf (glibc shares their kernel) at half the cost.
Vector2 EdgePoint(const Vector4& v, Vector2 centre, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    // Sine goes to x and cosine to y, which makes 0 degrees point up and 90 degrees point right.
    float dx = 0.0f, dy = 0.0f;
    ::sincosf(rad, &dx, &dy);
    // The distance from the centre to the side the ray heads for, on each axis; the side reached
    // first, with the smaller t, is where the ray leaves.
    const float maxX = dx > 0.0f ? v.z - centre.x : centre.x - v.x;
    const float maxY = dy > 0.0f ? v.w - centre.y : centre.y - v.y;
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    float t = Mathf::Infinity;
    // A ray almost parallel to an axis never usefully meets that axis's sides, so the division is
    // skipped. Sine and cosine cannot both be this small, so t always gets a finite value from one
    // of them.
    if (ax > 1e-6f)
        t = std::min(t, maxX / ax);
    if (ay > 1e-6f)
        t = std::min(t, maxY / ay);
    return {centre.x + dx * t, centre.y + dy * t};
}

}  // namespace

void UiBasicSprite::SetType(Type type) {
    if (type == type_)
        return;
    type_ = type;
    MarkAsChanged();
}

void UiBasicSprite::SetFillDirection(FillDirection direction) {
    if (direction == fillDirection_)
        return;
    fillDirection_ = direction;
    MarkAsChanged();
}

void UiBasicSprite::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full sprite counts as no change.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_)
        return;
    fillAmount_ = amount;
    MarkAsChanged();
}

void UiBasicSprite::SetInvert(bool invert) {
    if (invert == invert_)
        return;
    invert_ = invert;
    MarkAsChanged();
}

void UiBasicSprite::SetFlip(Flip flip) {
    if (flip == flip_)
        return;
    flip_ = flip;
    MarkAsChanged();
}

int UiBasicSprite::MinWidth() const {
    // Leaves room for both side borders: borders of 10 and 12 keep the widget at least 22 wide.
    // MinHeight does the same with bottom and top.
    if (type_ == Type::Sliced || type_ == Type::Advanced) {
        const Vector4 b = Border();
        return std::max(UiWidget::MinWidth(), Mathf::RoundToInt(b.x + b.z));
    }
    return UiWidget::MinWidth();
}

int UiBasicSprite::MinHeight() const {
    if (type_ == Type::Sliced || type_ == Type::Advanced) {
        const Vector4 b = Border();
        return std::max(UiWidget::MinHeight(), Mathf::RoundToInt(b.y + b.w));
    }
    return UiWidget::MinHeight();
}

// Mirrors by swapping opposite ends, so left may exceed right afterwards. Code that uses the
// result must interpolate between the ends and not assume they ascend.
Vector4 UiBasicSprite::Flipped(Vector4 uv) const {
    if (flip_ == Flip::Horizontally || flip_ == Flip::Both)
        std::swap(uv.x, uv.z);
    if (flip_ == Flip::Vertically || flip_ == Flip::Both)
        std::swap(uv.y, uv.w);
    return uv;
}

void UiBasicSprite::OnFill(UiGeometry& geometry) {
    // The picture check sits here and not in FillPicture, which can be called directly to get
    // geometry without a picture.
    if (HasPicture())
        FillPicture(geometry);
}

bool UiBasicSprite::DeferFill(bool& hasVertices) {
    if (type_ != Type::Filled || !HasPicture())
        return false;
    // A copy by value: later changes to the amount, tint or size do not reach the pending fill.
    deferred_ = CurrentFillInputs(DrawingDimensions(), color_);
    // Must use the same threshold as the early return in FilledFill, or the announced vertices and
    // the ones made would disagree.
    hasVertices = !(deferred_.Amount < 0.001f);
    return true;
}

void UiBasicSprite::FillDeferred(UiGeometry& geometry) const {
    FilledFill(geometry, deferred_);
}

UiBasicSprite::FillInputs UiBasicSprite::CurrentFillInputs(const Vector4& v, const Color& c) const {
    // The values follow the field order of FillInputs; reordering that struct means reordering
    // this list.
    return {v, Flipped(OuterUv()), c, fillAmount_, fillDirection_, invert_};
}

void UiBasicSprite::FillPicture(UiGeometry& geometry) const {
    const Vector4 v = DrawingDimensions();
    const Color c = color_;
    switch (type_) {
        case Type::Simple:
            SimpleFill(geometry, v, Flipped(OuterUv()), c);
            break;
        case Type::Sliced:
        case Type::Advanced:
            SlicedFill(geometry, v, c);
            break;
        case Type::Tiled:
            TiledFill(geometry, v, c);
            break;
        case Type::Filled:
            FilledFill(geometry, CurrentFillInputs(v, c));
            break;
    }
}

void UiBasicSprite::SimpleFill(UiGeometry& g, const Vector4& v, const Vector4& u,
                               const Color& c) const {
    g.AddQuad({v.x, v.y}, {v.z, v.w}, {u.x, u.y}, {u.z, u.w}, c);
}

void UiBasicSprite::SlicedFill(UiGeometry& g, const Vector4& v, const Color& c) const {
    const Vector4 b = Border();
    if (b == Vector4{}) {
        SimpleFill(g, v, Flipped(OuterUv()), c);
        return;
    }
    const Vector4 outer = OuterUv();
    const Vector4 inner = InnerUv();
    // Borders never overlap: a widget narrower than both shares the width between them.
    float bl = b.x, br = b.z, bb = b.y, bt = b.w;
    const float w = v.z - v.x, h = v.w - v.y;
    if (bl + br > w && bl + br > 0.0f) {
        // With borders of 30 and 30 in a width of 40, k is 2/3 and each becomes 20, leaving no
        // middle column. Only positions shrink; the texture coordinates still span the full
        // borders, so the border art is squeezed, not cropped.
        const float k = w / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > h && bb + bt > 0.0f) {
        const float k = h / (bb + bt);
        bb *= k;
        bt *= k;
    }
    // Four cut lines each way bound the nine parts, and us and vs hold the matching texture cuts.
    // A width from 0 to 100 with borders of 10 is cut at 0, 10, 90 and 100.
    const float xs[4] = {v.x, v.x + bl, v.z - br, v.z};
    const float ys[4] = {v.y, v.y + bb, v.w - bt, v.w};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    for (int x = 0; x < 3; ++x) {
        // Columns and rows without extent, such as those of a zero border, add no quads.
        if (xs[x + 1] <= xs[x])
            continue;
        for (int y = 0; y < 3; ++y) {
            if (ys[y + 1] <= ys[y])
                continue;
            g.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                      {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void UiBasicSprite::TiledFill(UiGeometry& g, const Vector4& v, const Color& c) const {
    const Vector4 u = Flipped(OuterUv());
    const Vector2 tile = TileSize();
    // The tile size is both the loop step and a divisor below, so sizes under one pixel fall back
    // to one stretched quad.
    if (tile.x < 1.0f || tile.y < 1.0f) {
        SimpleFill(g, v, u, c);
        return;
    }
    constexpr int MaxTiles = 4096;  // a tiny tile over a huge widget would flood the buffers
    int made = 0;
    for (float y = v.y; y < v.w && made < MaxTiles; y += tile.y) {
        const float y1 = std::min(y + tile.y, v.w);
        for (float x = v.x; x < v.z && made < MaxTiles; x += tile.x, ++made) {
            const float x1 = std::min(x + tile.x, v.z);
            // The last tile in a row or column is cropped, not squeezed: tiles of 40 across 100
            // end with one 20 wide, which shows half of the picture (fu = 0.5).
            const float fu = (x1 - x) / tile.x, fv = (y1 - y) / tile.y;
            g.AddQuad({x, y}, {x1, y1}, {u.x, u.y},
                      {Mathf::LerpUnclamped(u.x, u.z, fu), Mathf::LerpUnclamped(u.y, u.w, fv)}, c);
        }
    }
}

void UiBasicSprite::FilledFill(UiGeometry& g, const FillInputs& in) {
    const Vector4& v = in.Rect;
    const Vector4& u = in.Uv;
    const Color& c = in.Tint;
    const float amount = in.Amount;
    const FillDirection direction = in.Direction;
    const bool invert = in.Invert;
    if (amount < 0.001f)
        return;
    if (direction == FillDirection::Horizontal || direction == FillDirection::Vertical) {
        Vector4 cut = v;
        Vector4 cu = u;
        if (direction == FillDirection::Horizontal) {
            // Position and texture are cut by the same share, so the picture is uncovered without
            // being stretched. At amount 0.25 a 200 wide sprite shows its left 50, or its right 50
            // when inverted.
            const float width = (v.z - v.x) * amount;
            const float uw = (u.z - u.x) * amount;
            if (invert) {
                cut.x = v.z - width;
                cu.x = u.z - uw;
            } else {
                cut.z = v.x + width;
                cu.z = u.x + uw;
            }
        } else {
            const float height = (v.w - v.y) * amount;
            const float uh = (u.w - u.y) * amount;
            if (invert) {
                cut.y = v.w - height;
                cu.y = u.w - uh;
            } else {
                cut.w = v.y + height;
                cu.w = u.y + uh;
            }
        }
        g.AddQuad({cut.x, cut.y}, {cut.z, cut.w}, {cu.x, cu.y}, {cu.z, cu.w}, c);
        return;
    }
    // Radial fills: a fan of thin triangles from the centre, swept clockwise (counter-clockwise when
    // inverted) from the start angle.
    Vector2 centre((v.x + v.z) * 0.5f, (v.y + v.w) * 0.5f);
    // Radial360 turns about the middle starting from up, Radial180 about the middle of the bottom
    // edge from left over to right, and Radial90 about the bottom left corner from up to right.
    float start = 0.0f, sweep = 360.0f;
    if (direction == FillDirection::Radial180) {
        centre = {(v.x + v.z) * 0.5f, v.y};
        start = -90.0f;
        sweep = 180.0f;
    } else if (direction == FillDirection::Radial90) {
        centre = {v.x, v.y};
        sweep = 90.0f;
    }
    const float total = sweep * amount;
    // Each triangle spans at most 5 degrees: a half-full Radial360 sweeps 180 degrees in 36
    // segments. At least one is made, so the division in edge is valid.
    const int segments = std::max(1, static_cast<int>(std::ceil(total / 5.0f)));
    const Vector2 cu = LerpUv(v, u, centre);
    // Neighbouring triangles share an edge: each edge point and its uv is worked out once.
    const auto edge = [&](int i) {
        float a = start + total * static_cast<float>(i) / static_cast<float>(segments);
        // Mirrors the angle within the whole sweep, not the filled part, so the fill begins at the
        // opposite end. A half-full Radial180 then runs from 90 to 0 instead of -90 to 0.
        if (invert)
            a = start + sweep - (a - start);
        return EdgePoint(v, centre, a);
    };
    // The fan's triangles (stored as quads repeating the centre) are written in place: one resize
    // of the reused buffers rather than twelve checked appends a triangle.
    const std::size_t first = g.Verts.size();
    // New vertices go after those already in the buffers. The three arrays must have equal lengths
    // on entry, because the offset is taken from Verts alone.
    const std::size_t count = static_cast<std::size_t>(segments) * 4;
    g.Verts.resize(first + count);
    g.Uvs.resize(first + count);
    g.Cols.resize(first + count);
    Vector3* pv = g.Verts.data() + first;
    Vector2* pu = g.Uvs.data() + first;
    Color* pc = g.Cols.data() + first;
    const Vector3 cv(centre.x, centre.y, 0.0f);
    Vector2 p0 = edge(0);
    Vector2 u0 = LerpUv(v, u, p0);
    for (int i = 0; i < segments; ++i, pv += 4, pu += 4, pc += 4) {
        const Vector2 p1 = edge(i + 1);
        const Vector2 u1 = LerpUv(v, u, p1);
        pv[0] = cv;
        pv[1] = Vector3(p0.x, p0.y, 0.0f);
        pv[2] = Vector3(p1.x, p1.y, 0.0f);
        pv[3] = cv;
        pu[0] = cu;
        pu[1] = u0;
        pu[2] = u1;
        pu[3] = cu;
        pc[0] = pc[1] = pc[2] = pc[3] = c;
        p0 = p1;
        u0 = u1;
    }
}

}  // namespace platform::ui
