// What the festival raid pages share: widgets found by child path, the attempt purchase and loadout
// choice of their challenge flows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::ActivityRaid {

// The component T on the child at path; null when either is missing.
template <class T>
T* WidgetAt(platform::GameObject* root, const char* path) {
    platform::GameObject* go = root != nullptr ? root->Find(path) : nullptr;
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

void SetActiveIf(platform::GameObject* go, bool active);
void SetTextIf(platform::ui::UiLabel* label, const std::string& text);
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
