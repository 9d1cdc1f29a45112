/*
 * Runs the chat socket: a login ties the connection's account to its character on this server, and
 * sending a line or a raid invitation looks that speaker up again first. What is sent is checked,
 * charged to the sender's allowance, stamped by the server and pushed to the receivers under the
 * command byte it came with. The speakers map, guarded by Lock, is shared by the login, the
 * channel commands and the public sends, while characters, guilds and rooms are read from the
 * server's state. Start sets the server and socket pointers and registers the handlers before the
 * socket starts, since the handlers use both.
 */
#include "devserver/state/PlayerRecords.h"
#include "devserver/social/chat/DevChat.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/core/PlayerTexts.h"
#include "data/social/ChatRules.h"
#include "data/social/ChatText.h"
#include "data/social/PushBody.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/state/GroupRoomStore.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/chat/ChatAllowance.h"
#include "devserver/socket/SocketServer.h"
#include "devserver/socket/SocketServerPart.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {

using Orvex::Data::ChatRules;
using Orvex::Data::MapEntries;
using Orvex::Message::ChannelInfo;
using Orvex::Message::ChatLoginMsg;
using Orvex::Message::ChatMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::RaidInviteMsg;
using Orvex::Message::StringMsg;
using socket::PlayerId;
using socket::SocketRequest;

namespace {

struct PublicChannel {
    std::uint32_t Id;
    const char* Name;
};
// The first entry is also the channel a first login lands in, so reordering the list changes that
// default. A channel added here is at once joinable and listed in the directory.
constexpr PublicChannel kChannels[] = {{1, "公共频道1"}, {2, "公共频道2"}};
constexpr int kMaxInviteDescription = 10;  // chat units, the invitation panel's limit

bool IsPublicChannel(std::uint32_t id) {
    for (const auto& c : kChannels) {
        if (c.Id == id)
            return true;
    }
    return false;
}

// The reply shape of the sending and joining commands: a refusal carries its reason as text, a
// success an empty one.
CommonMsg Answer(bool success, const std::string& text = {}) {
    CommonMsg reply;
    reply.set_success(success);
    reply.set_message(text);
    return reply;
}

// The code points of a UTF-8 text (the proto3 parse has checked it is UTF-8).
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    Orvex::Data::EachCodePoint(text, [&out](char32_t c) {
        out.push_back(c);
        return true;
    });
    return out;
}

