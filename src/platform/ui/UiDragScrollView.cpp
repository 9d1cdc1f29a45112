/*
 * Passes press and drag events on to a scroll view and drops them when there is none.
 */
#include "platform/ui/UiDragScrollView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiScrollView.h"

namespace platform::ui {

UiScrollView* UiDragScrollView::ScrollView() const {
    // Searches only while the weak reference is empty, so a view set explicitly wins and a
    // destroyed one is looked up again.
    if (!view_)
        view_ = GetComponentInParent<UiScrollView>();
    return view_.Get();
}

void UiDragScrollView::OnPress(bool pressed) {
    if (UiScrollView* view = ScrollView())
        view->Press(pressed);
}

void UiDragScrollView::OnDrag(Vector2 delta) {
    if (UiScrollView* view = ScrollView())
        view->Drag(delta);
}

}  // namespace platform::ui
