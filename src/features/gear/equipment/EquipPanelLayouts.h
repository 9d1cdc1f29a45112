// EquipPanelLayouts: the templates of the refining, evolution and fashion panels the hero screens
// carry, the gem, props and fashion layers of "EquipMenu", the market's fashion card, the melting panel of the
// smithy screen and the preview menu "FashionDetailMenu", built in code.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Equipment {

class EquipEvo;
class EquipListFashion;
class EquipMenuFashionLayer;
class EquipRefine;
class FashionBox;
class GemLayer;
class ItemPropInfo;
class MeltMenu;
class PropsLayer;

namespace EquipPanelLayouts {

// Registers "FashionDetailMenu".
void RegisterAll();
// The refining panel "EquipRefine" with its slot panel (and the list that panel opens), hidden.
EquipRefine* BuildEquipRefine(platform::GameObject& parent);
// The evolution panel "EquipEvo" with its slot panel, hidden.
EquipEvo* BuildEquipEvo(platform::GameObject& parent);
// The fashion list "FashionList", hidden until its Init.
EquipListFashion* BuildFashionList(platform::GameObject& parent);
// The fashion tab's layer content under `layer`.
EquipMenuFashionLayer* BuildFashionLayer(platform::GameObject& layer);
// The gem tab's layer content under `layer`: the socket and bag grids, their headers, the
// empty state and the information panel.
GemLayer* BuildGemLayer(platform::GameObject& layer);
// The props tab's layer content under `layer`: the cell grid, the cell template, the empty state
// and the nine item panels, each with only its variant's widgets shown.
PropsLayer* BuildPropsLayer(platform::GameObject& layer);
// An item information panel `name` carrying every widget the nine bag variants use, hidden: the
// frame with its item box, texts, the four buttons (the sell button's "Cost"), the count picker,
// element toggles for items 103001-103005 (group 31), `gemToggles` gem toggles (group 32), the
// blessing attribute grid with its line template, and the four build-material boxes.
ItemPropInfo* BuildItemPropInfo(platform::GameObject& parent, const char* name, int gemToggles = 6);
// One market fashion card "FashionBox".
FashionBox* BuildFashionBox(platform::GameObject& parent);
// The melting panel "MeltMenu" with its effect template and the equipment list of its walk.
MeltMenu* BuildMeltMenu(platform::GameObject& parent);

}  // namespace EquipPanelLayouts
}  // namespace Orvex::Equipment
