// "CharacterData"/"GetActivityTopTwenty": the seven-day launch lists of this server's characters. Each
// list scores a record by what it readily holds (the local stand-in for the real measures): 1 the
// combat power as the battle point rules count it (as the combat ranking does), 2 the artifacts'
// levels, 3 the equipment's upgrade levels, 4 the supporter artifacts, 5 the best duel rank
// (smaller first), 6 the supporters, 7 the floor. A character scoring 0 is not ranked. The scores
// are keyed by rank, as the ranked players are.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "data/core/MapEntries.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/modes/ModeRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevRankings.h"
#include "devserver/social/DevSocial.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;

constexpr std::int64_t kDuelList = 5;

std::int64_t ListScore(const CharacterDataProto& r, std::int64_t list) {
    std::int64_t sum = 0;
    switch (list) {
        case 1:
            return DevRankings::CombatOf(r);
        case 2:
            for (const auto& artifact : r.artifacts())
                sum += artifact.level();
            return sum;
        case 3:
            for (std::uint32_t level : {r.upgrade1(), r.upgrade2(), r.upgrade3(), r.upgrade4(),
                                        r.upgrade5(), r.upgrade6(), r.upgrade7(), r.upgrade8()})
                sum += level;
            return sum;
        case 4:
            return r.supporterartifacts_size();
        case kDuelList:
            return r.has_pvpinfo() ? r.pvpinfo().bestrank() : 0;
        case 6:
            return r.supporters_size();
        case 7:
            return r.floor();
        default:
            return 0;
    }
}

Orvex::Message::TopTwentyMsg GetActivityTopTwenty(const DevRequest& request) {
    const std::int64_t list = request.Int("index");
    const std::uint32_t self = ModeRecord::Read(request).id();
    struct Ranked {
        std::uint32_t Id;
        std::int64_t Score;
    };
    std::vector<Ranked> ranked;
    std::int64_t own = 0;
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        const auto record = DevGuilds::Character(request.State(), id);
        if (!record)
            continue;
        const std::int64_t score = ListScore(*record, list);
        if (id == self)
            own = score;
        if (score > 0)
            ranked.push_back({id, score});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [list](const Ranked& a, const Ranked& b) {
        return list == kDuelList ? a.Score < b.Score : a.Score > b.Score;
    });
    Orvex::Message::TopTwentyMsg reply;
    reply.set_totalcount(static_cast<std::int32_t>(ranked.size()));
    reply.set_specialcount(static_cast<std::int32_t>(own));
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const auto position = static_cast<std::uint32_t>(i + 1);
        if (ranked[i].Id == self)
            reply.set_selfrank(static_cast<std::int32_t>(position));
        if (position > 20)
            continue;
        if (auto summary = DevGuilds::Summary(request.State(), ranked[i].Id)) {
            Orvex::Data::MapEntries::Set(reply.mutable_rankingdata(), position, *summary);
            Orvex::Data::MapEntries::Set(reply.mutable_rankingscore(), position,
                                         static_cast<std::int32_t>(ranked[i].Score));
        }
    }
    // The own score stays readable past the shown twenty.
    if (reply.selfrank() > 20)
        Orvex::Data::MapEntries::Set(reply.mutable_rankingscore(),
                                     static_cast<std::uint32_t>(reply.selfrank()),
                                     static_cast<std::int32_t>(own));
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "CharacterData", "GetActivityTopTwenty", Orvex::Message::TopTwentyMsg,
                   GetActivityTopTwenty);

}  // namespace devserver
