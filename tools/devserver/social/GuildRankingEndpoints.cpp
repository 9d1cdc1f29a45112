// The guild rankings of contract "Guild": guilds by activity and a boss's damage ranking.
#include <algorithm>

#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/MapEntries.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevSocial.h"
#include "devserver/state/DevState.h"

namespace devserver {
namespace {

// The guilds by activity, highest first (ties by id), 20 from "start".
Orvex::Message::TwentyGuildMsg GetTwenty(const DevRequest& request) {
    const std::int64_t start = std::max<std::int64_t>(request.Int("start"), 1);
    DevState& state = request.State();
    DevGuilds::SeedSample(request.Server());
    const auto rows = state.Select("SELECT id FROM guilds ORDER BY active DESC, id ASC");
    Orvex::Message::TwentyGuildMsg reply;
    reply.set_totalcount(static_cast<std::int32_t>(rows.size()));
    for (std::int64_t p = start; p < start + 20 && p <= static_cast<std::int64_t>(rows.size());
         ++p) {
        const auto id = static_cast<std::uint32_t>(std::get<std::int64_t>(rows[p - 1][0]));
        if (auto record = DevGuilds::Record(state, id))
            Orvex::Data::MapEntries::Set(reply.mutable_rankingdata(), static_cast<std::uint32_t>(p),
                                         *record);
    }
    return reply;
}

// The ranking the server keeps for a boss: every reporter's best damage, of every guild and across
// resets, highest first (ties in the order of the first reports). Empty for a caller without
// a guild.
Orvex::Data::RankDataProto GuildRaidRank(const DevRequest& request) {
    const std::uint32_t bossId = DevSocial::Id(request, "bossid");
    Orvex::Data::RankDataProto reply;
    DevState& state = request.State();
    if (DevGuilds::GuildOf(state, DevSocial::Self(request)) == 0)
        return reply;
    for (const auto& row : state.Select("SELECT player, score FROM guild_boss_scores WHERE boss = "
                                        "? ORDER BY score DESC, rowid ASC",
                                        {std::int64_t{bossId}})) {
        auto* info = reply.add_rankdata();
        info->set_uid(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
        info->set_score(std::get<std::int64_t>(row[1]));
    }
    return reply;
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "Guild", "GetTwenty", Orvex::Message::TwentyGuildMsg,
                   devserver::GetTwenty);
DEVSERVER_ENDPOINT(Game, "Guild", "GuildRaidRank", Orvex::Data::RankDataProto,
                   devserver::GuildRaidRank);
