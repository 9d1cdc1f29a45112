/*
 * Builds the world boss requests, awaits their replies and stores what an accepted purchase or
 * finished fight changes. Each request goes through Send, which sets whether a refusal is shown.
 * GetWorldBoss and JoinWorldBoss hand the reply back as it came, while BuyWorldBossChance and
 * FinishWorldBoss first write to the BossRaid sink, and only if the reply reports success.
 */
#include "features/modes/raid/WorldBossRequests.h"

#include <string>
#include <utility>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "net/ReplyPolicy.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/IBossRaidStateSink.h"
#include "data/modes/IRewardMsg.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Raid {
namespace {

using Message::WorldBossMsg;

// The request is moved into the coroutine's frame, but the client is held by reference and must
// outlive the task. Joining and buying pass true for showsRefusal; the other two keep false.
platform::Task<WorldBossMsg> Send(Net::OXRestClient& rest, Net::RestRequest<WorldBossMsg> request,
                                  bool showsRefusal = false) {
    const Net::ReplyPolicy<WorldBossMsg> policy{.ShowsRefusal = showsRefusal};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy);
}

}  // namespace

WorldBossReply GetWorldBoss(Net::OXRestClient& rest, std::uint32_t activityType) {
    Net::RestRequest<WorldBossMsg> request("ActivityRaid", "GetWorldBoss");
    request.AddParameter("activityType", activityType);
    platform::Task<WorldBossMsg> sent = Send(rest, std::move(request));
    WorldBossMsg reply = co_await std::move(sent);
    co_return reply;
}

WorldBossReply JoinWorldBoss(Net::OXRestClient& rest, std::uint32_t activityType,
                             std::uint32_t battleCfgId) {
    Net::RestRequest<WorldBossMsg> request("ActivityRaid", "Join");
    request.AddParameter("activityType", activityType);
    request.AddParameter("battleCfgId", battleCfgId);
    platform::Task<WorldBossMsg> sent = Send(rest, std::move(request), true);
    WorldBossMsg reply = co_await std::move(sent);
    co_return reply;
}

WorldBossReply BuyWorldBossChance(Net::OXRestClient& rest, std::uint32_t activityType) {
    Net::RestRequest<WorldBossMsg> request("ActivityRaid", "BuyWorldBossChance");
    request.AddParameter("activityType", activityType);
    platform::Task<WorldBossMsg> sent = Send(rest, std::move(request), true);
    WorldBossMsg reply = co_await std::move(sent);
    // A refused purchase leaves the stored state alone, and the caller gets the refusal to
    // examine.
    if (reply.success()) {
        Data::BossRaidReplyRules::Apply(Data::BossRaidReplyRules::Operation::BuyWorldBossChance,
                                        reply, Data::StoreSinks::BossRaid());
    }
    co_return reply;
}

// WorldBossManager::Report passes the joined boss id as activityType. Of cfg only the boss and the
// spsupporter parts are sent.
WorldBossReply FinishWorldBoss(Net::OXRestClient& rest, std::uint32_t activityType,
                               Data::GuildFightRecordProto damage, Config::OneWorldBoss cfg,
                               DataStructs::DetailPlayerBattleInfo record,
                               DataStructs::DetailPlayerBattleInfo recordVs) {
    Net::RestRequest<WorldBossMsg> request("ActivityRaid", "FinishWorldBoss");
    request.AddParameter("activityType", activityType);
    request.AddParameter("damage", damage);
    request.AddParameter("bossCfg", cfg.boss());
    request.AddParameter("spCfg", cfg.spsupporter());
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    platform::Task<WorldBossMsg> sent = Send(rest, std::move(request));
    WorldBossMsg reply = co_await std::move(sent);
    // Returned before any store is touched, so a refusal changes neither attempts nor rewards.
    if (!reply.success())
        co_return reply;
    Data::StoreSinks::BossRaid().SetWorldBossChance(reply.worldbosschance());
    // The result carries the rewards only: no hit points, attempts or defeats.
    WorldBossMsg granted;
    granted.set_success(true);
    // Both wrappers refer to local messages: the rewards are read from reply and the gains written
    // to granted, which therefore has to exist before the update.
    Message::RewardMsgOf<WorldBossMsg> rewards(reply);
    Message::RewardMsgOf<WorldBossMsg> gains(granted);
    Data::Rewards::UpdateRewardMsg(rewards, false, &gains);
    co_return granted;
}

}  // namespace Orvex::Raid
