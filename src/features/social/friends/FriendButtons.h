// The button looks the friend screens switch between: grey (and not clickable), coloured with the
// big-button or the normal caption style, and the caption of the child label "txt".
#pragma once

#include <string>

namespace platform {
class GameObject;
}

namespace Orvex::Friends::FriendButtons {

void Gray(platform::GameObject* button);
void Big(platform::GameObject* button);
void Normal(platform::GameObject* button);
void SetTxt(platform::GameObject* button, const std::string& text);

}  // namespace Orvex::Friends::FriendButtons
