/*
 * Resolves anchors and decides whether a rectangle needs a frame update at all. Update runs the
 * anchors, then the kind's own OnUpdate, and leaves the update pass when neither has more to do;
 * setting an anchor target brings the rectangle back through Changed. For the kinds that apply
 * anchors in OnAnchor, TargetSides gives the target's sides in the parent's space and AnchorValue
 * turns them into one coordinate. Both constructors must bind the four targets to their rectangle
 * first, or Changed has nobody to tell.
 */
#include "platform/ui/UiRect.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

namespace {
UiRect::CameraSidesHook& SidesHook() {
    // One hook for all rectangles, built on first use, so it can be set during static
    // initialization too.
    static UiRect::CameraSidesHook hook;
    return hook;
}
}  // namespace

void UiRect::AnchorTarget::Changed() {
    // Null for a target that belongs to no rectangle. Copying a target leaves this pointer alone,
    // so each anchor keeps reporting to its own rectangle.
    if (rect_ != nullptr)
        rect_->SetUpdating(true);
}

UiRect::UiRect() {
    BindAnchors();
}

UiRect::UiRect(const UiRect& other)
    : Behaviour(other),
      updateAnchors_(other.updateAnchors_),
      anchorsWithoutTargets_(other.anchorsWithoutTargets_) {
    // Comes before the copying, since CopyFrom calls Changed, which needs the back pointer. The
    // flag for anchors already run on start is not copied, so a copy in OnStart mode runs its own
    // once.
    BindAnchors();
    const GameObject* source = other.GetGameObject();
    auto copy = [source](AnchorPoint& to, const AnchorPoint& from) {
        to.Relative = from.Relative;
        to.Absolute = from.Absolute;
        to.Target.CopyFrom(from.Target, source);
    };
    copy(LeftAnchor, other.LeftAnchor);
    copy(RightAnchor, other.RightAnchor);
    copy(BottomAnchor, other.BottomAnchor);
    copy(TopAnchor, other.TopAnchor);
}

UiRect::~UiRect() = default;

void UiRect::BindAnchors() {
    for (AnchorPoint* a : {&LeftAnchor, &RightAnchor, &BottomAnchor, &TopAnchor})
        a->Target.rect_ = this;
}

bool UiRect::NeedsUpdate() const {
    if (updateAnchors_ == AnchorUpdate::OnUpdate &&
        (anchorsWithoutTargets_ || !LeftAnchor.Target.IsEmpty() || !RightAnchor.Target.IsEmpty() ||
         !BottomAnchor.Target.IsEmpty() || !TopAnchor.Target.IsEmpty()))
        return true;
    return HasFrameWork();
}

void UiRect::SetCameraSidesHook(CameraSidesHook hook) {
    SidesHook() = std::move(hook);
}

const UiRect::CameraSidesHook& UiRect::GetCameraSidesHook() {
    return SidesHook();
}

void UiRect::SetAnchor(Transform* target) {
    if (!target) {
        ClearAnchors();
        return;
    }
    LeftAnchor.Set(target, 0.0f, 0);
    RightAnchor.Set(target, 1.0f, 0);
    BottomAnchor.Set(target, 0.0f, 0);
    TopAnchor.Set(target, 1.0f, 0);
    // The offsets are measured in the parent's space, the same space AnchorValue works in. With
    // the target's left side at -100 and this one's at -80, Absolute becomes 20 and the anchor
    // later yields -80 again. Rounding to whole units can shift a side by up to half a unit. One
    // set of sides serves all four anchors because they share the target.
    Corners targetSides;
    if (!TargetSides(LeftAnchor, targetSides))
        return;
    const Corners mine = SidesOf(WorldCorners(), GetTransform()->Parent());
    LeftAnchor.Absolute = Mathf::RoundToInt(mine[0].x - targetSides[0].x);
    RightAnchor.Absolute = Mathf::RoundToInt(mine[2].x - targetSides[2].x);
    BottomAnchor.Absolute = Mathf::RoundToInt(mine[3].y - targetSides[3].y);
    TopAnchor.Absolute = Mathf::RoundToInt(mine[1].y - targetSides[1].y);
}

void UiRect::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
    LeftAnchor.Set(target, 0.0f, left);
    RightAnchor.Set(target, 1.0f, right);
    BottomAnchor.Set(target, 0.0f, bottom);
    TopAnchor.Set(target, 1.0f, top);
    // While the rectangle is inactive or disabled the anchors are only stored, and run later as
    // the update mode says.
    if (target && IsActiveAndEnabled())
        UpdateAnchors();
}

void UiRect::ClearAnchors() {
    // Relative and Absolute keep their values; a side without a target is free whatever they hold.
    LeftAnchor.Target.Set(nullptr);
    RightAnchor.Target.Set(nullptr);
    BottomAnchor.Target.Set(nullptr);
    TopAnchor.Target.Set(nullptr);
}

