// Put on items inside a scroll view (anything with a collider) so that pressing and dragging them
// scrolls the view; the view is the nearest one above, or the one set.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

class UiScrollView;

class UiDragScrollView : public Behaviour, public UiEventHandler {
public:
    UiDragScrollView() = default;
    UiDragScrollView(const UiDragScrollView& other) : Behaviour(other) {}
    PLATFORM_CLONABLE(UiDragScrollView)

    UiScrollView* ScrollView() const;
    void SetScrollView(UiScrollView* view) { view_ = view; }

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    mutable WeakRef<UiScrollView> view_;
};

}  // namespace platform::ui
