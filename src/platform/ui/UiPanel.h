// A panel gathers the widgets below it (up to the next panel) into draw calls and decides their order:
// panels of higher depth draw over lower ones, and inside a panel widgets draw by depth. A panel
// can clip its widgets to a soft-edged region that scroll views move with its clip offset; moving
// the region calls the clip-moved callback. Once a frame, at the end of the frame, the toolkit
// refills changed widgets, rebuilds the draw calls of changed panels, hands out render queues in
// panel order and runs the draw calls' render hooks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/ui/UiCallback.h"
#include "platform/ui/UiDrawCall.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Vector4.h"

namespace platform::ui {

class UiDrawCall;
class UiWidget;
template <class T>
class SteadyPass;

class UiPanel : public UiRect {
public:
    enum class Clipping { None, SoftClip, ConstrainButDontClip };
    // How the panel's draw calls get their render queues: after the previous panel's (Automatic),
    // counting up from StartingRenderQueue (StartAt), or all at StartingRenderQueue (Explicit).
    enum class RenderQueue { Automatic, StartAt, Explicit };

    using ClipMoveCallback = std::function<void(UiPanel& panel)>;

    UiPanel() = default;
    UiPanel(const UiPanel& other);
    ~UiPanel() override;
    PLATFORM_CLONABLE(UiPanel)

    // Enabled panels by depth (then by when they were enabled).
    static const std::vector<UiPanel*>& List();
    // The nearest panel at or above `t`; with `createIfMissing`, one is added to the top object of
    // the branch when there is none.
    static UiPanel* Find(Transform* t, bool createIfMissing = false);

    // --- order -----------------------------------------------------------------------------------

    int Depth() const { return depth_; }
    void SetDepth(int depth);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    RenderQueue RenderQueueMode() const { return renderQueue_; }
    void SetRenderQueueMode(RenderQueue mode);
    // The queue of the panel's first draw call (assigned each frame in Automatic mode).
    int StartingRenderQueue() const { return startingRenderQueue_; }
    void SetStartingRenderQueue(int queue);

    // --- alpha -----------------------------------------------------------------------------------

    float Alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override;
    float CalculateFinalAlpha() const override;

    // --- clipping --------------------------------------------------------------------------------

    Clipping GetClipping() const { return clipping_; }
    void SetClipping(Clipping clipping);
    bool HasClipping() const { return clipping_ == Clipping::SoftClip; }
    bool HasCumulativeClipping() const;
    // (centre x, centre y, width, height) in local space, before the clip offset.
    const Vector4& BaseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(const Vector4& region);
    // The region in local space with the clip offset applied; without clipping, the screen area.
    Vector4 FinalClipRegion() const;
    Vector2 ClipOffset() const { return clipOffset_; }
    // Moving the region calls the clip-moved callback and listeners.
    void SetClipOffset(Vector2 offset);
    Vector2 ClipSoftness() const { return clipSoftness_; }
    void SetClipSoftness(Vector2 softness);
    bool SoftBorderPadding() const { return softBorderPadding_; }
    void SetSoftBorderPadding(bool pad) { softBorderPadding_ = pad; }

    Corners LocalCorners() const override;
    Corners WorldCorners() const override;
    Corners GetSides(const Transform* relativeTo) const override;

    // The callback of the owner of the region (a scroll list); setting it replaces the previous one.
    void SetOnClipMove(ClipMoveCallback callback) { onClipMove_ = std::move(callback); }
    const ClipMoveCallback& OnClipMove() const { return onClipMove_; }
    // Further listeners (wrap contents, scroll bars) that do not displace the owner's callback.
    UiCallback<UiPanel&> ClipMoved;

    // Whether any of the world-space rectangle lies inside the clip region of this panel and the
    // clipping panels above it.
    bool IsVisible(const UiWidget& widget) const;
    bool IsVisible(const Corners& worldCorners) const;
    bool IsVisible(const Vector3& worldPoint) const;

