// The treasure-map requests of OXRestClient: the exploring request of a tile and the weekly task
// reward claim, their replies applied to the player's store.
#include <string>
#include <utility>

#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "net/OXRestClient.h"
#include "state/updates/SearchMapReplies.h"

namespace Orvex::Net {

void OXRestClient::SearchMapProcess(
    std::int32_t index, std::int32_t useProp,
    std::function<void(const Orvex::Message::SearchMapMsg&)> callback) {
    // Clears the stored call before anything is sent, so it is gone even if no reply arrives.
    Data::TreasureMapTile::PendingCall = nullptr;
    RestRequest<Message::SearchMapMsg> request("SearchMap", "Process");
    request.AddParameter("index", index);
    request.AddParameter("prop", useProp);
    Call<Message::SearchMapMsg>(
        std::move(request),
        [index, callback = std::move(callback)](const Message::SearchMapMsg& reply) {
            // The store is updated first, so the callback already sees the new state. An empty
            // callback is skipped, since calling an empty std::function throws.
            Data::SearchMapReplies::ApplyProcess(index, reply);
            if (callback)
                callback(reply);
            // Cleared last, so the flag stays set while the reply is applied and the callback
            // runs.
            Data::TreasureMapTile::IsAnimationPlaying = false;
        },
        true, {}, nullptr, 0);
}

// Sends the task's id and keeps it in the handler, because ApplyWeekTaskReward needs it next to
// the reply to know which task was claimed.
void OXRestClient::SearchMapWeekTask(std::uint32_t id) {
    RestRequest<Message::SuperMarketGiftMsg> request("SearchMap", "GetReward");
    request.AddParameter("id", id);
    Call<Message::SuperMarketGiftMsg>(
        std::move(request),
        [id](const Message::SuperMarketGiftMsg& reply) {
            Data::SearchMapReplies::ApplyWeekTaskReward(id, reply);
        },
        true, {}, nullptr, 0);
}

}  // namespace Orvex::Net
