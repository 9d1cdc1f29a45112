// ConfigEditorMenu ("ConfigEditorMenu"): the loadout editor. Opened without parameters it lists the
// current set-up and the stored loadouts (and a buy entry while 6 or fewer are stored), shows the
// chosen one and renames, saves and applies it. Opened with another player's model it only shows
// that player's set-up: artifact, supporters, skills and gems.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class UserData;
}
namespace Orvex::UI {
class ItemBox;
class UIShowPopUpItem;
class UIShowPopUpList;
}  // namespace Orvex::UI

namespace Orvex::Hero {

class OpponentSkillBox;

class ConfigEditorMenu final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "ConfigEditorMenu";
    static constexpr std::int32_t BuyConfirmText = 10367;
    static constexpr std::int32_t RenameTitleText = 10366;
    static constexpr std::int32_t NameLimit = 5;
    static constexpr const char* SavedText = "保存成功";

    ConfigEditorMenu() = default;
    ConfigEditorMenu(const ConfigEditorMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ConfigEditorMenu)

    // Edit mode.
    platform::Routine Init() override;
    // View mode when the first parameter is a player model (std::shared_ptr<Data::UserData>).
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    void OnMenuFocusChange(bool isCurrentFocus) override;

    void ShowMenu(const Data::UserData& model);
    void OnItemSelectd(UI::UIShowPopUpItem* entry);
    void BuySuccess();
    void ChangName();
    void SaveConfig();
    void ApplyConfig();
    void GotoBagMenu();
    void GotoArtifactMenu();
    void GotoTavernMenu();
    void GotoSkillMenu();

    UI::UIShowPopUpItem* ActiveItem() const { return _activeItem.Get(); }
    bool EditButtonsShown() const;
    // The card made under a supporter holder (1 to 3 the team, 4 to 7 assist 0 to 3).
    platform::GameObject* SupporterCard(int holder) const;

    // Widgets, found by these names under the menu.
    platform::WeakRef<UI::UIShowPopUpList> _popUpList;
    platform::WeakRef<UI::UIShowPopUpItem> _popUpItemPrefab, _popUpItemBuy;
    platform::WeakRef<platform::GameObject> _btnChangeName;
    platform::WeakRef<platform::ui::UiSprite> _artifactSprite, ArtifactSkill;
    platform::WeakRef<platform::ui::UiLabel> _artifactName, _name, _artifactLv, ArtifactSkillName;
    platform::WeakRef<platform::GameObject> _supportBox1, _supportBox2, _supportBox3;
    platform::WeakRef<platform::GameObject> _assistBox0, _assistBox1, _assistBox2, _assistBox3;
    platform::WeakRef<OpponentSkillBox> _skill1, _skill2, _skill3;
    platform::WeakRef<platform::GameObject> _btnSave, _btnReturn, _btnApply;
    std::vector<platform::WeakRef<platform::GameObject>> _btnGotoSupports;
    platform::WeakRef<platform::ui::UiGrid> _gemGrid;
    platform::WeakRef<UI::ItemBox> _gemPrefab;
    std::vector<platform::WeakRef<platform::GameObject>> _toHide, _toShow;
    platform::WeakRef<platform::GameObject> _noGem, _inBattle, _inAssist;

private:
    void InitPopUpList();
    void AddClickEvent();
    void OnClick(platform::GameObject* button, void (ConfigEditorMenu::*action)());
    UI::UIShowPopUpItem* MakeEntry(const std::string& name, std::uint32_t artifact,
                                   std::uint32_t id);
    // The buy entry's label and icon for purchase number `times`; false when it has no price.
    bool ShowBuyEntry(std::uint32_t times);
    void ShowEditButtons(bool shown);
    void ShowArtifact(const Data::UserData& model);
    void ShowGems(const Data::UserData& model);
    platform::Routine Buy();
    platform::Routine GotoBuilding(std::uint32_t building);
    // The stored loadout of the chosen entry, when it is one.
    bool HasStoredChoice() const;

    platform::WeakRef<UI::UIShowPopUpItem> _activeItem;
    std::vector<platform::WeakRef<platform::GameObject>> _cards;  // team 1 to 3, assist 0 to 3
};

}  // namespace Orvex::Hero
