// CommonMenuLogic: the message box ("CommonMenu"): a text with OK, cancel and close buttons; the
// background mask counts as cancel. The callback runs before the menu closes.
#pragma once

#include <functional>
#include <string>

#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class CommonMenuLogic : public MenuBase {
public:
    CommonMenuLogic() = default;
    CommonMenuLogic(const CommonMenuLogic& other) : MenuBase(other) {}
    PLATFORM_CLONABLE(CommonMenuLogic)

    void SetText(const std::string& text);
    void BtnOKClicked(platform::GameObject* go);
    void BtnCancelClicked(platform::GameObject* go);
    void OnAwake() override;
    void onStart() override;

    // Found by name when the menu is created; each may be absent.
    platform::ui::UiLabel* Content = nullptr;
    platform::GameObject* BtnClose = nullptr;
    platform::GameObject* BtnOK = nullptr;
    platform::GameObject* BtnCancel = nullptr;
    platform::GameObject* ClickMask = nullptr;
    std::function<void()> OnOKClicked;
    std::function<void()> OnCancelClicked;
};

}  // namespace Orvex::UI
