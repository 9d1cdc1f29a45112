/*
 * Turns map assets into builders that the scene manager runs when a scene is loaded. Register
 * scans the map folder and passes the names to RegisterMap, whose builder reads the asset, lets
 * BuildMap assemble an inactive tree and then activates it. A standard exception on the way does
 * not leave the builder: its text is kept by scene name in a shared table, and MapManager fetches
 * it through BuildError when no map has registered. Register has to run before the first load.
 */
#include "battle/maps/MapScenes.h"

#include <exception>
#include <filesystem>
#include <map>

#include "battle/maps/Door.h"
#include "battle/maps/BlobShadowManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/OpenAndCloseTrig.h"
#include "battle/maps/Room.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;
using platform::Vector3;

std::map<std::string, std::string>& BuildErrors() {
    // Created on first use and kept for the whole run, so the builders and BuildError share one
    // table whenever they are called.
    static std::map<std::string, std::string> errors;
    return errors;
}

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
    // Sorted by group number, so the spawn nodes come out in rising order and not in the asset's
    // order.
    std::map<int, std::vector<const platform::MapSpawnPoint*>> groups;
    for (const auto& point : asset.spawnPoints()) {
        if (point.room != authored.name)
            continue;
        if (point.kind == "player")
            players.push_back(&point);
        else if (point.kind == "monster")
            groups[point.group].push_back(&point);
    }
    // Without player points the side falls back to the room's centre, so the room still has a
    // player side.
    auto* side = Node("SpawnPosPlayer", roomObject,
                      players.empty() ? authored.center : players.front()->position);
    for (const auto* point : players)
        Node(point->name, side, point->position);
    room.SetSpawnPosPlayer(side->GetTransform());
    // No monster points means no monster node, and the room's monster list is not set.
    if (groups.empty())
        return;
    auto* monsters = Node("SpawnPosMonsters", roomObject, authored.center);
    for (const auto& [group, points] : groups) {
        Vector3 middle;
        for (const auto* point : points)
            middle += point->position;
        // A group exists only once it holds a point, so this never divides by zero. Points at (2,
        // 0, 0) and (6, 0, 4) give the middle (4, 0, 2).
        middle = middle / static_cast<float>(points.size());
        auto* spawn = Node(authored.name + "_Group" + std::to_string(group), monsters, middle);
        for (const auto* point : points)
            Node(point->name, spawn, point->position);
    }
    room.SetSpawnPosMonsters({monsters->GetTransform()});
}

// The first room wins if two share a name. Null for an unknown name is passed on by BuildMap for
// start room, teach room and doors, but filtered out for neighbours.
Room* Named(const std::vector<Room*>& rooms, const std::string& name) {
    for (auto* room : rooms) {
        if (room->Name() == name)
            return room;
    }
    return nullptr;
}

void AddDoor(GameObject* root, const std::string& trigger, Room* room) {
    // A trigger name that is not found in the tree adds no door and raises nothing.
    if (auto* node = root->GetTransform()->Find(trigger))
        node->GetGameObject()->AddComponent<Door>()->SetBelongRoom(room);
}

std::shared_ptr<platform::Prefab> Template(const std::string& path) {
    auto templ = platform::Resources::Load<platform::Prefab>(path);
    // A missing piece is logged and returned as null, so one bad path does not stop the map; the
    // callers choose whether to keep or drop the null.
    if (!templ)
        Flint::FlintLog::LogError("no animated piece named:" + path);
    return templ;
}

void AddAreaTriggers(const platform::MapAsset& asset, GameObject* root, Map* map) {
    for (const auto& area : asset.areaTriggers()) {
        auto* node = root->GetTransform()->Find(area.trigger);
        // Skipped before any piece is loaded, so an area without its trigger leaves no stray
        // location nodes.
        if (node == nullptr)
            continue;
        std::vector<std::shared_ptr<platform::Prefab>> templates;
        std::vector<platform::Transform*> locations;
        for (const auto& piece : area.pieces) {
            // A null template is kept on purpose: templates and locations are matched by index,
            // and dropping one would pair later pieces with the wrong places.
            templates.push_back(Template(piece.templ));
            // The suffix is the number of locations stored so far, so the first piece is named
            // with _Piece0 and the next with _Piece1.
            locations.push_back(Node(area.trigger + "_Piece" + std::to_string(locations.size()),
                                     root, piece.location)
                                    ->GetTransform());
        }
        auto* trig = node->GetGameObject()->AddComponent<OpenAndCloseTrig>();
        trig->SetParentMap(map);
        trig->SetPairs(std::move(templates), locations);
    }
}