void UiRect::UpdateAnchors() {
    // Most rectangles have no anchor at all and every one is asked each frame: four empty
    // references answer that without the two virtual questions.
    if (!anchorsWithoutTargets_ && LeftAnchor.Target.IsEmpty() && RightAnchor.Target.IsEmpty() &&
        BottomAnchor.Target.IsEmpty() && TopAnchor.Target.IsEmpty())
        return;
    // One anchored side is enough, so OnAnchor has to cope with sides that have no target.
    if (IsAnchoredHorizontally() || IsAnchoredVertically()) {
        OnAnchor();
    }
}

bool UiRect::IsFullyAnchored() const {
    const GameObject* o = GetGameObject();
    return LeftAnchor.Target.Get(o) && RightAnchor.Target.Get(o) && BottomAnchor.Target.Get(o) &&
           TopAnchor.Target.Get(o);
}

bool UiRect::IsAnchoredHorizontally() const {
    const GameObject* o = GetGameObject();
    return LeftAnchor.Target.Get(o) || RightAnchor.Target.Get(o);
}

bool UiRect::IsAnchoredVertically() const {
    const GameObject* o = GetGameObject();
    return BottomAnchor.Target.Get(o) || TopAnchor.Target.Get(o);
}

float UiRect::CalculateFinalAlpha() const {
    const UiRect* parent = ParentRect();
    // Multiplies up the chain: 0.8 here under parents of 0.5 and 0.5 gives 0.2.
    return (parent ? parent->CalculateFinalAlpha() : 1.0f) * Alpha();
}

UiRect::Corners UiRect::GetSides(const Transform* relativeTo) const {
    return SidesOf(WorldCorners(), relativeTo);
}

UiRoot* UiRect::Root() const {
    return GetComponentInParent<UiRoot>();
}

UiRect* UiRect::ParentRect() const {
    const GameObject* self = GetGameObject();
    if (!self)
        return nullptr;
    // A widget that shares its object with a panel has that panel as parent. A panel skips this
    // step, as it would find itself.
    if (dynamic_cast<const UiPanel*>(this) == nullptr) {
        if (auto* panel = self->GetComponent<UiPanel>())
            return panel;
    }
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        GameObject* o = t->GetGameObject();
        // The widget is asked before the panel on the same object. Its own parent is that panel,
        // so the alpha chain passes through both; the other order would leave the widget out.
        if (auto* widget = o->GetComponent<UiWidget>())
            return widget;
        if (auto* panel = o->GetComponent<UiPanel>())
            return panel;
    }
    return nullptr;
}

void UiRect::Awake() {}

void UiRect::OnEnable() {
    // The kind is set up before its anchors run, since OnAnchor may rely on that setup.
    OnInit();
    if (updateAnchors_ == AnchorUpdate::OnEnable)
        UpdateAnchors();
}

void UiRect::Start() {
    OnStart();
    if (updateAnchors_ == AnchorUpdate::OnStart && !anchorsDoneOnStart_) {
        // Guards against a second Start call running the anchors again.
        anchorsDoneOnStart_ = true;
        UpdateAnchors();
    }
}

void UiRect::Update() {
    if (updateAnchors_ == AnchorUpdate::OnUpdate)
        UpdateAnchors();
    OnUpdate();
    // Every change that gives it work again puts it back: an anchor target set, the anchor mode,
    // a new parent.
    if (!NeedsUpdate())
        SetUpdating(false);
}

void UiRect::OnDisable() {
    OnUninit();
}

bool UiRect::TargetSides(const AnchorPoint& anchor, Corners& sides) const {
    Transform* target = anchor.Target.Get(GetGameObject());
    if (!target)
        return false;
    const Transform* parent = GetTransform()->Parent();
    // A target on this same object is not treated as a rectangle, since its sides would depend on
    // the result being computed.
    if (auto* rect = target->GetComponent<UiRect>(); rect && rect != this) {
        sides = rect->GetSides(parent);
    } else if (auto* camera = target->GetComponent<UiCamera>()) {
        sides = camera->GetSides(parent, this);
    } else {
        Vector3 p = target->Position();
        if (parent)
            p = parent->InverseTransformPoint(p);
        // A plain object is a single point, so all sides coincide: Relative has no effect and only
        // Absolute moves the anchor away from it.
        sides = {p, p, p, p};
    }
    return true;
}

float UiRect::AnchorValue(const AnchorPoint& anchor, const Corners& sides, bool horizontal) {
    if (horizontal) {
        // Not clamped, so a Relative outside 0 to 1 reaches past the target. Sides at 100 and 300
        // with Relative 0.5 and Absolute -10 give 190.
        return Mathf::LerpUnclamped(sides[0].x, sides[2].x, anchor.Relative) +
               static_cast<float>(anchor.Absolute);
    }
    return Mathf::LerpUnclamped(sides[3].y, sides[1].y, anchor.Relative) +
           static_cast<float>(anchor.Absolute);
}

UiRect::Corners UiRect::SidesOf(const Corners& c, const Transform* relativeTo) {
    // Averages neighbouring corners in the order left, top, right, bottom, the indexes that
    // SetAnchor and AnchorValue rely on.
    Corners sides = {(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f,
                     (c[3] + c[0]) * 0.5f};
    if (relativeTo) {
        for (auto& s : sides)
            s = relativeTo->InverseTransformPoint(s);
    }
    return sides;
}

}  // namespace platform::ui
