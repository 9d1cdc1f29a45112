/*
 * Keeps a rectangle around a pivot, with its colour, depth and geometry, and its membership of a
 * panel. Changes of size, pivot, colour or draw region reach MarkAsChanged, which raises the
 * changed flag and tells the panel; UpdateGeometry later lowers the flag and fills the geometry,
 * or leaves the fill pending until it is read. OnInit joins a panel, and ParentHasChanged swaps it
 * when the transform's place in the tree calls for another. Size changes from the setters and from
 * the anchors both end in OnDimensionsChange.
 */
#include "platform/ui/UiWidget.h"

#include <algorithm>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParentChangeHook.h"
#include "platform/engine/Transform.h"
#include "platform/ui/PanelStandIn.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiPanel.h"

namespace platform::ui {

// A move anywhere above a widget can put a nearer or another panel over it, so every joined widget
// under the moved object looks again (an inactive one looks when it is enabled).
void UiWidget::RefindPanels(Transform& moved) {
    GameObject* object = moved.GetGameObject();
    // A stand-in panel made while the branch had none goes once a panel lies above it.
    bool dropped = false;
    if (moved.Parent() != nullptr && AnyStandInUnder(moved) &&
        UiPanel::Find(moved.Parent()) != nullptr) {
        for (UiPanel* panel : object->GetComponentsInChildren<UiPanel>(true)) {
            if (IsStandInPanel(*panel)) {
                // Gone before the loop below, so no widget can find it again.
                Component::DestroyImmediate(panel);
                dropped = true;
            }
        }
    }
    if (!object->ActiveInHierarchy())
        return;
    for (UiWidget* widget : object->GetComponentsInChildren<UiWidget>()) {
        if (dropped || widget->Panel())
            widget->ParentHasChanged();
        // One left with its old parent looks at its next update, as it would each frame.
        if (widget->HasFrameWork())
            widget->SetUpdating(true);
    }
}

// Panel link, draw call and hooks aren't copied: the copy joins a panel in its own OnInit. The
// changed flag is bound to the copy and starts raised, so its geometry gets filled.
UiWidget::UiWidget(const UiWidget& other)
    : UiRect(other),
      width_(other.width_),
      height_(other.height_),
      pivot_(other.pivot_),
      depth_(other.depth_),
      color_(other.color_),
      drawRegion_(other.drawRegion_),
      keepAspect_(other.keepAspect_),
      aspectRatio_(other.aspectRatio_),
      changed_(*this, true),
      fillGeometry_(other.fillGeometry_),
      autoResizeCollider_(other.autoResizeCollider_),
      material_(other.material_) {
    // Read through Geometry(), which first carries out a fill the source still has pending.
    if (!fillGeometry_)
        geometry_ = other.Geometry();  // hand-made geometry travels with the copy
}

// The link is weak, so a panel destroyed earlier reads as null here and is left alone.
UiWidget::~UiWidget() {
    if (UiPanel* p = panel_.Get())
        p->RemoveWidget(this);
}

// --- size and placement ------------------------------------------------------------------------------

void UiWidget::SetWidth(int width) {
    width = std::max(width, MinWidth());
    int height = height_;
    // At a ratio of 1.5 a width of 100 gives 66.67, rounded to a height of 67. The ratio test
    // keeps zero out of the division.
    if (keepAspect_ == AspectRatioSource::BasedOnWidth && aspectRatio_ > 0.0f) {
        height = std::max(Mathf::RoundToInt(static_cast<float>(width) / aspectRatio_), MinHeight());
    }
    // Compared after clamping, so asking for width 1 on a widget already at a minimum of 2 changes
    // nothing and notifies nobody.
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    OnDimensionsChange();
}

void UiWidget::SetHeight(int height) {
    height = std::max(height, MinHeight());
    int width = width_;
    if (keepAspect_ == AspectRatioSource::BasedOnHeight) {
        width = std::max(Mathf::RoundToInt(static_cast<float>(height) * aspectRatio_), MinWidth());
    }
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    OnDimensionsChange();
}

void UiWidget::SetDimensions(int width, int height) {
    width = std::max(width, MinWidth());
    height = std::max(height, MinHeight());
    // The side that follows the ratio ignores its argument: based on width at ratio 2, a request
    // for 200 by 50 gives 200 by 100.
    if (keepAspect_ == AspectRatioSource::BasedOnWidth && aspectRatio_ > 0.0f) {
        height = std::max(Mathf::RoundToInt(static_cast<float>(width) / aspectRatio_), MinHeight());
    } else if (keepAspect_ == AspectRatioSource::BasedOnHeight) {
        width = std::max(Mathf::RoundToInt(static_cast<float>(height) * aspectRatio_), MinWidth());
    }
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    OnDimensionsChange();
}

Vector2 UiWidget::LocalSize() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

void UiWidget::SetPivot(Pivot pivot) {
    if (pivot == pivot_)
        return;
    const Vector2 before = PivotOffset();
    pivot_ = pivot;
    const Vector2 after = PivotOffset();
    Transform* t = GetTransform();
    if (t) {
        const Vector3 scale = t->LocalScale();
        Vector3 p = t->LocalPosition();
        p.x += (after.x - before.x) * static_cast<float>(width_) * scale.x;
        p.y += (after.y - before.y) * static_cast<float>(height_) * scale.y;
        t->SetLocalPosition(p);
    }
    MarkAsChanged();
}

void UiWidget::SetRawPivot(Pivot pivot) {
    if (pivot == pivot_)
        return;
    pivot_ = pivot;
    MarkAsChanged();
}

Vector2 UiWidget::PivotOffset() const {
    return ui::PivotOffset(pivot_);
}

// Leaves the size alone; the ratio takes effect at the next size setter. Without a positive ratio
// the present size supplies it, so 200 by 100 gives 2, and a height of zero keeps the old ratio.
void UiWidget::SetKeepAspectRatio(AspectRatioSource source, float aspectRatio) {
    keepAspect_ = source;
    if (aspectRatio > 0.0f) {
        aspectRatio_ = aspectRatio;
    } else if (height_ > 0) {
        aspectRatio_ = static_cast<float>(width_) / static_cast<float>(height_);
    }
}

void UiWidget::SetDrawRegion(const Vector4& region) {
    if (region == drawRegion_)
        return;
    drawRegion_ = region;
    MarkAsChanged();
}

// With width 100 and pivot offset 0.5 the rectangle runs from -50 to 50, and a region starting at
// 0.25 draws from -25. The interpolation is unclamped, so fractions outside 0 to 1 reach beyond
// the rectangle.
Vector4 UiWidget::DrawingDimensions() const {
    const Vector2 po = PivotOffset();
    const float x0 = -po.x * static_cast<float>(width_);
    const float y0 = -po.y * static_cast<float>(height_);
    const float x1 = x0 + static_cast<float>(width_);
    const float y1 = y0 + static_cast<float>(height_);
    return {
        Mathf::LerpUnclamped(x0, x1, drawRegion_.x), Mathf::LerpUnclamped(y0, y1, drawRegion_.y),
        Mathf::LerpUnclamped(x0, x1, drawRegion_.z), Mathf::LerpUnclamped(y0, y1, drawRegion_.w)};
}

// The order is bottom left, top left, top right, bottom right. ResizeCollider relies on entries 0
// and 2 being opposite corners.
UiRect::Corners UiWidget::LocalCorners() const {
    const Vector2 po = PivotOffset();
    const float x0 = -po.x * static_cast<float>(width_);
    const float y0 = -po.y * static_cast<float>(height_);
    const float x1 = x0 + static_cast<float>(width_);
    const float y1 = y0 + static_cast<float>(height_);
    return {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f),
            Vector3(x1, y0, 0.0f)};
}

