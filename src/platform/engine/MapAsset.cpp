/*
 * Turns a map's JSON text into a checked MapAsset and can build that map's colliders as game
 * objects. The order of reading matters: colliders come first, then rooms, spawn points and the
 * optional extras, because rooms name trigger colliders and the extras name both. A failed check
 * throws with the asset's name, so the caller gets no half-filled map. Loading by path adds the
 * navmesh bytes, whose path is known only once the JSON is read, and Load turns exceptions into a
 * logged null.
 */
#include "platform/engine/MapAsset.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

#include "platform/engine/AssetReader.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Does not return, which lets the readers below go on after a failed test and use the value as
// already checked.
[[noreturn]] void Fail(const std::string& asset, const std::string& what) {
    AssetReader{"Map", asset}.Fail(what);
}

const Json& Field(const std::string& asset, const Json& object, const char* key) {
    return AssetReader{"Map", asset}.Field(object, key);
}

float Number(const std::string& asset, const Json& v, const char* what) {
    return AssetReader{"Map", asset}.Number(v, what);
}

// A list of any other length is refused, so [0, 1] fails while [0, -0.5, 0] gives x 0, y -0.5, z
// 0.
Vector3 Vec(const std::string& asset, const Json& object, const char* key) {
    const Json& v = Field(asset, object, key);
    if (!v.is_array() || v.size() != 3) {
        Fail(asset, std::string("\"") + key + "\" is not three numbers");
    }
    return {Number(asset, v[0], key), Number(asset, v[1], key), Number(asset, v[2], key)};
}

std::string Text(const std::string& asset, const Json& object, const char* key) {
    const Json& v = Field(asset, object, key);
    if (!v.is_string())
        Fail(asset, std::string("field \"") + key + "\" is not a text");
    return v.get<std::string>();
}

// Returns a reference into the parsed document, which the loops in ReadExtras walk in place, so
// the document must outlive it.
const Json& List(const std::string& asset, const Json& object, const char* key) {
    const Json& v = Field(asset, object, key);
    if (!v.is_array())
        Fail(asset, std::string("field \"") + key + "\" is not a list");
    return v;
}

bool HasRoom(const std::vector<MapRoom>& rooms, const std::string& name) {
    for (const auto& room : rooms) {
        if (room.name == name)
            return true;
    }
    return false;
}

// Both conditions must hold on the same collider: names may repeat, so a solid collider called
// Gate is passed over and the search goes on to a trigger of that name.
bool HasTrigger(const std::vector<MapCollider>& colliders, const std::string& name) {
    for (const auto& c : colliders) {
        if (c.name == name && c.trigger)
            return true;
    }
    return false;
}

// The optional fields a map gained after the first assets.
void ReadExtras(MapAsset& map, const std::string& name, const Json& doc,
                std::vector<MapDoor>& doors, std::string& startRoom, std::string& teachRoom,
                bool& fogPlane, std::vector<std::string>& animPieces,
                std::vector<MapAreaTrigger>& areaTriggers) {
    const auto trigger = [&](const Json& entry) {
        std::string collider = Text(name, entry, "trigger");
        if (!HasTrigger(map.colliders(), collider))
            Fail(name, "field \"trigger\" names a missing trigger collider \"" + collider + "\"");
        return collider;
    };
    const auto room = [&](const Json& object, const char* key) {
        std::string room = Text(name, object, key);
        if (!HasRoom(map.rooms(), room))
            Fail(name, std::string("field \"") + key + "\" names an unknown room \"" + room + "\"");
        return room;
    };
    if (doc.contains("doors")) {
        for (const Json& d : List(name, doc, "doors"))
            doors.push_back({trigger(d), room(d, "room")});
    }
    if (doc.contains("startRoom"))
        startRoom = room(doc, "startRoom");
    if (doc.contains("teachRoom"))
        teachRoom = room(doc, "teachRoom");
    // Left out, the field keeps the value the caller passed in, which is true from the member's
    // default.
    if (doc.contains("fogPlane")) {
        if (!doc["fogPlane"].is_boolean())
            Fail(name, "field \"fogPlane\" is not true or false");
        fogPlane = doc["fogPlane"].get<bool>();
    }
    if (doc.contains("animPieces")) {
        for (const Json& p : List(name, doc, "animPieces")) {
            if (!p.is_string())
                Fail(name, "field \"animPieces\" is not a list of resource paths");
            animPieces.push_back(p.get<std::string>());
        }
    }
    if (doc.contains("areaTriggers")) {
        for (const Json& a : List(name, doc, "areaTriggers")) {
            MapAreaTrigger area{trigger(a), {}};
            for (const Json& p : List(name, a, "pieces"))
                area.pieces.push_back({Text(name, p, "template"), Vec(name, p, "location")});
            areaTriggers.push_back(std::move(area));
        }
    }
}

}  // namespace

