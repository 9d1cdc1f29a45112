// The caption looks of a button's "txt" label (grey, big button, normal button), alone or with the
// button's own grey or colours: every screen's buttons share them.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::UI {

// Each sets the style of `go`'s direct child "txt": through its UIStyleHelper when it has one, else
// on its label directly; without that child nothing changes. Paired with FlintExtensions::BeGray
// (Begray) or BeColours (the other two).
void Begray(platform::GameObject* go);
void BeBigBtn(platform::GameObject* go);
void Becolor(platform::GameObject* go);

// A button with its caption's look: greyed (BeGray, Begray), coloured with the big-button caption
// (BeColours, BeBigBtn) or coloured with the normal caption (BeColours, Becolor). Null is left alone.
void GreyButton(platform::GameObject* btn);
void ColourBigButton(platform::GameObject* btn);
void ColourButton(platform::GameObject* btn);

}  // namespace Orvex::UI
