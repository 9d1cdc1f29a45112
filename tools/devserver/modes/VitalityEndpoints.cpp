// The hunt economy of contract "Vitality" beside the hunt start: a point of vitality or one more
// expansion bought for the settings row's price, and the bonus of repeated successes, a supporter
// artifact of the row's reward ids. Each is one transaction on the stored character record.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Messages/CommonMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "data/modes/HunterTable.h"
#include "devserver/DevServer.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/modes/VitalityRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::HunterTable;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::VitalityMsg;

// Pays the settings row's price of one point; false when the player cannot.
bool PayPoint(const HunterTable& hunter, DevGearRecord& gear, DevGearRecord::Changed* changed) {
    const auto& row = hunter.HunterConfig();
    const std::vector<DevGearRecord::Cost> price{{row.hpmaxcoin(), row.diamondnum()}};
    if (!gear.CanPay(price))
        return false;
    gear.Pay(price, changed);
    return true;
}

CommonMsgWithParam AddHP(const DevRequest& request) {
    const auto hunter = ServerTable<HunterTable>(request.Server());
    return Transact<CommonMsgWithParam>(request, [&](DevGearRecord& gear, CommonMsgWithParam&) {
        auto& r = gear.Record();
        CatchUpVitality(request.Server(), r, platform::DateTime::UtcNow());
        if (r.vitalityhp() >= hunter->GetMaxHP(gear.View()))
            throw Refusal{"体力已满"};
        if (!PayPoint(*hunter, gear, nullptr))
            throw Refusal{"钻石不足"};
        r.set_vitalityhp(r.vitalityhp() + 1);
    });
}

VitalityMsg ExpandMaxHP(const DevRequest& request) {
    const auto hunter = ServerTable<HunterTable>(request.Server());
    return Transact<VitalityMsg>(request, [&](DevGearRecord& gear, VitalityMsg& reply) {
        if (!PayPoint(*hunter, gear, reply.mutable_items()))
            throw Refusal{"钻石不足"};
        auto& r = gear.Record();
        r.set_vitalityexpansion(r.vitalityexpansion() + 1);
        reply.set_vitalityhp(r.vitalityhp());
    });
}

// RewardCost successful hunts earn one artifact; the success count starts again at 0.
CommonMsgWithParam Bonus(const DevRequest& request) {
    const auto hunter = ServerTable<HunterTable>(request.Server());
    return Transact<CommonMsgWithParam>(
        request, [&](DevGearRecord& gear, CommonMsgWithParam& reply) {
            auto& r = gear.Record();
            if (r.vitalitysucesscount() < hunter->HunterConfig().rewardcost()) {
                throw Refusal{"成功次数不足"};
            }
            std::uint32_t id = 0;
            for (const auto& held : r.supporterartifacts())
                id = std::max(id, held.id());
            auto* artifact = r.add_supporterartifacts();
            artifact->set_id(id + 1);
            // Seeded by the character and the artifact's id: each server thread has a shared source.
            SeededRandom random(r.id(), 8, artifact->id());
            artifact->set_eid(hunter->GetExtraRewardId(random));
            artifact->set_level(1);
            artifact->set_isnew(true);
            r.set_vitalitysucesscount(0);
            reply.set_param(Orvex::Data::SchemaCodec::ToJson(*artifact));
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Vitality", "AddHP", CommonMsgWithParam, AddHP);
DEVSERVER_ENDPOINT(Game, "Vitality", "ExpandMaxHP", VitalityMsg, ExpandMaxHP);
DEVSERVER_ENDPOINT(Game, "Vitality", "Bonus", CommonMsgWithParam, Bonus);

}  // namespace devserver
