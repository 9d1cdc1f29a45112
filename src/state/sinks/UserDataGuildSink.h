// The guild rules' view of the signed-in player: the removal from the guild, the three guild-mission
// slots and the supporter records that came with them, in UserData::Instance(); the member summaries
// to fetch go to the guild screens' request (StateTargets::RequestGuildMembers).
#pragma once

#include "data/social/IGuildStateSink.h"

namespace Orvex::Data {

class UserDataGuildSink final : public IGuildStateSink {
public:
    void RequestMembers(const std::vector<std::uint32_t>& ids) override;
    // The player's guild state cleared, the notice kept and shown (once confirmed, cleared).
    void RemovedFromGuild(std::uint32_t kickMsg) override;
    void SetGuildMissionSupporters(const std::array<std::uint32_t, 3>& slots) override;
    void ApplySupporter(const SupporterProto& supporter) override;
};

}  // namespace Orvex::Data
