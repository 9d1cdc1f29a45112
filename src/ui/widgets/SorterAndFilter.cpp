#include "ui/widgets/SorterAndFilter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "ui/widgets/FilterMenu.h"
#include "ui/widgets/ISortable.h"

namespace Orvex::UI {
namespace {

ISortable* SortableOf(const platform::Transform* cell) {
    return cell ? cell->GetGameObject()->GetComponent<ISortable>() : nullptr;
}

platform::Routine RedrawPanelNextFrame(platform::WeakRef<platform::ui::UiScrollView> view) {
    co_await platform::NextFrame{};
    if (view) {
        if (auto* panel = view->Panel())
            panel->SetDirty();
    }
}

platform::Routine MarkDirtyLater(platform::WeakRef<SorterAndFilter> sorter) {
    co_await platform::NextFrame{};
    if (sorter)
        sorter->MarkDirty();
}

}  // namespace

SorterAndFilter::SorterAndFilter(const SorterAndFilter& other)
    : Flint::FlintBehaviour(other), _sortOrder(other._sortOrder), _dirty(other._dirty) {
    _targetGrid.CopyFrom(other._targetGrid, other.GetGameObject());
    _btnFilter.CopyFrom(other._btnFilter, other.GetGameObject());
    _filterMenu.CopyFrom(other._filterMenu, other.GetGameObject());
    _targetScrollView.CopyFrom(other._targetScrollView, other.GetGameObject());
}

platform::ui::UiGrid* SorterAndFilter::Grid() const {
    return _targetGrid.Get(GetGameObject());
}

void SorterAndFilter::Start() {
    _started = true;
    SetTargetGrid(Grid());
    if (auto* filter = _filterMenu.Get(GetGameObject()))
        filter->Init(this);
    if (auto* button = _btnFilter.Get(GetGameObject())) {
        platform::WeakRef<SorterAndFilter> self = this;
        button->SetOnClick([self] {
            if (!self)
                return;
            if (auto* filter = self->_filterMenu.Get(self->GetGameObject()))
                filter->GetGameObject()->SetActive(true);
        });
    }
}

void SorterAndFilter::OnEnable() {
    if (!_started || !_dirty)
        return;
    if (auto* grid = Grid())
        grid->RepositionNow = true;
    ResetScrollView();
    _dirty = false;
}

void SorterAndFilter::SetTargetGrid(platform::ui::UiGrid* grid) {
    if (!grid)
        return;
    _targetGrid.Set(grid);
    grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
    platform::WeakRef<SorterAndFilter> self = this;
    grid->OnCustomSort = [self](const platform::Transform* a, const platform::Transform* b) {
        return self && self->CustomSort(a, b) < 0;
    };
}

std::int32_t SorterAndFilter::CustomSort(const platform::Transform* x,
                                         const platform::Transform* y) const {
    const ISortable* a = SortableOf(x);
    const ISortable* b = SortableOf(y);
    return a && b ? Compare(*a, *b, _sortOrder) : 0;
}

std::int32_t SorterAndFilter::Compare(const ISortable& a, const ISortable& b,
                                      const std::vector<Data::SortType>& chain) {
    // Key by key, stopping at the first difference: cells keep costly keys ready.
    for (Data::SortType type : chain) {
        const std::int32_t ka = a.GetSortOrder(type);
        const std::int32_t kb = b.GetSortOrder(type);
        if (ka != kb) {
            // b - a, saturated: the keys span the whole 32-bit range.
            const std::int64_t d = static_cast<std::int64_t>(kb) - ka;
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(d, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        }
    }
    return 0;
}

void SorterAndFilter::SetSortType(std::vector<Data::SortType> types) {
    _sortOrder = std::move(types);
    MarkDirty();
    MarkDirtyNextFrame();
}

void SorterAndFilter::SetFilterType(const QualityMap& quality, const ElementMap& element,
                                    const CareerMap& career, const SlotMap& slot) {
    OnSetFilter.Invoke(quality, element, career, slot);
    MarkDirty();
    MarkDirtyNextFrame();
}

void SorterAndFilter::MarkDirty() {
    platform::ui::UiGrid* grid = Grid();
    if (!GetGameObject()->ActiveInHierarchy() || !grid) {
        _dirty = true;
        return;
    }
    if (grid->GetSorting() != platform::ui::UiGrid::Sorting::Custom)
        SetTargetGrid(grid);
    grid->RepositionNow = true;
    ResetScrollView();
}

void SorterAndFilter::ResetScrollView() {
    auto* view = _targetScrollView.Get(GetGameObject());
    if (!view)
        return;
    view->ResetPosition();
    platform::RoutineRunner::Main().StartCoroutine(
        RedrawPanelNextFrame(platform::WeakRef<platform::ui::UiScrollView>(view)));
}

void SorterAndFilter::MarkDirtyNextFrame() {
    platform::RoutineRunner::Main().StartCoroutine(
        MarkDirtyLater(platform::WeakRef<SorterAndFilter>(this)));
}

}  // namespace Orvex::UI
