// EquipScreenLayouts: the equipment screens' templates built in code: the bag menu "EquipMenu"
// (the bag layer with its filter, auto-sell panel and one-key hint, and the fashion layer; the
// gem and props layers are left to their screens), the detail pop-up "EquipDetailMenu", and the slot panel and
// equipment list the hero screens carry.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Equipment {

class EquipInfoBase;
class EquipList;

namespace EquipScreenLayouts {

// The number of tab toggles of the bag menu (bag, gems, props, fashion).
inline constexpr int TabCount = 4;
// The fashion tab's index.
inline constexpr int FashionTab = 3;

// Registers "EquipMenu" and "EquipDetailMenu".
void RegisterAll();
// The equipment list panel "EquipList", hidden until its Init.
EquipList* BuildEquipList(platform::GameObject& parent);
// The slot panel "EquipInfo" with its gem picker, and beside it (under the same parent) the
// equipment list it opens.
EquipInfoBase* BuildEquipInfo(platform::GameObject& parent);

}  // namespace EquipScreenLayouts
}  // namespace Orvex::Equipment
