// The world boss's four requests of contract "ActivityRaid", on the REST client: three sends each,
// interactive. An accepted reply is logged under RPC at middle priority and applied to the player's
// state, a refused one's text logged as an error at high priority; either is returned.
#pragma once

#include <cstdint>

#include "platform/engine/Task.h"

namespace Orvex::Config {
class OneWorldBoss;
}  // namespace Orvex::Config
namespace Orvex::Data {
class GuildFightRecordProto;
}  // namespace Orvex::Data
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Message {
class WorldBossMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Raid {

using WorldBossReply = platform::Task<Message::WorldBossMsg>;

// "GetWorldBoss" with "activityType": the boss's state.
WorldBossReply GetWorldBoss(Net::OXRestClient& rest, std::uint32_t activityType);
// "Join" with "activityType" and "battleCfgId": the fight to join.
WorldBossReply JoinWorldBoss(Net::OXRestClient& rest, std::uint32_t activityType,
                             std::uint32_t battleCfgId);
// "BuyWorldBossChance" with "activityType": the attempts, today's purchases, the item totals.
WorldBossReply BuyWorldBossChance(Net::OXRestClient& rest, std::uint32_t activityType);
// "FinishWorldBoss" with "activityType", "damage", "bossCfg", "spCfg", "battleRecord" and
// "battleRecordVs": on Success the attempts and the rewards are stored and a new reply with
// Success and only the rewards is returned; otherwise the server's reply.
WorldBossReply FinishWorldBoss(Net::OXRestClient& rest, std::uint32_t activityType,
                               Data::GuildFightRecordProto damage, Config::OneWorldBoss cfg,
                               DataStructs::DetailPlayerBattleInfo record,
                               DataStructs::DetailPlayerBattleInfo recordVs);

}  // namespace Orvex::Raid
