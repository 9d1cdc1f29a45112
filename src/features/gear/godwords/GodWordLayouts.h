// GodWordLayouts: the god-word templates built in code: the vault's god-word page, the card, the
// entry and evolution panels, "SupporterGodWordMenu" and "EquipSupporterGodWordMenu".
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::GodWords {

class GodWordBox;
class GodWordMenu;

namespace GodWordLayouts {

// Registers the two menu templates (the executable and tests call it).
void RegisterAll();
// The god-word page of the vault on `page`.
GodWordMenu* BuildGodWordPage(platform::GameObject& page);
// A god-word card with every optional widget on `root`.
GodWordBox* BuildGodWordCard(platform::GameObject& root);

}  // namespace GodWordLayouts
}  // namespace Orvex::GodWords
