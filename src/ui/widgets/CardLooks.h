// Looks the supporter, artifact and god-word cards share: stars lit up to a level, and the locked
// or unlocked look of a slot with its explanation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Supporters {

// The first `level` stars "imgStar_1", the others "imgStar_2".
void LightStars(const std::vector<platform::ui::UiSprite*>& stars, std::uint32_t level);
// `des` in the label; the locked object shown exactly when locked, the unlocked one when not.
void ShowLock(bool locked, const std::string& des, platform::ui::UiLabel* label,
              platform::GameObject* lockedGo, platform::GameObject* unlockedGo);

}  // namespace Orvex::Supporters
