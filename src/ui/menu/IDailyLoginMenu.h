// IDailyLoginMenu: the base of the login pop-up menus. When it starts, its close button ("btnClose")
// closes it; shown as a daily login, its not-today toggle ("DailyLoginToggle") appears with the
// toggle's mark ("mark") showing GlobalSettings.IsNotShowActivity.
#pragma once

#include "framework/IDailyLoginMenu.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

class IDailyLoginMenu : public MenuBase, public Flint::IDailyLoginMenu {
public:
    IDailyLoginMenu() = default;
    IDailyLoginMenu(const IDailyLoginMenu& other) : MenuBase(other) {}

    void Start() override;
    void ShowAsDailyLogin();
    // In the activity screens the menu shows neither its close button nor the toggle.
    void HideInActivities() override;

    platform::GameObject* CloseButton() const;
    platform::GameObject* Toggle() const;
};

}  // namespace Orvex::UI