UiRect::Corners UiWidget::WorldCorners() const {
    Corners c = LocalCorners();
    if (const Transform* t = GetTransform()) {
        for (auto& v : c)
            v = t->TransformPoint(v);
    }
    return c;
}

// --- depth, colour, alpha --------------------------------------------------------------------------------

void UiWidget::SetDepth(int depth) {
    if (depth == depth_)
        return;
    depth_ = depth;
    // Depth changes the order within the panel and not the geometry, so the panel is told without
    // asking for a new fill.
    if (UiPanel* p = panel_.Get())
        p->SetDirty();
}

int UiWidget::PanelDepth() const {
    const UiPanel* p = panel_.Get();
    return p ? p->Depth() : 0;
}

void UiWidget::SetColor(const Color& color) {
    if (color == color_)
        return;
    // Uses the same 0.001 limit as IsVisible: alpha 0.5 to 0 crosses it, 0.5 to 0.2 doesn't. It
    // must run before color_ is overwritten.
    if ((color.a > 0.001f) != (color_.a > 0.001f))
        UiPanel::NoteDrawnChange();
    color_ = color;
    MarkAsChanged();
}

void UiWidget::SetAlpha(float alpha) {
    if (alpha == color_.a)
        return;
    if ((alpha > 0.001f) != (color_.a > 0.001f))
        UiPanel::NoteDrawnChange();
    color_.a = alpha;
    MarkAsChanged();
}

