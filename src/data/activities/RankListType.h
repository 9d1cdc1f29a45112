// The ranking lists of the seven-day launch activity: day d ranks list d.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Config {

enum class RankListType : std::uint32_t {
    Supporter = 1,
    Artifact = 2,
    Gem = 3,
    SupporterArtifact = 4,
    Duel = 5,
    SupporterCount = 6,
    Floor = 7,
};

// The member's name, or the number for a value outside the enumeration.
std::string ToString(RankListType type);

}  // namespace Orvex::Config
