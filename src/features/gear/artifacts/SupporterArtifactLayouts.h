// SupporterArtifactLayouts: the supporter-artifact templates built in code: the list cell, the
// detail's large card, "SupporterArtifactDetailMenu", "EquipSupporterArtifactMenu",
// "SellSupporterArtifactMenu", the vault's supporter-artifact page and the handbook.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Artifacts {

class AllSupporterArtifactMenu;
class ArtifactHandBookView;
class SupporterArtifactBoxTavern;

namespace SupporterArtifactLayouts {

// Registers the menus and installs the line-up card's equip request and equip menu set-up
// (the executable and tests call it).
void Install();
// A list cell with every optional widget on `root`.
SupporterArtifactBoxTavern* BuildCell(platform::GameObject& root);
// The vault's page of all supporter artifacts on `page`.
AllSupporterArtifactMenu* BuildAllSupporterArtifactPage(platform::GameObject& page);
// The handbook, hidden, as a child of `root`, for the page that opens it.
ArtifactHandBookView* BuildHandBook(platform::GameObject& root);

}  // namespace SupporterArtifactLayouts
}  // namespace Orvex::Artifacts
