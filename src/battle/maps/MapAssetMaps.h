// The map loader of this build until the maps' own manager is installed: a battle map is the map
// asset "Maps/" + scene name, built into a scene tree (a Map root over the asset's colliders, its
// rooms with their neighbours, player points and monster groups, a Door on each room's entry
// trigger, a hidden fog plane) with its navmesh added to the navigation graphs. Loads are one map at
// a time: a new map replaces the loaded one, and a load that fails (the asset missing, or refused
// naming its field) keeps it. Start rooms are drawn from the battle's random stream, one NextDouble
// per draw.
#pragma once

#include <string>

#include "battle/maps/IMapManager.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class MapAsset;
class SystemRandom;
}  // namespace platform

namespace Orvex::Data {

class MapAssetMaps final : public IMapManager {
public:
    static constexpr const char* MapDir = "Maps/";

    platform::Routine GenerateAsync(ProgressSubject progressSub, std::string SceneName,
                                    std::function<void()> callback) override;
    // Progress 50 once the map is gone, then up to 80 as the graphs go, then completes.
    platform::Routine ClearAsync(ProgressSubject progressSub) override;
    Map* CurrentMap() const override { return _map.Get(); }
    Room* StartRoom() override;
    Room* PickStartRoom() override;
    void NavmeshCut() override;

    // The scene of the loaded map, empty when none.
    const std::string& LoadedScene() const { return _scene; }

    bool EnableNameshCut = false;  // NavmeshCut forces the cut update

private:
    // The scene tree of the asset under a new root; returns its Map.
    static Map* Build(const platform::MapAsset& asset);
    void Forget();

    platform::WeakRef<platform::GameObject> _root;
    platform::WeakRef<Map> _map;
    platform::WeakRef<Room> _startRoom;
    std::string _scene;
    platform::SystemRandom* _randomStream = nullptr;
};

}  // namespace Orvex::Data
