// The player's guild on the client: the current guild (at most one, built from a GuildProto) and
// the player's own membership and application state (GuildDataProto), kept in step by whole
// records, the guild field pushes and the join reply. Times are compared on the server clock in UTC.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

class IGuildStateSink;

class GuildState {
public:
    // An application stays live for this long after it was sent.
    static constexpr std::int64_t kApplicationSeconds = 3600;

    GuildState(std::uint32_t playerId, IGuildStateSink& sink) : _playerId(playerId), _sink(&sink) {}

    const std::optional<GuildProto>& Current() const { return _current; }
    const GuildDataProto& Own() const { return _own; }
    // The own state as the character record brings it at login.
    void LoadOwn(const GuildDataProto& own) { _own = own; }

    // A new current guild ("/Guild/GetInfo", "/Guild/Create").
    void SetCurrent(const GuildProto& record);
    void DropCurrent() { _current.reset(); }
    // A further record onto the current guild (push 21): the fields copied, Members and ViceOwner
    // brought to the record's sets keeping the kept ids' places, Contribution merged; RecruitNotice,
    // Current, LastClearTime and LastSendTime kept. Creates the current guild when there is none.
    // Member ids new to the guild go to the sink.
    void ApplyRecord(const GuildProto& record);

    // One guild push (21, 31 to 34, 191 to 193, 195, 199) from its wire body; answers whether it
    // changed anything. A body or a number text that does not parse changes nothing.
    bool ApplyPush(std::uint8_t cmd, std::string_view body);

    // The join reply's state onto the own state at now (Unix seconds): the plain fields, the two
    // times when present, live applications stored (with a pending state unless one is held) and
    // expired ones dropped, then every sent application state.
    void ApplyJoinReply(const GuildDataProto& reply, std::int64_t now);
    // The once-a-second sweep: applications an hour old or older leave with their state.
    void Sweep(std::int64_t now);
    static bool Expired(const google::protobuf::Timestamp& sent, std::int64_t now);

    // A successful "/Guild/ModifyInfo": "name" renames the current guild and the own state, "avatar"
    // and "notice" change the current guild; "recruit" shows only in later records. Answers whether
    // anything changed.
    bool ApplyModifyInfo(std::string_view type, const std::string& text);
    // KickMsg bit 1 (value 2): the removal notice is pending; a confirmed notice clears KickMsg.
    static bool ShowsKickNotice(std::uint32_t kickMsg) { return (kickMsg & 2u) != 0; }
    void KickNoticeConfirmed() { _own.set_kickmsg(0); }

    // The running fight's hit points (push 23), when the current guild has one.
    void SetRaidHp(float hp);

    // Push command numbers.
    static constexpr std::uint8_t UpdateGuildInfo = 21;
    static constexpr std::uint8_t GuildAccept = 31;
    static constexpr std::uint8_t GuildKickOut = 32;
    static constexpr std::uint8_t GuildActive = 33;
    static constexpr std::uint8_t GuildName = 34;
    static constexpr std::uint8_t GiveVice = 191;
    static constexpr std::uint8_t TransferGuild = 192;
    static constexpr std::uint8_t SyncGuildPromote = 193;
    static constexpr std::uint8_t GuildDecline = 195;
    static constexpr std::uint8_t GuildTempOwner = 199;

private:
    bool SetApplicationState(std::string_view guildText, std::int32_t state);

    std::uint32_t _playerId;
    IGuildStateSink* _sink;
    std::optional<GuildProto> _current;
    GuildDataProto _own;
};

}  // namespace Orvex::Data
