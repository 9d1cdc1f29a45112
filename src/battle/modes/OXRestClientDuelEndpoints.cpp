// The duel's opponents and result, and the single world boss's entry and result, of OXRestClient.
// Each reply goes through the mode's reply rules into the player's state before it is returned.
#include <string>
#include <utility>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/modes/BossRaidReplyRules.h"
#include "data/modes/DuelReplyRules.h"
#include "data/modes/IRewardMsg.h"
#include "framework/FlintLog.h"
#include "battle/modes/ModeReplyLog.h"
#include "net/OXRestClient.h"
#include "net/RestRequestLog.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Net {
// Nothing is written to the player's state here, and the result of the acceptance check is not
// used to choose a path. A refused reply is returned like an accepted one, so the caller has to
// look at the reply before using the opponents.
platform::Task<Message::PvpOpponentMsg> OXRestClient::GetOpponent() {
    RestRequest<Message::PvpOpponentMsg> request("PVP", "GetOpponent");
    platform::Task<Message::PvpOpponentMsg> sent =
        CallAsync<Message::PvpOpponentMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::PvpOpponentMsg reply = co_await std::move(sent);
    ModeReplyAccepted(reply);
    co_return reply;
}

// Both records are references, and a coroutine keeps the reference, not a copy of the object. The
// caller must keep them alive until they have been added to the request. A refused reply comes
// back as received and leaves the duel state alone.
platform::Task<Message::PVPMsg> OXRestClient::ReportDuelResult(
    bool win, std::int32_t index, const DataStructs::DetailPlayerBattleInfo& record,
    const DataStructs::DetailPlayerBattleInfo& recordVs) {
    RestRequest<Message::PVPMsg> request("PVP", "FinishDuel");
    request.AddParameter("win", win);
    request.AddParameter("index", index);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    platform::Task<Message::PVPMsg> sent =
        CallAsync<Message::PVPMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::PVPMsg reply = co_await std::move(sent);
    if (!ModeReplyAccepted(reply))
        co_return reply;
    // FinishDuel may hand back a message of its own, which then replaces the server's reply as the
    // result. With null the reply itself is returned, so the caller gets a message either way.
    const auto published = Data::DuelReplyRules::FinishDuel(reply, win, Data::StoreSinks::Duel());
    co_return published != nullptr ? *published : reply;
}

// The activity type is used twice: it goes to the server with the request and to the rules with
// the reply. The reply is returned whether or not it was accepted, so a caller must check it
// before starting the fight.
platform::Task<Message::SingleBossMsg> OXRestClient::EnterSingleBossFight(
    std::uint32_t activityType, std::uint32_t battleCfgId) {
    RestRequest<Message::SingleBossMsg> request("ActivityRaid", "EnterSingleBossFight");
    request.AddParameter("battleCfgId", battleCfgId);
    request.AddParameter("activityType", activityType);
    platform::Task<Message::SingleBossMsg> sent =
        CallAsync<Message::SingleBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::SingleBossMsg reply = co_await std::move(sent);
    if (ModeReplyAccepted(reply)) {
        Data::BossRaidReplyRules::Apply(Data::BossRaidReplyRules::Operation::EnterSingleBossFight,
                                        reply, activityType, Data::StoreSinks::BossRaid());
    }
    co_return reply;
}

// The result has two forms. A refusal returns the server's reply unchanged, while an accepted one
// returns a newly built message with the gains. Other fields of the accepted reply reach the
// player's state through the rules, not the caller.
platform::Task<Message::SingleBossMsg> OXRestClient::FinishSingleBoss(
    std::uint32_t activityType, const Data::GuildFightRecordProto& damage,
    const Config::OneWorldBoss& cfg) {
    RestRequest<Message::SingleBossMsg> request("ActivityRaid", "FinishSingleBoss");
    request.AddParameter("activityType", activityType);
    request.AddParameter("damage", damage);
    request.AddParameter("bossCfg", cfg.boss());
    request.AddParameter("spCfg", cfg.spsupporter());
    request.AddParameter("spArtiCfg", cfg.spsupporterartifact());
    platform::Task<Message::SingleBossMsg> sent =
        CallAsync<Message::SingleBossMsg>(std::move(request), true, nullptr, kAsyncTries);
    Message::SingleBossMsg reply = co_await std::move(sent);
    if (!ModeReplyAccepted(reply))
        co_return reply;
    // The reply's items are the new totals; the result screen shows what the fight earned.
    Message::SingleBossMsg granted;
    // A new message holds false here, so without this line an accepted fight would look refused to
    // the caller.
    granted.set_success(true);
    Message::RewardMsgOf<Message::SingleBossMsg> rewards(reply);
    // This wraps granted by reference, so what UpdateRewardMsg records as gains lands in the
    // message returned at the end. Both messages must outlive their wrappers.
    Message::RewardMsgOf<Message::SingleBossMsg> gains(granted);
    Data::Rewards::UpdateRewardMsg(rewards, false, &gains);
    Data::BossRaidReplyRules::Apply(Data::BossRaidReplyRules::Operation::FinishSingleBoss, reply,
                                    activityType, Data::StoreSinks::BossRaid());
    co_return granted;
}

}  // namespace Orvex::Net
