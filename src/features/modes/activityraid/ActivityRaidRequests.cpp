// The festival raid pages' purchases, the resource raid's entry and its finish. Each reply goes
// through the raid reply rules into the player's state before it is returned.
#include <memory>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/RaidReplyRules.h"
#include "features/modes/activityraid/ActivityRaidRequests.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::ActivityRaid {
namespace {

using Message::ResourceRaidMsg;
using Message::SingleBossMsg;
using Net::OXRestClient;
using Net::ReplyPolicy;
using Net::RestRequest;

}  // namespace

// `rest` is held by reference across the await, so the client must outlive the returned task; the
// same holds for the other requests here.
platform::Task<SingleBossMsg> BuySingleBossChance(OXRestClient& rest) {
    RestRequest<SingleBossMsg> request("ActivityRaid", "BuySingleBossChance");
    ReplyPolicy<SingleBossMsg> policy{
        .Rule =
            [](const SingleBossMsg& reply) {
                // The store is written inside the policy's rule, so a caller that resumes with an
                // accepted reply already finds the new attempts and item totals there.
                Data::BossRaidReplyRules::Apply(
                    Data::BossRaidReplyRules::Operation::BuySingleBossChance, reply, 0,
                    Data::StoreSinks::BossRaid());
            },
        .ShowsRefusal = true};
    SingleBossMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

// Same flow as the single boss purchase, but the reply goes into the resource raid's sink through
// its own buy rule.
platform::Task<ResourceRaidMsg> BuyResourceRaidChance(OXRestClient& rest) {
    RestRequest<ResourceRaidMsg> request("ActivityRaid", "BuyResourceRaidChance");
    ReplyPolicy<ResourceRaidMsg> policy{.Rule =
                                            [](const ResourceRaidMsg& reply) {
                                                Data::RaidReplyRules::ApplyResourceRaidBuy(
                                                    reply, Data::StoreSinks::ResourceRaid());
                                            },
                                        .ShowsRefusal = true};
    ResourceRaidMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

platform::Task<ResourceRaidMsg> EnterResourceRaid(OXRestClient& rest, std::uint32_t battleCfgId) {
    RestRequest<ResourceRaidMsg> request("ActivityRaid", "EnterResourceRaid");
    request.AddParameter("battleCfgId", battleCfgId);
    // No rule is given, so this policy writes nothing to the store on entry; what the reply
    // carries reaches only the caller.
    ReplyPolicy<ResourceRaidMsg> policy{.ShowsRefusal = true};
    ResourceRaidMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

// The entry string and both battle records are taken by value: they live in the coroutine itself,
// so the caller may drop its own copies while the request is under way.
platform::Task<ResourceRaidMsg> FinishResourceRaid(
    OXRestClient& rest, std::uint32_t activityType, std::int32_t difficulty, std::string raidEntry,
    DataStructs::DetailPlayerBattleInfo record, DataStructs::DetailPlayerBattleInfo recordVs,
    std::uint32_t battleCfgId, std::function<void(const std::vector<Data::ItemProto>&)> gained) {
    // The route's method name ends in "New", unlike this function's; the parameter names below are
    // likewise part of the request and must stay as spelled.
    RestRequest<ResourceRaidMsg> request("ActivityRaid", "FinishResourceRaidNew");
    request.AddParameter("activityType", activityType);
    request.AddParameter("difficulty", difficulty);
    request.AddParameter("resourceRaidEntry", raidEntry);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    request.AddParameter("battleCfgId", battleCfgId);
    // Totals come back; what the victory screen lists is only what rose.
    auto gains = std::make_shared<std::vector<Data::ItemProto>>();
    // The two callbacks work as a pair: the rule fills `gains` and the success callback reads it,
    // so the rule has to run first. Sharing the list by pointer keeps both on the same vector even
    // if the callbacks are copied or moved along with the policy. ShowsRefusal is not set here,
    // unlike in the other three requests.
    ReplyPolicy<ResourceRaidMsg> policy{
        .Rule =
            [gains](const ResourceRaidMsg& reply) {
                for (auto& gain : Data::RaidReplyRules::ApplyResourceRaidFinish(
                         reply, Data::StoreSinks::ResourceRaid())) {
                    // Items whose total stayed the same or fell are left out: rises of 30, 0 and
                    // -5 put only the 30 on the list.
                    if (gain.count() > 0)
                        gains->push_back(std::move(gain));
                }
            },
        .Succeeded =
            [gains, gained = std::move(gained)](const ResourceRaidMsg&) {
                // `gained` may be empty, as calling an empty std::function would throw. When
                // nothing rose it still gets called, with an empty list.
                if (gained)
                    gained(*gains);
            }};
    ResourceRaidMsg reply = co_await Net::AwaitWith(rest, std::move(request), std::move(policy));
    co_return reply;
}

}  // namespace Orvex::ActivityRaid
