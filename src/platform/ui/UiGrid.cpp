/*
 * Lays out the child objects in rows, columns or snapped cells. GetChildList decides which
 * children take part and in what order, and the index lookups and Reposition all go through it, so
 * an index matches a place in the layout. Reposition works out every position first, shifts them
 * for the pivot, and only then moves the children. It runs at start, after a child is added or
 * removed, and from Update when RepositionNow is set.
 */
#include "platform/ui/UiGrid.h"

#include <algorithm>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"

namespace platform::ui {

// Subscribers of OnReposition and a pending RepositionNow are not carried over to the copy.
UiGrid::UiGrid(const UiGrid& other)
    : Behaviour(other),
      OnCustomSort(other.OnCustomSort),
      OnSortList(other.OnSortList),
      arrangement_(other.arrangement_),
      sorting_(other.sorting_),
      pivot_(other.pivot_),
      maxPerLine_(other.maxPerLine_),
      cellWidth_(other.cellWidth_),
      cellHeight_(other.cellHeight_),
      hideInactive_(other.hideInactive_),
      keepWithinPanel_(other.keepWithinPanel_) {}

void UiGrid::SetCellSize(float width, float height) {
    cellWidth_ = width;
    cellHeight_ = height;
}

std::vector<Transform*> UiGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* t : GetTransform()->Children()) {
        // Tests the child's own active flag, so a grid under an inactive parent still lays out its
        // children.
        if (!hideInactive_ || t->GetGameObject()->ActiveSelf())
            list.push_back(t);
    }
    switch (sorting_) {
        case Sorting::None:
            break;
        case Sorting::Alphabetic:
            // Stable sorting keeps children with equal names in sibling order, so repeated layouts
            // do not swap them.
            std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
                return a->GetGameObject()->Name() < b->GetGameObject()->Name();
            });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
                return a->LocalPosition().x < b->LocalPosition().x;
            });
            break;
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(), [](const Transform* a, const Transform* b) {
                // Larger y comes first because y points up, which lists the children from top to
                // bottom.
                return a->LocalPosition().y > b->LocalPosition().y;
            });
            break;
        case Sorting::Custom:
            // OnSortList takes precedence over the comparison; with neither set, the children keep
            // their sibling order.
            if (OnSortList)
                OnSortList(list);
            else if (OnCustomSort)
                std::stable_sort(list.begin(), list.end(), OnCustomSort);
            break;
    }
    return list;
}

Transform* UiGrid::GetChild(int index) const {
    const auto list = GetChildList();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : nullptr;
}

int UiGrid::GetIndex(const Transform* child) const {
    const auto list = GetChildList();
    const auto it = std::find(list.begin(), list.end(), child);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void UiGrid::AddChild(Transform* child) {
    if (!child)
        return;
    child->SetParent(GetTransform(), false);
    Reposition();
}

bool UiGrid::RemoveChild(Transform* child) {
    // Refuses null and anything not directly under this grid, so another parent's child is never
    // detached.
    if (!child || child->Parent() != GetTransform())
        return false;
    child->SetParent(nullptr, true);
    Reposition();
    return true;
}

void UiGrid::Reposition() {
    // Cleared before the work, so a request made by an OnReposition subscriber survives until the
    // next Update.
    RepositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    std::vector<Vector3> positions;
    positions.reserve(list.size());
    int x = 0, y = 0;
    for (Transform* t : list) {
        Vector3 p = t->LocalPosition();
        if (arrangement_ == Arrangement::CellSnap) {
            // Snaps to the nearest multiple of the cell: with width 100, x 130 becomes 100 and 170
            // becomes 200. A zero size leaves that axis alone and avoids dividing by zero.
            if (cellWidth_ > 0.0f)
                p.x = Mathf::Round(p.x / cellWidth_) * cellWidth_;
            if (cellHeight_ > 0.0f)
                p.y = Mathf::Round(p.y / cellHeight_) * cellHeight_;
        } else {
            p.x = cellWidth_ * static_cast<float>(x);
            p.y = -cellHeight_ * static_cast<float>(y);
            if (arrangement_ == Arrangement::Horizontal) {
                // With maxPerLine_ 3 the fourth child starts the second row at x 0, y
                // -cellHeight_. At 0 the line never wraps. The other arrangement does the same
                // with columns.
                if (++x >= maxPerLine_ && maxPerLine_ > 0) {
                    x = 0;
                    ++y;
                }
            } else {
                if (++y >= maxPerLine_ && maxPerLine_ > 0) {
                    y = 0;
                    ++x;
                }
            }
        }
        positions.push_back(p);
    }
    // Shifts the whole block so that the pivot point lands on the grid's origin. Three columns 100
    // wide give maxX 200; a pivot offset of 0.5 subtracts 100, leaving -100, 0 and 100. Two rows
    // 50 high give minY -50, so fy is -25 and the rows land at 25 and -25.
    if (pivot_ != Pivot::TopLeft && arrangement_ != Arrangement::CellSnap && !positions.empty()) {
        float maxX = 0.0f, minY = 0.0f;
        for (const auto& p : positions) {
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
        }
        const Vector2 po = PivotOffset(pivot_);
        const float fx = Mathf::LerpUnclamped(0.0f, maxX, po.x);
        const float fy = Mathf::LerpUnclamped(minY, 0.0f, po.y);
        for (auto& p : positions) {
            p.x -= fx;
            p.y -= fy;
        }
    }
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->SetLocalPosition(positions[i]);
    // Comes after the children have moved, so that the view is restricted against the new layout;
    // subscribers are told last and see the final positions.
    if (keepWithinPanel_) {
        if (auto* scroll = GetComponentInParent<UiScrollView>())
            scroll->RestrictWithinBounds(true);
    }
    OnReposition.Invoke();
}

void UiGrid::Start() {
    Reposition();
}

void UiGrid::Update() {
    if (RepositionNow)
        Reposition();
}

}  // namespace platform::ui
