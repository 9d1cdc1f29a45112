// The guild area's answers to the player state: the current guild (GameManager.GuildInfo) that the
// pushes act on, the membership's timer and heart beat, the guild fetch, and the guild requests the
// pushes and mutators send. The guild feature installs one with StateTargets::InstallGuild; until
// then the player state's guild entries log their name once and drop the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex::Message {
class GuildRaidChestApplyMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class GuildData;
class GuildProto;
class GuildRaidChestProto;

class IGuildTargets {
public:
    virtual ~IGuildTargets() = default;

    virtual bool HasCurrentGuild() = 0;
    virtual std::uint32_t CurrentGuildId() = 0;
    virtual std::string CurrentGuildName() = 0;
    virtual bool CurrentGuildHasRaid() = 0;
    virtual void ClearCurrentGuild() = 0;
    // Push 21: Update on the held guild, else a new one built from the record.
    virtual void UpdateGuildInfo(const GuildProto& proto) = 0;
    virtual void SetGuildActive(std::uint32_t active, std::uint32_t leftActive) = 0;
    virtual void SetGuildName(const std::string& name) = 0;
    virtual void RemoveGuildMembers(const std::vector<std::uint32_t>& ids) = 0;
    virtual std::vector<std::uint32_t> GuildViceOwners() = 0;
    virtual void SetGuildViceOwners(const std::vector<std::uint32_t>& ids) = 0;
    virtual void SetGuildOwner(std::uint32_t owner) = 0;
    virtual void SetGuildTempOwner(std::uint32_t owner, std::uint32_t tempOwner) = 0;
    virtual void GuildPromote(const GuildRaidChestProto& proto) = 0;
    virtual void GuildChestPush(std::uint8_t command,
                                const Message::GuildRaidChestApplyMsg& msg) = 0;
    virtual void MarkGuildApplicationProcessed(std::uint32_t guildId, std::int32_t result) = 0;
    // "/Guild/GetSomeMember", "/Guild/KickMsgConfirm", "/Guild/HeartBeat".
    virtual void RequestGuildMembers(const std::vector<std::uint32_t>& ids) = 0;
    virtual void KickoutGuildMsgConfirm(std::function<void()> onSuccess) = 0;
    virtual void GuildHeartBeat() = 0;
    // The guild fetch of the login fill; `done` gets whether the player's guild is held.
    virtual void GetGuildInfo(std::function<void(bool ok)> done) = 0;
};

}  // namespace Orvex::Data
