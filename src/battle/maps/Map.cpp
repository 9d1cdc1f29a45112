/*
 * Holds what a battle map needs at run time: its rooms, its fog plane and one object cache per
 * animated prefab. Awake registers the map first and then prepares fog and caches. Afterwards
 * GetPrefab and ReusePrefab move instances out of and back into those caches, which are keyed by
 * prefab name.
 */
#include "battle/maps/Map.h"

#include <exception>

#include "battle/maps/MapManager.h"
#include "battle/maps/Room.h"
#include "framework/FlintLog.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/TextAsset.h"

namespace Orvex::Data {

namespace {
constexpr const char* FogColorName = "_FogColor";
}

std::vector<Room*> Map::AllRooms() const {
    // The flag decides, not the list's size: after SetAllRooms with an empty vector the result is
    // empty and the hierarchy is not searched.
    if (_hasAllRooms)
        return platform::LiveTargets(_allRooms);
    return GetGameObject()->GetComponentsInChildren<Room>();
}

void Map::SetAllRooms(const std::vector<Room*>& rooms) {
    _allRooms.assign(rooms.begin(), rooms.end());
    _hasAllRooms = true;
}

void Map::ClearAllRooms() {
    _allRooms.clear();
    _hasAllRooms = false;
}

Room* Map::StartRoom() const {
    return _startRoom.Get();
}
void Map::SetStartRoom(Room* room) {
    _startRoom = room;
}
Room* Map::TeachRoom() const {
    return _teachRoom.Get();
}
void Map::SetTeachRoom(Room* room) {
    _teachRoom = room;
}

platform::MeshRenderer* Map::PlaneFog() const {
    return _planeFog.Get();
}
void Map::SetPlaneFog(platform::MeshRenderer* plane) {
    _planeFog = plane;
}

void Map::EnableMapFog(bool enable, const platform::Color& color) {
    auto* plane = _planeFog.Get();
    if (plane == nullptr)
        return;
    plane->GetGameObject()->SetActive(enable);
    // Hiding leaves the material's colour alone, so FogColor still returns the last one set.
    if (enable && plane->material())
        plane->material()->SetColor(FogColorName, color);
}

platform::Color Map::FogColor() const {
    auto* plane = _planeFog.Get();
    // A plane without a material also gives black.
    if (plane == nullptr || !plane->material())
        return platform::Color::Black();
    return plane->material()->GetColor(FogColorName);
}

void Map::Awake() {
    try {
        // Registration has to come first: an exception from ApplyMap jumps to the handler and
        // skips the fog and cache steps below. Without a manager the map still prepares itself.
        if (auto* manager = MapManager::Instance())
            manager->ApplyMap(this);
        if (auto* plane = _planeFog.Get())
            plane->GetGameObject()->SetActive(false);
        InitPrefabCache();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
}

void Map::InitPrefabCache() {
    for (const auto& templ : _allAnimPrefabs) {
        if (templ)
            AddNewCache(*templ);
    }
}

Flint::LocalPrefabCache* Map::AddNewCache(const platform::Prefab& templ) {
    // On an object of its own: a cache adopts its object's children when first enabled, and the
    // map root's children are rooms, doors and triggers.
    auto* holder = platform::GameObject::Create(templ.Name() + "Cache", GetGameObject());
    auto* cache = holder->AddComponent<Flint::LocalPrefabCache>();
    cache->AddCacheWhenStart = false;
    // Only one instance is preloaded below, so further ones are made on demand when several are
    // out at once.
    cache->SpawnNewWhenCacheEmpty = true;
    _prefabCache[templ.Name()] = cache;
    cache->Preload(templ.Root(), 1);
    return cache;
}

platform::GameObject* Map::GetPrefab(const platform::Prefab& templ) {
    auto found = _prefabCache.find(templ.Name());
    // An entry can outlive its cache because the reference is weak; a dead one counts as missing,
    // and AddNewCache overwrites it under the same name.
    Flint::LocalPrefabCache* cache =
        found != _prefabCache.end() && found->second ? found->second.Get() : AddNewCache(templ);
    return cache->Load();
}

void Map::ReusePrefab(platform::GameObject* obj, const std::string& name) {
    if (obj == nullptr)
        return;
    // `name` must be the name of the prefab passed to GetPrefab, as that is the key; the object's
    // own name is not consulted.
    auto found = _prefabCache.find(name);
    if (found != _prefabCache.end() && found->second)
        found->second->Unload(obj, GetTransform());
    else
        platform::GameObject::Destroy(obj);
}

}  // namespace Orvex::Data
