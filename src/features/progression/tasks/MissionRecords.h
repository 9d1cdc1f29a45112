// What the mission screens and replies share of the player's mission records: the supporters of a
// mission that the player still owns, and the success chance of a party.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex::Config {
struct MissionPartyMember;
class MissionTable;
class OneMission;
}  // namespace Orvex::Config
namespace platform::ui {
class UiLabel;
}
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Tasks {

struct MissionRecords {
    // The loaded mission table; throws std::logic_error when it is not loaded.
    static std::shared_ptr<const Config::MissionTable> Table();
    // Missions under way on the held board.
    static int RunningCount();
    // A mission's name, quality with the level suffix, and recommended rank, on the labels given
    // (each may be absent).
    static void ShowHeading(const Config::MissionTable& table, const Config::OneMission& config,
                            platform::ui::UiLabel* name, platform::ui::UiLabel* quality,
                            platform::ui::UiLabel* rank);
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
