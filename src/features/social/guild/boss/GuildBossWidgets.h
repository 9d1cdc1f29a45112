// Small widget steps shared by the guild boss screens (look-ups, show and texts are the screen
// kit's): the sprite of a named child, player text, and the base menu group's routine runner.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "ui/widgets/FindPart.h"

namespace platform {
class Behaviour;
}

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Guild::BossWidgets {

void SetSprite(platform::ui::UiSprite* sprite, std::string_view name);
void SetSprite(platform::GameObject* root, const std::string& path, std::string_view name);
// Player text shown as written: markup escaped.
std::string PlayerText(std::string_view text);

// On the base menu group's object, so it ends even when `fallback` is hidden; on `fallback`
// without a base group.
void RunOnBase(platform::Routine routine, platform::Behaviour* fallback);

}  // namespace Orvex::Guild::BossWidgets
