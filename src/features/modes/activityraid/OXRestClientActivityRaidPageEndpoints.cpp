// The festival raid pages' purchases, the resource raid's entry and its finish, of OXRestClient.
// Each reply goes through the raid reply rules into the player's state before it is returned.
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/modes/ModeReplyLog.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/RaidReplyRules.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Net {

// Sends the purchase and writes an accepted reply into the player's state before returning it, so
// a caller that sees success can already read the new attempts. A refused reply changes nothing
// and is returned too, for the caller to test.
platform::Task<Message::SingleBossMsg> OXRestClient::BuySingleBossChance() {
    RestRequest<Message::SingleBossMsg> request("ActivityRaid", "BuySingleBossChance");
    platform::Task<Message::SingleBossMsg> sent =
        CallAsync<Message::SingleBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::SingleBossMsg reply = co_await std::move(sent);
    if (ModeReplyAccepted(reply))
        Data::BossRaidReplyRules::Apply(Data::BossRaidReplyRules::Operation::BuySingleBossChance,
                                        reply, 0, Data::StoreSinks::BossRaid());
    co_return reply;
}

// Same course as the single boss purchase, with the resource raid's own rule and store.
platform::Task<Message::ResourceRaidMsg> OXRestClient::BuyResourceRaidChance() {
    RestRequest<Message::ResourceRaidMsg> request("ActivityRaid", "BuyResourceRaidChance");
    platform::Task<Message::ResourceRaidMsg> sent =
        CallAsync<Message::ResourceRaidMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::ResourceRaidMsg reply = co_await std::move(sent);
    if (ModeReplyAccepted(reply))
        Data::RaidReplyRules::ApplyResourceRaidBuy(reply, Data::StoreSinks::ResourceRaid());
    co_return reply;
}

platform::Task<Message::ResourceRaidMsg> OXRestClient::EnterResourceRaid(
    std::uint32_t battleCfgId) {
    RestRequest<Message::ResourceRaidMsg> request("ActivityRaid", "EnterResourceRaid");
    request.AddParameter("battleCfgId", battleCfgId);
    platform::Task<Message::ResourceRaidMsg> sent =
        CallAsync<Message::ResourceRaidMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::ResourceRaidMsg reply = co_await std::move(sent);
    // The result is not used, because entering writes nothing to the player's state here; the
    // caller gets the reply either way and has to test it.
    ModeReplyAccepted(reply);
    co_return reply;
}

// The entry text and both battle records are taken by value: the coroutine keeps its own copies
// while it waits, so the caller's may go away.
platform::Task<Message::ResourceRaidMsg> OXRestClient::FinishResourceRaid(
    std::uint32_t activityType, std::int32_t difficulty, std::string raidEntry,
    DataStructs::DetailPlayerBattleInfo record, DataStructs::DetailPlayerBattleInfo recordVs,
    std::uint32_t battleCfgId, std::function<void(const std::vector<Data::ItemProto>&)> gained) {
    // The endpoint's name differs from the method's; the server is asked for this exact string.
    RestRequest<Message::ResourceRaidMsg> request("ActivityRaid", "FinishResourceRaidNew");
    request.AddParameter("activityType", activityType);
    request.AddParameter("difficulty", difficulty);
    request.AddParameter("resourceRaidEntry", raidEntry);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    request.AddParameter("battleCfgId", battleCfgId);
    platform::Task<Message::ResourceRaidMsg> sent =
        CallAsync<Message::ResourceRaidMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::ResourceRaidMsg reply = co_await std::move(sent);
    // A refused finish returns here: no state is changed and the gained callback is not called.
    if (!ModeReplyAccepted(reply))
        co_return reply;
    // Totals come back; what the victory screen lists is only what rose.
    std::vector<Data::ItemProto> gains;
    for (auto& gain :
         Data::RaidReplyRules::ApplyResourceRaidFinish(reply, Data::StoreSinks::ResourceRaid())) {
        // Entries of 0 or below are dropped: counts of 5, 0 and -2 leave only the 5.
        if (gain.count() > 0)
            gains.push_back(std::move(gain));
    }
    // The callback is optional. It runs after the state is updated and before the reply is
    // returned, and it gets an empty list when nothing rose.
    if (gained)
        gained(gains);
    co_return reply;
}

}  // namespace Orvex::Net
