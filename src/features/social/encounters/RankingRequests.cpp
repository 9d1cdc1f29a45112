// The ranking requests of OXRestClient: the first page of the floor and combat lists with the
// caller's own rank, further pages of 20 by their first rank, and the guild list.
#include <utility>

#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "net/OXRestClient.h"

namespace Orvex::Net {
namespace {

// The shared path of all five ranking requests, so a change to the call settings here affects
// every list. The message type is given explicitly by each caller and decides how the reply is
// read.
template <class Msg>
void Page(OXRestClient& client, const char* contract, const char* operation, const int* start,
          OXRestClient::ReplyCallback<Msg> callback) {
    RestRequest<Msg> request(contract, operation);
    // A null pointer means the operation takes no "start" at all, which differs from sending 0.
    // The value is read before Page returns, so callers can pass the address of their own
    // parameter.
    if (start != nullptr)
        request.AddParameter("start", *start);
    client.Call<Msg>(std::move(request), std::move(callback), true, {}, nullptr, 0);
}

}  // namespace

// The first page has its own operation and reply type, and needs no start.
void OXRestClient::GetFloorRank(ReplyCallback<Message::TopTwentyMsg> callback) {
    Page<Message::TopTwentyMsg>(*this, "CharacterData", "GetTopTwentyFloor", nullptr,
                                std::move(callback));
}

// Further pages name their first rank: a call with 21 sends "start" = 21.
void OXRestClient::GetTwentyFPlayer(std::int32_t start,
                                    ReplyCallback<Message::TwentyPlayerMsg> callback) {
    Page<Message::TwentyPlayerMsg>(*this, "CharacterData", "GetTwentyFPlayer", &start,
                                   std::move(callback));
}

void OXRestClient::GetCombatRank(ReplyCallback<Message::TopTwentyMsg> callback) {
    Page<Message::TopTwentyMsg>(*this, "CharacterData", "GetTopTwentyCombat", nullptr,
                                std::move(callback));
}

void OXRestClient::GetTwentyCPlayer(std::int32_t start,
                                    ReplyCallback<Message::TwentyPlayerMsg> callback) {
    Page<Message::TwentyPlayerMsg>(*this, "CharacterData", "GetTwentyCPlayer", &start,
                                   std::move(callback));
}

// The guild list has no separate first-page operation here, so even its first page needs a start.
void OXRestClient::GetGuildRank(std::int32_t start,
                                ReplyCallback<Message::TwentyGuildMsg> callback) {
    Page<Message::TwentyGuildMsg>(*this, "Guild", "GetTwenty", &start, std::move(callback));
}

}  // namespace Orvex::Net
