#include "features/social/friends/FriendButtons.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Friends::FriendButtons {
namespace {

platform::ui::UiLabel* Txt(platform::GameObject* button) {
    platform::GameObject* txt = button != nullptr ? button->Find("txt") : nullptr;
    return txt != nullptr ? txt->GetComponent<platform::ui::UiLabel>() : nullptr;
}

}  // namespace

void Gray(platform::GameObject* button) {
    UI::GreyButton(button);
}

void Big(platform::GameObject* button) {
    UI::ColourBigButton(button);
}

void Normal(platform::GameObject* button) {
    UI::ColourButton(button);
}

void SetTxt(platform::GameObject* button, const std::string& text) {
    if (auto* label = Txt(button))
        label->SetText(text);
}

}  // namespace Orvex::Friends::FriendButtons
