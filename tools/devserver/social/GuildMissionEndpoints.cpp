// The guild mission of contract "GuildMission": each guild's one mission, drawn by weight from the
// mission table on first ask; sending supporters fills the player's free mission slots, adds the
// member's entry with the progress the mission row rates them at, and pushes the mission (206) and
// the slots (205) to the members.
#include <algorithm>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/social/GuildMissionTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::GuildMissionMemberProto;
using Orvex::Data::GuildMissionProto;
using Orvex::Message::GuildMissionMsg;

// The guild's mission, drawn on first use.
GuildMissionProto Mission(const DevRequest& request, std::uint32_t guild) {
    DevState& state = request.State();
    GuildMissionProto mission;
    mission.set_guildid(guild);
    auto rows = state.Select("SELECT mission, start FROM guild_missions WHERE guild = ?",
                             {std::int64_t{guild}});
    // No row means this guild has not been asked about before, so a mission is drawn and stored
    // with the current time as its start. The row is then selected again, so a first ask and a
    // later one both read their values from rows[0] below.
    if (rows.empty()) {
        const auto table = ServerTable<Orvex::Config::GuildMissionTable>(request.Server());
        const std::int64_t now = platform::DateTime::UtcNow().ToUnixTimeSeconds();
        state.Execute("INSERT INTO guild_missions VALUES (?, ?, ?)",
                      {std::int64_t{guild}, std::int64_t{table->RandomMission()}, now});
        rows = state.Select("SELECT mission, start FROM guild_missions WHERE guild = ?",
                            {std::int64_t{guild}});
    }
    mission.set_missionid(static_cast<std::uint32_t>(std::get<std::int64_t>(rows[0][0])));
    mission.mutable_starttime()->set_seconds(std::get<std::int64_t>(rows[0][1]));
    // Each member row holds one serialized GuildMissionMemberProto, written by ArrangeSupporter.
    // Ordering by rowid lists the members in the order their entries were stored.
    for (const auto& row :
         state.Select("SELECT member FROM guild_mission_members WHERE guild = ? ORDER BY rowid",
                      {std::int64_t{guild}})) {
        mission.add_members()->ParseFromString(std::get<DevBlob>(row[0]).Bytes);
    }
    return mission;
}

// A read that can write: the first member to ask makes Mission draw and store the guild's mission.
GuildMissionProto GetGuildMission(const DevRequest& request) {
    const std::int64_t guild = request.Int("guildId");
    const auto record = ModeRecord::Read(request);
    // GuildOf gives 0 for a player without a guild, so comparing alone would let such a player ask
    // for guild 0 and have a mission drawn for it. Testing for 0 first prevents that. A caller
    // naming a guild other than their own also gets the empty message, and nothing is stored.
    if (guild == 0 || DevGuilds::GuildOf(request.State(), record.id()) != guild)
        return GuildMissionProto();
    return Mission(request, static_cast<std::uint32_t>(guild));
}

