// A map's geometry as our JSON asset: static box colliders with layers (ground, walls, triggers, and
// areas tagged for navigation), rooms, spawn points, and the navmesh bytes baked from it (a resource
// path, never built at run time):
//
//   {"name": "BattleFloor", "navmesh": "Maps/BattleFloor.nav",
//    "colliders": [{"name": "Floor", "layer": "Ground", "center": [0, -0.5, 0], "size": [40, 1, 40],
//                   "yaw": 0, "trigger": false, "navTag": 1}],
//    "rooms": [{"name": "Room1", "center": [0, 1, 0], "size": [10, 2, 10], "entry": "Room1Entry",
//               "connected": ["Room2"]}],
//    "spawnPoints": [{"name": "Hero", "position": [0, 0, -8], "room": "Room1", "kind": "player"},
//                    {"name": "M1", "position": [2, 0, 2], "room": "Room1", "kind": "monster",
//                     "group": 0}]}
//
// Walkable surfaces are the tops of "Ground" colliders; "GroundWall" colliders block; a collider with
// a navTag marks the navmesh polygons above it with that tag (1 "PreventMonster"). A room's optional
// "connected" names its neighbours; a spawn point's optional "kind" ("player" or "monster") and
// "group" (a number, monster points only) place it in its room's player side or monster groups.
//
// Optional, for older assets absent: "doors" (more trigger colliders, each announcing a room:
// {"trigger": "Gate", "room": "Room2"}), "startRoom" and "teachRoom" (room names), "fogPlane" (false
// for a map without one; a hidden plane otherwise), "animPieces" (resource paths of the animated
// pieces the area triggers place) and "areaTriggers" ({"trigger": collider, "pieces": [{"template":
// path, "location": [x, y, z]}]}).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Asset.h"
#include "platform/io/Bytes.h"

namespace platform {

class GameObject;

struct MapCollider {
    std::string name;
    std::string layer;
    Vector3 center;
    Vector3 size;
    float yaw = 0;  // degrees about y
    bool trigger = false;
    int navTag = -1;  // -1: not a tagged area
};

struct MapRoom {
    std::string name;
    Vector3 center;
    Vector3 size;
    std::string entry;                   // the trigger collider entering the room
    std::vector<std::string> connected;  // neighbouring rooms, by name
};

struct MapSpawnPoint {
    std::string name;
    Vector3 position;
    std::string room;
    std::string kind;  // "player", "monster" or empty (a named point only)
    int group = 0;     // the monster group of its room
};

struct MapDoor {
    std::string trigger;  // a trigger collider of the map
    std::string room;
};

struct MapAreaPiece {
    std::string templ;  // resource path of the piece
    Vector3 location;
};

struct MapAreaTrigger {
    std::string trigger;  // a trigger collider of the map
    std::vector<MapAreaPiece> pieces;
};

class MapAsset final : public Asset {
public:
    // Throws std::invalid_argument naming the asset and the fault (missing field, bad number, unknown
    // layer, a room named twice, a room naming a missing entry trigger or an unknown neighbour, a
    // spawn point of an unknown kind or with a group that is not a whole number).
    static std::shared_ptr<MapAsset> FromJson(std::string name, std::string_view json);
    // By resource path: the JSON and its navmesh bytes; nullptr (logged) when either is missing or bad.
    static std::shared_ptr<MapAsset> Load(std::string_view path);
    // The same, throwing std::invalid_argument with the text Load logs.
    static std::shared_ptr<MapAsset> Read(std::string_view path);

    const std::string& navmeshPath() const { return navmeshPath_; }
    const std::vector<MapCollider>& colliders() const { return colliders_; }
    const std::vector<MapRoom>& rooms() const { return rooms_; }
    const std::vector<MapSpawnPoint>& spawnPoints() const { return spawnPoints_; }
    const MapSpawnPoint* FindSpawnPoint(std::string_view name) const;
    const std::vector<MapDoor>& doors() const { return doors_; }
    const std::string& startRoom() const { return startRoom_; }
    const std::string& teachRoom() const { return teachRoom_; }
    bool fogPlane() const { return fogPlane_; }
    const std::vector<std::string>& animPieces() const { return animPieces_; }
    const std::vector<MapAreaTrigger>& areaTriggers() const { return areaTriggers_; }
    // The navmesh bytes Load read (empty for FromJson).
    const Bytes& navmesh() const { return navmesh_; }
    void SetNavmesh(Bytes bytes) { navmesh_ = std::move(bytes); }

    // Builds the map's colliders under a new root object named after the map.
    GameObject* Instantiate() const;

private:
    explicit MapAsset(std::string name) : Asset(std::move(name)) {}

    std::string navmeshPath_;
    std::vector<MapCollider> colliders_;
    std::vector<MapRoom> rooms_;
    std::vector<MapSpawnPoint> spawnPoints_;
    std::vector<MapDoor> doors_;
    std::string startRoom_;
    std::string teachRoom_;
    bool fogPlane_ = true;
    std::vector<std::string> animPieces_;
    std::vector<MapAreaTrigger> areaTriggers_;
    Bytes navmesh_;
};

}  // namespace platform
