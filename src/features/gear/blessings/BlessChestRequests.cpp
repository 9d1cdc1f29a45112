// The blessing-chest requests. Replies go through the blessing reply rule; the chest store itself is
// the player state's.
#include <string>
#include <utility>

#include "Messages/BlessChestMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "features/gear/blessings/BlessRequests.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Blessings {

using Data::BlessReplyRules;
using Message::BlessChestMsg;
using Net::OXRestClient;
using Net::RestRequest;

platform::Task<BlessChestMsg> ShowBlessChest(OXRestClient& rest, std::uint32_t chestId,
                                             std::int32_t index) {
    RestRequest<BlessChestMsg> request("BlessChest", "Open");
    request.AddParameter("chestId", chestId);
    request.AddParameter("index", index);
    // A refusal still merges the chest the reply carries.
    const auto chest = [](const BlessChestMsg& reply) {
        BlessReplyRules::ApplyBlessChestMsg(reply, Data::StoreSinks::Bless());
    };
    Net::ReplyPolicy<BlessChestMsg> policy{.Rule = chest, .RefusalRule = chest};
    BlessChestMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

void RemoveChest(OXRestClient& rest, std::uint32_t chestId) {
    RestRequest<Message::CommonMsg> request("BlessChest", "Remove");
    request.AddParameter("chestId", chestId);
    // The screen that asked has closed already: the chest goes either way.
    Net::CallWith<Message::CommonMsg>(
        rest, std::move(request), {.Settled = [chestId](const Message::CommonMsg&) {
            BlessReplyRules::ApplyBlessChestRemove(chestId, Data::StoreSinks::Bless());
        }});
}

}  // namespace Orvex::Blessings
