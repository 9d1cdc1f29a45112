/*
 * Pulls a short list back to its corner while it coasts. Start hooks the scroll view's momentum
 * event and Init offers a delayed pass; both lead to ReSpring, which counts the active entries,
 * checks that the content fits the view, works out the offset and hands a rounded target to
 * SpringPanel. Until Start has found both the scroll view and the panel, ReSpring does nothing.
 */
#include "ui/widgets/UIReSpringScrollView.h"

#include <cmath>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTable.h"

namespace Orvex::UI {

namespace {
constexpr float kSpringStrength = 8.0f;
}

void UIReSpringScrollView::Start() {
    mScollView = GetGameObject()->GetComponent<platform::ui::UiScrollView>();
    if (!mScollView) {
        Flint::FlintLog::LogError("UIReSpringScrollView needs a UIScrollView on the same object",
                                  GetGameObject());
        return;
    }
    platform::WeakRef<UIReSpringScrollView> self = this;
    mScollView->OnMomentumMove.Subscribe([self] {
        if (self)
            self->ReSpring();
    });
    mPanel = GetGameObject()->GetComponent<platform::ui::UiPanel>();
}

platform::Routine UIReSpringScrollView::Init() {
    // The wait matters because bounds() keeps whatever box its first call measures.
    co_await platform::NextFrame{};
    ReSpring();
}

int UIReSpringScrollView::CountActiveEntries() {
    auto activeIn = [](const std::vector<platform::Transform*>& children) {
        int n = 0;
        for (const platform::Transform* t : children)
            n += t->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    };
    // A grid found here is stored, so later calls skip the search. A table is used only when there
    // is no grid, and is looked up again on each call.
    if (!grid) {
        if (auto* first = mScollView->GetComponentInChildren<platform::ui::UiGrid>()) {
            grid = std::vector<platform::WeakRef<platform::ui::UiGrid>>{first};
        } else if (auto* table = mScollView->GetComponentInChildren<platform::ui::UiTable>()) {
            return activeIn(table->GetChildList());
        } else {
            return -1;
        }
    }
    int count = 0;
    for (const auto& g : *grid) {
        // A destroyed grid counts as having no entries.
        if (g)
            count += activeIn(g->GetChildList());
    }
    return count;
}

platform::ui::UiBounds UIReSpringScrollView::bounds() {
    if (!mCalculatedBounds) {
        mCalculatedBounds = true;
        // The scroll view is both the content root and the reference frame, so the box is in its
        // local space and moving that transform doesn't change it.
        mBounds = platform::ui::UiBounds::Calculate(mScollView->GetTransform(),
                                                    mScollView->GetTransform());
    }
    return mBounds;
}

platform::Vector2 UIReSpringScrollView::ConstrainRect(platform::Vector2 minRect,
                                                      platform::Vector2 maxRect,
                                                      platform::Vector2 minArea,
                                                      platform::Vector2 maxArea) {
    const platform::Vector2 content(maxRect.x - minRect.x, maxRect.y - minRect.y);
    const platform::Vector2 area(maxArea.x - minArea.x, maxArea.y - minArea.y);
    if (content.x > area.x)
        minArea.x += content.x - area.x;
    if (content.y > area.y)
        maxArea.y += content.y - area.y;
    // For content that fits: x from 50 to 150 in an area from -100 to 100 gives -100 - 50 = -150,
    // and y from -40 to 60 gives 100 - 60 = 40.
    return {minArea.x - minRect.x, maxArea.y - maxRect.y};
}

platform::Vector3 UIReSpringScrollView::CalculateConstrainOffset(platform::Vector2 min,
                                                                 platform::Vector2 max) const {
    if (!mPanel)
        return {};
    const platform::ui::Vector4 area =
        mPanel->ConstrainArea();  // shrunk by the softness when the panel pads it
    const platform::Vector2 offset = ConstrainRect(min, max, {area.x, area.y}, {area.z, area.w});
    return {offset.x, offset.y, 0.0f};
}

void UIReSpringScrollView::ReSpring() {
    // The momentum subscription stays in place while the component is disabled, so that state is
    // tested here.
    if (!Enabled() || !mScollView || !mPanel)
        return;
    const int count = CountActiveEntries();
    // With the default limit of 1, two active entries already leave the scroll view to its own
    // behaviour, while a grid with no active entries still goes on.
    if (count < 0 || count > mActiveCount)
        return;
    const platform::ui::UiBounds b = bounds();
    const bool vertical = mScollView->CanMoveVertically();
    const bool horizontal = mScollView->CanMoveHorizontally();
    const platform::ui::Vector4 view = mPanel->FinalClipRegion();
    const platform::Vector3 size = b.Size();
    // Size is checked only on axes that can move: content 500 high in a view 400 high is left
    // alone if it scrolls vertically.
    if (vertical && size.y > view.w)
        return;
    if (horizontal && size.x > view.z)
        return;
    platform::Vector3 offset = CalculateConstrainOffset({b.Min.x, b.Min.y}, {b.Max.x, b.Max.y});
    // An axis that can't scroll keeps its position, whatever the offset says.
    if (!horizontal)
        offset.x = 0;
    if (!vertical)
        offset.y = 0;
    // The limit applies to the squared length: an offset of 0.3 gives 0.09 and is ignored, 0.4
    // gives 0.16 and springs. This keeps a list already in its corner from starting a new spring
    // on each momentum event.
    if (offset.SqrMagnitude() <= 0.1f)
        return;
    platform::Vector3 target = mScollView->GetTransform()->LocalPosition() + offset;
    target.x = std::nearbyint(target.x);  // halves to the even neighbour
    target.y = std::nearbyint(target.y);
    platform::ui::SpringPanel::Begin(mPanel->GetGameObject(), target, kSpringStrength);
}

}  // namespace Orvex::UI
