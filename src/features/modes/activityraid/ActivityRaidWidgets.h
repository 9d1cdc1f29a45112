// What the festival raid pages share (look-ups, show and texts are the screen kit's): the attempt
// purchase and loadout choice of their challenge flows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "ui/widgets/FindPart.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::ActivityRaid {

void SetEnabledIf(platform::ui::UiButton* button, bool enabled);
// The activity raid menu closed when the main menu group holds one.
void CloseActivityRaidMenu();
// The object holding the 3D view of the single-boss page of the activity raid menu the main menu
// group holds, or null.
platform::GameObject* OpenSingleBossViewHolder();

// The attempt of a challenge: none left, the ticket dialog of ticketType with today's purchases and,
// when bought, `buy` (false: refused, its text shown by `buy`). Then the loadout: 0 without saved
// ones, else the chooser's pick. Nothing when the player stopped or a request was refused.
platform::Task<std::optional<std::uint32_t>> TakeAttemptAndLoadout(
    std::int32_t attempts, std::int32_t ticketType, std::int32_t buyDaily,
    std::function<platform::Task<bool>()> buy);

}  // namespace Orvex::ActivityRaid
