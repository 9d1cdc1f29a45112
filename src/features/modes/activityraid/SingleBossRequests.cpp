// The single world boss's entry and result, each accepted reply through the boss raid reply rules.
#include "features/modes/activityraid/SingleBossRequests.h"

#include <utility>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "net/ReplyPolicy.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/IRewardMsg.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::ActivityRaid {

using Data::BossRaidReplyRules;
using Data::GuildFightRecordProto;
using Data::SingleBossFinished;

using Net::OXRestClient;
using Net::RestRequest;

// The coroutine keeps `rest` by reference across the await, so the client has to outlive the
// returned task.
platform::Task<Message::SingleBossMsg> EnterSingleBossFight(OXRestClient& rest,
                                                            std::uint32_t activityType,
                                                            std::uint32_t battleCfgId) {
    RestRequest<Message::SingleBossMsg> request("ActivityRaid", "EnterSingleBossFight");
    request.AddParameter("battleCfgId", battleCfgId);
    request.AddParameter("activityType", activityType);
    // The state write travels inside the policy as its Rule, which is why no success test follows
    // the await here. The rule runs once the reply has come, so it carries its own copy of
    // activityType.
    const Net::ReplyPolicy<Message::SingleBossMsg> policy{
        .Rule =
            [activityType](const Message::SingleBossMsg& reply) {
                BossRaidReplyRules::Apply(BossRaidReplyRules::Operation::EnterSingleBossFight,
                                          reply, activityType, Data::StoreSinks::BossRaid());
            },
        .ShowsRefusal = true};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy);
}

platform::Task<Message::SingleBossMsg> FinishSingleBoss(OXRestClient& rest,
                                                        std::uint32_t activityType,
                                                        const GuildFightRecordProto& damage,
                                                        const Config::OneWorldBoss& cfg) {
    RestRequest<Message::SingleBossMsg> request("ActivityRaid", "FinishSingleBoss");
    request.AddParameter("activityType", activityType);
    request.AddParameter("damage", damage);
    request.AddParameter("bossCfg", cfg.boss());
    request.AddParameter("spCfg", cfg.spsupporter());
    request.AddParameter("spArtiCfg", cfg.spsupporterartifact());
    // This policy has no Rule: the rewards must be worked out before the boss raid rules are
    // applied, so both steps are done by hand after the await.
    const Net::ReplyPolicy<Message::SingleBossMsg> policy{};
    Message::SingleBossMsg reply = co_await Net::AwaitWith(rest, std::move(request), policy);
    // A refused reply goes back as it came, and neither the rewards nor the boss's state is
    // touched.
    if (!reply.success())
        co_return reply;
    // The reply's items are the new totals; the result screen shows what the fight earned.
    Message::SingleBossMsg granted;
    // `granted` starts as an empty message, so Success is set by hand; a caller testing it would
    // otherwise take the won reply for a refusal. The server reply's other fields are not copied
    // here.
    granted.set_success(true);
    Message::RewardMsgOf<Message::SingleBossMsg> rewards(reply);
    Message::RewardMsgOf<Message::SingleBossMsg> gains(granted);
    // With 100 of an item held and a total of 130 in the reply, the gain to show is 30. That needs
    // the old total, so the gains are collected here through the adapter around `granted`.
    Data::Rewards::UpdateRewardMsg(rewards, false, &gains);
    BossRaidReplyRules::Apply(BossRaidReplyRules::Operation::FinishSingleBoss, reply, activityType,
                              Data::StoreSinks::BossRaid());
    co_return granted;
}

void InstallSingleBossRequests() {
    // The task is handed back through `sent`, which keeps its former value when there is no
    // client. FinishSingleBoss takes the damage and the boss by reference, so both must live until
    // its request is built.
    Data::BattleAnswers::Answer<SingleBossFinished>([](const SingleBossFinished& done) {
        if (auto* rest = OXRestClient::Instance())
            *done.sent = FinishSingleBoss(*rest, done.activityType, *done.damage, *done.boss);
    });
}

}  // namespace Orvex::ActivityRaid
