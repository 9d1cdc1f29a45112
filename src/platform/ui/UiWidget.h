// The base of every drawable element of the toolkit: a rectangle of whole-pixel width and height
// around its pivot, with a depth inside its panel, a colour whose alpha is the widget's alpha, an
// optional draw region, anchors, and the geometry it fills for its panel's draw call. A plain widget
// draws nothing; sprites, textures and labels fill quads. It joins the nearest panel above it when
// enabled (a panel is added to the top object when there is none) and leaves it when disabled.
//
// Hooks: OnDimensionsChanged (size changes), a post-fill hook run after the geometry is filled, and
// an on-render hook run by its draw call each frame before it renders.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/base/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiCallback.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Vector4.h"

namespace platform::ui {

class UiDrawCall;
class UiPanel;

class UiWidget : public UiRect {
public:
    enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };

    using PostFillHook =
        std::function<void(UiWidget& widget, int bufferOffset, UiGeometry& geometry)>;
    using RenderHook = std::function<void(UiDrawCall& drawCall)>;

    UiWidget() = default;
    UiWidget(const UiWidget& other);
    ~UiWidget() override;
    PLATFORM_CLONABLE(UiWidget)

    // --- size and placement ----------------------------------------------------------------------

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Clamped to the minimums; keeps the pivot point where it is.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimensions(int width, int height);
    virtual int MinWidth() const { return 2; }
    virtual int MinHeight() const { return 2; }
    virtual Vector2 LocalSize() const;

    Pivot GetPivot() const { return pivot_; }
    // Moves the transform so that the rectangle stays where it is.
    void SetPivot(Pivot pivot);
    // Changes the pivot only; the rectangle moves with it.
    void SetRawPivot(Pivot pivot);
    Vector2 PivotOffset() const;

    AspectRatioSource KeepAspectRatio() const { return keepAspect_; }
    void SetKeepAspectRatio(AspectRatioSource source, float aspectRatio = 0.0f);
    float AspectRatio() const { return aspectRatio_; }

    // (left, bottom, right, top) as fractions of the rectangle that are drawn; (0, 0, 1, 1) by default.
    const Vector4& DrawRegion() const { return drawRegion_; }
    void SetDrawRegion(const Vector4& region);
    // The drawn rectangle in local space (left, bottom, right, top), with the draw region applied.
    virtual Vector4 DrawingDimensions() const;
    // Pixels left out at each side (left, bottom, right, top) by sliced kinds.
    virtual Vector4 Border() const { return {}; }

    Corners LocalCorners() const override;
    Corners WorldCorners() const override;

    // --- depth, colour, alpha ----------------------------------------------------------------------

    int Depth() const { return depth_; }
    void SetDepth(int depth);
    // Depth inside the panel order: (panel depth, widget depth) for hit tests.
    int PanelDepth() const;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override;

    // Drawn at all: active, enabled, final alpha above 0.001 and inside its panel's clip region.
    bool IsVisible() const;

    // --- drawing -------------------------------------------------------------------------------------

    UiPanel* Panel() const;
    // Finds or creates the panel this widget belongs to and joins it.
    UiPanel* CreatePanel();
    void RemoveFromPanel();
    // Re-finds the panel after the widget moved under another parent.
    void ParentHasChanged();

    UiDrawCall* DrawCall() const { return drawCall_; }

    // Material the widget asks for (an explicit one when set, else its kind's own; empty for plain
    // widgets); widgets of one material next to each other in depth share a draw call.
    virtual std::string MaterialName() const;
    // Whether MaterialName() is `name`, told without building the name where a kind can (the
    // batching asks it of every widget it looks at).
    virtual bool UsesMaterial(std::string_view name) const { return MaterialName() == name; }
    virtual void SetMaterialName(std::string material);
    // The texture the geometry samples; null when none.
    virtual std::shared_ptr<UiImage> MainTexture() const { return nullptr; }

    bool FillGeometryEnabled() const { return fillGeometry_; }
    void SetFillGeometry(bool fill);
    UiGeometry& Geometry() {
        if (fillPending_)
            FillPending();
        return geometry_;
    }
    const UiGeometry& Geometry() const {
        if (fillPending_)
            const_cast<UiWidget*>(this)->FillPending();
        return geometry_;
    }
    bool HasVertices() const {
        return fillPending_ ? pendingHasVertices_ : geometry_.HasVertices();
    }
    // Fills the geometry again when it changed; true when it did.
    bool UpdateGeometry();

