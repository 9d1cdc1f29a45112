/*
 * Shows a long list with a few child rows: rows that fall off one end of the stack move to the
 * other end and are handed to OnInitializeItem for their new index. Start links to the scroll view
 * and panel, sorts the rows and lays them out; after that the panel's clip moves drive
 * WrapContent, and the scroll view asks VirtualBounds how far the list reaches. rows_ is a
 * snapshot taken by Collect, so after children are added or removed one of the sort methods must
 * run again.
 */
#include "platform/ui/UiWrapContent.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"

namespace platform::ui {

namespace {

// A point of the parent's space in `t`'s own space: one step of Transform::InverseTransformPoint.
Vector3 WrapFromParentSpace(const Transform& t, const Vector3& point) {
    // Undoes the translation, then the rotation, then the scale. An axis with zero scale gives 0
    // instead of a division by zero.
    const Vector3 v = Quaternion::Inverse(t.LocalRotation()) * (point - t.LocalPosition());
    const Vector3& scale = t.LocalScale();
    return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f,
            scale.z != 0.0f ? v.z / scale.z : 0.0f};
}

}  // namespace

// Takes the settings only. Rows, links and OnInitializeItem start empty, and the copy links itself
// up in its own Start.
UiWrapContent::UiWrapContent(const UiWrapContent& other)
    : Behaviour(other),
      ItemSize(other.ItemSize),
      CullContent(other.CullContent),
      MinIndex(other.MinIndex),
      MaxIndex(other.MaxIndex),
      HideInactive(other.HideInactive) {}

UiWrapContent::~UiWrapContent() {
    Unhook();
}

// Searches the parents while scroll_ is not set, so it also works before Start. Without a scroll
// view the list counts as vertical.
bool UiWrapContent::IsHorizontal() const {
    const UiScrollView* scroll = scroll_.Get();
    if (!scroll) {
        Transform* parent = GetTransform()->Parent();
        scroll = parent ? parent->GetGameObject()->GetComponentInParent<UiScrollView>() : nullptr;
    }
    return scroll && scroll->GetMovement() == UiScrollView::Movement::Horizontal;
}

// The index comes from the position alone. Vertical rows run downward, so with ItemSize 100 the
// row at y -200 has index -2. The lower limit of 1 keeps a zero ItemSize out of the division.
int UiWrapContent::RealIndexOf(const Transform* row) const {
    const float size = static_cast<float>(std::max(ItemSize, 1));
    const Vector3 p = row->LocalPosition();
    return Mathf::RoundToInt((IsHorizontal() ? p.x : p.y) / size);
}

void UiWrapContent::Collect() {
    rows_.clear();
    for (Transform* t : GetTransform()->Children()) {
        if (!HideInactive || t->GetGameObject()->ActiveSelf())
            rows_.push_back(t);
    }
}

void UiWrapContent::SortBasedOnScrollMovement() {
    Collect();
    if (IsHorizontal()) {
        std::stable_sort(rows_.begin(), rows_.end(), [](const Transform* a, const Transform* b) {
            return a->LocalPosition().x < b->LocalPosition().x;
        });
    } else {
        // Descending y puts the topmost row first; rows at equal height keep their child order.
        std::stable_sort(rows_.begin(), rows_.end(), [](const Transform* a, const Transform* b) {
            return a->LocalPosition().y > b->LocalPosition().y;
        });
    }
    ResetChildPositions();
}

void UiWrapContent::SortAlphabetically() {
    Collect();
    // Names compare as plain strings, so "Item 10" comes before "Item 2".
    std::stable_sort(rows_.begin(), rows_.end(), [](const Transform* a, const Transform* b) {
        return a->GetGameObject()->Name() < b->GetGameObject()->Name();
    });
    ResetChildPositions();
}

void UiWrapContent::ResetChildPositions() {
    const bool horizontal = IsHorizontal();
    const float size = static_cast<float>(ItemSize);
    for (size_t i = 0; i < rows_.size(); ++i) {
        Transform* t = rows_[i];
        const float at = size * static_cast<float>(i);
        // With ItemSize 100 vertical rows land at y 0, -100, -200. The position is set before
        // UpdateItem, which derives the real index from it.
        t->SetLocalPosition(horizontal ? Vector3(at, 0.0f, 0.0f) : Vector3(0.0f, -at, 0.0f));
        UpdateItem(t, static_cast<int>(i));
    }
}

