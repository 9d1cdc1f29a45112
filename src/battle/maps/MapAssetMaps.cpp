/*
 * Builds one battle map at a time straight from a map asset, without going through engine scenes.
 * GenerateAsync reads the asset first, and only when that succeeds drops the old map, lets Build
 * assemble the new tree and then adds the navmesh, with frame waits between the stages. The weak
 * references and the scene name filled there are what StartRoom, PickStartRoom and NavmeshCut work
 * from. Forget empties them together, so they must be refilled together too.
 */
#include "battle/maps/MapAssetMaps.h"

#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>

#include "battle/actors/BattleServices.h"
#include "battle/maps/Door.h"
#include "battle/maps/Map.h"
#include "battle/maps/Room.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;
using platform::Vector3;

// The subject gets the error; without one the load raises it.
void Fail(const IMapManager::ProgressSubject& progress, const std::string& message) {
    // With a subject this returns normally, so the caller has to decide itself whether the
    // coroutine ends or goes on.
    if (!progress)
        throw std::runtime_error(message);
    progress->OnError(std::make_exception_ptr(std::runtime_error(message)));
}

void Report(const IMapManager::ProgressSubject& progress, float value) {
    if (progress)
        progress->OnNext(value);
}

// The position is handed over as authored, with no offset for the parent; rooms, sides and spawn
// points all pass asset positions unchanged.
GameObject* Node(const std::string& name, GameObject* parent, const Vector3& at) {
    auto* node = GameObject::Create(name, parent);
    node->GetTransform()->SetPosition(at);
    return node;
}

// The room's player side (at its first player point) and its first monster spawn group, whose
// children are one spawn point per group number (at the middle of its places).
void PlacePoints(const platform::MapAsset& asset, const platform::MapRoom& authored, Room& room) {
    GameObject* roomObject = room.GetGameObject();
    std::vector<const platform::MapSpawnPoint*> players;
    // An ordered map, so the group nodes are created by rising number whatever the asset's order:
    // points of groups 3, 1, 3 give _Group1 and then _Group3.
    std::map<int, std::vector<const platform::MapSpawnPoint*>> groups;
    for (const auto& point : asset.spawnPoints()) {
        if (point.room != authored.name)
            continue;
        if (point.kind == "player")
            players.push_back(&point);
        else if (point.kind == "monster")
            groups[point.group].push_back(&point);
    }
    // A room without player points still gets its side node, placed at the room's centre, so the
    // player side is set for every room.
    auto* side = Node("SpawnPosPlayer", roomObject,
                      players.empty() ? authored.center : players.front()->position);
    for (const auto* point : players)
        Node(point->name, side, point->position);
    room.SetSpawnPosPlayer(side->GetTransform());
    // A room without monster points gets no monster node, and its monster list is left as the
    // component had it.
    if (groups.empty())
        return;
    auto* monsters = Node("SpawnPosMonsters", roomObject, authored.center);
    for (const auto& [group, points] : groups) {
        Vector3 middle;
        for (const auto* point : points)
            middle += point->position;
        // The divisor is at least 1, because a group's entry comes into being only when a point is
        // pushed into it. Points at (0, 0, 0) and (4, 0, 2) put the group at (2, 0, 1).
        middle = middle / static_cast<float>(points.size());
        auto* spawn = Node(authored.name + "_Group" + std::to_string(group), monsters, middle);
        for (const auto* point : points)
            Node(point->name, spawn, point->position);
    }
    room.SetSpawnPosMonsters({monsters->GetTransform()});
}

}  // namespace

Map* MapAssetMaps::Build(const platform::MapAsset& asset) {
    GameObject* root = asset.Instantiate();
    auto* map = root->AddComponent<Map>();
    std::vector<Room*> rooms;
    for (const auto& authored : asset.rooms()) {
        auto* room = Node(authored.name, root, authored.center)->AddComponent<Room>();
        PlacePoints(asset, authored, *room);
        rooms.push_back(room);
    }
    // Neighbours need a second pass: a room may name one that stands later in the asset and has no
    // component during the first. It relies on rooms and asset.rooms() sharing their indexes.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto& authored = asset.rooms()[i];
        std::vector<Room*> neighbours;
        for (const auto& name : authored.connected) {
            for (auto* other : rooms) {
                // Names that match no room are skipped, so the neighbour list can be shorter than
                // the authored one.
                if (other->Name() == name)
                    neighbours.push_back(other);
            }
        }
        rooms[i]->SetConnectedRooms(neighbours);
        if (authored.entry.empty())
            continue;
        // An entry name without a node in the tree just leaves the room without a door.
        if (auto* trigger = root->GetTransform()->Find(authored.entry))
            trigger->GetGameObject()->AddComponent<Door>()->SetBelongRoom(rooms[i]);
    }
    map->SetAllRooms(rooms);
    auto* fog = GameObject::Create("PlaneFog", root);
    auto* plane = fog->AddComponent<platform::MeshRenderer>();
    plane->SetSharedMaterial(platform::Material::Create(nullptr, "PlaneFog"));
    map->SetPlaneFog(plane);
    fog->SetActive(false);
    return map;
}

