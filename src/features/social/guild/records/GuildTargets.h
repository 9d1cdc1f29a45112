// The guild area behind the player state's guild entries: the pushes act on GameManager.GuildInfo,
// the membership's heart beat, member fetch and kick confirmation go out as guild requests, and the
// login fill's guild fetch. Install once per run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "state/updates/IGuildTargets.h"

namespace Orvex::Guild {

class GuildTargets : public Data::IGuildTargets {
public:
    bool HasCurrentGuild() override;
    std::uint32_t CurrentGuildId() override;
    std::string CurrentGuildName() override;
    bool CurrentGuildHasRaid() override;
    void ClearCurrentGuild() override;
    void UpdateGuildInfo(const Data::GuildProto& proto) override;
    void SetGuildActive(std::uint32_t active, std::uint32_t leftActive) override;
    void SetGuildName(const std::string& name) override;
    void RemoveGuildMembers(const std::vector<std::uint32_t>& ids) override;
    std::vector<std::uint32_t> GuildViceOwners() override;
    void SetGuildViceOwners(const std::vector<std::uint32_t>& ids) override;
    void SetGuildOwner(std::uint32_t owner) override;
    void SetGuildTempOwner(std::uint32_t owner, std::uint32_t tempOwner) override;
    void GuildPromote(const Data::GuildRaidChestProto& proto) override;
    void GuildChestPush(std::uint8_t command, const Message::GuildRaidChestApplyMsg& msg) override;
    void MarkGuildApplicationProcessed(std::uint32_t guildId, std::int32_t result) override;
    void RequestGuildMembers(const std::vector<std::uint32_t>& ids) override;
    void KickoutGuildMsgConfirm(std::function<void()> onSuccess) override;
    void GuildHeartBeat() override;
    // The shared guild-record fetch (GuildInfoFetch).
    void GetGuildInfo(std::function<void(bool ok)> done) override;

    // Makes these the player state's guild targets.
    static void Install();
};

}  // namespace Orvex::Guild
