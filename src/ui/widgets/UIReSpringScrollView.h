// UIReSpringScrollView: springs a scroll view whose few entries fit inside it back to the view's
// top-left corner while the content coasts, so a short list never rests off-centre.
#pragma once

#include <optional>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiBounds.h"

namespace platform::ui {
class UiGrid;
class UiPanel;
class UiScrollView;
}  // namespace platform::ui

namespace Orvex::UI {

class UIReSpringScrollView : public Flint::FlintBehaviour {
public:
    UIReSpringScrollView() = default;
    UIReSpringScrollView(const UIReSpringScrollView& other)
        : Flint::FlintBehaviour(other), mActiveCount(other.mActiveCount), grid(other.grid) {}
    PLATFORM_CLONABLE(UIReSpringScrollView)

    void Start() override;

    void ReSpring();
    // Waits one frame, then springs.
    platform::Routine Init();
    // The content's box relative to the scroll view, computed on the first call and then kept.
    virtual platform::ui::UiBounds bounds();
    platform::Vector3 CalculateConstrainOffset(platform::Vector2 min, platform::Vector2 max) const;
    // The move that puts the content's left edge on the area's left edge and its top on the area's top.
    static platform::Vector2 ConstrainRect(platform::Vector2 minRect, platform::Vector2 maxRect,
                                           platform::Vector2 minArea, platform::Vector2 maxArea);

    int mActiveCount = 1;
    // Absent: the first grid under the scroll view (stored here on first use); present but empty: no entries.
    std::optional<std::vector<platform::WeakRef<platform::ui::UiGrid>>> grid;

private:
    // -1 when there is neither a grid nor a table to count.
    int CountActiveEntries();

    platform::WeakRef<platform::ui::UiScrollView> mScollView;
    platform::WeakRef<platform::ui::UiPanel> mPanel;
    bool mCalculatedBounds = false;
    platform::ui::UiBounds mBounds;
};

}  // namespace Orvex::UI
