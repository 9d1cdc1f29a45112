// Shows a long list with a few row objects: the children (rows) of this object, stacked ItemSize apart
// along the scroll view's axis, jump to the other end of the stack as they leave the visible region,
// and OnInitializeItem fills a row for its new place. Places count in real indices: 0, -1, -2, ...
// downward for vertical lists (row y = real index × ItemSize), 0, 1, 2, ... rightward for horizontal
// ones. With MinIndex < MaxIndex rows only go where the real index lies in that range and the scroll
// view stops at its ends; equal indices mean no limit.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/base/HandlerList.h"
#include "platform/ui/UiBounds.h"

namespace platform::ui {

class UiPanel;
class UiScrollView;

class UiWrapContent : public Behaviour {
public:
    // (row object, its position among the rows, its real index).
    using InitializeItem = std::function<void(GameObject* item, int wrapIndex, int realIndex)>;

    UiWrapContent() = default;
    UiWrapContent(const UiWrapContent& other);
    ~UiWrapContent() override;
    PLATFORM_CLONABLE(UiWrapContent)

    int ItemSize = 100;
    // Rows outside the region are switched off.
    bool CullContent = true;
    int MinIndex = 0;
    int MaxIndex = 0;
    // Inactive children are no rows.
    bool HideInactive = false;
    // Setting it replaces the previous one.
    InitializeItem OnInitializeItem;

    bool IsHorizontal() const;
    // The rows in stacking order (top first, or left first).
    const std::vector<Transform*>& Rows() const { return rows_; }
    // The real index of a row at its current place.
    int RealIndexOf(const Transform* row) const;

    // Orders the rows by position and stacks them from the origin, filling each.
    void SortBasedOnScrollMovement();
    // Orders the rows by name (as text) and stacks them.
    void SortAlphabetically();
    // Moves rows that left the region to the other end (filling them) and culls.
    void WrapContent();
    // Fills every row again at its current place.
    void Refresh();
    // The list's whole box in the panel's space (the rows' box stretched over the index range).
    UiBounds VirtualBounds() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect();
    void ResetChildPositions();
    void UpdateItem(Transform* row, int wrapIndex);
    void Hook();
    void Unhook();

    std::vector<Transform*> rows_;
    WeakRef<UiScrollView> scroll_;
    WeakRef<UiPanel> panel_;
    SubscriptionToken clipToken_ = 0;
    bool started_ = false;
};

}  // namespace platform::ui
