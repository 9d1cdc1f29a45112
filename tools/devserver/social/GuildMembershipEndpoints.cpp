// The guild membership requests of contract "Guild" beyond joining: leave (24 hours before the next
// application), kick (push 32 to the guild, the kicked member's notice flag), the notice
// confirmation, ownership transfer (push 192), vice owners (push 191), dissolving, and the heart
// beat. Rights are checked here: the client's own gates are no boundary.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "data/core/SchemaCodec.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/modes/ModeRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/state/DevState.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::GuildProto;
using Orvex::Data::SchemaCodec;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::CommonMsgWithParamList;

constexpr std::uint8_t kKickOut = 32, kGiveVice = 191, kTransfer = 192;
constexpr std::int64_t kLeaveWaitSeconds = 24 * 3600;
constexpr std::uint32_t kKickNotice = 2;

std::int64_t Now() {
    return platform::DateTime::UtcNow().ToUnixTimeSeconds();
}

std::uint32_t Id(const std::string& text, const char* field) {
    try {
        std::size_t used = 0;
        const unsigned long v = std::stoul(text, &used);
        if (used == text.size() && v <= 0xFFFFFFFFul)
            return static_cast<std::uint32_t>(v);
    } catch (const std::exception&) {
    }
    throw DevHttpError(400, std::string(field) + " is not an id");
}

template <class Reply>
Reply Answer(bool success, const std::string& text = {}) {
    Reply reply;
    reply.set_success(success);
    reply.set_message(text);
    return reply;
}

struct Member {
    CharacterDataProto Record;
    GuildProto Guild;
};

// The caller and the guild it belongs to; 403 without one.
Member Caller(const DevRequest& request) {
    Member m{ModeRecord::Read(request), {}};
    const auto guild =
        DevGuilds::Record(request.State(), DevGuilds::GuildOf(request.State(), m.Record.id()));
    if (!guild)
        throw DevHttpError(403, "not a member of a guild");
    m.Guild = *guild;
    return m;
}

bool Leads(const GuildProto& guild, std::uint32_t player) {
    return guild.owner() == player || guild.tempowner() == player ||
           std::find(guild.viceowner().begin(), guild.viceowner().end(), player) !=
               guild.viceowner().end();
}

bool Holds(const GuildProto& guild, std::uint32_t player) {
    return std::find(guild.members().begin(), guild.members().end(), player) !=
           guild.members().end();
}

// The membership of `player` ends: its guild fields cleared, the notice flags or-ed in.
void EndMembership(DevState& state, std::uint32_t player, std::uint32_t notice) {
    state.Execute("DELETE FROM guild_members WHERE player = ?", {std::int64_t{player}});
    DevGuilds::ChangeCharacter(state, player, [&](CharacterDataProto& r) {
        auto* own = r.mutable_guilddata();
        own->set_id(0);
        own->set_name(std::string());
        own->set_level(0);
        own->set_active(0);
        own->set_kickmsg(own->kickmsg() | notice);
    });
}

CommonMsgWithParam Leave(const DevRequest& request) {
    const Member caller = Caller(request);
    if (caller.Guild.owner() == caller.Record.id() && caller.Guild.members_size() > 1)
        return Answer<CommonMsgWithParam>(false, "会长需先转让公会");
    DevState& state = request.State();
    google::protobuf::Timestamp next;
    next.set_seconds(Now() + kLeaveWaitSeconds);
    state.Transaction([&] {
        EndMembership(state, caller.Record.id(), 0);
        DevGuilds::ChangeCharacter(state, caller.Record.id(), [&](CharacterDataProto& r) {
            *r.mutable_guilddata()->mutable_nextrequesttime() = next;
        });
        if (caller.Guild.members_size() <= 1)
            state.Execute("DELETE FROM guilds WHERE id = ?", {std::int64_t{caller.Guild.id()}});
    });
    if (caller.Guild.members_size() > 1)
        DevGuilds::PushRecord(request.Server(), caller.Guild.id());
    auto reply = Answer<CommonMsgWithParam>(true, "已退出公会");
    reply.set_param(SchemaCodec::ToJson(next));
    return reply;
}

CommonMsg Kick(const DevRequest& request) {
    const Member caller = Caller(request);
    if (Id(request.Text("guildId"), "guildId") != caller.Guild.id() ||
        !Leads(caller.Guild, caller.Record.id()))
        throw DevHttpError(403, "not a leader of the guild");
    std::vector<std::uint32_t> kicked;
    for (const std::string& text : request.All("id")) {
        const std::uint32_t id = Id(text, "id");
        if (id == caller.Guild.owner() || id == caller.Record.id() || !Holds(caller.Guild, id))
            return Answer<CommonMsg>(false, "无法踢出该成员");
        kicked.push_back(id);
    }
    if (kicked.empty())
        return Answer<CommonMsg>(false, "无法踢出该成员");
    DevState& state = request.State();
    state.Transaction([&] {
        for (std::uint32_t id : kicked)
            EndMembership(state, id, kKickNotice);
    });
    CommonMsgWithParamList notice;
    notice.set_success(true);
    notice.set_message(std::to_string(kKickNotice));
    for (std::uint32_t id : kicked)
        notice.add_param(std::to_string(id));
    std::vector<std::uint32_t> told(caller.Guild.members().begin(), caller.Guild.members().end());
    DevGuilds::Push(request.Server(), told, kKickOut, notice);
    return Answer<CommonMsg>(true, "已踢出");
}

