// The blessing-chest requests. Replies go through the blessing reply rule; the chest store itself is
// the player state's.
#include <string>
#include <utility>

#include "Messages/BlessChestMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "features/gear/blessings/BlessRequests.h"
#include "framework/FlintLog.h"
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
    platform::Task<BlessChestMsg> call = rest.CallAsync<BlessChestMsg>(std::move(request));
    BlessChestMsg reply = co_await call;
    if (reply.success())
        Flint::FlintLog::Log(Net::RestRequestLog::ReplyText(reply),
                             Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
    // A refusal is logged by the rule, which still merges the chest the reply carries.
    BlessReplyRules::ApplyBlessChestMsg(reply, Data::StoreSinks::Bless());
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
