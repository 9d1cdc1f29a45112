// The single world boss's requests of the game server ("ActivityRaid"): the entry and the fight's
// result. Three sends each; each accepted reply goes through the boss raid reply rules into the
// player's state before it is returned.
#pragma once

#include <cstdint>

#include "platform/engine/Task.h"

namespace Orvex::Config {
class OneWorldBoss;
}
namespace Orvex::Data {
class GuildFightRecordProto;
}
namespace Orvex::Message {
class SingleBossMsg;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::ActivityRaid {

// "EnterSingleBossFight" with "battleCfgId" and "activityType": an accepted reply sets the boss's
// HP percent and defeats; a refused one is logged and returned.
platform::Task<Message::SingleBossMsg> EnterSingleBossFight(Net::OXRestClient& rest,
                                                            std::uint32_t activityType,
                                                            std::uint32_t battleCfgId);
// "FinishSingleBoss" with "activityType", "damage", "bossCfg", "spCfg" and "spArtiCfg": on Success
// the chances, rewards and the boss's HP percent and defeats are stored and a new reply with Success
// and the granted Items is returned; otherwise the server's reply, its Message logged.
platform::Task<Message::SingleBossMsg> FinishSingleBoss(Net::OXRestClient& rest,
                                                        std::uint32_t activityType,
                                                        const Data::GuildFightRecordProto& damage,
                                                        const Config::OneWorldBoss& cfg);

// Installs FinishSingleBoss as the answer to the single boss fight's SingleBossFinished.
void InstallSingleBossRequests();

}  // namespace Orvex::ActivityRaid
