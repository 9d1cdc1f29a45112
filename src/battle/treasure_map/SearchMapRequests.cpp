// The treasure map's requests, their replies applied to the player's store.
#include "battle/treasure_map/SearchMapRequests.h"

#include <utility>

#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/shop/ItemReplyRoute.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/updates/SearchMapReplies.h"

namespace Orvex::Data::SearchMapRequests {

using Net::RestRequest;

void Process(Net::OXRestClient& rest, std::int32_t index, std::int32_t useProp,
             std::function<void(const Message::SearchMapMsg&)> callback) {
    // Cleared up front rather than in the reply handler, so a failed call does not leave the old
    // one stored.
    TreasureMapTile::PendingCall = nullptr;
    RestRequest<Message::SearchMapMsg> request("SearchMap", "Process");
    request.AddParameter("index", index);
    request.AddParameter("prop", useProp);
    // The replies' rules read Success themselves.
    Net::CallWith<Message::SearchMapMsg>(
        rest, std::move(request),
        {.Settled = [index, callback = std::move(callback)](const Message::SearchMapMsg& reply) {
            // Comes before the callback, which may read the player's store and has to find this
            // reply already in it.
            SearchMapReplies::ApplyProcess(index, reply);
            if (callback)
                callback(reply);
            // Runs after the callback; clearing it earlier would let go of the flag while the
            // callback still works on the result.
            TreasureMapTile::IsAnimationPlaying = false;
        }});
}

void WeekTaskReward(Net::OXRestClient& rest, std::uint32_t id) {
    // The endpoint comes from the SearchMapGetReward row instead of two strings. The reply type
    // named in the call below has to remain the one ApplyWeekTaskReward takes.
    RestRequest request(Data::ItemReplyRows::SearchMapGetReward);
    request.AddParameter("id", id);
    Net::CallWith<Message::SuperMarketGiftMsg>(
        rest, std::move(request), {.Settled = [id](const Message::SuperMarketGiftMsg& reply) {
            SearchMapReplies::ApplyWeekTaskReward(id, reply);
        }});
}

}  // namespace Orvex::Data::SearchMapRequests
