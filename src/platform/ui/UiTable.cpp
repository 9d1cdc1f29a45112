/*
 * Sizes a table from its children and places them in it. Reposition gathers the listed children,
 * measures each, takes the widest of every column and the tallest of every row, turns those into
 * cell starts and then moves each child into its cell. Start lays out once; after that, layout
 * happens when Reposition is called or at the next Update after RepositionNow is set.
 */
#include "platform/ui/UiTable.h"

#include <algorithm>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiBounds.h"
#include "platform/ui/UiScrollView.h"

namespace platform::ui {

// OnReposition and RepositionNow are not copied, so a clone starts with no listeners and no
// pending request.
UiTable::UiTable(const UiTable& other)
    : Behaviour(other),
      OnCustomSort(other.OnCustomSort),
      columns_(other.columns_),
      direction_(other.direction_),
      sorting_(other.sorting_),
      pivot_(other.pivot_),
      cellAlignment_(other.cellAlignment_),
      padding_(other.padding_),
      hideInactive_(other.hideInactive_),
      keepWithinPanel_(other.keepWithinPanel_) {}

std::vector<Transform*> UiTable::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : GetTransform()->Children()) {
        if (!hideInactive_ || t->GetGameObject()->ActiveSelf())
            list.push_back(t);
    }
    // Both sorts are stable, so children that compare equal keep their sibling order. Names
    // compare character by character: "Item10" comes before "Item2".
    if (sorting_ == Sorting::Alphabetic) {
        std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
            return a->GetGameObject()->Name() < b->GetGameObject()->Name();
        });
    } else if (sorting_ == Sorting::Custom && OnCustomSort) {
        std::stable_sort(list.begin(), list.end(), OnCustomSort);
    }
    return list;
}

void UiTable::Reposition() {
    // Cleared first, so a listener of OnReposition can ask for another pass at the next Update.
    RepositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    // An empty table still notifies. Returning here also keeps `columns` from being 0 in the
    // division below.
    if (list.empty()) {
        OnReposition.Invoke();
        return;
    }
    const int columns = columns_ > 0 ? columns_ : static_cast<int>(list.size());
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(list.size()) + columns - 1) / columns;
    std::vector<UiBounds> bounds;
    bounds.reserve(list.size());
    for (Transform* t : list)
        bounds.push_back(UiBounds::Calculate(t, t, !hideInactive_));

    std::vector<float> widths(static_cast<size_t>(columns), 0.0f),
        heights(static_cast<size_t>(rows), 0.0f);
    for (size_t i = 0; i < list.size(); ++i) {
        const Vector3 size = bounds[i].Size();
        const size_t c = i % static_cast<size_t>(columns), r = i / static_cast<size_t>(columns);
        widths[c] = std::max(widths[c], size.x);
        heights[r] = std::max(heights[r], size.y);
    }
    // Padding lies on both sides of a cell: widths 100 and 50 with padding 5 give starts 5 and 115
    // and a total of 170.
    std::vector<float> colStart(static_cast<size_t>(columns)), rowStart(static_cast<size_t>(rows));
    float total = 0.0f;
    for (size_t c = 0; c < widths.size(); ++c) {
        colStart[c] = total + padding_.x;
        total += widths[c] + padding_.x * 2.0f;
    }
    const float totalWidth = total;
    total = 0.0f;
    for (size_t r = 0; r < heights.size(); ++r) {
        rowStart[r] = total + padding_.y;
        total += heights[r] + padding_.y * 2.0f;
    }
    const float totalHeight = total;

    const Vector2 align = PivotOffset(cellAlignment_);
    const Vector2 po = PivotOffset(pivot_);
    const float fx = Mathf::LerpUnclamped(0.0f, totalWidth, po.x);
    // Going down, the block spans -totalHeight to 0; going up, 0 to totalHeight. Subtracting fx
    // and fy puts the pivot point on the table's origin.
    const float fy = direction_ == Direction::Down ? Mathf::LerpUnclamped(-totalHeight, 0.0f, po.y)
                                                   : Mathf::LerpUnclamped(0.0f, totalHeight, po.y);
    for (size_t i = 0; i < list.size(); ++i) {
        const size_t c = i % static_cast<size_t>(columns), r = i / static_cast<size_t>(columns);
        const UiBounds& b = bounds[i];
        const Vector3 size = b.Size();
        const float left = colStart[c] + (widths[c] - size.x) * align.x;
        Vector3 p = list[i]->LocalPosition();
        // A child's origin need not be its left edge: bounds from -20 to 20 at left = 5 and fx = 0
        // put the origin at 25.
        p.x = left - b.Min.x - fx;
        if (direction_ == Direction::Down) {
            const float top = -rowStart[r] - (heights[r] - size.y) * (1.0f - align.y);
            p.y = top - b.Max.y - fy;
        } else {
            const float bottom = rowStart[r] + (heights[r] - size.y) * align.y;
            p.y = bottom - b.Min.y - fy;
        }
        list[i]->SetLocalPosition(p);
    }
    // Must follow the loop, so that the scroll view works with the new positions.
    if (keepWithinPanel_) {
        if (auto* scroll = GetComponentInParent<UiScrollView>())
            scroll->RestrictWithinBounds(true);
    }
    OnReposition.Invoke();
}

void UiTable::Start() {
    Reposition();
}

void UiTable::Update() {
    if (RepositionNow)
        Reposition();
}

}  // namespace platform::ui
