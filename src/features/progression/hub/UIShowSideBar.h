// UIShowSideBar: the fold-out column of small menu buttons beside the town's main menu and beside the
// battle HUD. The town variant leads to the plot book, settings, rankings, mail, notices and logout;
// the battle variant to settings and, through the town, to the library, the vault and the tavern. Its
// menu toggle slides the frame's side menu and is lent to the button layer.
#pragma once

#include <string>

#include "framework/FlintBehaviour.h"

namespace Orvex::Hub {

class UIShowSideBar final : public Flint::FlintBehaviour {
public:
    static constexpr const char* MainHolder = "MainHolder";
    static constexpr const char* BattleHolder = "BattleHolder";
    static constexpr const char* BtnMenu = "btnMenu";
    static constexpr const char* BtnNote = "btnNote";
    static constexpr const char* BtnVideo = "btnVideo";
    static constexpr const char* RightLayer = "RightLayer";
    static constexpr const char* Bg = "Bg";

    UIShowSideBar() = default;
    UIShowSideBar(const UIShowSideBar& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIShowSideBar)

    void Init(bool isMainMenu);
    bool IsMainMenu() const { return _isMainMenu; }
    void GetButtonsBack(platform::GameObject* btn);
    void ManageButton();
    void ResetBg(bool ismainmenu);
    static int GetActiveChildCount(const platform::GameObject* parent);
    void OnSideMenuBtnClicked(platform::GameObject* btn);
    void MainMenuBtnPro(const std::string& name);
    void BattleMenuPro(const std::string& name);
    void OnDestroy() override;

private:
    platform::GameObject* Child(const char* path) const;
    bool _isMainMenu = true;
};

}  // namespace Orvex::Hub