bool UiWidget::IsVisible() const {
    if (!IsActiveAndEnabled() || CalculateFinalAlpha() <= 0.001f)
        return false;
    const UiPanel* p = panel_.Get();
    // A widget that has joined no panel counts as not visible.
    return p && p->IsVisible(*this);
}

// --- drawing ---------------------------------------------------------------------------------------------

UiPanel* UiWidget::Panel() const {
    return panel_.Get();
}

UiPanel* UiWidget::CreatePanel() {
    if (UiPanel* p = panel_.Get())
        return p;
    // A widget on an inactive object joins nothing yet; OnInit tries again when it is enabled.
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy())
        return nullptr;
    UiPanel* p = UiPanel::Find(GetTransform(), true);
    if (p)
        p->AddWidget(this);
    return p;
}

void UiWidget::RemoveFromPanel() {
    if (UiPanel* p = panel_.Get())
        p->RemoveWidget(this);
    panel_.Reset();
    // The draw call came from the panel being left, so the pointer goes with the link.
    drawCall_ = nullptr;
}

// Marks the widget as changed when either its parent or its panel differs, so a move between two
// parents under one panel still refreshes it. Recording the parent first also makes HasFrameWork
// false again.
void UiWidget::ParentHasChanged() {
    Transform* parent = GetTransform()->Parent();
    bool changed = parent != lastParent_;
    lastParent_ = parent;
    UiPanel* now = UiPanel::Find(GetTransform(), true);
    if (now != panel_.Get()) {
        RemoveFromPanel();
        if (now)
            now->AddWidget(this);
        changed = true;
    }
    if (changed)
        MarkAsChanged();
}

std::string UiWidget::MaterialName() const {
    return material_;
}

void UiWidget::SetMaterialName(std::string material) {
    if (material == material_)
        return;
    material_ = std::move(material);
    MarkAsChanged();
}

void UiWidget::SetFillGeometry(bool fill) {
    if (fill == fillGeometry_)
        return;
    fillGeometry_ = fill;
    MarkAsChanged();
}

// Returns true for a deferred fill as well, since the geometry counts as new even though it is
// made later.
bool UiWidget::UpdateGeometry() {
    if (!changed_)
        return false;
    // Lowered before the fill, so a change made by OnFill or the hook raises it again for the next
    // pass.
    changed_.on_ = false;
    // A post-fill hook sees the geometry now, so only a widget without one puts its fill off.
    if (fillGeometry_ && !OnPostFill) {
        bool hasVertices = false;
        if (DeferFill(hasVertices)) {
            fillPending_ = true;
            pendingHasVertices_ = hasVertices;
            return true;
        }
    }
    // If filling is switched off while a fill is pending, geometry_ still holds older content, so
    // the kept fill is made now. With filling on, the pending one is dropped because OnFill
    // replaces it.
    if (fillPending_ && !fillGeometry_)
        FillPending();  // hand-made geometry goes on from the last fill
    fillPending_ = false;
    if (fillGeometry_) {
        geometry_.Clear();
        OnFill(geometry_);
    }
    // Runs for hand-made geometry too, which the hook then sees as it was left.
    if (OnPostFill)
        OnPostFill(*this, 0, geometry_);
    return true;
}

void UiWidget::FillPending() {
    // Lowered first, so a FillDeferred that reads Geometry() doesn't come back here.
    fillPending_ = false;
    geometry_.Clear();
    FillDeferred(geometry_);
}

// Without a panel only the flag is raised, which is why OnInit marks the widget again after
// joining. The flag is written directly to skip NoteChanged, as the panel is told through
// WidgetChanged instead.
void UiWidget::MarkAsChanged() {
    changed_.on_ = true;
    if (UiPanel* p = panel_.Get())
        p->WidgetChanged();
}

// Reached by assigning true to changed_, the path for kinds that bypass MarkAsChanged.
void UiWidget::NoteChanged() {
    if (UiPanel* p = panel_.Get())
        p->walk_ = true;
}

// The slot calls this when a hook appears or goes, not when one replaces another, so the count
// moves by one per widget. Without a draw call there is no count to adjust.
void UiWidget::RenderHookSet(bool set) {
    if (drawCall_ != nullptr)
        drawCall_->hooked_ += set ? 1 : -1;
}

// A plain widget already has whole-pixel sizes, so only its local x and y are rounded; z is kept.
void UiWidget::MakePixelPerfect() {
    Transform* t = GetTransform();
    Vector3 p = t->LocalPosition();
    p.x = Mathf::Round(p.x);
    p.y = Mathf::Round(p.y);
    t->SetLocalPosition(p);
}

// --- collider --------------------------------------------------------------------------------------------

