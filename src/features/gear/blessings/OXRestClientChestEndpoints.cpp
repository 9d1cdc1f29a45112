// The blessing-chest requests of OXRestClient and the appliers other replies hand their chests to.
// Replies go through the blessing reply rule; the chest store itself is the player state's.
#include <string>
#include <utility>

#include "Messages/BlessChestMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Net {

using Data::BlessReplyRules;
using Message::BlessChestMsg;

platform::Task<BlessChestMsg> OXRestClient::ShowBlessChest(std::uint32_t chestId,
                                                           std::int32_t index) {
    RestRequest<BlessChestMsg> request("BlessChest", "Open");
    request.AddParameter("chestId", chestId);
    request.AddParameter("index", index);
    platform::Task<BlessChestMsg> call =
        CallAsync<BlessChestMsg>(std::move(request), true, nullptr, kAsyncTries);
    BlessChestMsg reply = co_await call;
    if (reply.success())
        Flint::FlintLog::Log(RestRequestLog::ReplyText(reply),
                             Flint::FlintLogType::RPC | Flint::FlintLogType::MiddlePriority);
    // A refusal is logged by the rule, which still merges the chest the reply carries.
    BlessReplyRules::ApplyBlessChestMsg(reply, Data::StoreSinks::Bless());
    co_return reply;
}

void OXRestClient::RemoveChest(std::uint32_t chestId) {
    RestRequest<Message::CommonMsg> request("BlessChest", "Remove");
    request.AddParameter("chestId", chestId);
    // The screen that asked has closed already: the chest goes either way.
    CallWith<Message::CommonMsg>(
        *this, std::move(request), {.Settled = [chestId](const Message::CommonMsg&) {
            BlessReplyRules::ApplyBlessChestRemove(chestId, Data::StoreSinks::Bless());
        }});
}

void OXRestClient::UpdateBlessChests(
    const google::protobuf::RepeatedPtrField<Data::BlessChestProto>& chests, bool addQueue) {
    for (const Data::BlessChestProto& chest : chests)
        SetLocalChestData(&chest, addQueue);
}

void OXRestClient::SetLocalChestData(const Data::BlessChestProto* proto, bool addToQueue) {
    if (proto)
        Data::StoreAppliers::SetLocalChestData(*proto, addToQueue);
}

}  // namespace Orvex::Net
