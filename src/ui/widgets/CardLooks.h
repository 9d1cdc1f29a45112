// Looks the supporter, artifact and god-word cards share: stars lit up to a level, the locked or
// unlocked look of a slot with its explanation, and a card's button taking taps only with an action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Supporters {

// The first `level` stars "imgStar_1", the others "imgStar_2".
void LightStars(const std::vector<platform::ui::UiSprite*>& stars, std::uint32_t level);
// `des` in the label; the locked object shown exactly when locked, the unlocked one when not.
void ShowLock(bool locked, const std::string& des, platform::ui::UiLabel* label,
              platform::GameObject* lockedGo, platform::GameObject* unlockedGo);

// A card's button takes the finger only while a click is wired to it: a card shown without an
// action is a picture, not a button. Its collider goes (a collider turned off would draw the card
// greyed) and comes back with the first click wired.
void TakesTapsWhileWired(platform::ui::UiButton* button);

}  // namespace Orvex::Supporters
