// The success chance of a party on a dispatch mission, shared by the assignment and reward menus and
// the server's roll: a rank share and a skill share split by the mission's Weight, each reaching at
// most twice its weight, so 0 .. 200 percent. One extra reward per full 100 %.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Config {

class MissionTable;
class OneMission;

struct MissionPartyMember {
    std::uint32_t Rank = 0;
    std::uint32_t SkillLevel = 0;
    std::int32_t Career = 0;  // SupporterCareer
};

struct MissionChance {
    static constexpr std::int32_t kMax = 200;

    // (career, summed skill level) per career, in the order each career first appears.
    static std::vector<std::pair<std::int32_t, std::uint32_t>> GetAllSkills(
        const std::vector<MissionPartyMember>& party);
    // Percent, computed in single precision and rounded half to even; an empty party gives 0.
    static std::int32_t CalculateRewardChance(const MissionTable& table, const OneMission& mission,
                                              const std::vector<MissionPartyMember>& party);
    // Extra rewards a run earns for `chance`: one per full 100 %, one more when `roll` (0 .. 99)
    // falls below the rest.
    static std::int32_t ExtraRewards(std::int32_t chance, std::int32_t roll);
};

// When the board's open missions are drawn anew: at 0:00, 12:00 and 19:00 of the day.
struct MissionRefreshClock {
    // The board's offsets of the day.
    static std::vector<platform::TimeSpan> Offsets();
    // The first of `offsets` later in the day than `current`, else the next day's smallest.
    static platform::DateTime CalculateNextTime(const platform::DateTime& current,
                                                const std::vector<platform::TimeSpan>& offsets);
};

}  // namespace Orvex::Config
