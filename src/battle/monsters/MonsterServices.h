// What the monster area installs for a run: the monster manager, added by name after login; the
// sample monster and effect templates; and the map loader (MapManager, added by name). The effect
// manager comes with the battle flow's object.
#pragma once

namespace Orvex::Data {

class MonsterServices {
public:
    static void Install();
};

}  // namespace Orvex::Data