platform::Routine MapAssetMaps::GenerateAsync(ProgressSubject progressSub, std::string SceneName,
                                              std::function<void()> callback) {
    // Asking for the loaded scene again completes at once and does not run the callback. Testing
    // _map as well lets a scene load anew when its tree was destroyed elsewhere and only the name
    // remains.
    if (_map && SceneName == _scene) {
        if (progressSub)
            progressSub->OnCompleted();
        co_return;
    }
    _randomStream = &BattleServices::GameRandomStream();
    const std::string path = MapDir + SceneName;
    std::shared_ptr<platform::MapAsset> asset;
    std::string error;
    if (SceneName.empty() || !platform::Resources::Load<platform::TextAsset>(path)) {
        error = platform::SafeFormat("Can not load scene {0}.", SceneName);
    } else {
        // The exception is turned into text here because the outcome is handled after the frame
        // wait below, outside the catch block.
        try {
            asset = platform::MapAsset::Read(path);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    Report(progressSub, 0.5f);
    co_await platform::NextFrame{};
    // Nothing of the old map has been touched up to here, which is what lets a failed load keep
    // it.
    if (!asset) {
        Fail(progressSub, error);
        co_return;
    }
    // The immediate form is used because Build runs in this same frame; the old tree must not
    // stand beside the new one.
    if (auto* old = _root.Get())
        GameObject::DestroyImmediate(old);
    // Clearing before Build means that a throw from it leaves no map recorded, instead of the old
    // scene's name without its tree.
    Forget();
    platform::Navigation::RemoveAllGraphs();
    auto* map = Build(*asset);
    _map = map;
    _root = map->GetGameObject();
    _scene = SceneName;
    // The callback can already use CurrentMap and StartRoom, but the navmesh is added only a frame
    // later, so it cannot count on paths yet.
    if (callback)
        callback();
    Report(progressSub, 0.75f);
    co_await platform::NextFrame{};
    try {
        platform::Navigation::AddGraph(SceneName, asset->navmesh());
    } catch (const std::exception& e) {
        // With a subject the new map stays in place without its graph; without one the error
        // leaves the coroutine here.
        Fail(progressSub, e.what());
    }
    Report(progressSub, 1.0f);
    if (progressSub)
        progressSub->OnCompleted();
    co_await platform::NextFrame{};
}

platform::Routine MapAssetMaps::ClearAsync(ProgressSubject progressSub) {
    auto* root = _root.Get();
    if (root == nullptr)
        co_return;
    // The references are kept until the graphs are gone, so LoadedScene still names the map while
    // the clear runs.
    GameObject::Destroy(root);
    co_await platform::NextFrame{};
    Report(progressSub, 50);
    const int n = platform::Navigation::GraphCount();
    // Counting down keeps the remaining indexes valid while graphs are removed. With two graphs
    // the reports are 80 - 15 * 1 = 65 and then 80.
    for (int i = n - 1; i >= 0; --i) {
        platform::Navigation::RemoveGraph(i);
        Report(progressSub, 80 - (30.0f / static_cast<float>(n)) * static_cast<float>(i));
    }
    Forget();
    if (progressSub)
        progressSub->OnCompleted();
}

// Only drops references; destroying the tree is the caller's job. The random stream is kept.
void MapAssetMaps::Forget() {
    _root.Reset();
    _map.Reset();
    _startRoom.Reset();
    _scene.clear();
}

Room* MapAssetMaps::StartRoom() {
    // A room once chosen is returned again without another draw, so repeated calls do not advance
    // the battle's random stream. The map's fixed room comes next, and a draw is the last resort.
    if (auto* room = _startRoom.Get())
        return room;
    auto* map = _map.Get();
    if (map == nullptr)
        throw std::logic_error("StartRoom is null.");
    if (auto* fixed = map->StartRoom()) {
        _startRoom = fixed;
        return fixed;
    }
    return PickStartRoom();
}

Room* MapAssetMaps::PickStartRoom() {
    auto* map = _map.Get();
    // Without a map this answers null, whereas StartRoom throws.
    if (map == nullptr)
        return nullptr;
    const auto rooms = map->AllRooms();
    if (rooms.empty())
        throw std::invalid_argument(
            platform::SafeFormat("No room component found in {0}.", _scene));
    auto& random = _randomStream != nullptr ? *_randomStream : BattleServices::GameRandomStream();
    // Scales a draw from [0, 1) to an index: 0.7 with 4 rooms gives 2.8, so room 2. The result
    // replaces any start room kept before.
    const auto index = static_cast<std::size_t>(
        std::floor(random.NextDouble() * static_cast<double>(rooms.size())));
    _startRoom = rooms[index];
    return rooms[index];
}

void MapAssetMaps::NavmeshCut() {
    if (EnableNameshCut && _map)
        platform::Navigation::ForceUpdateCuts();
}

}  // namespace Orvex::Data
