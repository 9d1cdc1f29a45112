/*
 * Turns the player's stored wrappers into the entries the scroll view shows. AllOwnedWrappers
 * reads the store, SupporterArtifactFilter picks and orders, and ListEntries wraps the result; the
 * view keeps the wrappers in _listed beside the matching entries in _data. Store and filter events
 * go through FilterData followed by MarkDirty, while a level change only reorders _listed and an
 * equip message only refreshes cells. Init has to run before OnEnable rebuilds anything.
 */
#include "features/gear/artifacts/FilterableSupporterArtifactView.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/gear/EquipSupporterArtifactMsg.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/SortType.h"
#include "state/model/UserData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"

namespace Orvex::Artifacts {
namespace {

using Data::SortType;

// Arrays compare from left to right, so a later number counts only when the earlier ones are
// equal: in descending order {5, 10, 3} comes before {5, 9, 8}, because 10 beats 9 and the third
// number is not reached.
std::array<std::int32_t, 3> SortKey(const ArtifactWrapper& w) {
    return {w->GetSortOrder(SortType::Quality), w->GetSortOrder(SortType::Rank),
            w->GetSortOrder(SortType::ID)};
}

}  // namespace

// Replaces all three maps together, so Received() turns true with the first call, even if a map is
// empty.
void SupporterArtifactFilter::Set(QualityMap quality, CareerMap profession, SlotMap slot) {
    _quality = std::move(quality);
    _profession = std::move(profession);
    _slot = std::move(slot);
}

std::vector<ArtifactWrapper> SupporterArtifactFilter::Apply(
    const std::vector<ArtifactWrapper>& source, bool descending) const {
    std::vector<ArtifactWrapper> passed;
    if (!Received()) {
        // Null wrappers are copied along here; Order drops them below.
        passed = source;
    } else {
        std::vector<std::uint32_t> slots;
        // Passes on only the slots switched on: {1: true, 2: false, 3: true} becomes {1, 3}.
        for (const auto& [slot, on] : *_slot) {
            if (on)
                slots.push_back(slot);
        }
        for (const auto& w : source) {
            if (!w)
                continue;
            // The match result is kept in the wrapper, which the sale list shares and filters too,
            // so IsMatch has to be read right after these two calls.
            w->ApplyFilter(*_quality, {}, *_profession);
            w->ApplySlot(slots);
            if (w->IsMatch())
                passed.push_back(w);
        }
    }
    Order(passed, descending);
    return passed;
}

void SupporterArtifactFilter::Order(std::vector<ArtifactWrapper>& wrappers, bool descending) {
    // SortKey dereferences each wrapper, so nulls must be gone before the keys are read.
    std::erase(wrappers, nullptr);
    // Keys read once: the benchmark's 1,000 pieces make a comparator that reads them costly.
    std::vector<std::pair<std::array<std::int32_t, 3>, ArtifactWrapper>> keyed;
    keyed.reserve(wrappers.size());
    for (auto& w : wrappers)
        keyed.emplace_back(SortKey(w), std::move(w));
    // The strict comparison leaves equal keys in their incoming order in both directions, so with
    // ties the ascending list is not an exact mirror of the descending one.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        return descending ? a.first > b.first : a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        wrappers[i] = std::move(keyed[i].second);
}

std::vector<std::shared_ptr<UI::IReusableData<ArtifactRef>>> ListEntries(
    const std::vector<ArtifactWrapper>& wrappers) {
    std::vector<std::shared_ptr<UI::IReusableData<ArtifactRef>>> entries;
    entries.reserve(wrappers.size());
    for (const auto& w : wrappers)
        entries.push_back(std::make_shared<SupporterArtifactItem>(w));
    return entries;
}

std::vector<ArtifactWrapper> AllOwnedWrappers() {
    std::vector<ArtifactWrapper> all;
    for (const auto& [id, w] : Orvex::Data::UserData::Instance().CachedSupporterArtifacts()) {
        // The sale list dereferences Data() without a check of its own and relies on this test.
        if (w && w->Data())
            all.push_back(w);
    }
    return all;
}

FilterableSupporterArtifactView::~FilterableSupporterArtifactView() {
    _subscriptions.Dispose();
}

void FilterableSupporterArtifactView::OnDestroy() {
    _subscriptions.Dispose();
    UI::ReuseItemScrollView<ArtifactRef>::OnDestroy();
}

void FilterableSupporterArtifactView::Init(OnClick onClick) {
    _onClick = std::move(onClick);
    if (_initedView)
        return;
    platform::WeakRef<FilterableSupporterArtifactView> self = this;
    const auto& pieces = Orvex::Data::UserData::Instance().SupporterArtifacts();
    // The events of one frame (a reward of many pieces) cost one rebuild in the next frame, after
    // the store has finished its own handling of them.
    _subscriptions.Add(_collectionChanged.DelayFrame(1).Subscribe([self](platform::rx::Unit) {
        if (self)
            self->OnCollectionChanged();
    }));
    // The flag lets one signal through until OnCollectionChanged clears it: ten pieces added in
    // one frame call OnNext once.
    const auto changed = [self] {
        if (self && !std::exchange(self->_rebuildPending, true))
            self->_collectionChanged.OnNext({});
    };
    _subscriptions.Add(pieces->ObserveAdd().Subscribe([changed](const auto&) { changed(); }));
    _subscriptions.Add(pieces->ObserveRemove().Subscribe([changed](const auto&) { changed(); }));
    _subscriptions.Add(platform::rx::MessageBroker::Default()
                           .Receive<Orvex::Data::EquipSupporterArtifactMsg>()
                           .Subscribe([self](const Orvex::Data::EquipSupporterArtifactMsg& msg) {
                               if (self)
                                   self->OnEquipSupporterArtifact(msg);
                           }));
    TakeOwnParts();
    FilterData();
    UI::ReuseItemScrollView<ArtifactRef>::Init();
    MarkDirty();
    _initedView = true;
}

void FilterableSupporterArtifactView::OnCollectionChanged() {
    // Cleared before the rebuild, so that a change arriving from here on can request another one.
    _rebuildPending = false;
    FilterData();
    MarkDirty();
}

void FilterableSupporterArtifactView::OnSetFilter(
    const SupporterArtifactFilter::QualityMap& quality, const SupporterArtifactFilter::ElementMap&,
    const SupporterArtifactFilter::CareerMap& profession,
    const SupporterArtifactFilter::SlotMap& slot) {
    _filter.Set(quality, profession, slot);
    FilterData();
    MarkDirty();
}

void FilterableSupporterArtifactView::FilterData() {
    ++_rebuilds;
    _listed = _filter.Apply(AllOwnedWrappers(), true);
    _data = ListEntries(_listed);
}

void FilterableSupporterArtifactView::OnEquipSupporterArtifact(
    const Orvex::Data::EquipSupporterArtifactMsg&) {
    ForceRefresh();
}

// Works on _listed alone: a new level can move a piece within the order, but the store is not
// read, the filter is not applied again and Rebuilds() does not grow.
void FilterableSupporterArtifactView::AnyArtifactLevelChange(std::uint32_t) {
    SupporterArtifactFilter::Order(_listed, true);
    _data = ListEntries(_listed);
    ForceRefresh();
}

FilterableSupporterArtifactView::Item* FilterableSupporterArtifactView::InstantiateItem() {
    Item* item = UI::ReuseItemScrollView<ArtifactRef>::InstantiateItem();
    if (auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item)) {
        platform::WeakRef<FilterableSupporterArtifactView> self = this;
        // Subscribed once per created cell, not in InitItem: a recycled cell is bound many times
        // and would gain one more handler each time.
        _subscriptions.Add(cell->OnArtifactLevelChange.Subscribe([self](std::uint32_t level) {
            if (self)
                self->AnyArtifactLevelChange(level);
        }));
    }
    return item;
}

void FilterableSupporterArtifactView::InitItem(Item* item, const Data& data) {
    UI::ReuseItemScrollView<ArtifactRef>::InitItem(item, data);
    auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item);
    if (!cell)
        return;
    platform::WeakRef<SupporterArtifactBoxTavern> target = cell;
    // The cell gets a copy of the action, so after a later Init a cell uses the new action only
    // once it has been bound again.
    OnClick onClick = _onClick;
    cell->SetDescription(data->Data(), [target, onClick] {
        if (target && onClick)
            onClick(target.Get());
    });
}

void FilterableSupporterArtifactView::OnEnable() {
    // Refills _data before the base class enables the list; before Init there is nothing set up to
    // fill.
    if (_initedView)
        FilterData();
    UI::ReuseItemScrollView<ArtifactRef>::OnEnable();
}

}  // namespace Orvex::Artifacts
