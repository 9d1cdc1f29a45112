// What the raid and activity generators place alike, from one monster entry: a normal group at up
// to SpawnNum shuffled places of a spawn point (the first drawn-count melee, the rest ranged with
// one drawn move rule) and a boss at one random place. Draws come from the battle stream; a missing
// row or template skips that monster (logged).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace platform {
class SystemRandom;
class Transform;
}  // namespace platform
namespace Orvex::Config {
class MonsterInfo;
class OneMonsterProperty;
}  // namespace Orvex::Config

namespace Orvex::Data {

class BuffData;
class Monster;
class Room;

struct RaidSpawnLevel {
    std::uint32_t level = 0;
    std::uint32_t rank = 0;
    const std::vector<std::uint32_t>* extraSkills = nullptr;
    const std::vector<BuffData>* extraBuffs = nullptr;
};

class RaidSpawn {
public:
    static constexpr int SpawnNum = 5;

    // The room's name for the log lines ("null" without one).
    static std::string RoomName(const Room* room);
    // The group of `entry` at `spawnTrans`'s places, group id `group`; false (logged, nothing
    // placed) when MonsterGroup, RangedMonsterAI or a pool the group needs is empty.
    static bool PlaceGroup(const Config::MonsterInfo& entry, platform::Transform& spawnTrans,
                           int currentFloor, int group, const RaidSpawnLevel& level);
    // One monster of `row` from the hidden pool at `place`, 0.1 up, named, of the group, prepared;
    // null (logged) when it cannot be.
    static Monster* Place(const Config::OneMonsterProperty& row, platform::Transform& place,
                          const std::string& name, int group, const RaidSpawnLevel& level,
                          bool boss);
    // The children of `spawnTrans` in the order of a key drawn for each (equal keys keep theirs).
    static std::vector<platform::Transform*> ShuffledPlaces(platform::Transform& spawnTrans,
                                                            platform::SystemRandom& random);
    // The entry's boss at a random place of `spawnTrans`; null (logged) without a place or row.
    static Monster* PlaceBoss(const Config::MonsterInfo& entry, platform::Transform& spawnTrans,
                              int group, const RaidSpawnLevel& level);
    // The effect pool, then the distinct monster resources of `ids` (0 skipped; an id the tables
    // lack logged and skipped) into the hidden pool, 3 to 5 copies each, in first-seen order.
    static platform::Routine Preload(std::vector<std::uint32_t> ids,
                                     std::function<void(float)> onProgress);
    // Every monster id of the entries: per entry its melee pool, ranged pool, then its boss.
    template <class Entries>
    static std::vector<std::uint32_t> MonsterIds(const Entries& entries) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : entries) {
            for (const auto id : entry.meleemonsterpool())
                ids.push_back(id);
            for (const auto id : entry.rangedmonsterpool())
                ids.push_back(id);
            ids.push_back(entry.bossid());
        }
        return ids;
    }
};

}  // namespace Orvex::Data
