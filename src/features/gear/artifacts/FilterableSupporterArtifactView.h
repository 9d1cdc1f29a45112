// FilterableSupporterArtifactView: the recycled list of every supporter artifact the player owns,
// filtered by the sorter's quality, career and slot maps and ordered best quality, highest level,
// highest kind first. Added and removed pieces reach it one frame late, all of one frame in one
// rebuild; a level-up or an equip change re-shows the visible cells in place.
// SupporterArtifactFilter is the filter and order rule it shares with the sale list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/gear/ElementType.h"
#include "data/gear/SupporterCareer.h"
#include "features/gear/artifacts/SupporterArtifactBoxTavern.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace Orvex::Data {
class SupporterArtifactDataForUI;
struct EquipSupporterArtifactMsg;
}  // namespace Orvex::Data

namespace Orvex::Artifacts {

using ArtifactWrapper = std::shared_ptr<Data::SupporterArtifactDataForUI>;

class SupporterArtifactFilter {
public:
    using QualityMap = std::map<std::uint32_t, bool>;
    using CareerMap = std::map<Config::SupporterCareer, bool>;
    using SlotMap = std::map<std::uint32_t, bool>;
    using ElementMap = std::map<Config::ElementType, bool>;

    // Keeps the maps of a filter event (the element map is not used).
    void Set(QualityMap quality, CareerMap profession, SlotMap slot);
    // All three maps arrived.
    bool Received() const { return _quality && _profession && _slot; }

    // The wrappers of `source` that pass (all of them before the first filter event), in order:
    // quality, level and kind id, each descending or each ascending; ties keep `source`'s order.
    std::vector<ArtifactWrapper> Apply(const std::vector<ArtifactWrapper>& source,
                                       bool descending) const;
    static void Order(std::vector<ArtifactWrapper>& wrappers, bool descending);

private:
    std::optional<QualityMap> _quality;
    std::optional<CareerMap> _profession;
    std::optional<SlotMap> _slot;
};

// The list entries of `wrappers`, in order.
std::vector<std::shared_ptr<UI::IReusableData<ArtifactRef>>> ListEntries(
    const std::vector<ArtifactWrapper>& wrappers);
// Every wrapper of the player's store, in ascending id.
std::vector<ArtifactWrapper> AllOwnedWrappers();

class FilterableSupporterArtifactView : public UI::ReuseItemScrollView<ArtifactRef> {
public:
    using OnClick = std::function<void(SupporterArtifactBoxTavern*)>;

    FilterableSupporterArtifactView() = default;
    FilterableSupporterArtifactView(const FilterableSupporterArtifactView& other)
        : UI::ReuseItemScrollView<ArtifactRef>(other) {}
    PLATFORM_CLONABLE(FilterableSupporterArtifactView)
    // A view destroyed before it woke gets no OnDestroy: its subscriptions end here too.
    ~FilterableSupporterArtifactView() override;

    // Set-up, once; later calls only replace the click action.
    void Init(OnClick onClick);
    void OnSetFilter(const SupporterArtifactFilter::QualityMap& quality,
                     const SupporterArtifactFilter::ElementMap& element,
                     const SupporterArtifactFilter::CareerMap& profession,
                     const SupporterArtifactFilter::SlotMap& slot);
    void OnEquipSupporterArtifact(const Orvex::Data::EquipSupporterArtifactMsg& msg);
    void AnyArtifactLevelChange(std::uint32_t level);
    void FilterData();

    bool Inited() const { return _initedView; }
    const std::vector<ArtifactWrapper>& Listed() const { return _listed; }
    // How often the list was built from the store (a test and benchmark probe).
    std::uint64_t Rebuilds() const { return _rebuilds; }

    Item* InstantiateItem() override;
    void InitItem(Item* item, const Data& data) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCollectionChanged();

    bool _initedView = false;
    SupporterArtifactFilter _filter;
    OnClick _onClick;
    std::vector<ArtifactWrapper> _listed;
    bool _rebuildPending = false;
    std::uint64_t _rebuilds = 0;
    platform::rx::Subject<platform::rx::Unit> _collectionChanged;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Artifacts
