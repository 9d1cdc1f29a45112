// Small view helpers of the mission screens (look-ups, show and texts are the screen kit's): buttons
// switched on or off, texts and figures, each a no-op on a part the resource lacks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "ui/widgets/FindPart.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Tasks::MissionViews {

// The part types the screens bind, brought in with the helpers by `using namespace MissionViews`.
using platform::GameObject;
using platform::ui::UiButton;
using platform::ui::UiLabel;
using platform::ui::UiSprite;

// A button that takes clicks or, off, shows its disabled look and ignores them.
void Enable(platform::ui::UiButton* button, bool enabled);
bool Enabled(const platform::ui::UiButton* button);
// The display text of a text id.
std::string Text(std::int32_t id);
// The sprite name of a supporter career ("Warrior" .. "General" for 1 .. 6).
std::string CareerName(std::uint32_t career);
// "{0:0%}" of percent/100: 150 gives "150%".
std::string Percent(std::int32_t percent);
std::string Percent(float percent);

}  // namespace Orvex::Tasks::MissionViews
