// "CharacterData"/"GetActivityTopTwenty": the seven-day launch lists of this server's characters. Each
// list scores a record by what it readily holds (the local stand-in for the real measures): 1 the
// combat power as the battle point rules count it (as the combat ranking does), 2 the artifacts'
// levels, 3 the equipment's upgrade levels, 4 the supporter artifacts, 5 the best duel rank
// (smaller first), 6 the supporters, 7 the floor. A character scoring 0 is not ranked. The scores
// are keyed by rank, as the ranked players are. The lists are kept as the records change
// (DevRankings), never read off every record.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Messages/TopTwentyMsg.pb.h"
#include "data/core/MapEntries.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/social/DevRankings.h"

namespace devserver {
namespace {

Orvex::Message::TopTwentyMsg GetActivityTopTwenty(const DevRequest& request) {
    using Kept = DevRankings::Kept;
    constexpr Kept kLists[] = {Kept::LaunchCombat,       Kept::Artifacts, Kept::Upgrades,
                               Kept::SupporterArtifacts, Kept::DuelRank,  Kept::Supporters,
                               Kept::LaunchFloor};
    const std::int64_t list = request.Int("index");
    Orvex::Message::TopTwentyMsg reply;
    if (list < 1 || list > static_cast<std::int64_t>(std::size(kLists)))
        return reply;  // no such list: nobody is ranked in it
    const DevRankings::KeptOrder order =
        DevRankings::Order(request, kLists[static_cast<std::size_t>(list - 1)], 1);
    reply.set_totalcount(static_cast<std::int32_t>(order.Total));
    reply.set_specialcount(
        static_cast<std::int32_t>(std::max<std::int64_t>(order.Own.value_or(0), 0)));
    reply.set_selfrank(static_cast<std::int32_t>(order.SelfRank));
    for (const auto& at : order.Page) {
        if (auto summary = PlayerRecords::Summary(request.State(), at.Id)) {
            const auto position = static_cast<std::uint32_t>(at.Position);
            Orvex::Data::MapEntries::Set(reply.mutable_rankingdata(), position, *summary);
            Orvex::Data::MapEntries::Set(reply.mutable_rankingscore(), position,
                                         static_cast<std::int32_t>(at.Score));
        }
    }
    // The own score stays readable past the shown twenty.
    if (reply.selfrank() > 20)
        Orvex::Data::MapEntries::Set(reply.mutable_rankingscore(),
                                     static_cast<std::uint32_t>(reply.selfrank()),
                                     reply.specialcount());
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "CharacterData", "GetActivityTopTwenty", Orvex::Message::TopTwentyMsg,
                   GetActivityTopTwenty);

}  // namespace devserver
