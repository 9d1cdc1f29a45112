// HeroFeature: installs the hero screens: the level-up pop-ups, the promotion menu and the loadout
// editor and chooser templates. The executable and the tests call Install.
#pragma once

namespace Orvex::Hero::HeroFeature {

void Install();

}  // namespace Orvex::Hero::HeroFeature