    // The part of the region content is kept in: (left, bottom, right, top) in local space, inside the
    // soft border when the panel pads it.
    Vector4 ConstrainArea() const;
    // The move (in local space) that brings the rectangle [min, max] inside that area (or, when it is
    // larger, makes it cover the area).
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    // --- widgets and draw calls ------------------------------------------------------------------

    const std::vector<UiWidget*>& Widgets() const { return widgets_; }
    const std::vector<std::unique_ptr<UiDrawCall>>& DrawCalls() const { return drawCalls_; }
    // Asks for a draw-call rebuild at the end of the frame.
    void SetDirty() { rebuild_ = true; }
    bool IsDirty() const { return rebuild_ || refill_; }
    // Marks every widget changed and rebuilds at the end of the frame.
    void Refresh();
    // Rebuilds this panel's draw calls now.
    void RebuildAllDrawCalls();

    // The end-of-frame pass over all panels: refill, rebuild, render queues, render hooks. It runs by
    // itself at the end of every frame once a panel exists; the snapshot renderer runs it at once.
    static void UpdateAll();
    // Called at the start of every UpdateAll, before the pass, a snapshot or a walk of the drawn
    // widgets reads where they stand: a writer that puts off its moves within a frame settles them
    // here (each function once).
    static void AddBeforeUpdate(void (*settle)());
    // Counts the changes of what the panels draw, apart from moves and refills that keep every
    // batch: a panel enabled, disabled, reordered or faded in or out, a widget joining, leaving,
    // shown or hidden. A reader that only cares which widgets show compares it instead of walking.
    static unsigned long long DrawnGeneration();
    // For a change the panels cannot see (a widget's own fade, which draws what it holds).
    static void NoteDrawnChange();

protected:
    void Awake() override;
    void OnInit() override;
    void OnUninit() override;
    void OnAnchor() override;

private:
    friend class UiWidget;

    void AddWidget(UiWidget* widget);
    void RemoveWidget(UiWidget* widget);
    void ClipHasMoved();
    void SortList();
    void UpdateSelf();
    // A widget's geometry is to be filled again; its batch is checked after the fill.
    void WidgetChanged() {
        refill_ = true;
        walk_ = true;
    }
    // Whether the widgets filled since the last rebuild still belong where their draw calls have them.
    bool BatchesHold(const std::vector<UiWidget*>& filled) const;
    // Puts the draw calls in the state a rebuild that changes no batch leaves them in.
    void ResetDrawCalls();
    // Clip rectangle (left, bottom, right, top) in local space.
    Vector4 ClipRect() const;

    int depth_ = 0;
    int sortingOrder_ = 0;
    RenderQueue renderQueue_ = RenderQueue::Automatic;
    int startingRenderQueue_ = 3000;
    float alpha_ = 1.0f;
    Clipping clipping_ = Clipping::None;
    Vector4 baseClipRegion_{0.0f, 0.0f, 300.0f, 200.0f};
    Vector2 clipOffset_;
    Vector2 clipSoftness_{4.0f, 4.0f};
    bool softBorderPadding_ = true;
    ClipMoveCallback onClipMove_;
    std::vector<UiWidget*> widgets_;                      // joined widgets, in join order
    std::vector<std::unique_ptr<UiDrawCall>> drawCalls_;  // in draw order
    SteadyPass<UiWidget>* pass_ = nullptr;                // the frame pass running over widgets_
    bool rebuild_ = true;
    bool refill_ = false;  // only widgets' geometry changed since the last rebuild
    // A widget may be marked changed: the next pass walks them. A pass that finds none of these
    // three set has no widget to fill and draw calls that stand, and skips the panel.
    bool walk_ = true;
    int order_ = 0;                     // when it was enabled, for stable sorting
    const GameObject* host_ = nullptr;  // the object it was counted on when it woke
};

}  // namespace platform::ui
