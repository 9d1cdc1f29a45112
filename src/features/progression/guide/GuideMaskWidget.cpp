/*
 * Draws an eight-cell grid with an open hole fitted to a target widget, and keeps that hole and
 * other widgets aligned with their targets from frame to frame. The mesh comes in two parts that
 * must agree: OnFill emits the vertices, and the callback set in OnInit supplies the index list
 * that joins them. SetMask moves and resizes the hole, then marks the widget changed so that its
 * geometry is filled again. The followers hold weak references and idle while a widget they need
 * is gone.
 */
#include "features/progression/guide/GuideMaskWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/RgbaImage.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiGeometry.h"

namespace Orvex::Guide {

using platform::Vector2;
using platform::Vector3;
using platform::ui::UiWidget;

// Alpha 0 makes the vertices fully transparent.
const platform::ui::Color GuideMaskWidget::maskColor{1.0f, 1.0f, 1.0f, 0.0f};

// Builds the image on the first call and shares it among all masks. The 2 x 2 image needs 16
// bytes, four channels for each pixel, all 255, so the vertex colour alone decides the look.
std::shared_ptr<platform::ui::UiImage> GuideMaskWidget::MainTexture() const {
    static const std::shared_ptr<platform::ui::UiImage> white = [] {
        platform::RgbaImage pixels;
        pixels.Width = 2;
        pixels.Height = 2;
        pixels.Pixels.assign(2 * 2 * 4, std::uint8_t{255});
        return platform::ui::UiImage::FromPixels("white", std::move(pixels));
    }();
    return white;
}

void GuideMaskWidget::OnInit() {
    UiWidget::OnInit();
    // The toolkit draws quads; this mesh is one grid with a hole, so its list replaces theirs once.
    OnRender = [this](platform::ui::UiDrawCall& drawCall) {
        drawCall.Triangles.assign(triangles.begin(), triangles.end());
        OnRender = nullptr;
    };
}

// The order of the rows is bound to the indices in `triangles`; moving one row tears the grid.
// With the default bounds, vertex 0 is the outer corner (1280, -1280) and vertex 1 the hole corner
// (50, -50). The uv steps 0.3 and 0.7 stay fixed whatever the hole's size, which does not show on
// a uniform image.
void GuideMaskWidget::OnFill(platform::ui::UiGeometry& geometry) {
    const MaskRect& o = outerBound;
    const MaskRect& h = hole;
    const std::array<std::pair<Vector2, Vector2>, VertexCount> vertices{{
        {{o.xMax(), o.yMin()}, {0.0f, 0.0f}},
        {{h.xMax(), h.yMin()}, {0.3f, 0.3f}},
        {{h.xMax(), o.yMin()}, {0.3f, 0.0f}},
        {{o.xMax(), h.yMin()}, {0.0f, 0.3f}},
        {{h.xMin(), h.yMin()}, {0.7f, 0.3f}},
        {{h.xMin(), o.yMin()}, {0.7f, 0.0f}},
        {{o.xMin(), h.yMin()}, {1.0f, 0.3f}},
        {{o.xMin(), o.yMin()}, {1.0f, 0.0f}},
        {{h.xMax(), h.yMax()}, {0.3f, 0.7f}},
        {{o.xMax(), h.yMax()}, {0.0f, 0.7f}},
        {{o.xMin(), h.yMax()}, {1.0f, 0.7f}},
        {{h.xMin(), h.yMax()}, {0.7f, 0.7f}},
        {{h.xMax(), o.yMax()}, {0.3f, 1.0f}},
        {{o.xMax(), o.yMax()}, {0.0f, 1.0f}},
        {{h.xMin(), o.yMax()}, {0.7f, 1.0f}},
        {{o.xMin(), o.yMax()}, {1.0f, 1.0f}},
    }};
    for (const auto& [position, uv] : vertices) {
        geometry.Verts.push_back({position.x, position.y, 0.0f});
        geometry.Uvs.push_back(uv);
        geometry.Cols.push_back(maskColor);
    }
}

// The hole is in local coordinates, so the mask first takes the target's position to make both
// share an origin. A target drawn from (-50, -20) to (50, 20) gives a hole at (-52, -22), 104 wide
// and 44 high.
void GuideMaskWidget::SetMask(const UiWidget& target) {
    GetTransform()->SetPosition(target.GetTransform()->Position());
    const platform::ui::Vector4 d = target.DrawingDimensions();
    const float pad = static_cast<float>(padding);
    hole = {d.x - pad, d.y - pad, d.z - d.x + 2 * pad, d.w - d.y + 2 * pad};
    MarkAsChanged();
}

void GuideMaskWidgetFollower::Update() {
    UiWidget* widget = target.Get();
    GuideMaskWidget* shape = mask.Get();
    if (widget == nullptr || shape == nullptr)
        return;
    // Comparing with the last fitted values keeps a resting target from rebuilding the mesh every
    // frame.
    const Vector3 position = widget->GetTransform()->Position();
    const Vector2 size = widget->LocalSize();
    if (position == targetPos && size == targetSize)
        return;
    shape->SetMask(*widget);
    targetPos = position;
    targetSize = size;
}

// A follower assigned beforehand is kept; otherwise the widget on the same object is the one that
// moves.
void GuideWidgetFollower::Awake() {
    if (follower.Get() == nullptr)
        follower = GetGameObject()->GetComponent<UiWidget>();
}

Vector3 GuideWidgetFollower::WorldCentre(const UiWidget& widget) {
    const auto corners = widget.WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot
    // sits: (0, 0) and (4, 2) give (2, 1).
    return (corners[0] + corners[2]) * 0.5f;
}

void GuideWidgetFollower::Update() {
    UiWidget* from = follower.Get();
    UiWidget* to = target.Get();
    if (from == nullptr || to == nullptr)
        return;
    if (from->GetTransform()->Position() != to->GetTransform()->Position())
        from->GetTransform()->SetPosition(WorldCentre(*to));
}

}  // namespace Orvex::Guide
