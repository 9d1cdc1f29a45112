// IDailyLoginMenu: the base of the login pop-up menus. When it starts, its close button ("btnClose")
// closes it; shown as a daily login, its not-today toggle ("DailyLoginToggle") appears with the
// toggle's mark ("mark") showing GlobalSettings.IsNotShowActivity.
#pragma once

#include <vector>

#include "framework/IDailyLoginMenu.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

class IDailyLoginMenu : public MenuBase, public Flint::IDailyLoginMenu {
public:
    IDailyLoginMenu() = default;
    IDailyLoginMenu(const IDailyLoginMenu& other) : MenuBase(other) {}

    // The device-wide not-today flag; setting the value it already has touches nothing.
    bool IsNotShowActivity();
    void SetIsNotShowActivity(bool value);

    // Objects only the pop-up shows, hidden when the menu is a page of the activity hub.
    std::vector<platform::WeakRef<platform::GameObject>> _activityHides;

    void Start() override;
    void ShowAsDailyLogin();
    // In the activity screens the menu shows neither its close button nor the toggle.
    void HideInActivities() override;

    platform::GameObject* CloseButton() const;
    platform::GameObject* Toggle() const;

private:
    bool _isNotShowActivity = false;
    bool _toggleWired = false;
};

}  // namespace Orvex::UI
