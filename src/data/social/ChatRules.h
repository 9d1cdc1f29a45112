// What the chat client and the chat views decide from the chat messages: the chat server of the
// directory, the command of a channel, the badge of a channel's state, whose line a line is, the
// own copy of a private line, and the bodies of the guild-channel and party pushes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Messages/ChatMsg.pb.h"

namespace Orvex::Data {

// The chat channels of the client.
enum class ChatChannel : std::uint8_t {
    Public = 1,
    Guild = 2,
    Private = 3,
    Party = 4,
    PublicRaidInvite = 5
};

struct ChatRules {
    // The chat command bytes.
    enum Command : std::uint8_t {
        ChatLogin = 1,
        JoinGroup = 2,
        PublicClientMessage = 3,
        PrivateChatMessage = 4,
        GuildChatMessage = 5,
        JoinPublicChannel = 6,
        JoinGuildChannel = 7,
        Track = 8,
        RaidChatMessage = 9,
        JoinRaidChannel = 10,
        PublicRaidInvite = 11,
        PrivateRaidInvite = 12,
        GuildRaidInvite = 13,
        GetChatClient = 14,
        GetGuildInfo = 15,
        GetOtherServerData = 16,
    };
    static std::string CommandName(std::uint8_t cmd);

    // The channel word whose players take the first listed server.
    static constexpr std::string_view kFirstServerChannel = "duskmere";
    // The first server for that channel word (any letter case), else the last; none for an empty
    // directory.
    static std::optional<Message::ChatServerStatus> ChooseServer(
        const Message::ChatServerStatusMsg& directory, std::string_view channelName);
    // The command a line of the channel goes with; none for a channel without lines.
    static std::optional<Command> LineCommand(ChatChannel channel);
    // Status clamped to the badges 0 .. count - 1.
    static std::int32_t BadgeIndex(std::int32_t status, std::int32_t badgeCount);

    static bool IsSystemLine(const Message::ChatMsg& line) { return line.id() == 0; }
    static bool IsOwnLine(const Message::ChatMsg& line, std::uint32_t ownId) {
        return line.id() != 0 && line.id() == ownId;
    }
    // The player a line concerns: of a private line the partner, of any other the sender.
    static std::uint32_t Concerned(const Message::ChatMsg& line, bool isPrivate,
                                   std::uint32_t ownId);
    // A line is dropped when the player it concerns is blocked (the block flag of the relation).
    static bool IsBlocked(const Message::ChatMsg& line, bool isPrivate, std::uint32_t ownId,
                          const std::function<std::uint32_t(std::uint32_t)>& relationOf);
    // The sender's card is of another game server unless ServerId is 0 or the player's own.
    static bool IsOtherServer(const Message::ChatMsg& line, std::int32_t ownServerId) {
        return line.serverid() != 0 && line.serverid() != ownServerId;
    }
    // The copy of an accepted private line the client builds itself.
    static Message::ChatMsg OwnPrivateCopy(std::uint32_t ownId, const std::string& name,
                                           std::uint32_t level, const std::string& text,
                                           std::uint32_t target, std::int64_t nowUnixSeconds);
    // A line to send: the text, and the partner of a private line (0 otherwise, not written).
    static Message::StringMsg Line(const std::string& text, std::uint32_t target = 0);
    static Message::StringMsg TrackRequest(std::uint32_t target);
    static Message::ChatLoginReqMsg LoginRequest(const std::string& token);

    // Push 7's text: empty clears the guild channel (a null inner value); otherwise the channel of
    // the JSON text; nothing when the text does not parse (logged).
    static std::optional<std::optional<Message::ChannelInfo>> GuildChannelOf(std::string_view text);
    // Push 10's text: the decimal ids between commas, empty pieces dropped; nothing when a piece is
    // not an id (logged).
    static std::optional<std::vector<std::uint32_t>> PartyMembersOf(std::string_view text);
};

}  // namespace Orvex::Data
