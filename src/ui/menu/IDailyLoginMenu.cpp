#include "ui/menu/IDailyLoginMenu.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "state/local/GlobalSettings.h"

namespace Orvex::UI {

platform::GameObject* IDailyLoginMenu::CloseButton() const {
    return GetGameObject()->Find("btnClose");
}

platform::GameObject* IDailyLoginMenu::Toggle() const {
    return GetGameObject()->Find("DailyLoginToggle");
}

void IDailyLoginMenu::Start() {
    if (platform::GameObject* go = CloseButton()) {
        if (auto* button = go->GetComponent<platform::ui::UiButton>()) {
            platform::WeakRef<IDailyLoginMenu> self = this;
            button->SetOnClick([self] {
                if (self)
                    self->unpopMe();
            });
        }
    }
    MenuBase::Start();
}

void IDailyLoginMenu::ShowAsDailyLogin() {
    platform::GameObject* toggle = Toggle();
    if (!toggle)
        return;
    toggle->SetActive(true);
    if (platform::GameObject* mark = toggle->Find("mark"))
        mark->SetActive(Data::GlobalSettings::Instance().IsNotShowActivity());
}

void IDailyLoginMenu::HideInActivities() {
    for (platform::GameObject* go : {CloseButton(), Toggle()}) {
        if (go)
            go->SetActive(false);
    }
}

}  // namespace Orvex::UI
