// EquipWidgetLayouts: the equipment widgets' templates built in code, for the equipment screens
// that carry them (the one-key hint sits in the bag tab of the equipment screen; any other screen
// may place one too) and for the snapshots. Each builder puts its widget on a new child of `parent`.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Equipment {

class AutoSellMenu;
class GemSelect;
class OneKeyEquipHint;
class UIShowAttrDifference;
class UIShowDifference;

namespace EquipWidgetLayouts {

// The hint: the equip part (better piece cell, gain label, button) and the upgrade part.
OneKeyEquipHint* BuildOneKeyEquipHint(platform::GameObject& parent);
// The picker, hidden until its Init: the fixed cell, both lists, the cell template, the empty
// state and the close button.
GemSelect* BuildGemSelect(platform::GameObject& parent);
// The auto-sell panel: five switches with their ticks, in rank order.
AutoSellMenu* BuildAutoSellMenu(platform::GameObject& parent);
UIShowDifference* BuildDifference(platform::GameObject& parent, const char* name);
// An attribute line with its difference beside it.
UIShowAttrDifference* BuildAttrDifference(platform::GameObject& parent, const char* name);

}  // namespace EquipWidgetLayouts
}  // namespace Orvex::Equipment
