/*
 * Snaps a scroll panel to page edges by springing it to its starting position minus the widths of
 * the pages before the wanted one. Init finds the panel, scroll view and grids and hooks the end
 * of a drag; OnDragFinished and PageTo then choose a page, publish it through CurrentPage and
 * spring there. The grid list is a snapshot, so UpdatePages has to run after pages are added,
 * hidden or removed.
 */
#include "ui/widgets/UIPageRespring.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"

namespace Orvex::UI {

using Movement = platform::ui::UiScrollView::Movement;

std::vector<platform::WeakRef<platform::ui::UiGrid>> UIPageRespring::ActiveGrids() const {
    std::vector<platform::WeakRef<platform::ui::UiGrid>> grids;
    for (auto* grid : GetGameObject()->GetComponentsInChildren<platform::ui::UiGrid>(false)) {
        // The search covers this object too, and a grid sitting on it is not counted as a page.
        if (grid->GetGameObject() != GetGameObject())
            grids.emplace_back(grid);
    }
    return grids;
}

bool UIPageRespring::Horizontal() const {
    return _scrollView && _scrollView->GetMovement() == Movement::Horizontal;
}

void UIPageRespring::Init() {
    // The flag is set only after all checks have passed, so a call that stopped early, for
    // instance with no active grid yet, can be repeated.
    if (_initialized)
        return;
    _panel = GetGameObject()->GetComponent<platform::ui::UiPanel>();
    if (!_panel)
        return;
    _originPanelPosition = GetTransform()->LocalPosition();
    if (!_panel->HasClipping())
        return;
    _scrollView = GetGameObject()->GetComponent<platform::ui::UiScrollView>();
    if (!_scrollView || _scrollView->GetMovement() == Movement::Custom ||
        _scrollView->GetMovement() == Movement::Unrestricted)
        return;
    _grids = ActiveGrids();
    if (_grids.empty())
        return;
    CurrentPage.SetValue(1);
    platform::WeakRef<UIPageRespring> self = this;
    _scrollView->OnDragFinished.Subscribe([self] {
        if (self)
            self->OnDragFinished();
    });
    _initialized = true;
}

float UIPageRespring::GetGridWidth(const platform::ui::UiGrid& grid) {
    // Counts a full line: 3 cells of 200 per line make a page 600 wide, even when fewer cells are
    // filled.
    return grid.CellWidth() * static_cast<float>(grid.MaxPerLine());
}

float UIPageRespring::GetPreviousTotalWidth(int page) const {
    if (page < 1)
        return 0;
    // With pages of 600, page 3 gives 1200, and a page past the last gives the width of all grids.
    // A destroyed grid adds nothing.
    const int count = std::min(page > GridCount() ? GridCount() : page - 1, GridCount());
    float total = 0;
    for (int i = 0; i < count; ++i) {
        if (_grids[static_cast<std::size_t>(i)])
            total += GetGridWidth(*_grids[static_cast<std::size_t>(i)]);
    }
    return total;
}

void UIPageRespring::RespringToPageLeft(int page) {
    platform::ui::SpringPanel::Begin(
        GetGameObject(),
        _originPanelPosition + platform::Vector3{-GetPreviousTotalWidth(page), 0, 0}, 8.0f);
}

void UIPageRespring::OnDragFinished() {
    if (!Horizontal() || !_panel || _grids.empty())
        return;
    const platform::ui::Vector4 clip = _panel->FinalClipRegion();
    const float left = clip.x - clip.z * 0.5f;
    if (left < 0.0f) {
        RespringToPageLeft(1);
        return;
    }
    int page = std::clamp(CurrentPage.Value(), 1, GridCount());
    const float start = GetPreviousTotalWidth(page);
    const auto& grid = _grids[static_cast<std::size_t>(page - 1)];
    // Dragging a third of the page's width turns it. On page 2 of three 600-wide pages start is
    // 600, so a left edge at 820 goes to page 3, one at 380 to page 1, and one at 700 springs back
    // to 600.
    if (grid && std::fabs(left - start) >= GetGridWidth(*grid) / 3.0f) {
        page = left > start ? std::min(page + 1, GridCount()) : std::max(page - 1, 1);
        CurrentPage.SetValue(page);
    }
    RespringToPageLeft(CurrentPage.Value());
}

void UIPageRespring::PageTo(int page) {
    if (_grids.empty())
        return;
    CurrentPage.SetValue(std::clamp(page, 1, GridCount()));
    // With any other movement the page is still published, but the panel stays where it is.
    if (Horizontal())
        RespringToPageLeft(CurrentPage.Value());
}

void UIPageRespring::UpdatePages() {
    auto grids = ActiveGrids();
    if (grids.empty())
        return;
    // PageTo still clamps and sums widths with the old, longer list here, so the new last page
    // number passes through unchanged.
    if (grids.size() < _grids.size() && CurrentPage.Value() > static_cast<int>(grids.size()))
        PageTo(static_cast<int>(grids.size()));
    _grids = std::move(grids);
}

}  // namespace Orvex::UI