GuildMissionMsg ArrangeSupporter(const DevRequest& request) {
    std::vector<std::uint32_t> chosen;
    // The ids are parsed before the transaction opens, so text that is no number, or too large for
    // stoul, ends the request with a 400 before any state is touched.
    for (const std::string& text : request.All("supporters")) {
        try {
            chosen.push_back(static_cast<std::uint32_t>(std::stoul(text)));
        } catch (const std::exception&) {
            throw DevHttpError(400, "supporters holds no supporter id");
        }
    }
    DevState& state = request.State();
    // Both are set inside the transaction and declared out here because the pushes after it need
    // them.
    std::uint32_t self = 0, guild = 0;
    // The supporters leave the record and join the mission in one transaction.
    const auto reply =
        Transact<GuildMissionMsg>(request, [&](CharacterDataProto& r, GuildMissionMsg& reply) {
            self = r.id();
            guild = DevGuilds::GuildOf(state, self);
            if (guild == 0)
                throw Refusal{"没有公会"};
            if (chosen.empty())
                throw Refusal{"请先选择英雄！"};
            // If nobody has asked for the mission yet, it is drawn here. This copy is read before
            // the new entry is stored, so it serves for the checks below but not for the push.
            const GuildMissionProto mission = Mission(request, guild);
            const auto row = ServerTable<Orvex::Config::GuildMissionTable>(request.Server())
                                 ->GetGuildMissionConfig(mission.missionid());
            // The stored id may have no row in the table. The check has to come before the loop,
            // which dereferences row to rate each supporter.
            if (row == nullptr)
                throw Refusal{"没有这个公会任务"};
            const auto supporters = ServerTable<Orvex::Config::SupportTable>(request.Server());
            const auto upgrade = ServerTable<Orvex::Config::SupportUpgradeTable>(request.Server());
            // A player joins a guild's mission once, with all their supporters in a single entry.
            // A second send is refused even if slots are still free.
            for (const auto& m : mission.members()) {
                if (m.playerid() == self)
                    throw Refusal{"已经参与过公会任务"};
            }
            GuildMissionMemberProto entry;
            entry.set_playerid(self);
            entry.set_name(r.name());
            entry.set_avatar(r.avatar());
            // The slots are worked on in a local copy where 0 marks a free one. With slots 7, 0, 0
            // and chosen ids 9 and 4 the result is 7, 9, 4; a third id would find no free slot.
            std::array<std::uint32_t, 3> slots{
                r.guildmissionsupporter1(), r.guildmissionsupporter2(), r.guildmissionsupporter3()};
            for (std::uint32_t id : chosen) {
                const auto held = std::find_if(r.supporters().begin(), r.supporters().end(),
                                               [&](const auto& s) { return s.id() == id; });
                auto free = std::find(slots.begin(), slots.end(), 0u);
                // Three cases stop the whole request: the player does not hold the supporter, no
                // slot is free, or the id already sits in a slot. Slots fill as the loop runs, so
                // the last test also catches an id sent twice: for 9, 9 the first takes a slot and
                // the second finds it there. The test must precede the writes below, which
                // dereference both iterators.
                if (held == r.supporters().end() || free == slots.end() ||
                    std::find(slots.begin(), slots.end(), id) != slots.end())
                    throw DevHttpError(400, "supporter " + std::to_string(id) + " cannot go");
                *free = id;
                *entry.add_supporters() = *held;
                // The supporter's quality and total experience give its rank; rank, career and
                // skill level are then rated against the mission row. Progress starts at 0 and
                // sums these ratings, so two supporters rated 30 and 45 give the entry 75.
                const auto& config = supporters->GetSupporterConfigById(id);
                const std::uint32_t rank = upgrade->GetRankByTotalExp(
                    static_cast<std::uint32_t>(config.quality()), held->exp());
                entry.set_progress(entry.progress() +
                                   Orvex::Config::GuildMissionTable::Calculate(
                                       *row, Orvex::Config::SupportTable::GetCareer(config), rank,
                                       held->skilllevel()));
            }
            // The slots are written back only after every chosen id has passed, to the record and
            // to the reply alike, since the reply is also what the slot push carries.
            r.set_guildmissionsupporter1(slots[0]);
            r.set_guildmissionsupporter2(slots[1]);
            r.set_guildmissionsupporter3(slots[2]);
            reply.set_guildmissionsupporter1(slots[0]);
            reply.set_guildmissionsupporter2(slots[1]);
            reply.set_guildmissionsupporter3(slots[2]);
            // The entry is stored as bytes, with the supporters copied as they stood when sent.
            // Mission parses the same bytes back.
            state.Execute(
                "INSERT INTO guild_mission_members VALUES (?, ?, ?)",
                {std::int64_t{guild}, std::int64_t{self}, DevBlob{entry.SerializeAsString()}});
            *reply.mutable_supporters() = entry.supporters();
        });
    // A refused request changes nothing for the other members, so it ends here without a push.
    if (!reply.success())
        return reply;
    DevGuilds::Push(request.Server(), {self},
                    PushCommand(Orvex::Net::RPCCmd::GuildMissionSupporterUpdate), reply);
    // The mission is read again so that the pushed copy includes the entry just stored. The slots
    // above concern the sender alone, while this goes to the whole guild.
    DevGuilds::Push(request.Server(), DevGuilds::Members(state, guild),
                    PushCommand(Orvex::Net::RPCCmd::GuildMissionUpdate), Mission(request, guild));
    return reply;
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "GuildMission", "GetGuildMission", Orvex::Data::GuildMissionProto,
                   devserver::GetGuildMission);
DEVSERVER_ENDPOINT(Game, "GuildMission", "ArrangeSupporter", Orvex::Message::GuildMissionMsg,
                   devserver::ArrangeSupporter);
