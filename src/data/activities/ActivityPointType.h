// The kinds of point-activity task, fixed by the task's id.
#pragma once

#include <cstdint>

namespace Orvex::Config {

enum class ActivityPointType : std::int32_t {
    Melt = 0,
    Ulmarch = 1,
    Mission = 2,
    Greet = 3,
    FastBattle = 4,
    Draw = 5,
    FirstCharge = 6,
    Duel = 7,
    Tower = 8,
    GodWord = 9,
    Artifact = 10,
    Friend = 11,
    GuildRaid = 12,
    Hero = 13,
    Gem = 14,
    RareArtifactLevel1 = 15,
    EpicArtifactLevel1 = 16,
    LegendaryArtifactLevel1 = 17,
    RareArtifactLevel2 = 18,
    EpicArtifactLevel2 = 19,
    GodWordLv3 = 20,
};

}  // namespace Orvex::Config