// wrapIndex is the row's slot in rows_ and stays the same as the row wraps; the real index changes
// with its place.
void UiWrapContent::UpdateItem(Transform* row, int wrapIndex) {
    if (OnInitializeItem)
        OnInitializeItem(row->GetGameObject(), wrapIndex, RealIndexOf(row));
}

void UiWrapContent::Refresh() {
    for (size_t i = 0; i < rows_.size(); ++i)
        UpdateItem(rows_[i], static_cast<int>(i));
}

void UiWrapContent::WrapContent() {
    UiPanel* panel = panel_.Get();
    if (!panel || rows_.empty() || ItemSize <= 0)
        return;
    const bool horizontal = IsHorizontal();
    const float size = static_cast<float>(ItemSize);
    // Two opposite corners give the region's centre and size; on the panel's own child (the usual
    // layout) they come straight from the panel's space, else through world space.
    const Transform* self = GetTransform();
    const Transform* panelSpace = panel->GetTransform();
    const auto corners = panel->LocalCorners();
    Vector3 low, high;
    if (self->Parent() == panelSpace) {
        low = WrapFromParentSpace(*self, corners[0]);
        high = WrapFromParentSpace(*self, corners[2]);
    } else {
        low = self->InverseTransformPoint(panelSpace->TransformPoint(corners[0]));
        high = self->InverseTransformPoint(panelSpace->TransformPoint(corners[2]));
    }
    const Vector3 centre = (low + high) * 0.5f;
    const float half = horizontal ? (high.x - low.x) * 0.5f : (high.y - low.y) * 0.5f;
    // Half the length of the whole stack: 10 rows of 100 give 500.
    const float extents = size * static_cast<float>(rows_.size()) * 0.5f;
    // Equal indices mean no limit at all, not a list of one row.
    const bool limited = MinIndex != MaxIndex;
    auto inRange = [&](int real) { return !limited || (real >= MinIndex && real <= MaxIndex); };

    for (size_t i = 0; i < rows_.size(); ++i) {
        Transform* t = rows_[i];
        Vector3 p = t->LocalPosition();
        // A reference into p, so writing it moves the row along the scroll axis and keeps the
        // other coordinates.
        float& axis = horizontal ? p.x : p.y;
        const float middle = horizontal ? centre.x : centre.y;
        // A fast scroll or a jump may carry a row round the stack many times: it goes straight to
        // the last place in range on its way and is filled there once.
        const float distance = axis - middle;
        if (distance < -extents || distance > extents) {
            const float stack = extents * 2.0f;
            const float way = distance < 0.0f ? stack : -stack;
            // Counts the stack lengths needed to come back within the extents. With extents 500
            // and stack 1000, a distance of 1700 gives ceil(1.2) = 2 laps and ends at -300.
            auto laps = static_cast<long>(std::ceil((std::abs(distance) - extents) / stack));
            // Gives up laps until the landing place is within the limits; at zero the row stays
            // where it is and isn't filled again.
            while (laps > 0 && !inRange(Mathf::RoundToInt((axis + way * laps) / size)))
                --laps;
            if (laps > 0) {
                axis += way * static_cast<float>(laps);
                t->SetLocalPosition(p);
                UpdateItem(t, static_cast<int>(i));
            }
        }
        if (CullContent) {
            // Measured again, as the row may just have moved. One item size of margin keeps rows
            // on slightly past the edge: half 300 and size 100 give a reach of 400.
            const float distance = axis - middle;
            const bool visible = distance > -(half + size) && distance < half + size;
            GameObject* row = t->GetGameObject();
            const bool active = visible && inRange(Mathf::RoundToInt(axis / size));
            // A row under the finger stays on: its release must still reach the scroll view.
            if (row->ActiveSelf() != active && !UiCamera::IsPressed(row))
                row->SetActive(active);
        }
    }
}

