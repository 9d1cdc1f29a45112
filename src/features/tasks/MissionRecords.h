// What the mission screens and replies share of the player's mission records: the supporters of a
// mission that the player still owns, and the success chance of a party.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::Config {
struct MissionPartyMember;
}
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Tasks {

struct MissionRecords {
    // Drops from the held record of `missionId` every supporter the player no longer owns (the
    // record's own collection, so its watchers hear it); nothing without the record.
    static void DropUnownedSupporters(std::uint32_t missionId);
    // A supporter as the chance rule reads it (rank, skill level, career from the supporter table;
    // a supporter the table lacks counts without a career).
    static Config::MissionPartyMember Member(const Data::SupporterData& supporter);
    // The chance of the party on `missionId`; 0 when the mission table lacks it (logged).
    static std::int32_t Chance(std::uint32_t missionId,
                               const std::vector<Config::MissionPartyMember>& party);
};

}  // namespace Orvex::Tasks
