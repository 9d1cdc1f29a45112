// "POST /Dev/ActivityProgress" (id, charge, index, step, val): sets one step's progress in the
// player's stored activity record, growing the record to that position, and pushes the record as
// UpdateActivityData (19) to the account's connections; Message is how many it reached.
#include <cstdint>
#include <string>

#include "Messages/ActivityMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/activities/ActivityProgress.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/socket/SocketServerPart.h"
#include "net/RPCCmd.h"

namespace devserver {
namespace {

using Orvex::Data::ActivityDataProto;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::CommonMsg;

CommonMsg ActivityProgress(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("id"));
    const bool charge = request.TextOr("charge", "") == "true";
    const auto index = static_cast<std::int32_t>(request.Int("index"));
    const auto step = static_cast<std::int32_t>(request.Int("step"));
    const auto val = static_cast<std::uint32_t>(request.Int("val"));
    Orvex::Message::ActivityMsg push;
    const auto player = static_cast<socket::PlayerId>(request.RequireSession().AccountId);
    // A step the record cannot hold is refused with no device reached ("0"), storing nothing.
    const CommonMsg stored = Transact<CommonMsg>(request, [&](CharacterDataProto& r, CommonMsg&) {
        auto& records = charge ? *r.mutable_activitychargedatas() : *r.mutable_activitydatas();
        ActivityDataProto* record = nullptr;
        for (auto& held : records) {
            if (held.id() == id)
                record = &held;
        }
        if (record == nullptr) {
            record = records.Add();
            record->set_id(id);
        }
        auto* activity = Orvex::Data::ActivityProgress::GetActivitySafely(*record, index);
        if (activity == nullptr || step < 0)
            throw Refusal{"0"};
        while (activity->rewards_size() <= step)
            activity->add_rewards();
        activity->mutable_rewards(step)->set_val(val);
        *push.add_collections() = *record;
    });
    if (!stored.success())
        return stored;
    auto* part = request.Server().Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    const std::size_t reached =
        sockets ? sockets->Push(player,
                                static_cast<std::uint8_t>(Orvex::Net::RPCCmd::UpdateActivityData),
                                push.SerializeAsString())
                : 0;
    CommonMsg reply;
    reply.set_success(true);
    reply.set_message(std::to_string(reached));
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Dev", "ActivityProgress", CommonMsg, ActivityProgress);

}  // namespace devserver
