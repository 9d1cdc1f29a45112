// MenuBaseExtensions' route switch and play-mode gate: a jump id (the assistant's tips, the failure
// and settlement screens) names a menu of the main-menu group, its start parameter and a follow-up
// on the opened menu, in one table that is a contract with the config data.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Routine.h"

namespace Orvex::UI {

class MenuBase;
class UIManager;
struct GroupRoomView;

namespace MenuBaseExtensions {

// One row of the jump table.
struct MenuRoute {
    std::int32_t Id;
    std::string_view Menu;
    std::optional<std::uint32_t> Parameter;
    std::string_view FollowUp;  // empty: none
    std::int32_t FollowUpArgument = 0;
};

// The row of a jump id; none outside the table (20, the fight, has its own row with no menu).
const MenuRoute* FindMenuRoute(std::int32_t id);
// Ids outside the table do nothing; 20 starts the fight from the idle modes, else text 10768.
void ToMenu(std::int32_t id);
// May a new play mode start while a battle runs in the background (GameManager.GameMode values).
bool CanEnterPlayMode(std::int32_t targetMode);
// May the signed-in player join the room (its stage difficulty unlocked); false for none.
bool IsAvaliable(const GroupRoomView* room);
// Fetches the room and opens its detail menu, or says why it cannot be joined.
void ShowTeam(std::uint32_t roomId);
platform::Routine SetCurrentMenuRoutine(UIManager& manager, MenuBase* menu);

}  // namespace MenuBaseExtensions
}  // namespace Orvex::UI