std::shared_ptr<MapAsset> MapAsset::FromJson(std::string name, std::string_view text) {
    // The constructor is private, which rules out make_shared. The name is copied and not moved
    // because later error messages still need it.
    auto map = std::shared_ptr<MapAsset>(new MapAsset(name));
    try {
        const Json doc = Json::parse(text);
        map->navmeshPath_ = Field(name, doc, "navmesh").get<std::string>();
        for (const Json& c : Field(name, doc, "colliders")) {
            MapCollider collider;
            collider.name = Field(name, c, "name").get<std::string>();
            collider.layer = Field(name, c, "layer").get<std::string>();
            // Refusing unknown names here lets Instantiate pass the layer index on without a
            // check.
            if (LayerMask::NameToLayer(collider.layer) < 0) {
                Fail(name, "collider \"" + collider.name + "\" has an unknown layer \"" +
                               collider.layer + "\"");
            }
            collider.center = Vec(name, c, "center");
            collider.size = Vec(name, c, "size");
            // Zero is refused too: a flat floor of [40, 0, 40] fails, [40, 1, 40] passes.
            if (collider.size.x <= 0 || collider.size.y <= 0 || collider.size.z <= 0) {
                Fail(name, "collider \"" + collider.name + "\" has a size that is not positive");
            }
            collider.yaw = c.contains("yaw") ? Number(name, c["yaw"], "yaw") : 0.0f;
            // The default stands in only when the key is absent; a text in its place throws and
            // ends in the catch below.
            collider.trigger = c.value("trigger", false);
            collider.navTag = c.value("navTag", -1);
            // -1 passes as no tag. The upper bound matches Navigation, which gives each tag one
            // bit of a polygon's 16 flag bits, so 15 is the last that fits and 16 is refused.
            if (collider.navTag < -1 || collider.navTag > 15) {
                Fail(name, "collider \"" + collider.name + "\" has a navigation tag outside 0..15");
            }
            map->colliders_.push_back(std::move(collider));
        }
        if (doc.contains("rooms")) {
            for (const Json& r : doc["rooms"]) {
                MapRoom room{Field(name, r, "name").get<std::string>(),
                             Vec(name, r, "center"),
                             Vec(name, r, "size"),
                             r.value("entry", std::string()),
                             {}};
                // Connections, doors and the start room refer to rooms by name, so names have to
                // be unique. The new room is not in the list yet and cannot match itself.
                for (const auto& other : map->rooms_) {
                    if (other.name == room.name) {
                        Fail(name, "room \"" + room.name + "\" is named twice (field \"name\")");
                    }
                }
                if (!room.entry.empty()) {
                    bool found = false;
                    for (const auto& c : map->colliders_) {
                        found = found || (c.name == room.entry && c.trigger);
                    }
                    if (!found) {
                        Fail(name, "room \"" + room.name + "\" names a missing entry trigger \"" +
                                       room.entry + "\"");
                    }
                }
                if (r.contains("connected")) {
                    const Json& connected = r["connected"];
                    bool names = connected.is_array();
                    if (names) {
                        for (const Json& n : connected) {
                            names = names && n.is_string();
                        }
                    }
                    if (!names) {
                        Fail(name, "room \"" + room.name +
                                       "\": field \"connected\" is not a list of room names");
                    }
                    room.connected = connected.get<std::vector<std::string>>();
                }
                map->rooms_.push_back(std::move(room));
            }
            // Neighbours are resolved only after all rooms are stored, so Room1 may name Room2
            // although it comes later in the list. Links are checked one way: Room2 need not name
            // Room1 back.
            for (const auto& room : map->rooms_) {
                for (const auto& neighbour : room.connected) {
                    bool found = false;
                    for (const auto& other : map->rooms_) {
                        found = found || other.name == neighbour;
                    }
                    if (!found) {
                        Fail(name, "room \"" + room.name +
                                       "\": field \"connected\" names an unknown room \"" +
                                       neighbour + "\"");
                    }
                }
            }
        }
        if (doc.contains("spawnPoints")) {
            for (const Json& s : doc["spawnPoints"]) {
                MapSpawnPoint point{Field(name, s, "name").get<std::string>(),
                                    Vec(name, s, "position"), s.value("room", std::string()),
                                    s.value("kind", std::string()), 0};
                if (!point.kind.empty() && point.kind != "player" && point.kind != "monster") {
                    Fail(name, "spawn point \"" + point.name + "\": field \"kind\" is \"" +
                                   point.kind + "\", not \"player\" or \"monster\"");
                }
                if (s.contains("group")) {
                    const Json& group = s["group"];
                    // The type test comes first, since it stops get from running on a text. 3
                    // passes; -1 and 2.0 fail. The upper limit keeps the value within an int for
                    // the conversion below.
                    if (!group.is_number_integer() || group.get<long long>() < 0 ||
                        group.get<long long>() > 1000000) {
                        Fail(name, "spawn point \"" + point.name +
                                       "\": field \"group\" is not a whole number from 0");
                    }
                    point.group = group.get<int>();
                }
                map->spawnPoints_.push_back(std::move(point));
            }
        }
        // Passes the private members by reference because ReadExtras is a free function, and runs
        // last because it looks up the stored colliders and rooms.
        ReadExtras(*map, name, doc, map->doors_, map->startRoom_, map->teachRoom_, map->fogPlane_,
                   map->animPieces_, map->areaTriggers_);
    } catch (const Json::exception& e) {
        // Syntax errors and wrong types from the JSON library are rethrown with the asset's name;
        // errors raised by Fail are of another type and go past this handler unchanged.
        Fail(name, e.what());
    }
    return map;
}

