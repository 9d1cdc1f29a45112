// ArtifactMenu ("ArtifactMenu" from the vault, "ArtifactMenuTower" for the tower mode): one hero
// artifact in detail: name, big picture, its own skill, its extra buff, the list of its attribute
// rows with progress and locks, and the upgrade control with its cost. The vault path opens it by
// id and shows the upgrade button of an owned level-1 artifact; the tower path passes a record.
// Every widget marked optional may be missing from a template. Field names are the guide
// interface.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class Ui2DSprite;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneArtifact;
}
namespace Orvex::Data {
class ArtifactData;
}
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Artifacts {

class AttributeBox;

class ArtifactMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "ArtifactMenu";
    static constexpr const char* TowerMenuName = "ArtifactMenuTower";
    static constexpr std::int32_t ExtraBuffHintText = 10672;  // "神器+{0}后激活"
    static constexpr std::int32_t VaultLevelTipText = 10673;  // "下次激活需\n神之宝库\n达到{0}级"

    ArtifactMenu() = default;
    ArtifactMenu(const ArtifactMenu& other);
    PLATFORM_CLONABLE(ArtifactMenu)
    ~ArtifactMenu() override;

    // Widgets of the template.
    platform::ui::ChildRef<platform::ui::UiLabel> ArtifactSkillDes;
    platform::ui::ChildRef<platform::ui::UiLabel> ArtifactSkillName;
    platform::ui::ChildRef<platform::ui::UiSprite> ArtifactSkillIcon;
    platform::ui::ChildRef<platform::ui::UiLabel> ArtifactLevel;
    platform::ui::ChildRef<platform::ui::UiLabel> ArtifactName;
    platform::ui::ChildRef<platform::ui::UiLabel> ArtifactZeroLevelName;  // optional
    platform::ui::ChildRef<platform::ui::UiLabel> _artifactName2;         // optional
    platform::ui::ChildRef<platform::ui::Ui2DSprite> ArtifactBigSprite;   // optional
    platform::ui::ChildRef<platform::GameObject> btnReturn;               // optional
    platform::ui::ChildRef<platform::GameObject> btnHide;                 // optional
    platform::ui::ChildRef<platform::GameObject> btnActivate;             // optional; a button
    platform::ui::ChildRef<platform::ui::UiLabel> btnActivateNum;         // optional
    platform::ui::ChildRef<platform::GameObject> btnActivateGo;           // optional
    platform::ui::ChildRef<platform::GameObject> btnAllActivated;         // optional
    platform::ui::ChildRef<platform::GameObject> ActiveRedPoint;          // optional
    platform::ui::ChildRef<UI::ItemBox> _activeCost;                      // optional
    platform::ui::ChildRef<UI::ItemBox> _itemHave;                        // optional
    platform::ui::ChildRef<platform::ui::UiLabel> _artifactExtraBuffName;
    platform::ui::ChildRef<platform::ui::UiLabel> _artifactExtraBuffNum;
    platform::ui::ChildRef<platform::ui::UiLabel> _artifactExtraBuffHint;
    platform::ui::ChildRef<platform::ui::UiLabel> _artifactExtraBuffActivated;  // optional
    platform::ui::ChildRef<platform::GameObject> _upgradeEffect;
    platform::ui::ChildRef<platform::GameObject> AttributeListContainer;  // with a clipping panel
    platform::ui::ChildRef<platform::GameObject> AttributeBoxPrefab;
    platform::Color ColorActivated{1.0f, 0.8f, 0.2f, 1.0f};
    platform::Color ColorInactivated{0.5f, 0.5f, 0.5f, 1.0f};

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    // The player's artifact `id` (vault path); one not owned shows a level-1 record of it.
    void Initialize(std::uint32_t id);
    // The given record (both paths).
    void Initialize(std::shared_ptr<Data::ArtifactData> arti);
    // After an accepted upgrade: sound, effects, the building page and the vault's combat power.
    void OnUpgradeSuccess();

    const std::shared_ptr<Data::ArtifactData>& Artifact() const { return _artifact; }
    // The row of attribute `number` in the list, or null.
    AttributeBox* Row(std::uint32_t number) const;
    // The number of the row last scrolled into view.
    std::uint32_t FocusedNumber() const { return _focused; }

    void OnDestroy() override;

private:
    void RefreshBuildingUpgradeMenu();
    void FocusTo(std::uint32_t number);
    void SetScreenToStart();
    void SetScreenToEnd(float screenHeight);
    void SetCurrentPosition(float center, float halfScreenHeight);
    void Reposition();
    void InitAttributeBoxes(const Data::ArtifactData& arti, const Config::OneArtifact& cfg);
    AttributeBox* GetAttributeBox();
    void ReleaseAttributeBox(AttributeBox* row);
    void OnLevel(std::uint32_t level);
    platform::Routine Upgrade(std::uint32_t level);
    void SetPosition(float down);
    std::string ProgressText(const platform::Color& colour, std::uint32_t reached,
                             std::uint32_t steps) const;
    void ShowVaultTip(AttributeBox* row);

    std::int32_t _boxHeightDiff = 0;       // row height minus icon height, measured on the template
    platform::rx::Disposable materialDis;  // the cost item's count for the cost's colour
    platform::rx::Disposable _materialDis;  // the red point's material count
    platform::rx::Disposable _levelSub;     // the shown artifact's level
    platform::rx::Disposable _pictureDis;   // the big picture's load
    std::vector<std::pair<std::uint32_t, platform::WeakRef<AttributeBox>>>
        _attributeBoxes;           // rows by attribute Number, in insertion order
    float _bottomPosition = 0.0f;  // y of the list's bottom edge (0 or below)
    platform::Vector3 _originPanelPosition;
    platform::Vector2 _originClipOffset;
    std::shared_ptr<Data::ArtifactData> _artifact;
    const Config::OneArtifact* _row = nullptr;
    std::deque<platform::WeakRef<AttributeBox>> _attributePool;  // spare rows, inactive
    std::uint32_t _focused = 0;
};

}  // namespace Orvex::Artifacts
