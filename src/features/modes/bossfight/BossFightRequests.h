// The main mode's floor boss requests of the game server ("BossFight") sent by the battle flow: the
// boss's announcement and the report of a won fight. Neither is interactive; no extra tries.
#pragma once

#include <functional>

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Message {
class BossFightMsg;
class CommonMsg;
class PlayMethodMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::BossFight {

// "FightWithBoss" without fields: a reply whose Message holds a timestamp's JSON sets the client
// clock (its Success is not read); an empty one changes nothing, one that is no timestamp is logged.
void FightWithBoss(Net::OXRestClient& rest);
// The reply handler of FightWithBoss.
void OnFightWithBossReply(const Message::CommonMsg& reply);
// "FinishBossFight" with "bossMsg", "battleRecord" and "battleRecordVs" (JSON texts). An accepted
// reply sets the boss's cleared count from Progress (making the entry when missing) and the item
// totals, and may refresh the hero tasks; `callback` hears every reply, and a transport failure as a
// refused reply (logged), so that the victory never waits on a lost request.
void ReportBossFightProgress(Net::OXRestClient& rest, const Message::BossFightMsg& bossMsg,
                             const DataStructs::DetailPlayerBattleInfo& record,
                             const DataStructs::DetailPlayerBattleInfo& recordVs,
                             std::function<void(const Message::PlayMethodMsg&)> callback);

// Installs FightWithBoss and ReportBossFightProgress as the answers to the floor boss fight's
// BossFightStarted and BossFightWon.
void InstallBossFightRequests();

}  // namespace Orvex::BossFight
