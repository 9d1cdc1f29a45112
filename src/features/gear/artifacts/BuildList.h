// BuildList: the smithy's list of finished builds: the server's entries (loaded at every showing)
// followed by the player's marked entries the server no longer lists, each part newest first (equal
// times: higher id first), filtered by rarity tab and by the marked-only switch. A cell
// (ArtifactBuildInfoBox) marks or unmarks its entry and copies its amounts into the material step,
// with the gold of the player's own last build.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "state/records/ArtifactBuildInfoData.h"
#include "ui/widgets/IReusableItem.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Artifacts {

class SetBuildMaterial;
class SupporterArtifactBox;

// One listed entry: the list wrapper of the entry, as the recycled list takes it.
class BuildListEntry final : public UI::IReusableData<Orvex::Data::ArtifactBuildInfo> {
public:
    explicit BuildListEntry(std::shared_ptr<Orvex::Data::ArtifactBuildInfoData> info)
        : _info(std::move(info)) {}
    const Orvex::Data::ArtifactBuildInfo& Data() const override { return _info->Data(); }
    const std::shared_ptr<Orvex::Data::ArtifactBuildInfoData>& Info() const { return _info; }

private:
    std::shared_ptr<Orvex::Data::ArtifactBuildInfoData> _info;
};

class BuildList : public UI::ReuseItemScrollView<Orvex::Data::ArtifactBuildInfo> {
public:
    using Wrappers = std::vector<std::shared_ptr<Orvex::Data::ArtifactBuildInfoData>>;

    BuildList() = default;
    BuildList(const BuildList& other);
    PLATFORM_CLONABLE(BuildList)

    platform::ui::ChildRef<UI::UITab> _tabFilterAll;  // each tab may be absent
    platform::ui::ChildRef<UI::UITab> _tabFilterRare;
    platform::ui::ChildRef<UI::UITab> _tabFilterEpic;
    platform::ui::ChildRef<UI::UITab> _tabFilterLegendary;
    platform::ui::ChildRef<UI::UITab> _tabFavorite;
    platform::ui::ChildRef<SetBuildMaterial> _setMeterial;
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;

    platform::Task<void> InitAsync() override;
    void FilterAll(bool active);
    void FilterRare(bool active);
    void FilterEpic(bool active);
    void FilterLegendary(bool active);
    void ReverseMark();
    void FilterData();
    // Finish time descending, then id descending (both as signed values); stable.
    static void GetOrderd(Wrappers& entries);
    void ApplyCost(const std::vector<std::int64_t>& cost);
    void InitItem(Item* item, const Data& data) override;
    void OnEnable() override;

    // Loads the server's list and shows it with the marked entries; a failed load keeps the last.
    platform::Routine Load();
    // The first showing prepares the pool first (an inactive list runs no routine).
    platform::Routine ShowRoutine();
    const Wrappers& Source() const { return _source; }
    std::vector<std::uint32_t> ListedIds() const;

private:
    void SetQuality(bool rare, bool epic, bool legendary);

    std::map<std::uint32_t, bool> _filterDictionary{{3, true}, {4, true}, {5, true}};
    bool _onlyMark = false;
    bool _initStarted = false;
    Wrappers _source;
};

class ArtifactBuildInfoBox : public Flint::FlintBehaviour,
                             public UI::IReusableItem<Orvex::Data::ArtifactBuildInfo> {
public:
    ArtifactBuildInfoBox() = default;
    ArtifactBuildInfoBox(const ArtifactBuildInfoBox& other);
    PLATFORM_CLONABLE(ArtifactBuildInfoBox)
    ~ArtifactBuildInfoBox() override;

    platform::ui::ChildRef<platform::ui::UiLabel> _userName;
    platform::ui::ChildRef<platform::ui::UiLabel> _time;
    std::vector<platform::ui::ChildRef<UI::ItemBox>> _costs;
    platform::ui::ChildRef<SupporterArtifactBox> _artifact;
    platform::ui::ChildRef<platform::ui::UiButton> _btnMark;
    platform::ui::ChildRef<platform::ui::UiButton> _btnApply;
    platform::ui::ChildRef<platform::GameObject> _marked;

    void Init(std::shared_ptr<UI::IReusableData<Orvex::Data::ArtifactBuildInfo>> data) override;
    void Init(BuildList* parentMenu) { _parentMenu = parentMenu; }
    void SetDescription(const std::shared_ptr<Orvex::Data::ArtifactBuildInfoData>& data);
    platform::Routine OnBtnMarkClicked(std::shared_ptr<Orvex::Data::ArtifactBuildInfoData> data);
    void OnReuse() override;
    void OnDestory() override {}
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<UI::IReusableData<Orvex::Data::ArtifactBuildInfo>> UIData() const override {
        return _uiData;
    }
    void Refresh() override {}
    void OnDestroy() override;

private:
    std::shared_ptr<UI::IReusableData<Orvex::Data::ArtifactBuildInfo>> _uiData;
    platform::WeakRef<BuildList> _parentMenu;
    platform::rx::Disposable _dis;  // the apply button's enabling
};

}  // namespace Orvex::Artifacts