// The scene tree of a battle map under its root; the root stays inactive.
GameObject* BuildMap(const platform::MapAsset& asset) {
    GameObject* root = asset.Instantiate();
    // Inactive until everything is wired. The builder activates the finished tree, so an exception
    // halfway never wakes a partly filled map.
    root->SetActive(false);
    auto* map = root->AddComponent<Map>();
    std::vector<Room*> rooms;
    for (const auto& authored : asset.rooms()) {
        auto* room = Node(authored.name, root, authored.center)->AddComponent<Room>();
        PlacePoints(asset, authored, *room);
        rooms.push_back(room);
    }
    // Runs after all rooms exist, because a room can name a neighbour that is listed after it. The
    // index ties each component to its authored room.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto& authored = asset.rooms()[i];
        std::vector<Room*> neighbours;
        for (const auto& name : authored.connected) {
            if (auto* other = Named(rooms, name))
                neighbours.push_back(other);
        }
        rooms[i]->SetConnectedRooms(neighbours);
        if (!authored.entry.empty())
            AddDoor(root, authored.entry, rooms[i]);
    }
    // These come on top of the entry doors above. A door naming an unknown room still gets its
    // component, with a null room.
    for (const auto& door : asset.doors())
        AddDoor(root, door.trigger, Named(rooms, door.room));
    map->SetAllRooms(rooms);
    map->SetStartRoom(Named(rooms, asset.startRoom()));
    map->SetTeachRoom(Named(rooms, asset.teachRoom()));
    // The graph is only stored on the map here. MapManager::LoadRecastGraph adds it to the
    // navigation after the scene load and raises an error if there is none.
    map->SetRecastGraph(platform::Resources::Load<platform::TextAsset>(asset.navmeshPath()));
    if (asset.fogPlane()) {
        auto* fog = GameObject::Create("PlaneFog", root);
        auto* plane = fog->AddComponent<platform::MeshRenderer>();
        plane->SetSharedMaterial(platform::Material::Create(nullptr, "PlaneFog"));
        map->SetPlaneFog(plane);
    }
    std::vector<std::shared_ptr<platform::Prefab>> pieces;
    for (const auto& path : asset.animPieces()) {
        // Unlike the area triggers, this list has no partner to stay in step with, so missing
        // pieces are simply left out.
        if (auto templ = Template(path))
            pieces.push_back(std::move(templ));
    }
    map->SetAllAnimPrefabs(std::move(pieces));
    AddAreaTriggers(asset, root, map);
    return root;
}

}  // namespace

void MapScenes::RegisterMap(const std::string& scene) {
    // The scene name is captured by value, since the builder runs long after this call has
    // returned.
    platform::SceneManager::RegisterSceneBuilder(scene, [scene](platform::Scene&) {
        // Removes the fault of an earlier attempt, so that BuildError speaks only of the latest
        // build.
        BuildErrors().erase(scene);
        try {
            auto asset = platform::MapAsset::Read(MapDir + scene);
            BuildMap(*asset)->SetActive(true);
            // The shadows live in the town; a map loaded without it brings its own.
            if (BlobShadowManager::Instance() == nullptr)
                BlobShadowManager::AddTo(*GameObject::Create("BlobShadowManager"));
        } catch (const std::exception& e) {
            // The scene load itself still finishes; the fault shows later, when MapManager finds
            // no registered map and asks for this text.
            BuildErrors()[scene] = e.what();
        }
    });
}

void MapScenes::Register() {
    const auto folder = platform::Paths::DataPath() / "Resources" / "Maps";
    std::error_code error;
    // The error code form makes a missing folder an empty listing instead of an exception, so the
    // town below is still registered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto& path = entry.path();
        // Town.json is passed over because the town has its own builder below, without rooms or a
        // Map component.
        if (path.extension() != ".json" || path.stem() == "Town")
            continue;
        RegisterMap(path.stem().string());
    }
    platform::SceneManager::RegisterSceneBuilder(TownScene, [](platform::Scene&) {
        if (auto asset = platform::MapAsset::Load(TownAsset))
            asset->Instantiate();
        BlobShadowManager::AddTo(*GameObject::Create("BlobShadowManager"));
    });
}

std::string MapScenes::BuildError(const std::string& scene) {
    auto found = BuildErrors().find(scene);
    // An empty text means that no fault is recorded, which covers both a good build and a scene
    // never built.
    return found != BuildErrors().end() ? found->second : std::string();
}

}  // namespace Orvex::Data
