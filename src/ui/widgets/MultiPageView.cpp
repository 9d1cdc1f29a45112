/*
 * Spreads items over a row or column of grids, one grid a page, and moves between the pages
 * through a UIPageRespring added to GridView. SetUp must succeed before items go in; Awake runs
 * it, and AddItem runs it again in case it comes first. The position in items decides an item's
 * page, by dividing by the items per page, and adding, sorting and switching all rely on that.
 * pageSpace, the distance between neighbouring pages, is derived from the count and spacing and
 * recomputed when either is set.
 */
#include "ui/widgets/MultiPageView.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiTools.h"
#include "ui/widgets/UIPageRespring.h"

namespace Orvex::UI {

// A failed set-up is logged here and leaves initialized false, so the next AddItem tries again and
// passes the exception to its caller.
void MultiPageView::Awake() {
    try {
        SetUp();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void MultiPageView::SetUp() {
    if (initialized)
        return;
    // Grids assigned beforehand are kept; otherwise the first grid found below this object, active
    // or not, becomes page one and the model for later pages.
    if (Grids.empty()) {
        auto* grid = GetGameObject()->GetComponentInChildren<platform::ui::UiGrid>(true);
        if (!grid)
            throw std::runtime_error(GetGameObject()->Name() +
                                     "上的page view 没有可供克隆的grid蓝本");
        Grids.emplace_back(grid);
    }
    if (!GridView)
        throw std::runtime_error("Grid view is missed");
    pageSpace = _itemCountPerPage * _spacePerItem;
    auto* respring = GridView->AddComponent<UIPageRespring>();
    respring->Init();
    pageRespring = respring;
    initialized = true;
}

void MultiPageView::SetItemCountPerPage(int count) {
    // The count is a divisor when items are assigned to pages, so it must stay at least 1.
    if (count < 1)
        return;
    _itemCountPerPage = count;
    for (auto& g : Grids) {
        if (g)
            g->SetMaxPerLine(count);
    }
    pageSpace = _itemCountPerPage * _spacePerItem;
}

void MultiPageView::SetSpacePerItem(int space) {
    if (space == _spacePerItem)
        return;
    _spacePerItem = space;
    for (auto& g : Grids) {
        if (!g)
            continue;
        // The spacing runs along the grid's direction: the cell height for a vertical grid, the
        // cell width otherwise.
        if (g->GetArrangement() == platform::ui::UiGrid::Arrangement::Vertical) {
            g->SetCellSize(g->CellWidth(), static_cast<float>(space));
        } else {
            g->SetCellSize(static_cast<float>(space), g->CellHeight());
        }
        g->RepositionNow = true;
    }
    pageSpace = _itemCountPerPage * _spacePerItem;
}

void MultiPageView::AddItem(platform::GameObject* item, bool reposition) {
    SetUp();
    if (Grids.empty() || !Grids.front() || !item)
        return;
    const bool vertical =
        Grids.front()->GetArrangement() == platform::ui::UiGrid::Arrangement::Vertical;
    // Pages are added until the new item has a place: with 4 items a page and one grid, the fifth
    // item finds 4 >= 4 and one copy is made.
    while (static_cast<int>(items.size()) >= static_cast<int>(Grids.size()) * _itemCountPerPage) {
        platform::GameObject* copy =
            platform::ui::UiTools::AddChild(GridView.Get(), Grids.front()->GetGameObject());
        // The copy brings along whatever items the first page holds; they must be gone before the
        // new item is attached.
        Flint::FlintExtensions::DestroyAllChildrenImmediate(copy->GetTransform());
        const platform::Vector3 previous = Grids.back()->GetTransform()->LocalPosition();
        const float space = static_cast<float>(pageSpace);
        copy->GetTransform()->SetLocalPosition(previous + (vertical
                                                               ? platform::Vector3{0, -space, 0}
                                                               : platform::Vector3{space, 0, 0}));
        Grids.emplace_back(copy->GetComponent<platform::ui::UiGrid>());
        if (pageRespring)
            pageRespring->UpdatePages();
    }
    // With 4 items a page, the item at index 4 goes to Grids[1]. The loop above guarantees that
    // this index exists.
    platform::ui::UiGrid* grid =
        Grids[items.size() / static_cast<std::size_t>(_itemCountPerPage)].Get();
    platform::Transform* t = item->GetTransform();
    t->SetParent(grid->GetTransform(), false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(platform::Quaternion::Identity());
    t->SetLocalScale({1, 1, 1});
    item->SetLayer(grid->GetGameObject()->Layer());
    items.emplace_back(item);
    if (reposition)
        grid->Reposition();
}

void MultiPageView::Reposition() {
    for (auto& g : Grids) {
        if (g)
            g->Reposition();
    }
}

void MultiPageView::Resort() {
    if (!SortMethod)
        return;
    // Destroyed items are dropped first, because the sort hands each pointer to SortMethod and the
    // loop below dereferences it. Later items then move up to fill the gaps.
    std::erase_if(items, [](const auto& i) { return !i; });
    // Stable, so items with equal keys keep their present order.
    std::stable_sort(items.begin(), items.end(), [this](const auto& a, const auto& b) {
        return SortMethod(a.Get()) < SortMethod(b.Get());
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each item leaves its page before joining one, even the same one, so the items enter
        // their grids in sorted order.
        items[i]->GetTransform()->SetParent(GetTransform(), false);
        items[i]->GetTransform()->SetParent(
            Grids[i / static_cast<std::size_t>(_itemCountPerPage)]->GetTransform(), false);
    }
    Reposition();
}

// Takes an item's index from 0 and turns it into a page number from 1: with 4 items a page, index
// 5 gives 5 / 4 + 1 = 2. An index out of range goes to the first or last item.
void MultiPageView::SwitchTo(int index) {
    if (items.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(items.size()) - 1);
    PageTo(index / _itemCountPerPage + 1);
}

// A page past the last grid is ignored rather than cut to the last one.
void MultiPageView::PageTo(int page) {
    if (page <= static_cast<int>(Grids.size()) && pageRespring)
        pageRespring->PageTo(page);
}

}  // namespace Orvex::UI
