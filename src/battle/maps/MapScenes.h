// Map scenes: every map asset "Maps/<scene>.json" becomes a scene of that name, built by
// instantiating the asset under a root carrying Map (its rooms with their neighbours, player points
// and monster groups, a Door on each entry and door trigger, the fixed start and teach rooms, the fog
// plane, the animated pieces and the area triggers), and the town "NewCity5" is built from
// "Maps/Town". The root is made inactive and activated once complete, so its Map registers with all
// its fields set.
#pragma once

#include <string>

namespace Orvex::Data {

class MapScenes {
public:
    static constexpr const char* MapDir = "Maps/";
    static constexpr const char* TownScene = "NewCity5";
    static constexpr const char* TownAsset = "Maps/Town";

    // Registers a scene builder for every map asset of the data folder and for the town.
    static void Register();
    // Registers the one scene over the asset "Maps/<scene>" (assets added at run time).
    static void RegisterMap(const std::string& scene);
    // Why the last build of `scene` made no map (the asset's fault), empty when it built.
    static std::string BuildError(const std::string& scene);
};

}  // namespace Orvex::Data
