// The base of everything in the toolkit that covers a rectangle, widgets and panels: its corners and
// sides, its alpha and the final alpha through its parent rectangles, and anchors that tie each of
// its four sides to a target (another rectangle, the input camera's screen or a plain object) with a
// relative and an absolute part, updated once on enable, once on start or every frame. A rectangle
// that has nothing to do each frame (no side anchored every frame, nothing for its kind to look at)
// stays out of the frame's update pass until that changes.
//
// Properties: Name() getters with SetName(...) setters; corners run bottom-left, top-left, top-right,
// bottom-right; sides run left, top, right, bottom (the mid-points of the edges).
#pragma once

#include <array>
#include <functional>

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {

class UiCamera;
class UiRoot;

class UiRect : public Behaviour {
public:
    // Values in this order: 0, 1, 2.
    enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };

    // An anchor's target: a reference that tells its rectangle when it is set, so that a rectangle
    // out of the update pass comes back for its anchors on the frame they were set.
    class AnchorTarget {
    public:
        AnchorTarget() = default;
        AnchorTarget(const AnchorTarget& other) : ref_(other.ref_) {}
        AnchorTarget& operator=(const AnchorTarget& other) {
            ref_ = other.ref_;
            Changed();
            return *this;
        }
        void Set(Transform* target) {
            ref_.Set(target);
            Changed();
        }
        Transform* Get(const GameObject* owner) const { return ref_.Get(owner); }
        bool IsEmpty() const { return ref_.IsEmpty(); }
        void CopyFrom(const AnchorTarget& other, const GameObject* sourceOwner) {
            ref_.CopyFrom(other.ref_, sourceOwner);
            Changed();
        }

    private:
        friend class UiRect;
        void Changed();

        ChildRef<Transform> ref_;
        UiRect* rect_ = nullptr;  // the rectangle whose anchor this is
    };

    // One side's anchor: where on the target's span (0 = its left/bottom side, 1 = its right/top)
    // plus a pixel offset.
    struct AnchorPoint {
        AnchorTarget Target;    // none: the side is free
        float Relative = 0.0f;  // 0..1 along the target's sides
        int Absolute = 0;       // pixels added after the relative part

        void Set(Transform* target, float relative, int absolute) {
            Target.Set(target);
            Relative = relative;
            Absolute = absolute;
        }
        void Set(float relative, int absolute) {
            Relative = relative;
            Absolute = absolute;
        }
    };

    using Corners = std::array<Vector3, 4>;

    ~UiRect() override;

    AnchorPoint LeftAnchor;
    AnchorPoint RightAnchor;
    AnchorPoint BottomAnchor;
    AnchorPoint TopAnchor;

    AnchorUpdate UpdateAnchorsMode() const { return updateAnchors_; }
    void SetUpdateAnchorsMode(AnchorUpdate mode) {
        updateAnchors_ = mode;
        SetUpdating(true);
    }

    // Anchors all four sides to the target, keeping the rectangle where it is now (relative parts
    // 0, 0, 1, 1; the absolute parts take up the difference).
    void SetAnchor(Transform* target);
    // Anchors all four sides to the target with the given pixel offsets from its sides.
    void SetAnchor(Transform* target, int left, int bottom, int right, int top);
    // Frees every side.
    void ClearAnchors();
    // Runs the anchors now (whatever the update mode).
    void UpdateAnchors();
    void ResetAndUpdateAnchors() { UpdateAnchors(); }

    bool IsFullyAnchored() const;
    virtual bool IsAnchoredHorizontally() const;
    virtual bool IsAnchoredVertically() const;

    // Alpha of this rectangle alone and through its parents (the nearest parent rectangle's final
    // alpha times this one's).
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual float CalculateFinalAlpha() const;
    float FinalAlpha() const { return CalculateFinalAlpha(); }

    virtual Corners LocalCorners() const = 0;
    virtual Corners WorldCorners() const = 0;
    // The side mid-points in the space of `relativeTo` (world space when null).
    virtual Corners GetSides(const Transform* relativeTo) const;

    // The nearest UI root at or above this object, else nullptr.
    UiRoot* Root() const;
    // The nearest rectangle above this one (not this object), else nullptr.
    UiRect* ParentRect() const;

    // Called for every side computation against a camera target, with the sides in the camera's own
    // space (left, top, right, bottom); it may move them (safe areas).
    using CameraSidesHook = std::function<void(const UiRect& rect, Corners& sides)>;
    static void SetCameraSidesHook(CameraSidesHook hook);
    static const CameraSidesHook& GetCameraSidesHook();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Final: the rectangle leaves the pass when its anchors and OnUpdate have nothing to do, which
    // only holds while this is the whole of its update.
    void Update() final;
    void OnDisable() override;

protected:
    UiRect();
    UiRect(const UiRect& other);

    // Hooks of the kinds: set up on enable, start, each frame; apply anchors.
    virtual void OnInit() {}
    virtual void OnStart() {}
    // Called each frame while the rectangle is in the update pass. A kind that does work here says
    // when it has some in HasFrameWork, and calls SetUpdating(true) when it gets some.
    virtual void OnUpdate() {}
    virtual bool HasFrameWork() const { return false; }
    virtual void OnUninit() {}
    // Applies the anchors (called by UpdateAnchors when some side is anchored).
    virtual void OnAnchor() {}
    // For a kind whose IsAnchored overrides answer yes without any target: the per-frame update
    // then always asks them instead of reading an empty set of targets as "not anchored".
    void SetAnchorsWithoutTargets(bool on) {
        anchorsWithoutTargets_ = on;
        SetUpdating(true);
    }

    // The target's sides in the space of this object's parent; false when the anchor has no target.
    bool TargetSides(const AnchorPoint& anchor, Corners& sides) const;
    // The value of one anchored side: lerp along the target's sides plus the absolute part.
    static float AnchorValue(const AnchorPoint& anchor, const Corners& sides, bool horizontal);

    static Corners SidesOf(const Corners& worldCorners, const Transform* relativeTo);

private:
    void BindAnchors();
    // Anchors to run each frame or the kind's own per-frame work.
    bool NeedsUpdate() const;

    AnchorUpdate updateAnchors_ = AnchorUpdate::OnUpdate;
    bool anchorsDoneOnStart_ = false;  // OnStart mode: ran once
    bool anchorsWithoutTargets_ = false;
};

}  // namespace platform::ui
