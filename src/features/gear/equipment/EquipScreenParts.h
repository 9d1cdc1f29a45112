// The steps the equipment screens share: the table row of a piece (none for an id the table
// lacks), the power text, emptying a grid, the special attribute lines of a piece and the combat
// power of the gems in one body position's sockets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ChildRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneEquip;
}
namespace Orvex::Data {
class EquipData;
}

namespace Orvex::Equipment::ScreenParts {

// The row of an equipment kind, or null when the table (or the row) is missing.
const Config::OneEquip* EquipRow(std::uint32_t eid);
// A power in general number format (no fixed decimals, up to seven significant digits).
std::string PowerText(float power);
// Takes every child out of the grid, last first, under the grid's parent, and destroys it.
void ClearGrid(platform::ui::UiGrid* grid);

// Logs "EquipConfig EID = <eid> not Found.", the line of a piece whose kind has no row.
void LogMissingRow(std::uint32_t eid);
// Frame, icon, name, level, description and drop rank of `piece` of kind `row`; each part may
// be absent.
void DrawPiece(const Data::EquipData& piece, const Config::OneEquip& row,
               platform::ui::UiSprite* bg, platform::ui::UiSprite* icon,
               platform::ui::UiLabel* name, platform::ui::UiLabel* level,
               platform::ui::UiLabel* description, platform::ui::UiLabel* dropLevel);

// The special attribute lines of `piece` at its level (none, or a kind without row, draws
// nothing), from the attribute table at the hero's rank: one line per rank above 1, never more than the table lists, at most four (three in
// grid 0 and one in grid 1 when there are four, else up to three in grid 2). Missing lines are
// cloned from `attrPref`; "none" beside grid 0 shows when there is no line. A failed table
// look-up is logged and leaves the lines as they were.
void DrawSpecialLines(const platform::GameObject* owner,
                      const std::array<platform::ui::ChildRef<platform::ui::UiGrid>, 3>& grids,
                      platform::GameObject* attrPref, const Data::EquipData* piece);

// Every object named `name` at or below `root`, hidden ones included, depth first.
std::vector<platform::GameObject*> FindDescendants(platform::GameObject* root,
                                                   std::string_view name);

// The combat power of the gems set in the three sockets of body position `pos` (0 to 7).
std::int32_t GemsPower(std::int32_t pos);

}  // namespace Orvex::Equipment::ScreenParts
