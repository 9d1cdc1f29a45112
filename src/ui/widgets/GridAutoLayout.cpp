/*
 * Divides the content widget's size into grid cells, moves the grid to the content's top-left
 * corner and only then lets it place its items.
 */
#include "ui/widgets/GridAutoLayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::UI {

void GridAutoLayout::Excute() {
    _grid = GetGameObject()->GetComponent<platform::ui::UiGrid>();
    platform::ui::UiGrid* grid = _grid.Get();
    platform::ui::UiWidget* content = _content.Get();
    if (!grid || !content)
        return;
    // Both counts are raised to at least 1, which keeps the divisions below from dividing by zero.
    const int perLine = std::max(1, grid->MaxPerLine());
    const int limit = std::max(1, _limit);
    int cellW = 0;
    int cellH = 0;
    // For 600 by 400 content, 3 per line and a limit of 2, horizontal cells are 200 by 200,
    // otherwise 300 by 133. Integer division drops the remainder.
    if (grid->GetArrangement() == platform::ui::UiGrid::Arrangement::Horizontal) {
        cellW = content->Width() / perLine;
        cellH = content->Height() / limit;
    } else {
        cellH = content->Height() / perLine;
        cellW = content->Width() / limit;
    }
    grid->SetCellSize(static_cast<float>(cellW), static_cast<float>(cellH));
    platform::Transform* t = GetTransform();
    platform::Transform* parent = t->Parent();
    // A temporary move under the content, so that the corner can be given in its local space.
    t->SetParent(content->GetTransform(), false);
    const platform::Vector2 pivot = platform::ui::PivotOffset(content->GetPivot());
    // A centred pivot of (0.5, 0.5) on 600 by 400 content gives (-300, 200).
    t->SetLocalPosition({-static_cast<float>(content->Width()) * pivot.x,
                         static_cast<float>(content->Height()) * (1.0f - pivot.y), 0});
    if (t->ChildCount() > 0) {
        // The first item's size stands for all: 160 wide in a 200 cell shifts the grid right by
        // 20.
        if (auto* first = t->GetChild(0)->GetGameObject()->GetComponent<platform::ui::UiWidget>()) {
            t->SetLocalPosition(t->LocalPosition() +
                                platform::Vector3{(cellW - first->Width()) * 0.5f,
                                                  -(cellH - first->Height()) * 0.5f, 0});
        }
    }
    t->SetParent(parent, true);
    grid->Reposition();
}

}  // namespace Orvex::UI
