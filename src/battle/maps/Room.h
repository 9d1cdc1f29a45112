// A room of a battle map as the battle reads it: its neighbours, the hero's spawn point (whose
// children are the player side's indexed points) and its monster spawn groups (the children of the
// first group are the room's monster spawn points, each with the places of one wave as children).
// Random picks draw from the battle's random stream.
#pragma once

#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Transform;
}

namespace Orvex::Data {

class Room final : public Flint::FlintBehaviour {
public:
    const std::string& Name() const;

    // The neighbours that still exist, in authored order.
    std::vector<Room*> ConnectedRooms() const;
    void SetConnectedRooms(const std::vector<Room*>& rooms);
    platform::Transform* SpawnPosPlayer() const { return _spawnPosPlayer.Get(); }
    void SetSpawnPosPlayer(platform::Transform* node) { _spawnPosPlayer = node; }
    std::vector<platform::Transform*> SpawnPosMonsters() const;
    void SetSpawnPosMonsters(const std::vector<platform::Transform*>& groups);

    // The children of the first monster spawn group, in child order (empty without a group).
    std::vector<platform::Transform*> MonsterPoints() const;
    // A random monster spawn point (one value of the battle stream); null, logged "<group> has no
    // child!", when the first group has none.
    platform::Transform* RandomMonsterPos() const;
    // The indexed points; an index past the end logs and gives the first, none gives null (logged).
    platform::Transform* MonsterPos(int index) const;
    platform::Transform* PlayerPos(int index) const;

private:
    platform::WeakRef<platform::Transform> _spawnPosPlayer;
    std::vector<platform::WeakRef<platform::Transform>> _spawnPosMonsters;
    std::vector<platform::WeakRef<Room>> _connectedRooms;
};

}  // namespace Orvex::Data
