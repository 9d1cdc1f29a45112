// What the guild rules hand to the player beyond the guild records: member summaries to fetch, the
// removal notice, the guild-mission slots and the supporter records that came with them. The player
// store implements it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Orvex::Data {

class SupporterProto;

class IGuildStateSink {
public:
    virtual ~IGuildStateSink() = default;

    // Members new to the current guild, to ask for with "/Guild/GetSomeMember".
    virtual void RequestMembers(const std::vector<std::uint32_t>& ids) = 0;
    // The player has been removed from the guild; kickMsg is the new KickMsg.
    virtual void RemovedFromGuild(std::uint32_t kickMsg) = 0;
    // The three guild-mission slots (0: free).
    virtual void SetGuildMissionSupporters(const std::array<std::uint32_t, 3>& slots) = 0;
    // A supporter record applied whole to the player's supporter of its id (added when new).
    virtual void ApplySupporter(const SupporterProto& supporter) = 0;
};

}  // namespace Orvex::Data
