// The root of a loaded battle map: its rooms, the optional fixed start room, the start room of a new
// character's first battle, the fog plane (a renderer whose material carries "_FogColor"), its
// stored path graph and the caches of its animated pieces. It registers itself with the MapManager
// when it comes to life; a refused map keeps its fog plane shown and builds no cache.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class MeshRenderer;
class Prefab;
class TextAsset;
}  // namespace platform

namespace Flint {
class LocalPrefabCache;
}

namespace Orvex::Data {

class Room;

class Map final : public Flint::FlintBehaviour {
public:
    // Without a list, the active rooms below the map's root in hierarchy order.
    std::vector<Room*> AllRooms() const;
    bool HasAllRooms() const { return _hasAllRooms; }
    void SetAllRooms(const std::vector<Room*>& rooms);
    void ClearAllRooms();
    Room* StartRoom() const;
    void SetStartRoom(Room* room);
    Room* TeachRoom() const;
    void SetTeachRoom(Room* room);
    platform::MeshRenderer* PlaneFog() const;
    void SetPlaneFog(platform::MeshRenderer* plane);
    const std::shared_ptr<platform::TextAsset>& RecastGraph() const { return _recastGraph; }
    void SetRecastGraph(std::shared_ptr<platform::TextAsset> graph) {
        _recastGraph = std::move(graph);
    }
    const std::vector<std::shared_ptr<platform::Prefab>>& AllAnimPrefabs() const {
        return _allAnimPrefabs;
    }
    void SetAllAnimPrefabs(std::vector<std::shared_ptr<platform::Prefab>> templates) {
        _allAnimPrefabs = std::move(templates);
    }

    // Shows the fog plane in `color`, or hides it; nothing without a plane.
    void EnableMapFog(bool enable, const platform::Color& color);
    // The plane's colour, black without a plane.
    platform::Color FogColor() const;

    // An instance of the animated piece, from its cache (made on first use).
    platform::GameObject* GetPrefab(const platform::Prefab& templ);
    // Back into the cache of `name`; destroyed when there is none.
    void ReusePrefab(platform::GameObject* obj, const std::string& name);
    void InitPrefabCache();
    Flint::LocalPrefabCache* AddNewCache(const platform::Prefab& templ);

    void Awake() override;

private:
    std::vector<platform::WeakRef<Room>> _allRooms;
    bool _hasAllRooms = false;
    platform::WeakRef<Room> _startRoom;
    platform::WeakRef<Room> _teachRoom;
    platform::WeakRef<platform::MeshRenderer> _planeFog;
    std::shared_ptr<platform::TextAsset> _recastGraph;
    std::vector<std::shared_ptr<platform::Prefab>> _allAnimPrefabs;
    std::map<std::string, platform::WeakRef<Flint::LocalPrefabCache>> _prefabCache;
};

}  // namespace Orvex::Data
