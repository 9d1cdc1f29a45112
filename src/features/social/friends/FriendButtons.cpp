#include "features/social/friends/FriendButtons.h"

#include "features/progression/tasks/DailyTaskItem.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/UIStyleForOX.h"

namespace Orvex::Friends::FriendButtons {
namespace {

platform::ui::UiLabel* Txt(platform::GameObject* button) {
    platform::GameObject* txt = button != nullptr ? button->Find("txt") : nullptr;
    return txt != nullptr ? txt->GetComponent<platform::ui::UiLabel>() : nullptr;
}

}  // namespace

void Gray(platform::GameObject* button) {
    if (button == nullptr)
        return;
    Flint::FlintExtensions::BeGray(button, false);
    Tasks::Begray(button);
}

void Big(platform::GameObject* button) {
    if (button == nullptr)
        return;
    Flint::FlintExtensions::BeColours(button);
    Tasks::BeBigBtn(button);
}

void Normal(platform::GameObject* button) {
    if (button == nullptr)
        return;
    Flint::FlintExtensions::BeColours(button);
    if (auto* label = Txt(button))
        UI::UIStyleForOX::Instance().ApplyTo(*label, UI::UIStyleType::NormalButtonText);
}

void SetTxt(platform::GameObject* button, const std::string& text) {
    if (auto* label = Txt(button))
        label->SetText(text);
}

}  // namespace Orvex::Friends::FriendButtons
