// The monster festival's entry and end report and the raid attempt purchase, each accepted reply
// through the raid rules into the player's state.
#include "features/modes/raid/RaidBattleRequests.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "Messages/RaidMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/modes/RaidReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Raid {

using Data::ItemProto;
using Data::PlayMethodReplyRules;
using Data::RaidReplyRules;
namespace {

using Flint::FlintLog;
using Flint::FlintLogType;
using Net::OXRestClient;
using Net::RestRequest;
using Net::RestRequestLog;

}  // namespace

// The callback runs only after an accepted reply, once the rules have been applied to the raid
// state. A refused entry changes nothing here and does not run it.
void EnterRaidBattle(OXRestClient& rest, std::int32_t mapid,
                     std::function<void()> successCallback) {
    RestRequest<Message::RaidMsg> request("Raid", "Enter");
    request.AddParameter("mapid", mapid);
    Net::CallWith<Message::RaidMsg>(
        rest, std::move(request),
        {.Settled = [callback = std::move(successCallback)](const Message::RaidMsg& reply) {
            if (!reply.success())  // logged by the policy
                return;
            // An exception from the rules is logged and goes no further, so the callback still
            // runs for an entry the server has accepted. The callback itself stands outside the
            // try, so its own exceptions are not caught here.
            try {
                RaidReplyRules::ApplyEnter(reply, Data::StoreSinks::Raid());
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("EnterRaidBattle: ") + e.what());
            }
            if (callback)
                callback();
        }});
}

// Reports a loss as well as a win: isWin goes to the server and, with the map id, into the rules
// once the reply is there. Both are captured because the reply handler runs with them later.
void WinRaid(OXRestClient& rest, std::int32_t mapId, bool isWin,
             const DataStructs::DetailPlayerBattleInfo& record,
             const DataStructs::DetailPlayerBattleInfo& recordVs,
             std::function<void(const std::vector<ItemProto>&)> successCallback) {
    RestRequest<Message::RaidMsg> request("Raid", "Win");
    request.AddParameter("mapid", mapId);
    request.AddParameter("isWin", isWin);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    Net::CallWith<Message::RaidMsg>(
        rest, std::move(request),
        {.Settled = [mapId, isWin,
                     callback = std::move(successCallback)](const Message::RaidMsg& reply) {
            if (!reply.success())  // logged by the policy
                return;
            try {
                RaidReplyRules::ApplyWin(reply, mapId, isWin, Data::StoreSinks::Raid());
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("WinRaid: ") + e.what());
            }
            // The rewards are copied from the reply itself, so the caller gets them even if
            // ApplyWin threw. The list may be empty.
            if (callback)
                callback({reply.rewards().begin(), reply.rewards().end()});
        }});
}

// The request has no parameters: one call buys one attempt, logged as a quantity of 1 at the
// diamond cost the reply names.
void BuyRaidTimes(OXRestClient& rest, std::function<void()> callback) {
    RestRequest<Message::PlayMethodMsg> request("Raid", "BuyChance");
    Net::CallWith<Message::PlayMethodMsg>(
        rest, std::move(request),
        {.Settled = [callback = std::move(callback)](const Message::PlayMethodMsg& reply) {
            if (!reply.success())  // logged by the policy
                return;
            // The purchase is logged only after the rules have taken the reply. If they throw, the
            // log entry is skipped, but the callback still runs.
            try {
                PlayMethodReplyRules::Apply(PlayMethodReplyRules::Operation::BuyChance, reply,
                                            Data::StoreSinks::PlayMethod());
                App::GameLogManager::OnPurchase("购买团队副本挑战次数", 1,
                                                static_cast<double>(reply.diamondconsume()));
            } catch (const std::exception& e) {
                FlintLog::LogError(std::string("BuyRaidTimes: ") + e.what());
            }
            if (callback)
                callback();
        }});
}

}  // namespace Orvex::Raid
