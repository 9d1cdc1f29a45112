// A monster's race, which race-bane skills multiply damage against; shown by the boss panels.
#pragma once

#include <cstdint>

enum class MonsterRacial : std::int32_t {
    None = 0,
    Dragon = 1,
    Orc = 2,
    Demon = 3,
    Undead = 4,
    Elf = 5,
    Giant = 6
};
