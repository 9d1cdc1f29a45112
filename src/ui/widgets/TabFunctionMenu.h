// TabFunctionMenu: the base of a building's function menu, which shares one tab bar with the
// building's describe menu: the describe tab switches to the describe menu, the function tabs back to
// this menu and set its state (0, 1, 2) for the pages; return closes both.
#pragma once

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class RedPointHelper;
class UITab;

class TabFunctionMenu : public MenuBase {
public:
    TabFunctionMenu() = default;
    // A copy finds its own parts by name (the template's references stay with the template).
    TabFunctionMenu(const TabFunctionMenu& other) : MenuBase(other) {}
    PLATFORM_CLONABLE(TabFunctionMenu)

    using MenuBase::Init;
    platform::Routine Init() override;
    // Parts not set are found by their names under the menu.
    void OnAwake() override;
    void OnMenuFocusChange(bool isCurrentFocus) override;

    virtual void SetFun1State() { state = 0; }
    virtual void SetFun2State() { state = 1; }
    virtual void SetFun3State() { state = 2; }
    // Puts `tab` in the tab bar `groupId` on its own button; a page, when given, shows while it is on.
    static void LinkTab(const platform::WeakRef<UITab>& tab, platform::Component* page,
                        std::int32_t groupId);

    void Return();
    void TabToDescribe();
    void TabToFunction();
    void TabToFunction2();
    void TabToFunction3();

    // Set by the describe menu when it opens this one, with the describe menu's own describe tab.
    platform::WeakRef<MenuBase> DescribeMenu;
    platform::WeakRef<UITab> DescribeMenuTab;
    platform::WeakRef<RedPointHelper> FunctionRedPoint;
    platform::WeakRef<RedPointHelper> Function2RedPoint;
    platform::WeakRef<RedPointHelper> Function3RedPoint;
    platform::WeakRef<RedPointHelper> DescribeRedPoint;
    platform::WeakRef<UITab> TabDescribe;
    platform::WeakRef<UITab> TabFunction;
    platform::WeakRef<UITab> TabFunction2;  // optional
    platform::WeakRef<UITab> TabFunction3;  // optional
    platform::WeakRef<platform::GameObject> btnReturn;
    platform::WeakRef<platform::ui::UiLabel> Title;

private:
    void WireTab(const platform::WeakRef<UITab>& tab, void (TabFunctionMenu::*action)());
};

}  // namespace Orvex::UI
