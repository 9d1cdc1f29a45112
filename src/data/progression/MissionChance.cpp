/*
 * Computes a party's chance on a mission and the extra rewards it brings, and finds the next
 * refresh time of the board. The chance adds a rank share to one share per demanded skill, the
 * latter read from the MissionTable and matched against skill levels summed by career.
 * ExtraRewards then splits the percentage into whole hundreds and a remainder decided by the roll.
 */
#include "data/progression/MissionChance.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/progression/MissionTable.h"

namespace Orvex::Config {
namespace {

// have / need clamped to 0 .. 2; a zero need is met twice over by anything above it.
float Ratio(float have, float need) {
    // Keeps the division below away from zero.
    if (need <= 0.0f)
        return have > 0.0f ? 2.0f : 0.0f;
    return std::clamp(have / need, 0.0f, 2.0f);
}

}  // namespace

std::vector<std::pair<std::int32_t, std::uint32_t>> MissionChance::GetAllSkills(
    const std::vector<MissionPartyMember>& party) {
    std::vector<std::pair<std::int32_t, std::uint32_t>> skills;
    for (const MissionPartyMember& m : party) {
        auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const auto& s) { return s.first == m.Career; });
        if (it == skills.end())
            skills.emplace_back(m.Career, m.SkillLevel);
        else
            it->second += m.SkillLevel;
    }
    return skills;
}

// Example: weight 40, rank sum 6 against a rank of 4 gives 1.5 * 40 = 60. Two demands share the
// other 60, so 30 each; one met exactly and one without a matching career adds 30, for a total of
// 90.
std::int32_t MissionChance::CalculateRewardChance(const MissionTable& table,
                                                  const OneMission& mission,
                                                  const std::vector<MissionPartyMember>& party) {
    if (party.empty())
        return 0;
    std::int64_t rankSum = 0;
    for (const MissionPartyMember& m : party)
        rankSum += m.Rank;
    const auto weight = static_cast<float>(mission.weight());
    float chance = Ratio(static_cast<float>(rankSum),
                         static_cast<float>(MissionTable::GetMissionRank(mission))) *
                   weight;

    const auto& demands = table.GetMissionSkillDemands(mission);
    // Without demands nothing is divided by their count, and the rank share alone caps the chance
    // at twice the weight.
    if (!demands.empty()) {
        const float oneSkill = (100.0f - weight) / static_cast<float>(demands.size());
        const auto skills = GetAllSkills(party);
        for (const auto& [career, level] : demands) {
            auto it = std::find_if(skills.begin(), skills.end(), [c = career](const auto& s) {
                return s.first == static_cast<std::int32_t>(c);
            });
            if (it != skills.end())
                chance +=
                    Ratio(static_cast<float>(it->second), static_cast<float>(level)) * oneSkill;
        }
    }
    // A NaN would pass through clamp unchanged, and converting it to an integer is undefined.
    if (!std::isfinite(chance))
        return 0;
    // nearbyint keeps the default rounding, halves to the even neighbour.
    const auto rounded =
        static_cast<std::int32_t>(std::nearbyint(std::clamp(chance, 0.0f, 200.0f)));
    return std::clamp(rounded, 0, kMax);
}

// A chance of 150 gives 2 rewards for a roll of 49 and 1 for a roll of 50. At 200 the remainder is
// 0, so the roll adds nothing.
std::int32_t MissionChance::ExtraRewards(std::int32_t chance, std::int32_t roll) {
    chance = std::clamp(chance, 0, kMax);
    return chance / 100 + (roll < chance % 100 ? 1 : 0);
}

std::vector<platform::TimeSpan> MissionRefreshClock::Offsets() {
    return {platform::TimeSpan::FromHours(24), platform::TimeSpan::FromHours(12),
            platform::TimeSpan::FromHours(19)};
}

// The comparison is strict: at exactly 12:00 the board's next time is 19:00. At 20:00 the 24-hour
// offset yields the coming midnight. Without such an offset, say only 12 and 19, 20:00 leads to
// 12:00 tomorrow. An empty list returns the current time.
platform::DateTime MissionRefreshClock::CalculateNextTime(
    const platform::DateTime& current, const std::vector<platform::TimeSpan>& offsets) {
    const platform::TimeSpan offset = current.TimeOfDay();
    std::optional<platform::TimeSpan> next, smallest;
    for (const platform::TimeSpan& t : offsets) {
        if (!smallest || t < *smallest)
            smallest = t;
        if (t > offset && (!next || t < *next))
            next = t;
    }
    if (!smallest)
        return current;
    return next ? current.Date() + *next : current.Date().AddDays(1) + *smallest;
}

}  // namespace Orvex::Config
