// The ranking requests: the first page of the floor and combat lists with the
// caller's own rank, further pages of 20 by their first rank, and the guild list.
#include "features/social/rankings/RankingRequests.h"

#include <utility>

#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/ServerNames.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Encounters {
namespace {

using Net::OXRestClient;
using Net::RestRequest;

// Common path of the five requests. A null `start` leaves the parameter out, as the first pages of
// the floor and combat lists do. The pointer is read before this returns, so callers may pass the
// address of their own argument.
template <class Msg>
void Page(OXRestClient& client, const char* contract, const char* operation, const int* start,
          RankingCallback<Msg> callback) {
    RestRequest<Msg> request(contract, operation);
    if (start != nullptr)
        request.AddParameter("start", *start);
    // The rule hands the reply to ServerNames, apart from the caller's callback, so no caller has
    // to do it.
    Net::CallWith<Msg>(client, std::move(request),
                       {.Rule = [](const Msg& reply) { Data::ServerNames::Landed(reply); },
                        .Settled = std::move(callback)});
}

}  // namespace

// The reply type differs from the later pages: it also carries the own rank, which the screen
// shows in the player's row.
void GetFloorRank(OXRestClient& rest, RankingCallback<Message::TopTwentyMsg> callback) {
    Page<Message::TopTwentyMsg>(rest, "CharacterData", "GetTopTwentyFloor", nullptr,
                                std::move(callback));
}

// `start` is a rank counted from 1, not an offset from 0.
void GetTwentyFPlayer(OXRestClient& rest, std::int32_t start,
                      RankingCallback<Message::TwentyPlayerMsg> callback) {
    Page<Message::TwentyPlayerMsg>(rest, "CharacterData", "GetTwentyFPlayer", &start,
                                   std::move(callback));
}

void GetCombatRank(OXRestClient& rest, RankingCallback<Message::TopTwentyMsg> callback) {
    Page<Message::TopTwentyMsg>(rest, "CharacterData", "GetTopTwentyCombat", nullptr,
                                std::move(callback));
}

void GetTwentyCPlayer(OXRestClient& rest, std::int32_t start,
                      RankingCallback<Message::TwentyPlayerMsg> callback) {
    Page<Message::TwentyPlayerMsg>(rest, "CharacterData", "GetTwentyCPlayer", &start,
                                   std::move(callback));
}

// Serves first and later pages alike; the first is start 1. The reply has no own rank to show.
void GetGuildRank(OXRestClient& rest, std::int32_t start,
                  RankingCallback<Message::TwentyGuildMsg> callback) {
    Page<Message::TwentyGuildMsg>(rest, "Guild", "GetTwenty", &start, std::move(callback));
}

}  // namespace Orvex::Encounters
