/*
 * Passes the three looks on to the shared caption helpers, so the friend screens have one place to
 * switch them. SetTxt does nothing for a button without a label at "txt".
 */
#include "features/social/friends/FriendButtons.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Friends::FriendButtons {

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
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(button, "txt"))
        label->SetText(text);
}

}  // namespace Orvex::Friends::FriendButtons
