// ArtifactLayouts: the templates of the hero artifact screens, built in code with the widgets their
// classes read: "VaultMenu" (its all-artifacts page and box), "ArtifactMenu" and
// "ArtifactMenuTower", and the unlock animation's parts that the main menu carries.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Artifacts {

class PlayArtifactAnim;

namespace ArtifactLayouts {

// Registers the menu templates (at each call; the executable and tests call it) and sets the hero artifact
// card of UI::CardSeams.
void RegisterAll();

// A general artifact box on `root` (an ArtifactBox with its widgets), for the cards of other screens.
void BuildArtifactBox(platform::GameObject& root);
// The vault's artifact box on `root` (a VaultArtifactBox with every optional widget).
void BuildVaultArtifactBox(platform::GameObject& root);

// An item cell of 80 points at (x, y) below `parent`, with the widgets ItemBox looks for.
UI::ItemBox* ItemCell(platform::GameObject* parent, const char* name, float x, float y);

// Adds the unlock animation to a main menu's root: its two animators, the flying model, the masks
// and the click mask, flying to `vaultIcon` (an object below the menu).
PlayArtifactAnim* AddUnlockAnimation(platform::GameObject& mainMenu,
                                     platform::GameObject& vaultIcon);

}  // namespace ArtifactLayouts
}  // namespace Orvex::Artifacts
