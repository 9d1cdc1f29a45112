// The guild mission on the client: the supporter-slot message of "/GuildMission/ArrangeSupporter"
// and push 205, the mission push 206, and the totals the mission screen reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Orvex::Message {
class GuildMissionMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class GuildMissionProto;
class GuildMissionMemberProto;
class IGuildStateSink;

class GuildMissionRules {
public:
    static constexpr std::uint8_t GuildMissionSupporterUpdate = 205;
    static constexpr std::uint8_t GuildMissionUpdate = 206;

    // On Success: the three slots, then every supporter record, to the sink; answers Success (a
    // refused reply changes nothing; the caller shows Message).
    static bool Apply(const Message::GuildMissionMsg& msg, IGuildStateSink& sink);
    // Push 206: the new mission, none for an empty body; a body that does not parse leaves the held
    // mission (answers false).
    static bool ApplyMissionPush(std::string_view body, std::optional<GuildMissionProto>& mission);

    // The sum of the members' progress.
    static float TotalProgress(const GuildMissionProto& mission);
    // The member list as shown: by Progress, highest first, equal ones in the record's order.
    static std::vector<const GuildMissionMemberProto*> MembersByProgress(
        const GuildMissionProto& mission);
    // The player's own entry, or null.
    static const GuildMissionMemberProto* OwnEntry(const GuildMissionProto& mission,
                                                   std::uint32_t playerId);
};

}  // namespace Orvex::Data
