// What the hero area installs for a run: the hero figure of the menus' 3D previews (MenuSeams'
// InitSkin .. ModelView over MakePlayer on the model), the tutorial preset's writes to the hero's
// battle attributes (IHeroAttributes over the store the signed-in player's hero shares with the
// model), the supporters that share their hero's HP and the sample hero resources.
#pragma once

namespace Orvex::Data {

class HeroServices {
public:
    static void Install();
};

}  // namespace Orvex::Data
