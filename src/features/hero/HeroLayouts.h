// HeroLayouts: the hero screens' templates built in code on the 720 x 1280 UI root.
#pragma once

namespace Orvex::Hero::HeroLayouts {

// Registers the menu templates (the executable and tests call it).
void RegisterAll();

}  // namespace Orvex::Hero::HeroLayouts