CommonMsg KickMsgConfirm(const DevRequest& request) {
    const CharacterDataProto record = ModeRecord::Read(request);
    DevGuilds::ChangeCharacter(request.State(), record.id(), [](CharacterDataProto& r) {
        r.mutable_guilddata()->set_kickmsg(0);
    });
    return Answer<CommonMsg>(true);
}

// The owner's act on another member "otherId": 403 for anybody but the owner; none (refused)
// when the other is no fellow member.
std::optional<std::uint32_t> OwnersTarget(const DevRequest& request, const Member& caller) {
    const std::uint32_t other = Id(request.Text("otherId"), "otherId");
    if (caller.Guild.owner() != caller.Record.id())
        throw DevHttpError(403, "not the owner of the guild");
    if (!Holds(caller.Guild, other) || other == caller.Record.id())
        return std::nullopt;
    return other;
}

CommonMsg Transfer(const DevRequest& request) {
    const Member caller = Caller(request);
    const auto target = OwnersTarget(request, caller);
    if (!target)
        return Answer<CommonMsg>(false, "对方不是本公会成员");
    const std::uint32_t other = *target;
    request.State().Execute("UPDATE guilds SET owner = ? WHERE id = ?",
                            {std::int64_t{other}, std::int64_t{caller.Guild.id()}});
    CommonMsg pushed = Answer<CommonMsg>(true, std::to_string(other));
    std::vector<std::uint32_t> told(caller.Guild.members().begin(), caller.Guild.members().end());
    DevGuilds::Push(request.Server(), told, kTransfer, pushed);
    return Answer<CommonMsg>(true, "已转让公会");
}

CommonMsg GiveVice(const DevRequest& request) {
    const Member caller = Caller(request);
    const auto target = OwnersTarget(request, caller);
    if (!target)
        return Answer<CommonMsg>(false, "对方不是本公会成员");
    const std::uint32_t other = *target;
    DevState& state = request.State();
    state.Execute("UPDATE guild_members SET vice = 1 - vice WHERE player = ?",
                  {std::int64_t{other}});
    const auto guild = DevGuilds::Record(state, caller.Guild.id());
    CommonMsgWithParamList pushed;
    pushed.set_success(true);
    for (std::uint32_t vice : guild->viceowner())
        pushed.add_param(std::to_string(vice));
    std::vector<std::uint32_t> told(guild->members().begin(), guild->members().end());
    DevGuilds::Push(request.Server(), told, kGiveVice, pushed);
    return Answer<CommonMsg>(true, "操作成功");
}

CommonMsg Dissolve(const DevRequest& request) {
    const Member caller = Caller(request);
    if (caller.Guild.owner() != caller.Record.id())
        throw DevHttpError(403, "not the owner of the guild");
    DevState& state = request.State();
    state.Transaction([&] {
        for (std::uint32_t member : caller.Guild.members())
            EndMembership(state, member, member == caller.Record.id() ? 0 : kKickNotice);
        state.Execute("DELETE FROM guilds WHERE id = ?", {std::int64_t{caller.Guild.id()}});
    });
    return Answer<CommonMsg>(true, "公会已解散");
}

CommonMsg HeartBeat(const DevRequest& request) {
    const Member caller = Caller(request);
    if (Id(request.Text("guildId"), "guildId") != caller.Guild.id())
        throw DevHttpError(403, "not a member of the guild");
    return Answer<CommonMsg>(true);
}

}  // namespace
}  // namespace devserver

using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;

DEVSERVER_ENDPOINT(Game, "Guild", "Leave", CommonMsgWithParam, devserver::Leave);
DEVSERVER_ENDPOINT(Game, "Guild", "Kick", CommonMsg, devserver::Kick);
DEVSERVER_ENDPOINT(Game, "Guild", "KickMsgConfirm", CommonMsg, devserver::KickMsgConfirm);
DEVSERVER_ENDPOINT(Game, "Guild", "Transfer", CommonMsg, devserver::Transfer);
DEVSERVER_ENDPOINT(Game, "Guild", "GiveVice2", CommonMsg, devserver::GiveVice);
DEVSERVER_ENDPOINT(Game, "Guild", "Dissolve", CommonMsg, devserver::Dissolve);
DEVSERVER_ENDPOINT(Game, "Guild", "HeartBeat", CommonMsg, devserver::HeartBeat);
