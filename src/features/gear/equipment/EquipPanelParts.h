// The steps the refining, evolution, fashion and melting panels share over their optional parts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Data {
class EquipData;
}
namespace Orvex::Equipment {
class EquipInfoBase;
}

namespace Orvex::Equipment::PanelParts {

using LevelSlots = std::array<std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>, 8>;
// The eight slot refining and evolution levels a panel reads.
struct SlotLevels {
    LevelSlots upgrade{};
    LevelSlots evolve{};
};
// Shows the piece in the embedded slot panel (when there is one) with `close` as its close
// callback; the level arrays are the slot panel's, else the store's.
SlotLevels InitSlotPanel(EquipInfoBase* info, const std::shared_ptr<Data::EquipData>& piece,
                         std::int32_t bodyPart, std::function<void()> close);

// Empties the grid (ScreenParts::ClearGrid); whether it held anything (the caller then waits a
// frame so the grid lays out without them).
bool ClearGrid(platform::ui::UiGrid* grid);
// A shown clone of `prefab` added to `grid` at scale 1.
platform::GameObject* AddClone(const platform::GameObject* prefab, platform::ui::UiGrid* grid);
// The display text of a text id.
std::string Says(int textId);
// Pops the floating bar with the display text of `textId`.
void PopText(int textId);

}  // namespace Orvex::Equipment::PanelParts
