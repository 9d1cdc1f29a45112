#include "devserver/social/DevRankings.h"

#include <algorithm>

#include "data/core/MapEntries.h"
#include "devserver/http/DevRequest.h"
#include "devserver/modes/ModeRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevSocial.h"

namespace devserver {
namespace {

// The positions start..start+19 of the order into `map`.
template <class Map>
void FillPositions(const DevRequest& request, const std::vector<DevRankings::Ranked>& ranked,
                   std::int64_t start, const DevRankings::Shown& shown, Map* map) {
    start = std::max<std::int64_t>(start, 1);
    for (std::int64_t p = start; p < start + 20 && p <= static_cast<std::int64_t>(ranked.size());
         ++p) {
        const DevRankings::Ranked& entry = ranked[static_cast<std::size_t>(p - 1)];
        if (auto summary = DevGuilds::Summary(request.State(), entry.Id)) {
            if (shown)
                shown(*summary, entry);
            Orvex::Data::MapEntries::Set(map, static_cast<std::uint32_t>(p), *summary);
        }
    }
}

}  // namespace

std::vector<DevRankings::Ranked> DevRankings::ByScore(const DevRequest& request,
                                                      const Score& score) {
    std::vector<Ranked> ranked;
    for (std::uint32_t id : DevSocial::CharacterIds(request)) {
        if (const auto record = DevGuilds::Character(request.State(), id)) {
            if (const auto value = score(*record))
                ranked.push_back({id, *value});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.Score > b.Score; });
    return ranked;
}

Orvex::Message::TopTwentyMsg DevRankings::TopTwenty(const DevRequest& request,
                                                    const std::vector<Ranked>& ranked,
                                                    std::int64_t start, const Shown& shown) {
    const std::uint32_t self = ModeRecord::Read(request).id();
    Orvex::Message::TopTwentyMsg reply;
    reply.set_totalcount(static_cast<std::int32_t>(ranked.size()));
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i].Id == self)
            reply.set_selfrank(static_cast<std::int32_t>(i + 1));
    }
    FillPositions(request, ranked, start, shown, reply.mutable_rankingdata());
    return reply;
}

Orvex::Message::TwentyPlayerMsg DevRankings::Twenty(const DevRequest& request,
                                                    const std::vector<Ranked>& ranked,
                                                    const Shown& shown) {
    Orvex::Message::TwentyPlayerMsg reply;
    FillPositions(request, ranked, request.Int("start"), shown, reply.mutable_rankingdata());
    return reply;
}

}  // namespace devserver
