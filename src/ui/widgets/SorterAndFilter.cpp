/*
 * Ties a grid's custom sort to a chain of integer keys that each cell supplies. A new chain or
 * filter goes through MarkDirty, which either raises the grid's flag or leaves the request in
 * _dirty for OnEnable. The sort itself comes back through the callbacks bound in SetTargetGrid.
 * SortCells handles a whole list with the keys read once per cell, CustomSort handles one pair,
 * and both must give the same order.
 */
#include "ui/widgets/SorterAndFilter.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/engine/EngineObject.h"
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

// Runs on the main runner, apart from the sorter, so the view can be destroyed during the wait;
// the weak reference is tested after it.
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

// A copy takes the chain and the owed request, but _started stays false and the resolved cells
// stay empty: it binds its own grid in its own Start and looks its own cells up.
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
    // Binds the callbacks to the grid set in the layout; without one this does nothing, and a
    // later SetTargetGrid can still supply it.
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
    // Before Start the grid has no callbacks from this sorter, so an owed request is left standing
    // instead of being spent on an unsorted layout.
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
    // A negative result puts a first: with keys 5 for a and 3 for b, CustomSort gives 3 - 5 = -2,
    // so the larger key leads. The grid can outlive the sorter, hence the weak reference; once the
    // sorter is gone, every pair counts as equal.
    grid->OnCustomSort = [self](const platform::Transform* a, const platform::Transform* b) {
        return self && self->CustomSort(a, b) < 0;
    };
    grid->OnSortList = [self](std::vector<platform::Transform*>& cells) {
        if (self)
            self->SortCells(cells);
    };
}

// Reuses the last sort's ISortable pointers by position, so components are looked up only for
// cells that are new or have moved. If the last list was A, B, C and this one is A, C, B, only A
// is reused. The result refers to a member that the next call replaces.
const std::vector<ISortable*>& SorterAndFilter::Resolve(
    const std::vector<platform::Transform*>& cells) {
    const unsigned long long epoch = platform::EngineObject::DestroyedCount();
    // The cached pointers do not own their objects. Any destroyed engine object might be one of
    // them, so a changed count drops them all before one is read.
    if (epoch != _resolvedEpoch) {
        _resolvedCells.clear();
        _resolved.clear();
        _resolvedEpoch = epoch;
    }
    // The grid's children keep their order between sorts: a cell at the same place is the same.
    std::vector<ISortable*> resolved(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A null entry does not count as known, so a cell that gains an ISortable later is still
        // found.
        const bool known =
            i < _resolvedCells.size() && _resolvedCells[i] == cells[i] && _resolved[i];
        resolved[i] = known ? _resolved[i] : SortableOf(cells[i]);
    }
    // Both lists are replaced together and keep the same length; the index check above tests only
    // _resolvedCells and relies on this.
    _resolvedCells.assign(cells.begin(), cells.end());
    _resolved = std::move(resolved);
    return _resolved;
}

namespace {

// The cells by their keys of the chain, largest first key by key, equal ones in their order: N
// keys a row (the chain's, then zeros, which are equal everywhere).
template <std::size_t N>
void SortByKeys(std::vector<platform::Transform*>& cells, const std::vector<ISortable*>& sortables,
                const std::vector<Data::SortType>& chain) {
    struct Row {
        std::array<std::int32_t, N> keys;
        std::uint32_t cell;  // index into cells: small rows move fast
    };
    std::vector<Row> rows(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        rows[i].keys.fill(0);
        // The caller guarantees that no sortable is null and that the chain has at most N keys; a
        // longer one would not fit the row.
        sortables[i]->GetSortOrders(chain.data(), chain.size(), rows[i].keys.data());
        rows[i].cell = static_cast<std::uint32_t>(i);
    }
    // Arrays compare element by element, so {5, 1, 0, 0} comes before {5, 0, 0, 0}, and both
    // before {4, 9, 0, 0}: a later key matters only when the earlier ones tie.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.keys > b.keys; });
    // The pointers are read from a copy because writing in place would overwrite cells that later
    // rows still need.
    const std::vector<platform::Transform*> unsorted = cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = unsorted[rows[i].cell];
}

}  // namespace

void SorterAndFilter::SortCells(std::vector<platform::Transform*>& cells) {
    const std::vector<ISortable*>& sortables = Resolve(cells);
    const bool everyCellSorts =
        std::all_of(sortables.begin(), sortables.end(), [](ISortable* s) { return s != nullptr; });
    // Up to 4 keys use the narrow row and 5 to 8 the wide one; a chain of 9 or more goes to the
    // pairwise sort below. An empty chain makes all rows equal, which keeps the order the cells
    // came in.
    if (everyCellSorts && _sortOrder.size() <= 4) {
        SortByKeys<4>(cells, sortables, _sortOrder);
    } else if (everyCellSorts && _sortOrder.size() <= 8) {
        SortByKeys<8>(cells, sortables, _sortOrder);
    } else {
        // A cell without keys equals every cell: only the pairwise comparison keeps that.
        std::stable_sort(cells.begin(), cells.end(),
                         [this](const platform::Transform* a, const platform::Transform* b) {
                             return CustomSort(a, b) < 0;
                         });
    }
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
            // With ka at -2147483648 and kb at 2147483647 the difference is 4294967295, which is
            // cut to 2147483647. A 32-bit subtraction would overflow and could turn the order
            // round.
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
    // Listeners hear of the filter before the layout is requested, so what they change at once is
    // already in place when the grid lays itself out.
    OnSetFilter.Invoke(quality, element, career, slot);
    MarkDirty();
    MarkDirtyNextFrame();
}

void SorterAndFilter::MarkDirty() {
    platform::ui::UiGrid* grid = Grid();
    // A missing grid is treated like a hidden list: the request is kept for the next OnEnable.
    if (!GetGameObject()->ActiveInHierarchy() || !grid) {
        _dirty = true;
        return;
    }
    // Binds the callbacks again when the grid is not in custom mode, for instance when this runs
    // before Start; otherwise the layout would not use the chain.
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
    // The delayed call goes through MarkDirty and not straight to the grid, so a list hidden in
    // the meantime records the request instead of losing it.
    platform::RoutineRunner::Main().StartCoroutine(
        MarkDirtyLater(platform::WeakRef<SorterAndFilter>(this)));
}

}  // namespace Orvex::UI
