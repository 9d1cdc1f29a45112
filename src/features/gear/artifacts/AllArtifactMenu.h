// AllArtifactMenu: the vault's page of every permanent hero artifact, owned or locked, one box per
// frame: selecting an owned one, equipping it, and the combat power the artifacts give. The boxes
// are named "artifact{id}" for the guides; selecting one sets the vault menu's state (0 for
// artifact 1, the id plus 2 for the others).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ui/widgets/VaultPage.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Artifacts {

class VaultArtifactBox;

class AllArtifactMenu : public UI::VaultPage {
public:
    static constexpr std::int32_t EquippedCaption = 10669;  // "已出战"
    static constexpr std::int32_t EquipCaption = 10670;     // "出战"

    AllArtifactMenu() = default;
    AllArtifactMenu(const AllArtifactMenu& other);
    PLATFORM_CLONABLE(AllArtifactMenu)
    ~AllArtifactMenu() override;

    // Set in the template; each may be absent.
    platform::ui::ChildRef<platform::GameObject> _artifactBoxPrefab;
    std::vector<platform::ui::ChildRef<platform::GameObject>> _effectPrefabs;  // by list position
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;
    platform::ui::ChildRef<platform::GameObject> _btnEquip;  // with a collider
    platform::ui::ChildRef<platform::ui::UiLabel> _btnEquipLabel;
    platform::ui::ChildRef<platform::ui::UiLabel> _battlePointLabel;

    // Rebuilds the page from an empty grid; the boxes come one per frame.
    void Init() override;
    void SelectBox(VaultArtifactBox* box);
    void UpdateBattlePoint();

    VaultArtifactBox* CurrentSelectedBox() const { return _currentSelectedBox.Get(); }
    // The box of an artifact id, or null.
    VaultArtifactBox* Box(std::uint32_t id) const;
    // Whether every box has been made.
    bool Built() const { return _built; }

    void OnDestroy() override;

private:
    static platform::Routine Build(platform::WeakRef<AllArtifactMenu> self,
                                   std::vector<std::uint32_t> ids);
    void AddBox(std::uint32_t id, std::size_t position);
    void Finish();
    void Equip();

    platform::WeakRef<VaultArtifactBox> _currentSelectedBox;
    std::map<std::uint32_t, platform::WeakRef<VaultArtifactBox>> _boxes;
    platform::rx::CompositeDisposable _subscriptions;  // the store's artifacts
    bool _built = false;
};

}  // namespace Orvex::Artifacts
