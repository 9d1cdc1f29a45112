/*
 * Holds the chat rules that need no state: which server and command a channel uses, whose relation
 * hides a line, what outgoing messages contain and how pushed texts are read. Callers supply what
 * varies, such as the own id, the relation look-up and the current time. A pushed text that cannot
 * be read is logged and answered with an empty optional instead of an exception.
 */
#include "data/social/ChatRules.h"

#include <algorithm>
#include <cctype>

#include "data/social/FriendRules.h"
#include "data/social/PushBody.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {

std::string ChatRules::CommandName(std::uint8_t cmd) {
    // The command number is the index, so the names must stay in the order of the command values,
    // and the empty first entry holds the place of 0. Numbers outside 1 to GetOtherServerData come
    // back as digits.
    static constexpr const char* names[] = {
        "",
        "ChatLogin",
        "JoinGroup",
        "PublicClientMessage",
        "PrivateChatMessage",
        "GuildChatMessage",
        "JoinPublicChannel",
        "JoinGuildChannel",
        "Track",
        "RaidChatMessage",
        "JoinRaidChannel",
        "PublicRaidInvite",
        "PrivateRaidInvite",
        "GuildRaidInvite",
        "GetChatClient",
        "GetGuildInfo",
        "GetOtherServerData",
    };
    return cmd >= 1 && cmd <= GetOtherServerData ? names[cmd] : std::to_string(cmd);
}

std::optional<Message::ChatServerStatus> ChatRules::ChooseServer(
    const Message::ChatServerStatusMsg& directory, std::string_view channelName) {
    // An empty directory must be answered first, as both choices below index into it. With a
    // single server, the first and the last are the same one.
    if (directory.servers().empty())
        return std::nullopt;
    std::string lower(channelName);
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes of non-ASCII names can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == kFirstServerChannel ? directory.servers(0)
                                        : directory.servers(directory.servers_size() - 1);
}

std::optional<ChatRules::Command> ChatRules::LineCommand(ChatChannel channel) {
    switch (channel) {
        case ChatChannel::Public:
            return PublicClientMessage;
        case ChatChannel::Guild:
            return GuildChatMessage;
        case ChatChannel::Private:
            return PrivateChatMessage;
        case ChatChannel::Party:
            return RaidChatMessage;
        default:
            return std::nullopt;
    }
}

std::int32_t ChatRules::BadgeIndex(std::int32_t status, std::int32_t badgeCount) {
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when it lies
    // below the lower one. With 5 badges, status 7 gives 4 and -1 gives 0; with no badges the
    // answer is 0.
    return std::clamp(status, 0, std::max(badgeCount - 1, 0));
}

// Gives the other party of a private line: for one the player sent, that is the target, since its
// id is the player's own. In other channels it is the sender, even when that is the player.
std::uint32_t ChatRules::Concerned(const Message::ChatMsg& line, bool isPrivate,
                                   std::uint32_t ownId) {
    if (isPrivate && line.id() == ownId)
        return line.target();
    return line.id();
}

bool ChatRules::IsBlocked(const Message::ChatMsg& line, bool isPrivate, std::uint32_t ownId,
                          const std::function<std::uint32_t(std::uint32_t)>& relationOf) {
    // The relation is a set of flags, so the blacklist bit is tested alone and other bits may be
    // set beside it. A private line the player sent to a blacklisted target counts as blocked too.
    return (relationOf(Concerned(line, isPrivate, ownId)) & FriendRules::BlackList) != 0;
}

Message::ChatMsg ChatRules::OwnPrivateCopy(std::uint32_t ownId, const std::string& name,
                                           std::uint32_t level, const std::string& text,
                                           std::uint32_t target, std::int64_t nowUnixSeconds) {
    Message::ChatMsg line;
    line.set_id(ownId);
    line.set_name(name);
    line.set_level(level);
    line.set_sex(false);
    line.set_message(text);
    line.set_target(target);
    line.mutable_time()->set_seconds(nowUnixSeconds);
    return line;
}

Message::StringMsg ChatRules::Line(const std::string& text, std::uint32_t target) {
    Message::StringMsg line;
    line.set_message(text);
    line.set_target(target);
    return line;
}

Message::StringMsg ChatRules::TrackRequest(std::uint32_t target) {
    Message::StringMsg request;
    request.set_target(target);
    return request;
}

Message::ChatLoginReqMsg ChatRules::LoginRequest(const std::string& token) {
    Message::ChatLoginReqMsg request;
    request.set_token(token);
    return request;
}

// The two levels of optional mean different things, so callers test the outer one first. Outer
// empty is a text that failed to parse, inner empty is an empty text and so no channel, and
// otherwise the channel is inside.
std::optional<std::optional<Message::ChannelInfo>> ChatRules::GuildChannelOf(
    std::string_view text) {
    if (text.empty())
        return std::optional<Message::ChannelInfo>();
    try {
        return std::optional<Message::ChannelInfo>(
            SchemaCodec::ParseJson<Message::ChannelInfo>(std::string(text)));
    } catch (const SchemaError& e) {
        Flint::FlintLog::LogError(std::string("guild channel push dropped: ") + e.what());
        return std::nullopt;
    }
}

// Empty pieces are skipped, so "12,,7," gives 12 and 7, and an empty text gives an empty list, not
// a failure. One bad piece drops the whole push: "12,x" gives nothing, not 12. Order and repeats
// are kept.
std::optional<std::vector<std::uint32_t>> ChatRules::PartyMembersOf(std::string_view text) {
    std::vector<std::uint32_t> ids;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        // Without a further comma the rest becomes empty, which ends the loop. The text is
        // advanced before the empty-piece check, or a skipped piece would be read again forever.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (piece.empty())
            continue;
        const auto id = ParseNumber<std::uint32_t>(piece);
        if (!id) {
            Flint::FlintLog::LogError("party push dropped: not an id list");
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace Orvex::Data
