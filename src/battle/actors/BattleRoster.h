// The fighters of the running battle as the battle flow keeps them: the heroes (with their
// companions), the controlled hero, the duel opponent, friend heroes, the current monsters in spawn
// order and the object that hosts the battle's routines. The attack driver reads it every frame.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class RoutineHost;
}

namespace Orvex::Data {

class Person;

struct RosterPlayer {
    Person* person = nullptr;
    bool IsTeamMember = false;
    std::vector<Person*> Supports;  // companion slots; empty slots are null
};

struct RosterMonster {
    enum class MonsterType : std::int32_t {
        normal = 1,
        boss = 2,
        bossSpawned = 3,
        goblinsGreen = 4,
        goblinsRed = 5
    };
    Person* person = nullptr;  // null once the monster is destroyed
    MonsterType type = MonsterType::normal;
};

struct BattleRoster {
    std::vector<RosterPlayer*> AllPlayers;
    RosterPlayer* ControllPlayer = nullptr;
    RosterPlayer* VSPlayer = nullptr;
    std::vector<RosterPlayer*> FriendPlayers;
    std::vector<RosterMonster> CurrentMonsters;
    platform::RoutineHost* GameManager = nullptr;

    // False without a controlled hero, else whether `person` is its actor.
    bool IsControllPlayer(const Person* person) const {
        return ControllPlayer != nullptr && person != nullptr && ControllPlayer->person == person;
    }
    // The player entry whose actor is `person`, else null.
    const RosterPlayer* PlayerOf(const Person* person) const {
        for (const auto* p : AllPlayers) {
            if (p->person == person)
                return p;
        }
        return nullptr;
    }
};

}  // namespace Orvex::Data
