// ArtifactHandBookView: the handbook of every supporter-artifact kind on offer (those within the
// equip-level limit, fixed at the first showing), ordered by wearing rank and kind, filtered by
// rarity, career and slot, with the kinds ever obtained in their own colours and the others cyan.
// It takes the build tab's place while open. ArtifactHandBookBox is its cell, which opens the kind's
// detail at level 1; ReusableEid one listed kind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/IFilterable.h"
#include "ui/widgets/IReusableItem.h"
#include "ui/widgets/ReuseItemScrollView.h"
#include "ui/widgets/SorterAndFilter.h"

namespace platform::ui {
class UiButton;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Artifacts {

class ArtifactHandBookView : public UI::ReuseItemScrollView<std::uint32_t> {
public:
    using SlotFilter = std::map<std::uint32_t, bool>;

    // One kind; a kind the table lacks has no row and never matches.
    class ReusableEid final : public UI::IReusableData<std::uint32_t>, public UI::IFilterable {
    public:
        explicit ReusableEid(std::uint32_t eid);
        const std::uint32_t& Data() const override { return _data; }
        bool IsMatch() const override { return _isMatch; }
        // Unmatched when the quality map says false for the kind's rank, or the career map is
        // empty or says false for its career; a key a map lacks passes. The element map is unread.
        void ApplyFilter(const QualityFilter& quality, const ElementFilter& element,
                         const CareerFilter& profession) override;
        // Unmatched when the map says false for the kind's slot; otherwise left as it is.
        void ApplySlot(const SlotFilter& slot);
        const Config::OneSupporterArtifactConfig* Cfg() const { return _cfg.get(); }

    private:
        std::uint32_t _data = 0;
        std::shared_ptr<const Config::OneSupporterArtifactConfig> _cfg;
        bool _isMatch = true;
    };

    ArtifactHandBookView() = default;
    ArtifactHandBookView(const ArtifactHandBookView& other);
    PLATFORM_CLONABLE(ArtifactHandBookView)
    // A view destroyed before it woke gets no OnDestroy: its subscriptions end here too.
    ~ArtifactHandBookView() override;

    platform::ui::ChildRef<UI::SorterAndFilter> _filter;
    platform::ui::ChildRef<platform::ui::UiButton> _btnHide;
    platform::ui::ChildRef<platform::GameObject> _build;  // the build tab; may be absent

    // Opens the handbook; the first showing builds the kinds without waiting.
    void Show();
    platform::Task<void> InitAsync() override;
    void OnSetFilter(const UI::IFilterable::QualityFilter& quality,
                     const UI::IFilterable::ElementFilter& element,
                     const UI::IFilterable::CareerFilter& profession, const SlotFilter& slot);
    void FilterData();
    // By wearing rank, then kind id, both ascending; stable.
    static void GetOrder(std::vector<ReusableEid>& kinds);

    const std::vector<ReusableEid>& AllKinds() const { return _allArtifactEid; }
    // The listed kinds, in order.
    std::vector<std::uint32_t> Listed() const;
    // Completes when the first showing's set-up has ended.
    platform::Task<void> Ready() const;

    void OnDestroy() override;

private:
    void Unsubscribe();
    platform::Routine RunInit();

    std::optional<UI::IFilterable::QualityFilter> _quality;
    std::optional<SlotFilter> _slot;
    std::optional<UI::IFilterable::CareerFilter> _profession;
    std::vector<ReusableEid> _allArtifactEid;
    bool _initStarted = false;
    std::shared_ptr<platform::TaskCompletionSource<void>> _ready;
    platform::rx::CompositeDisposable _subscriptions;
    UI::SorterFilterLink _filterLink;
};

class ArtifactHandBookBox : public SupporterArtifactBox, public UI::IReusableItem<std::uint32_t> {
public:
    ArtifactHandBookBox() = default;
    ArtifactHandBookBox(const ArtifactHandBookBox& other) : SupporterArtifactBox(other) {}
    PLATFORM_CLONABLE(ArtifactHandBookBox)
    using SupporterArtifactBox::SetDescription;

    void Init(std::shared_ptr<UI::IReusableData<std::uint32_t>> data) override;
    void OnReuse() override;
    void OnDestory() override;
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<UI::IReusableData<std::uint32_t>> UIData() const override { return _uiData; }
    // White icon and frame for a kind ever obtained, cyan for the others.
    void Refresh() override;

private:
    std::shared_ptr<UI::IReusableData<std::uint32_t>> _uiData;
};

}  // namespace Orvex::Artifacts