// Gives the extent of the full list in the scroll view's space, as if each index had its row.
// While disabled it falls back to the bounds of the actual content.
UiBounds UiWrapContent::VirtualBounds() const {
    const UiScrollView* scroll = scroll_.Get();
    const Transform* space = scroll ? scroll->GetTransform() : GetTransform();
    if (!IsActiveAndEnabled() || MinIndex == MaxIndex || rows_.empty()) {
        if (!IsActiveAndEnabled())
            return UiBounds::Calculate(space, space);
        // No limit: nothing to stop at.
        UiBounds b;
        b.Min = Vector3(-1e6f, -1e6f, 0.0f);
        b.Max = Vector3(1e6f, 1e6f, 0.0f);
        b.Empty = false;
        return b;
    }
    const bool horizontal = IsHorizontal();
    const float size = static_cast<float>(ItemSize);
    const UiBounds rows = UiBounds::Calculate(GetTransform(), GetTransform(), true);
    float lowest = Mathf::Infinity, highest = Mathf::NegativeInfinity;
    for (const Transform* t : rows_) {
        const float v = horizontal ? t->LocalPosition().x : t->LocalPosition().y;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    Vector3 min = rows.Min, max = rows.Max;
    if (horizontal) {
        // Adds the overhang of the outermost rows to the limit positions. With size 100, indices 0
        // to 49 and content reaching 50 to either side of its row, the list runs from -50 to 4950.
        min.x = static_cast<float>(MinIndex) * size + (rows.Min.x - lowest);
        max.x = static_cast<float>(MaxIndex) * size + (rows.Max.x - highest);
    } else {
        // Vertical indices grow upward, so 50 rows running down from 0 need MinIndex -49 and
        // MaxIndex 0.
        min.y = static_cast<float>(MinIndex) * size + (rows.Min.y - lowest);
        max.y = static_cast<float>(MaxIndex) * size + (rows.Max.y - highest);
    }
    UiBounds b;
    b.Min = space->InverseTransformPoint(GetTransform()->TransformPoint(min));
    b.Max = space->InverseTransformPoint(GetTransform()->TransformPoint(max));
    b.Empty = false;
    return b;
}

void UiWrapContent::Hook() {
    Transform* parent = GetTransform()->Parent();
    UiScrollView* scroll =
        parent ? parent->GetGameObject()->GetComponentInParent<UiScrollView>() : nullptr;
    scroll_ = scroll;
    UiPanel* panel = scroll ? scroll->Panel() : UiPanel::Find(GetTransform());
    panel_ = panel;
    // The panel and scroll view may outlive this object, so their callbacks hold a weak reference
    // and do nothing once it is gone.
    const WeakRef<UiWrapContent> self(this);
    if (panel) {
        clipToken_ = panel->ClipMoved.Subscribe([self](UiPanel&) {
            if (UiWrapContent* w = self.Get(); w && w->IsActiveAndEnabled())
                w->WrapContent();
        });
    }
    if (scroll) {
        scroll->SetBoundsProvider([self]() {
            if (const UiWrapContent* w = self.Get())
                return w->VirtualBounds();
            return UiBounds{};
        });
    }
}

// Does nothing harmful when Start never ran, since both links are then empty.
void UiWrapContent::Unhook() {
    if (UiPanel* panel = panel_.Get())
        panel->ClipMoved.Unsubscribe(clipToken_);
    if (UiScrollView* scroll = scroll_.Get())
        scroll->SetBoundsProvider({});
    clipToken_ = 0;
    panel_.Reset();
    scroll_.Reset();
}

void UiWrapContent::Start() {
    // Linking comes first: WrapContent returns early without panel_, and the sort then fills rows_
    // for it.
    Hook();
    started_ = true;
    SortBasedOnScrollMovement();
    WrapContent();
}

void UiWrapContent::OnEnable() {
    // Clip moves are ignored while disabled, so the rows catch up here. Before Start there are
    // none to place.
    if (started_)
        WrapContent();
}

// The links stay in place; the clip callback and VirtualBounds check the enabled state themselves.
void UiWrapContent::OnDisable() {}

}  // namespace platform::ui