std::shared_ptr<MapAsset> MapAsset::Read(std::string_view path) {
    const auto text = Resources::Load<TextAsset>(path);
    if (!text) {
        throw std::invalid_argument("Map not found: " + std::string(path));
    }
    auto map = FromJson(std::string(path), text->Text());
    const auto bytes = Resources::Load<TextAsset>(map->navmeshPath_);
    if (!bytes) {
        throw std::invalid_argument("Map \"" + std::string(path) +
                                    "\": navmesh bytes not found at " + map->navmeshPath_);
    }
    // Copies the bytes as they are; nothing here looks at their format, which Navigation::AddGraph
    // checks.
    map->navmesh_.assign(bytes->Bytes().begin(), bytes->Bytes().end());
    return map;
}

std::shared_ptr<MapAsset> MapAsset::Load(std::string_view path) {
    try {
        return Read(path);
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

// The first match wins when names repeat. The pointer goes into the asset's own vector, so it is
// good only as long as the asset lives.
const MapSpawnPoint* MapAsset::FindSpawnPoint(std::string_view spawnName) const {
    for (const auto& s : spawnPoints_) {
        if (s.name == spawnName) {
            return &s;
        }
    }
    return nullptr;
}

// Each call builds a fresh set of objects. A collider's size goes to its box and not to the
// transform's scale, and rooms, spawn points and navigation tags leave no object behind.
GameObject* MapAsset::Instantiate() const {
    GameObject* root = GameObject::Create(Name());
    for (const auto& c : colliders_) {
        GameObject* go = GameObject::Create(c.name, root);
        go->SetLayer(LayerMask::NameToLayer(c.layer));
        go->GetTransform()->SetPosition(c.center);
        go->GetTransform()->SetEulerAngles({0, c.yaw, 0});
        auto* box = go->AddComponent<BoxCollider>(c.size);
        box->SetIsTrigger(c.trigger);
    }
    return root;
}

}  // namespace platform
