// SorterAndFilter: sits beside a grid whose cells implement ISortable and orders them by a chain of
// sort keys, each from the largest down; opens the filter pop-up and hands a confirmed filter to
// its listeners. Re-layout requests only raise the grid's reposition flag, so any number of them in
// one frame cost one sort; a hidden list records the request and catches up when shown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Event.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "state/model/SortType.h"
#include "ui/widgets/ISorterAndFilter.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiScrollView;
}  // namespace platform::ui

namespace Orvex::UI {

class FilterMenu;
class ISortable;

class SorterAndFilter : public Flint::FlintBehaviour, public ISorterAndFilter {
public:
    using QualityMap = std::map<std::uint32_t, bool>;
    using ElementMap = std::map<Config::ElementType, bool>;
    using CareerMap = std::map<Config::SupporterCareer, bool>;
    using SlotMap = std::map<std::uint32_t, bool>;

    SorterAndFilter() = default;
    SorterAndFilter(const SorterAndFilter& other);  // listeners are not copied
    PLATFORM_CLONABLE(SorterAndFilter)

    // Raised when the player confirms a filter.
    platform::Event<QualityMap, ElementMap, CareerMap, SlotMap> OnSetFilter;

    // Set in the layout; the pop-up, its button and the scroll view are optional.
    platform::ui::ChildRef<platform::ui::UiGrid> _targetGrid;
    platform::ui::ChildRef<platform::ui::UiButton> _btnFilter;
    platform::ui::ChildRef<FilterMenu> _filterMenu;
    platform::ui::ChildRef<platform::ui::UiScrollView> _targetScrollView;

    // The grid sorts its cells by CustomSort from now on (none: nothing changes).
    void SetTargetGrid(platform::ui::UiGrid* grid);
    // b's key minus a's for the first key of the chain on which they differ; 0 when every key is
    // equal or a cell carries no ISortable.
    std::int32_t CustomSort(const platform::Transform* x, const platform::Transform* y) const;
    // The same for two cells' keys and any chain.
    static std::int32_t Compare(const ISortable& a, const ISortable& b,
                                const std::vector<Data::SortType>& chain);
    // The chain, first key first; a re-layout now and again one frame later.
    void SetSortType(std::vector<Data::SortType> types);
    const std::vector<Data::SortType>& SortOrder() const { return _sortOrder; }
    void SetFilterType(const QualityMap& quality, const ElementMap& element,
                       const CareerMap& career, const SlotMap& slot) override;
    // A re-layout at the grid's next update; only recorded while the list is hidden.
    void MarkDirty();
    bool Dirty() const { return _dirty; }

    void Start() override;
    void OnEnable() override;

private:
    platform::ui::UiGrid* Grid() const;
    void RequestLayout();
    void ResetScrollView();
    // MarkDirty again one frame later, after the cells have shown or hidden themselves.
    void MarkDirtyNextFrame();
    // The grid's sort: CustomSort's order, each cell's keys read once.
    void SortCells(std::vector<platform::Transform*>& cells);
    // Each cell's ISortable (null for none), from the last sort's while no object has ended since.
    const std::vector<ISortable*>& Resolve(const std::vector<platform::Transform*>& cells);

    std::vector<Data::SortType> _sortOrder;  // the chain of keys; empty at creation
    bool _dirty = false;                     // a re-layout is owed for the next showing
    bool _started = false;                   // OnEnable before the first Start binds nothing yet
    std::vector<const platform::Transform*> _resolvedCells;  // the cells of the last sort
    std::vector<ISortable*> _resolved;                       // and their ISortable
    unsigned long long _resolvedEpoch = 0;  // EngineObject::DestroyedCount() when resolved
};

// One listener of a sorter's filter event, ended when reset, linked again or destroyed (a sorter
// already gone needs no unsubscribing).
class SorterFilterLink {
public:
    using Handler =
        std::function<void(const SorterAndFilter::QualityMap&, const SorterAndFilter::ElementMap&,
                           const SorterAndFilter::CareerMap&, const SorterAndFilter::SlotMap&)>;

    SorterFilterLink() = default;
    SorterFilterLink(const SorterFilterLink&) = delete;
    SorterFilterLink& operator=(const SorterFilterLink&) = delete;
    ~SorterFilterLink() { Reset(); }

    // None: only the previous listener ends.
    void Link(SorterAndFilter* sorter, Handler handler) {
        Reset();
        if (!sorter)
            return;
        _sorter = sorter;
        _token = sorter->OnSetFilter.Subscribe(std::move(handler));
    }
    void Reset() {
        if (auto* sorter = _sorter.Get())
            sorter->OnSetFilter.Unsubscribe(_token);
        _sorter = nullptr;
        _token = 0;
    }

private:
    platform::WeakRef<SorterAndFilter> _sorter;
    std::uint64_t _token = 0;
};

}  // namespace Orvex::UI
