/*
 * Answers where the player side and the monsters of a room stand, from nodes set on it from
 * outside. The nodes and neighbours are held weakly, so they may vanish, and lookups then give
 * fewer results or null. Both indexed lookups share Indexed, which logs a bad index and falls back
 * to the first child.
 */
#include "battle/maps/Room.h"

#include "battle/actors/BattleServices.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

std::vector<platform::Transform*> Children(const platform::Transform* node) {
    return node != nullptr ? node->Children() : std::vector<platform::Transform*>{};
}

const std::string& NameOf(const platform::Transform* node) {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller read it.
    static const std::string none = "null";
    return node != nullptr ? node->GetGameObject()->Name() : none;
}

platform::Transform* Indexed(const platform::Transform* group, int index, const char* what) {
    const auto children = Children(group);
    // Has to come before the fallback to index 0, which needs at least one child.
    if (children.empty()) {
        Flint::FlintLog::LogError("no child in " + NameOf(group));
        return nullptr;
    }
    // With 3 children, index 5 or -1 is logged and child 0 is returned.
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Flint::FlintLog::LogError(std::string("index out off ") + what +
                                  " child range: " + std::to_string(index) +
                                  ",max count =" + std::to_string(children.size()));
        index = 0;
    }
    return children[static_cast<std::size_t>(index)];
}

}  // namespace

const std::string& Room::Name() const {
    return GetGameObject()->Name();
}

std::vector<Room*> Room::ConnectedRooms() const {
    return platform::LiveTargets(_connectedRooms);
}

void Room::SetConnectedRooms(const std::vector<Room*>& rooms) {
    _connectedRooms.assign(rooms.begin(), rooms.end());
}

std::vector<platform::Transform*> Room::SpawnPosMonsters() const {
    return platform::LiveTargets(_spawnPosMonsters);
}

void Room::SetSpawnPosMonsters(const std::vector<platform::Transform*>& groups) {
    _spawnPosMonsters.assign(groups.begin(), groups.end());
}

// Uses the stored first group, even if it has been destroyed: the result is then empty and does
// not move on to the second group, although SpawnPosMonsters skips dead ones.
std::vector<platform::Transform*> Room::MonsterPoints() const {
    return _spawnPosMonsters.empty() ? std::vector<platform::Transform*>{}
                                     : Children(_spawnPosMonsters.front().Get());
}

platform::Transform* Room::RandomMonsterPos() const {
    const auto points = MonsterPoints();
    // Leaves before the draw, so a room without points takes no value from the random stream and
    // later picks are not shifted.
    if (points.empty()) {
        const auto* group = _spawnPosMonsters.empty() ? nullptr : _spawnPosMonsters.front().Get();
        Flint::FlintLog::LogError(NameOf(group) + " has no child!");
        return nullptr;
    }
    const int n = static_cast<int>(points.size());
    // Next(n) must give 0 to n - 1, as the result is used as an index without a check.
    return points[static_cast<std::size_t>(BattleServices::GameRandomStream().Next(n))];
}

platform::Transform* Room::MonsterPos(int index) const {
    return Indexed(_spawnPosMonsters.empty() ? nullptr : _spawnPosMonsters.front().Get(), index,
                   "MonsterPos");
}

platform::Transform* Room::PlayerPos(int index) const {
    return Indexed(_spawnPosPlayer.Get(), index, "PlayerPos");
}

}  // namespace Orvex::Data
