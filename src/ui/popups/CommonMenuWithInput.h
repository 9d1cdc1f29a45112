// CommonMenuWithInput: the input box ("CommonMenuWithInput"): a title, a text input and OK and
// cancel buttons; OK hands the typed text to the callback before the menu closes.
#pragma once

#include <functional>
#include <string>

#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiInputField;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::UI {

class CommonMenuWithInput : public MenuBase {
public:
    CommonMenuWithInput() = default;
    CommonMenuWithInput(const CommonMenuWithInput& other) : MenuBase(other) {}
    PLATFORM_CLONABLE(CommonMenuWithInput)

    void InitMenu(const std::string& title, const std::string& defaultContent,
                  std::int32_t inputLimit);
    void BtnOKClicked(platform::GameObject* go);
    void BtnCancelClicked(platform::GameObject* go);
    void OnAwake() override;
    void onStart() override;

    // Found by name when the menu is created.
    platform::ui::UiLabel* Title = nullptr;
    platform::ui::UiInputField* InputText = nullptr;
    platform::GameObject* BtnOK = nullptr;
    platform::GameObject* BtnCancel = nullptr;
    std::function<void(const std::string&)> OnOKClicked;
};

}  // namespace Orvex::UI