    // Asks for new geometry and a draw-call rebuild.
    virtual void MarkAsChanged();
    bool IsChanged() const { return changed_; }
    // Makes the widget its natural size (the kinds with a picture or text).
    virtual void MakePixelPerfect();

    // --- hooks -----------------------------------------------------------------------------------

    // A render hook as the widget holds it: its draw call counts the widgets that have one, so one
    // without any renders without visiting its widgets.
    class RenderHookSlot {
    public:
        explicit RenderHookSlot(UiWidget& owner) : owner_(owner) {}
        RenderHookSlot(const RenderHookSlot&) = delete;
        RenderHookSlot& operator=(const RenderHookSlot&) = delete;
        template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, RenderHookSlot>) RenderHookSlot& operator=(
            F&& hook) {
            const bool had = static_cast<bool>(hook_);
            hook_ = std::forward<F>(hook);
            if (static_cast<bool>(hook_) != had)
                owner_.RenderHookSet(!had);
            return *this;
        }
        explicit operator bool() const { return static_cast<bool>(hook_); }
        void operator()(UiDrawCall& drawCall) const { hook_(drawCall); }

    private:
        UiWidget& owner_;
        RenderHook hook_;
    };

    UiCallback<> OnDimensionsChanged;
    PostFillHook OnPostFill;
    RenderHookSlot OnRender{*this};

    // --- collider ----------------------------------------------------------------------------------

    bool AutoResizeBoxCollider() const { return autoResizeCollider_; }
    void SetAutoResizeBoxCollider(bool on);
    // Gives the collider on this object (when there is one) the widget's rectangle.
    void ResizeCollider();

protected:
    // The geometry of this kind in local space.
    virtual void OnFill(UiGeometry& geometry) { (void)geometry; }
    // A kind whose fill has no side effects may keep what the fill needs instead of filling: the
    // geometry is then made when it is first read (headless, most never are), the same as a fill
    // now would make it. True when it kept them, with whether the fill will make any vertices.
    virtual bool DeferFill(bool& hasVertices) {
        (void)hasVertices;
        return false;
    }
    // Fills from what DeferFill kept.
    virtual void FillDeferred(UiGeometry& geometry) const { (void)geometry; }

    void OnInit() override;
    void OnUninit() override;
    void OnUpdate() override;
    bool HasFrameWork() const override;
    void OnAnchor() override;
    // After a size change: notifications, collider, geometry.
    virtual void OnDimensionsChange();

private:
    // First, beside the rectangle's anchor mode: the per-frame update reads only these and that.
    Transform* lastParent_ = nullptr;  // parent when it joined, to notice re-parenting
    Transform* own_ = nullptr;         // this object's transform, once enabled

protected:
    int width_ = 100;   // pixels
    int height_ = 100;  // pixels
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    Color color_ = Color::White();
    Vector4 drawRegion_{0.0f, 0.0f, 1.0f, 1.0f};
    AspectRatioSource keepAspect_ = AspectRatioSource::Free;
    float aspectRatio_ = 1.0f;  // width / height when kept

    // Whether the geometry must be filled again. Panels fill only what they were told of, so a kind
    // that sets it directly, past MarkAsChanged, still has its panel look at it at the next pass.
    class ChangedFlag {
    public:
        ChangedFlag(UiWidget& owner, bool on) : owner_(owner), on_(on) {}
        ChangedFlag(const ChangedFlag&) = delete;
        ChangedFlag& operator=(const ChangedFlag&) = delete;
        ChangedFlag& operator=(bool on) {
            on_ = on;
            if (on)
                owner_.NoteChanged();
            return *this;
        }
        operator bool() const { return on_; }  // NOLINT: reads as the flag it stands for

    private:
        friend class UiWidget;
        UiWidget& owner_;
        bool on_;
    };
    ChangedFlag changed_{*this, true};

    bool fillGeometry_ = true;  // the kind fills its own geometry
    bool autoResizeCollider_ = false;
    std::string material_;  // explicit material, empty for the kind's own

private:
    friend class UiPanel;

    // The engine's hook after every re-parenting.
    static void RefindPanels(Transform& moved);
    void FillPending();
    // The panel is to walk its widgets at its next pass.
    void NoteChanged();
    void RenderHookSet(bool set);

    UiGeometry geometry_;
    bool fillPending_ = false;         // geometry_ is still to be made by FillDeferred
    bool pendingHasVertices_ = false;  // whether that fill makes vertices
    WeakRef<UiPanel> panel_;           // the panel it joined
    UiDrawCall* drawCall_ = nullptr;   // set by the panel's rebuild
};

}  // namespace platform::ui
