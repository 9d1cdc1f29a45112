// The world boss's four requests of OXRestClient. Each reply is logged, applied to the player's state
// when accepted, and returned either way.
#include <string>
#include <utility>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/modes/ModeReplyLog.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/IBossRaidStateSink.h"
#include "data/modes/IRewardMsg.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Net {
namespace {

using Message::WorldBossMsg;

}  // namespace

// The verdict on the reply is not used here: accepted or refused, it reaches the caller unchanged,
// and this method itself makes no store call. The caller has to look at the reply's own success
// before relying on its content.
platform::Task<WorldBossMsg> OXRestClient::GetWorldBoss(std::uint32_t activityType) {
    RestRequest<WorldBossMsg> request("ActivityRaid", "GetWorldBoss");
    request.AddParameter("activityType", activityType);
    platform::Task<WorldBossMsg> sent =
        CallAsync<WorldBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    WorldBossMsg reply = co_await std::move(sent);
    ModeReplyAccepted(reply);
    co_return reply;
}

// Works like GetWorldBoss with the chosen battle added to the request; a refusal likewise comes
// back as an ordinary reply, not as an exception.
platform::Task<WorldBossMsg> OXRestClient::JoinWorldBoss(std::uint32_t activityType,
                                                         std::uint32_t battleCfgId) {
    RestRequest<WorldBossMsg> request("ActivityRaid", "Join");
    request.AddParameter("activityType", activityType);
    request.AddParameter("battleCfgId", battleCfgId);
    platform::Task<WorldBossMsg> sent =
        CallAsync<WorldBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    WorldBossMsg reply = co_await std::move(sent);
    ModeReplyAccepted(reply);
    co_return reply;
}

platform::Task<WorldBossMsg> OXRestClient::BuyWorldBossChance(std::uint32_t activityType) {
    RestRequest<WorldBossMsg> request("ActivityRaid", "BuyWorldBossChance");
    request.AddParameter("activityType", activityType);
    platform::Task<WorldBossMsg> sent =
        CallAsync<WorldBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    WorldBossMsg reply = co_await std::move(sent);
    // Only an accepted purchase runs the reply rules on the boss raid store. A refusal skips them,
    // so the store keeps its values, and the caller still gets the reply to show.
    if (ModeReplyAccepted(reply)) {
        Data::BossRaidReplyRules::Apply(Data::BossRaidReplyRules::Operation::BuyWorldBossChance,
                                        reply, Data::StoreSinks::BossRaid());
    }
    co_return reply;
}

// Reports a fought battle and turns the reply into a list of gains. The message arguments are
// references, which a coroutine does not copy into its frame, so the caller's objects must stay
// alive until the request has been built from them. The two outcomes return different things: a
// refusal gives the server's reply itself, an accepted one a newly built message.
platform::Task<WorldBossMsg> OXRestClient::FinishWorldBoss(
    std::uint32_t activityType, const Data::GuildFightRecordProto& damage,
    const Config::OneWorldBoss& cfg, const DataStructs::DetailPlayerBattleInfo& record,
    const DataStructs::DetailPlayerBattleInfo& recordVs) {
    RestRequest<WorldBossMsg> request("ActivityRaid", "FinishWorldBoss");
    request.AddParameter("activityType", activityType);
    request.AddParameter("damage", damage);
    request.AddParameter("bossCfg", cfg.boss());
    request.AddParameter("spCfg", cfg.spsupporter());
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    platform::Task<WorldBossMsg> sent =
        CallAsync<WorldBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    WorldBossMsg reply = co_await std::move(sent);
    // Leaving here keeps both the remaining attempts and the rewards untouched, and hands back the
    // refusal with everything the server put in it.
    if (!ModeReplyAccepted(reply))
        co_return reply;
    // The attempts left must be stored from `reply` now, because the message returned below does
    // not carry them and the caller could not do it later.
    Data::StoreSinks::BossRaid().SetWorldBossChance(reply.worldbosschance());
    // The result carries the rewards only: no hit points, attempts or defeats.
    WorldBossMsg granted;
    // A new protobuf message starts with success false, so without this line the caller would take
    // a granted result for a refusal.
    granted.set_success(true);
    // Two adapters give the reward code one view of both messages: it reads what the server sent
    // through the first and writes the gains through the second, which ends up in `granted`.
    Message::RewardMsgOf<WorldBossMsg> rewards(reply);
    Message::RewardMsgOf<WorldBossMsg> gains(granted);
    UpdateRewardMsg(rewards, false, &gains);
    co_return granted;
}

}  // namespace Orvex::Net
