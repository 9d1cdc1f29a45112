// What the monster area installs for a run: the monster manager, added by name after login; the
// sample monster templates; and, until the maps' and effects' own manager is installed, the map
// loader over the map assets (MapAssetMaps) and the hidden pool over the pool manager's "monster"
// pool with effects recorded, not shown (PoolEffects).
#pragma once

namespace Orvex::Data {

class MonsterServices {
public:
    static void Install();
};

}  // namespace Orvex::Data