// Characters that change how the receivers' screens print a line rather than printing: C0 but the
// line feed, DEL, C1 and the direction marks, embeddings, overrides and isolates.
bool IsControl(char32_t c) {
    // The line feed is let through here because each caller judges it for itself: TextRefusal
    // takes it as a line break, Invite refuses it. A tab (0x09) is below 0x20 and so counts as a
    // control character.
    return (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsBlank(char32_t c) {
    // Zero-width code points (0x200B, 0xFEFF) are counted too, so a line made only of them is
    // still a blank one. The tab is absent because TextRefusal has already refused it as a control
    // character.
    return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Why a chat text is refused before its length is measured: a control character, or a line (the
// whole text included) with nothing but blanks.
std::optional<std::string> TextRefusal(std::string_view text) {
    bool printed = false;  // on the current line
    for (char32_t c : CodePoints(text)) {
        if (IsControl(c))
            return "内容包含非法字符";
        if (c == '\n') {
            // A line feed closes the current line, which must have printed something by then. In
            // "a\n\nb" the first feed finds the "a" and resets the flag, and the second finds
            // nothing printed, so the text is refused.
            if (!printed)
                return "内容不能为空";
            printed = false;
        } else if (!IsBlank(c)) {
            printed = true;
        }
    }
    // The last line has no line feed to close it, so it is judged here. This also refuses an empty
    // text, and one that ends in a line feed such as "a\n".
    if (!printed)
        return "内容不能为空";
    return std::nullopt;
}

}  // namespace

// Who is logged in on the chat socket: per account its character and public channel.
struct DevChatPart::Impl {
    // Channel holds only ids from kChannels: it starts as the first one, and both commands that
    // change it check the id with IsPublicChannel. LoginReply relies on this to find the channel's
    // name.
    struct Speaker {
        std::uint32_t Character = 0;
        std::uint32_t Channel = kChannels[0].Id;
    };

    DevServer* Server = nullptr;
    // Guards Speakers only, and is held just for the map access, not while the state or the socket
    // is asked. Allowances has a lock of its own.
    mutable std::mutex Lock;
    std::map<PlayerId, Speaker> Speakers;
    ChatAllowance Allowances;

    // Takes one line of the player's allowance; false when none is left.
    bool TakeLine(PlayerId account) {
        // The allowance is kept by account, so all connections of one account draw on the same
        // lines, and chat lines and raid invitations share it.
        const DevServerOptions& options = Server->Options();
        return Allowances.Take(static_cast<std::uint64_t>(account), options.ChatBurst,
                               options.ChatLineInterval, ChatAllowance::Clock::now());
    }

    // The account's character on this game server, 0 for none.
    std::uint32_t CharacterOf(PlayerId account) const {
        // The first of the account's characters with this server's id is the one that speaks; its
        // characters on other servers are passed over.
        for (const DevCharacter& c :
             Server->State().Characters(static_cast<std::uint32_t>(account))) {
            if (c.ServerId == Server->Options().ServerId)
                return c.Id;
        }
        return 0;
    }

    // The account's speaker while its character is still the account's on this server: a
    // character moved to another account (or server) since the login no longer speaks through
    // this connection, which counts as not logged in from then on.
    std::optional<Speaker> Find(PlayerId account) {
        // Works on a copy taken under the lock, so the state lookup that follows runs without
        // holding it.
        std::optional<Speaker> found;
        {
            std::lock_guard lock(Lock);
            if (const auto it = Speakers.find(account); it != Speakers.end())
                found = it->second;
        }
        if (!found)
            return std::nullopt;
        const auto held = Server->State().FindCharacter(found->Character);
        if (held && held->AccountId == static_cast<std::uint32_t>(account) &&
            held->ServerId == Server->Options().ServerId)
            return found;
        // The lock was released during the state lookup, so a new login may have stored another
        // character meanwhile. The entry is erased only if it still holds the character that was
        // just found stale; otherwise the newer login would be lost.
        std::lock_guard lock(Lock);
        if (const auto it = Speakers.find(account);
            it != Speakers.end() && it->second.Character == found->Character)
            Speakers.erase(it);
        return std::nullopt;
    }

    // The connected accounts whose public channel is `channel` (an account that left keeps its
    // channel for its next login, and gets nothing meanwhile).
    std::vector<PlayerId> InChannel(std::uint32_t channel) const {
        std::vector<PlayerId> accounts;
        {
            std::lock_guard lock(Lock);
            for (const auto& [account, s] : Speakers) {
                if (s.Channel == channel)
                    accounts.push_back(account);
            }
        }
        // Connections are counted after the lock is released, on the copied list. Speakers keeps
        // accounts that have left, so without this step they would be counted as receivers.
        std::erase_if(accounts, [this](PlayerId a) { return Socket->ConnectionCount(a) == 0; });
        return accounts;
    }

    std::optional<ChannelInfo> GuildChannel(std::uint32_t character) const {
        const std::uint32_t guild = DevGuilds::GuildOf(Server->State(), character);
        // Guild 0 means the character has none. A guild id without a stored record gives no
        // channel either, as there would be no name to show.
        const auto record = guild != 0 ? DevGuilds::Record(Server->State(), guild) : std::nullopt;
        if (!record)
            return std::nullopt;
        ChannelInfo channel;
        channel.set_id(guild);
        channel.set_name(record->name());
        return channel;
    }

    // The accounts of the characters of the speaker's guild.
    std::vector<PlayerId> GuildAccounts(std::uint32_t character) const {
        std::vector<PlayerId> accounts;
        const std::uint32_t guild = DevGuilds::GuildOf(Server->State(), character);
        if (guild == 0)
            return accounts;
        // The speaker's own account is not filtered out here; Invite drops it for itself. A member
        // whose character is no longer found is skipped. An empty result makes Line answer that
        // the speaker is in no guild.
        for (std::uint32_t member : DevGuilds::Members(Server->State(), guild)) {
            if (const auto c = Server->State().FindCharacter(member))
                accounts.push_back(c->AccountId);
        }
        return accounts;
    }

    // A login answered Success false (no character here) leaves the connection not logged in.
    std::string LoginReply(std::optional<PlayerId>& account) {
        ChatLoginMsg reply;
        const std::uint32_t character = account ? CharacterOf(*account) : 0;
        if (character == 0) {
            // Emptying the caller's optional is what refuses the login; the reply goes out with
            // its success flag still at the default false.
            account.reset();
            return reply.SerializeAsString();
        }
        Speaker speaker{character, kChannels[0].Id};
        {
            // A repeated login replaces the character but keeps the channel chosen earlier: an
            // account that had moved to channel 2 comes back to 2, not to the default 1. Reading
            // the old entry and writing the new one under a single lock keeps a channel change
            // from slipping in between and being lost.
            std::lock_guard lock(Lock);
            if (const auto it = Speakers.find(*account); it != Speakers.end())
                speaker.Channel = it->second.Channel;
            Speakers[*account] = speaker;
        }
        reply.set_success(true);
        for (const auto& c : kChannels) {
            if (c.Id == speaker.Channel) {
                reply.mutable_publicchannel()->set_id(c.Id);
                reply.mutable_publicchannel()->set_name(c.Name);
            }
        }
        if (const auto guild = GuildChannel(character))
            *reply.mutable_guildchannel() = *guild;
        return reply.SerializeAsString();
    }

    // A line as its receivers see it, stamped with the speaker's own character.
    ChatMsg Stamp(std::uint32_t character, const StringMsg& line, std::uint32_t target) const {
        ChatMsg msg;
        // The id is set whether or not a summary is found, so a character without one still
        // speaks, with name, level and avatar left at their defaults.
        msg.set_id(character);
        if (const auto summary = PlayerRecords::Summary(Server->State(), character)) {
            msg.set_name(summary->name());
            msg.set_sex(summary->gender() == 1);
            msg.set_level(summary->level());
            msg.set_avatar(summary->avatar());
        }
        msg.set_message(line.message());
        msg.set_target(target);
        msg.mutable_time()->set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
        msg.set_serverid(Server->Options().ServerId);
        return msg;
    }

    // Handles the public, private, guild and raid lines alike; the command byte picks the
    // receivers, and the push goes out under that same byte.
    CommonMsg Line(const SocketRequest& r, const StringMsg& line) {
        const auto speaker = Find(r.Player);
        if (!speaker)
            return Answer(false, "尚未通过验证");
        // The client's own checks, for a peer that skips them (text that is not UTF-8 never gets
        // here: the proto3 parse refuses it and drops the connection), and what no client sends.
        if (const auto refusal = TextRefusal(line.message()))
            return Answer(false, *refusal);
        const int units = Orvex::Chat::ChatText::GetTextLength(
            line.message(), Orvex::Chat::ChatText::DefaultEmojCodes());
        if (units == 0)
            return Answer(false, "内容不能为空");
        // A text of exactly MAX_TEXT_LENGTH units still passes.
        if (units > Orvex::Chat::ChatText::MAX_TEXT_LENGTH)
            return Answer(false,
                          "最长" + std::to_string(Orvex::Chat::ChatText::MAX_TEXT_LENGTH) + "个字");
        std::vector<PlayerId> receivers;
        // Stays 0 for public and guild lines; only a private line names the character it is meant
        // for.
        std::uint32_t target = 0;
        switch (r.Cmd) {
            case ChatRules::PublicClientMessage:
                receivers = InChannel(speaker->Channel);
                break;
            case ChatRules::PrivateChatMessage: {
                const auto other = Server->State().FindCharacter(line.target());
                // The target must be a character of this game server, as the speaker is; one found
                // on another server is answered as if it did not exist.
                if (!other || other->ServerId != Server->Options().ServerId)
                    return Answer(false, "玩家不存在");
                target = other->Id;
                receivers = {other->AccountId};
                break;
            }
            case ChatRules::GuildChatMessage:
                receivers = GuildAccounts(speaker->Character);
                if (receivers.empty())
                    return Answer(false, "未加入公会");
                break;
            default:
                // A raid line is registered to this handler but has no case of its own, so it is
                // answered here as coming from someone in no team.
                return Answer(false, "未加入队伍");
        }
        // Taken after the checks above, so a refused line costs the player nothing. When the
        // allowance is empty, nothing has been pushed yet.
        if (!TakeLine(r.Player))
            return Answer(false, "聊天间隔时间过短");
        // Stamped and serialized once, so every receiver gets the same bytes and the same time.
        const std::string msg = Stamp(speaker->Character, line, target).SerializeAsString();
        for (PlayerId account : receivers)
            Socket->Push(account, r.Cmd, msg);
        return Answer(true);
    }

    // Serves the public, private and guild invitations. The body supplies only the room's id, the
    // description and the invited players that are checked here; room, sender and time are set by
    // the server.
    CommonMsg Invite(const SocketRequest& r, const RaidInviteMsg& sent) {
        const auto speaker = Find(r.Player);
        if (!speaker)
            return Answer(false, "尚未通过验证");
        // The room is the stored one, and only its players invite to it.
        const auto room = StoredGroupRoom(Server->State(), sent.info().id());
        if (!room || !MapEntries::Contains(room->players(), speaker->Character))
            return Answer(false, "不在该队伍中");
        // Ten units still pass, and an empty description is allowed, unlike an empty chat line.
        if (Orvex::Chat::ChatText::GetTextLength(sent.description(),
                                                 Orvex::Chat::ChatText::DefaultEmojCodes()) >
            kMaxInviteDescription) {
            return Answer(false, "描述过长");
        }
        for (char32_t c : CodePoints(sent.description())) {
            if (IsControl(c) || c == '\n')
                return Answer(false, "内容包含非法字符");
        }
        // Each invited player once, at most MaxListIds of them, as every list a request carries.
        std::vector<std::uint32_t> invited;
        // Only a private invitation names its receivers. The set drops repeats while the vector
        // keeps the order sent, so 5, 7, 5 becomes 5, 7, and the limit is measured after that.
        if (r.Cmd == ChatRules::PrivateRaidInvite) {
            std::set<std::uint32_t> seen;
            for (std::uint32_t id : sent.invitedplayers()) {
                if (seen.insert(id).second)
                    invited.push_back(id);
            }
            if (invited.size() > Server->Options().MaxListIds)
                return Answer(false, "邀请人数过多");
        }
        if (!TakeLine(r.Player))
            return Answer(false, "聊天间隔时间过短");
        RaidInviteMsg invite = sent;
        // Puts the list without repeats in place of the sent one. For public and guild invitations
        // it is empty, so whatever ids their body carried are not passed on.
        invite.mutable_invitedplayers()->Assign(invited.begin(), invited.end());
        *invite.mutable_info() = *room;
        invite.set_from(speaker->Character);  // never the body's
        // Cleared so that a To sent in the body cannot show through for receivers whose own To is
        // 0, a value proto3 normally leaves out of the bytes.
        invite.clear_to();
        invite.mutable_time()->set_seconds(platform::DateTime::UtcNow().ToUnixTimeSeconds());
        std::vector<std::pair<PlayerId, std::uint32_t>> receivers;  // account, To
        // Private receivers get their own character id as To, and ids that are unknown or on
        // another server are skipped; the invitation fails only if none is left. Channel and guild
        // receivers get 0, and the sender's account is left out.
        if (r.Cmd == ChatRules::PrivateRaidInvite) {
            for (std::uint32_t id : invited) {
                const auto other = Server->State().FindCharacter(id);
                if (other && other->ServerId == Server->Options().ServerId)
                    receivers.emplace_back(other->AccountId, other->Id);
            }
            if (receivers.empty())
                return Answer(false, "玩家不存在");
        } else {
            const auto accounts = r.Cmd == ChatRules::GuildRaidInvite
                                      ? GuildAccounts(speaker->Character)
                                      : InChannel(speaker->Channel);
            for (PlayerId account : accounts) {
                if (account != r.Player)
                    receivers.emplace_back(account, 0);
            }
        }
        // Serialized once: a receiver's To is appended as its own field, which the parse merges;
        // only connected players get it.
        const std::string body = invite.SerializeAsString();
        for (const auto& [account, to] : receivers) {
            if (Socket->ConnectionCount(account) == 0)
                continue;
            RaidInviteMsg addressed;
            // For a single-value field the last occurrence wins when parsed, so the appended To
            // settles the value without serializing the whole room again for each receiver.
            addressed.set_to(to);
            Socket->Push(account, r.Cmd, body + addressed.SerializeAsString());
        }
        return Answer(true);
    }

    // Not owned: it points into DevChatPart's _socket and is set in Start before the socket runs.
    socket::SocketServer* Socket = nullptr;
};

// Constructor and destructor are defined here because Impl and SocketServer are incomplete types
// in the header, where the unique_ptr members could not delete them. _socket is declared after
// _impl and so is destroyed first, which keeps Impl alive for the handlers that refer to it.
DevChatPart::DevChatPart() : _impl(std::make_unique<Impl>()) {}
DevChatPart::~DevChatPart() = default;

void DevChatPart::Start(DevServer& server) {
    _impl->Server = &server;
    socket::SocketServer::Settings settings;
    settings.Limits = server.Options().Socket;
    // Captures the plain Impl pointer, which stays the same for the life of the part.
    settings.LoginReply = [impl = _impl.get()](std::optional<PlayerId>& account) {
        return impl->LoginReply(account);
    };
    _socket = std::make_unique<socket::SocketServer>(
        socket::SocketServerPart::AccountOfToken(server.State()), settings);
    _impl->Socket = _socket.get();
    // The handlers are all in the table before _socket->Start() at the end, so the first
    // connection already finds them.
    auto& commands = _socket->Commands();
    Impl& impl = *_impl;
    for (std::uint8_t cmd : {ChatRules::PublicClientMessage, ChatRules::PrivateChatMessage,
                             ChatRules::GuildChatMessage, ChatRules::RaidChatMessage}) {
        commands.On<StringMsg>(cmd, [&impl](const SocketRequest& r, const StringMsg& line) {
            return impl.Line(r, line);
        });
    }
    for (std::uint8_t cmd :
         {ChatRules::PublicRaidInvite, ChatRules::PrivateRaidInvite, ChatRules::GuildRaidInvite}) {
        commands.On<RaidInviteMsg>(cmd, [&impl](const SocketRequest& r, const RaidInviteMsg& m) {
            return impl.Invite(r, m);
        });
    }
    commands.On<ChannelInfo>(
        ChatRules::JoinPublicChannel, [&impl](const SocketRequest& r, const ChannelInfo& channel) {
            if (!IsPublicChannel(channel.id()))
                return Answer(false, "频道不存在");
            // Changes only an existing entry. Creating one here would make a speaker with
            // character 0, which no login has vouched for.
            std::lock_guard lock(impl.Lock);
            if (const auto it = impl.Speakers.find(r.Player); it != impl.Speakers.end())
                it->second.Channel = channel.id();
            return Answer(true);
        });
    commands.On<StringMsg>(ChatRules::Track,
                           [](const SocketRequest&, const StringMsg&) { return Answer(true); });
    // The digest upload: the chosen public channel, and the guild channel as it now stands.
    commands.On<Orvex::Data::CharacterDataProto>(
        ChatRules::GetChatClient,
        [&impl](const SocketRequest& r, const Orvex::Data::CharacterDataProto& digest) {
            const auto speaker = impl.Find(r.Player);
            if (!speaker)
                return Answer(false, "尚未通过验证");
            // The digest's racelevel field carries the channel id here. An id that is not a public
            // channel leaves the earlier choice as it was.
            if (IsPublicChannel(digest.racelevel())) {
                std::lock_guard lock(impl.Lock);
                impl.Speakers[r.Player].Channel = digest.racelevel();
            }
            // Pushed even when the character has no guild: the empty message then stands for no
            // guild channel, where otherwise it holds the channel as JSON.
            CommonMsg push;
            if (const auto guild = impl.GuildChannel(speaker->Character))
                push.set_message(Orvex::Data::SchemaCodec::ToJson(*guild));
            impl.Socket->Push(r.Player, ChatRules::JoinGuildChannel, push);
            return Answer(true);
        });
    commands.On<CommonMsg>(ChatRules::GetGuildInfo,
                           [](const SocketRequest&, const CommonMsg&) { return Answer(true); });
    commands.On<CommonMsg>(ChatRules::GetOtherServerData, [&impl](const SocketRequest&,
                                                                  const CommonMsg& m) {
        // The text is "server,player": with "3,1001" the server id is 3 and the player 1001.
        // Without a comma the player stays unset. A number that does not parse, another server's
        // id or an unknown player all give an empty SimpleUserData rather than an error.
        const std::string_view text = m.message();
        const auto comma = text.find(',');
        const auto serverId = Orvex::Data::ParseNumber<std::int32_t>(text.substr(0, comma));
        const auto player = comma == std::string_view::npos
                                ? std::nullopt
                                : Orvex::Data::ParseNumber<std::uint32_t>(text.substr(comma + 1));
        if (!serverId || !player || *serverId != impl.Server->Options().ServerId)
            return Orvex::Data::SimpleUserData();
        return PlayerRecords::Summary(impl.Server->State(), *player)
            .value_or(Orvex::Data::SimpleUserData());
    });
    _socket->Start();
}

void DevChatPart::Stop() {
    // Does nothing when Start was not called, as there is no socket yet.
    if (_socket)
        _socket->Stop();
}

std::uint16_t DevChatPart::Port() const {
    return _socket ? _socket->Port() : 0;
}

Orvex::Message::ChatServerStatusMsg DevChatPart::Directory() const {
    Orvex::Message::ChatServerStatusMsg directory;
    auto& server = *directory.add_servers();
    server.set_server("127.0.0.1");  // loopback, no TLS: plain addresses
    server.set_ip("127.0.0.1");
    // Asks for the port on each call, so a directory built before Start lists port 0.
    server.set_port(Port());
    for (const auto& c : kChannels) {
        auto& channel = *server.add_channels();
        channel.set_id(c.Id);
        channel.set_name(c.Name);
    }
    return directory;
}

DEVSERVER_PART(DevChatPart);

}  // namespace devserver

namespace {

Orvex::Message::ChatServerStatusMsg GetStatus(const devserver::DevRequest& request) {
    const auto* chat = request.Server().Part<devserver::DevChatPart>();
    // A server without the chat part answers with an empty directory, not an error.
    return chat ? chat->Directory() : Orvex::Message::ChatServerStatusMsg();
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "ChatCenter", "GetStatus", Orvex::Message::ChatServerStatusMsg,
                   GetStatus);