void UiWidget::SetAutoResizeBoxCollider(bool on) {
    autoResizeCollider_ = on;
    if (on)
        ResizeCollider();
}

// A 100 by 40 widget with pivot offset (0, 0) gets centre (50, 20) and size (100, 40), both in
// local space. The depth is zero.
void UiWidget::ResizeCollider() {
    auto* collider = GetComponent<UiCollider>();
    if (!collider)
        return;
    const Corners c = LocalCorners();
    collider->SetCenter(Vector3((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0.0f));
    collider->SetSize(Vector3(c[2].x - c[0].x, c[2].y - c[0].y, 0.0f));
}

// --- life --------------------------------------------------------------------------------------------------

void UiWidget::OnInit() {
    // The static makes the first widget to get here install the hook, once for all widgets.
    static const bool hooked = (SetParentChangeHook(&RefindPanels), true);
    (void)hooked;
    // Joins before MarkAsChanged below, so that the panel hears of the new widget's geometry.
    CreatePanel();
    own_ = GetTransform();
    lastParent_ = own_->Parent();
    MarkAsChanged();
    if (autoResizeCollider_)
        ResizeCollider();
}

void UiWidget::OnUninit() {
    RemoveFromPanel();
}

void UiWidget::OnUpdate() {
    if (HasFrameWork())
        ParentHasChanged();
}

// Compares two pointers, which keeps the per-frame test cheap. own_ is null until the first
// OnInit, hence the fallback.
bool UiWidget::HasFrameWork() const {
    const Transform* t = own_ != nullptr ? own_ : GetTransform();
    return t->Parent() != lastParent_;
}

// Works on the edges in the parent's space, then turns them back into a pixel size and a pivot
// position. A side without an anchor target keeps its place or follows the opposite side.
void UiWidget::OnAnchor() {
    Transform* t = GetTransform();
    const Vector3 scale = t->LocalScale();
    // A zero scale counts as 1, because the size is divided by it below.
    const float sx = scale.x != 0.0f ? scale.x : 1.0f;
    const float sy = scale.y != 0.0f ? scale.y : 1.0f;
    Vector3 pos = t->LocalPosition();
    const Vector2 po = PivotOffset();
    const float w = static_cast<float>(width_) * sx;
    const float h = static_cast<float>(height_) * sy;
    float lt = pos.x - po.x * w;
    float bt = pos.y - po.y * h;
    float rt = lt + w;
    float tt = bt + h;

    Corners sides;
    const bool hasLeft = TargetSides(LeftAnchor, sides);
    if (hasLeft)
        lt = AnchorValue(LeftAnchor, sides, true);
    const bool hasRight = TargetSides(RightAnchor, sides);
    if (hasRight)
        rt = AnchorValue(RightAnchor, sides, true);
    // One anchored side carries the rectangle along at its old width; two stretch it. Left at 0
    // with width 100 puts right at 100, while anchors at 0 and 300 make it 300 wide.
    if (hasLeft && !hasRight)
        rt = lt + w;
    if (hasRight && !hasLeft)
        lt = rt - w;
    const bool hasBottom = TargetSides(BottomAnchor, sides);
    if (hasBottom)
        bt = AnchorValue(BottomAnchor, sides, false);
    const bool hasTop = TargetSides(TopAnchor, sides);
    if (hasTop)
        tt = AnchorValue(TopAnchor, sides, false);
    if (hasBottom && !hasTop)
        tt = bt + h;
    if (hasTop && !hasBottom)
        bt = tt - h;

    // Back from parent units to pixels: an extent of 300 at scale 2 is a width of 150.
    const int newWidth = std::max(Mathf::RoundToInt((rt - lt) / sx), MinWidth());
    const int newHeight = std::max(Mathf::RoundToInt((tt - bt) / sy), MinHeight());
    // The pivot is placed between the unrounded edges: 0 and 300 with offset 0.5 give 150.
    const Vector3 newPos(Mathf::LerpUnclamped(lt, rt, po.x), Mathf::LerpUnclamped(bt, tt, po.y),
                         pos.z);
    if (newPos.x != pos.x || newPos.y != pos.y) {
        t->SetLocalPosition(newPos);
        MarkAsChanged();
    }
    if (newWidth != width_ || newHeight != height_) {
        // Written directly, so the aspect ratio handling of the setters plays no part here.
        width_ = newWidth;
        height_ = newHeight;
        OnDimensionsChange();
    }
}

// Subscribers run last, so they find the new size and an already fitted collider.
void UiWidget::OnDimensionsChange() {
    MarkAsChanged();
    if (autoResizeCollider_)
        ResizeCollider();
    OnDimensionsChanged.Invoke();
}

}  // namespace platform::ui
