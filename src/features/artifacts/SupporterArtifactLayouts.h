// SupporterArtifactLayouts: the supporter-artifact templates built in code: the list cell, the
// detail's large card, "SupporterArtifactDetailMenu" and "EquipSupporterArtifactMenu".
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Artifacts {

class SupporterArtifactBoxTavern;

namespace SupporterArtifactLayouts {

// Registers the two menus (once) and installs the line-up card's equip request and equip menu
// set-up (the executable and tests call it).
void Install();
// A list cell with every optional widget on `root`.
SupporterArtifactBoxTavern* BuildCell(platform::GameObject& root);

}  // namespace SupporterArtifactLayouts
}  // namespace Orvex::Artifacts
