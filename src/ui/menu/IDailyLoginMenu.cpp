/*
 * Wires the close button and the not-today toggle of a login pop-up and keeps the toggle's mark in
 * step with the stored setting. Start sets up closing, while ShowAsDailyLogin reveals and wires
 * the toggle only when the menu serves as a daily login. Objects are found by name on each use,
 * and a missing one is skipped.
 */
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
            // The handler holds the menu weakly, so a click that arrives after its destruction
            // does nothing.
            platform::WeakRef<IDailyLoginMenu> self = this;
            button->SetOnClick([self] {
                if (self)
                    self->unpopMe();
            });
        }
    }
    MenuBase::Start();
}

bool IDailyLoginMenu::IsNotShowActivity() {
    // Refreshes the cached copy that SetIsNotShowActivity compares against.
    _isNotShowActivity = Data::GlobalSettings::Instance().IsNotShowActivity();
    return _isNotShowActivity;
}

void IDailyLoginMenu::SetIsNotShowActivity(bool value) {
    if (value == _isNotShowActivity)
        return;
    _isNotShowActivity = value;
    if (platform::GameObject* toggle = Toggle()) {
        if (platform::GameObject* mark = toggle->Find("mark"))
            mark->SetActive(value);
    }
    Data::GlobalSettings::Instance().SetIsNotShowActivity(value);
}

void IDailyLoginMenu::ShowAsDailyLogin() {
    platform::GameObject* toggle = Toggle();
    if (!toggle)
        return;
    toggle->SetActive(true);
    if (platform::GameObject* mark = toggle->Find("mark"))
        mark->SetActive(IsNotShowActivity());
    // The mark is refreshed on each call, the click handler set just once.
    if (_toggleWired)
        return;
    auto* button = toggle->GetComponentInChildren<platform::ui::UiButton>(true);
    if (button == nullptr)
        button = toggle->AddComponent<platform::ui::UiButton>();
    {
        _toggleWired = true;
        platform::WeakRef<IDailyLoginMenu> self = this;
        button->SetOnClick([self] {
            // Reading first brings the cached flag up to date, so the negated value always differs
            // and gets past the setter's early return.
            if (self)
                self->SetIsNotShowActivity(!self->IsNotShowActivity());
        });
    }
}

void IDailyLoginMenu::HideInActivities() {
    for (platform::GameObject* go : {CloseButton(), Toggle()}) {
        if (go)
            go->SetActive(false);
    }
    for (const auto& go : _activityHides) {
        if (go)
            go->SetActive(false);
    }
}

}  // namespace Orvex::UI
