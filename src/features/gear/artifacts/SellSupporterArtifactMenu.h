// SellSupporterArtifactMenu ("SellSupporterArtifactMenu"): the bulk sale of supporter artifacts.
// SellSupporterArtifactView lists the pieces neither worn nor locked at its opening, lowest quality,
// level and kind first, and toggles them; the menu keeps the estimate of the four build materials
// the selection returns and sends the selection, after a question when a piece above rank 3 is in
// it, closing without waiting for the reply.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "features/gear/artifacts/FilterableSupporterArtifactView.h"
#include "platform/base/Event.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/SorterAndFilter.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Artifacts {

class SellSupporterArtifactView : public UI::ReuseItemScrollView<ArtifactRef> {
public:
    SellSupporterArtifactView() = default;
    SellSupporterArtifactView(const SellSupporterArtifactView& other)
        : UI::ReuseItemScrollView<ArtifactRef>(other) {}
    PLATFORM_CLONABLE(SellSupporterArtifactView)

    // Every sellable piece at the last Init, by id; true when selected.
    std::map<std::uint32_t, bool> SelectDictionary;
    // Raised with the cell whose selection changed.
    platform::Event<SupporterArtifactBoxTavern*> OnSelectChange;

    // Builds the list and the selection afresh from the store.
    void Init() override;
    void FilterData();
    void OnSetFilter(const SupporterArtifactFilter::QualityMap& quality,
                     const SupporterArtifactFilter::ElementMap& element,
                     const SupporterArtifactFilter::CareerMap& profession,
                     const SupporterArtifactFilter::SlotMap& slot);
    // A touch on a cell.
    void Toggle(SupporterArtifactBoxTavern* cell);

    const std::vector<ArtifactWrapper>& Listed() const { return _listed; }

    void InitItem(Item* item, const Data& data) override;

private:
    std::vector<ArtifactWrapper> _artifacts;
    std::vector<ArtifactWrapper> _listed;
    SupporterArtifactFilter _filter;
};

class SellSupporterArtifactMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SellSupporterArtifactMenu";
    static constexpr std::int32_t kHighQualityQuestionTextId =
        10799;  // "选中贩卖有紫色品质以上武具。是否确认贩卖？"
    static constexpr std::int32_t kQuestionAboveRank = 3;

    SellSupporterArtifactMenu() = default;
    SellSupporterArtifactMenu(const SellSupporterArtifactMenu& other);
    PLATFORM_CLONABLE(SellSupporterArtifactMenu)
    // A menu destroyed before it woke gets no OnDestroy: its subscriptions end here too.
    ~SellSupporterArtifactMenu() override;

    platform::ui::ChildRef<SellSupporterArtifactView> _view;
    platform::ui::ChildRef<UI::SorterAndFilter> _filter;
    platform::ui::ChildRef<platform::ui::UiButton> _btnReturn;
    platform::ui::ChildRef<platform::ui::UiButton> _btnSubmit;
    platform::ui::ChildRef<platform::ui::UiLabel> _material1Label;
    platform::ui::ChildRef<platform::ui::UiLabel> _material2Label;
    platform::ui::ChildRef<platform::ui::UiLabel> _material3Label;
    platform::ui::ChildRef<platform::ui::UiLabel> _material4Label;

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void OnSelectChange(SupporterArtifactBoxTavern* box);
    void Submit();

    // The estimate of material A (1) to D (4).
    const platform::rx::ReactiveProperty<std::int32_t>& MaterialCount(int material) const;

    void OnDestroy() override;

private:
    void Unsubscribe();

    platform::rx::ReactiveProperty<std::int32_t> _material1Count{0};
    platform::rx::ReactiveProperty<std::int32_t> _material2Count{0};
    platform::rx::ReactiveProperty<std::int32_t> _material3Count{0};
    platform::rx::ReactiveProperty<std::int32_t> _material4Count{0};
    platform::rx::CompositeDisposable _labels;
    UI::SorterFilterLink _filterLink;
    platform::WeakRef<SellSupporterArtifactView> _viewSource;
    std::uint64_t _selectToken = 0;
};

}  // namespace Orvex::Artifacts
