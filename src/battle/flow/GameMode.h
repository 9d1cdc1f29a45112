// The battle modes of the battle flow (GameManager.GameMode), by their stored numbers.
#pragma once

#include <cstdint>

namespace Orvex::Data {

// Because the numbers are stored, existing values must not be changed or reused, and a new mode
// needs a new number. None is 4, not 0, so a zero-initialised mode means Ulmarch and an empty
// state must be set explicitly.
enum class GameMode : std::int32_t {
    Ulmarch = 0,
    FightWithPlayer = 1,
    FightWithBoss = 2,
    Mystery = 3,
    None = 4,
    Raid = 5,
    RaidSolo = 6,
    Tutorial2 = 7,
    Tutorial = 8,
    FirstInUlmarch = 9,
    SubStoryKillMonster = 10,
    SubStoryKillBoss = 11,
    SubStoryKillMonsterInTime = 12,
    SubStoryKeepHp = 13,
    Encounter = 14,
    SubStoryCatchFruit = 15,
    SubStoryGetItem = 16,
    SubStoryTripleKill = 17,
    SubStoryQuadrupleKill = 18,
    SubStoryKillBossInTime = 19,
    SubStorySubmit = 20,
    Simulate = 21,
    Activity = 22,
    Hunter = 23,
    GuildBoss = 24,
    TowerUlmarch = 25,
    ResourceRaid = 26,
    WorldBoss = 27,
    WorldBossSingle = 28
};

}  // namespace Orvex::Data
