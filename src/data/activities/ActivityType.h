// The festival kinds of the activity calendar, and the raid kinds inside a festival.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class ActivityType : std::uint32_t {
    ChineseValentine = 1,
    MidAutumn = 2,
    Halloween = 3,
    Valentine = 4,
    Peachblossom = 5
};

enum class RaidType : std::int32_t { ResourceRaid = 1, WorldBoss = 2, SingleBoss = 3 };

}  // namespace Orvex::Config
