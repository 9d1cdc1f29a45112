#include "features/modes/raid/RaidFeature.h"

#include "Messages/WorldBossMsg.pb.h"
#include "features/modes/raid/GroupRaid.h"
#include "features/modes/raid/SoloRaid.h"
#include "features/modes/raid/RaidRoom.h"
#include "features/modes/raid/WorldBossManager.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "state/updates/RaidTargets.h"

namespace Orvex::Raid {

void RaidFeature::Install() {
    Data::RaidTargets targets;
    targets.GroupRoom = [] { return &RaidRoom::Instance().Rules(); };
    targets.GroupRaidCheckRoom = [] {
        if (auto* socket = Net::OXTCPManager::Instance())
            socket->GroupRaidCheckRoom();
        else
            Flint::FlintLog::LogError("GroupRaidCheckRoom: no socket");
    };
    targets.ReceiveWorldBoss = [](const Message::WorldBossMsg& msg) {
        if (auto* manager = WorldBossManager::Instance())
            manager->ReceiveMessage(msg);
        else
            Flint::FlintLog::LogError("world-boss push dropped: no WorldBossManager");
    };
    Data::RaidTargets::Install(std::move(targets));

    auto& raids = Data::RaidManagerSeams::Current();
    raids.MakeRaid = &GroupRaid::Make;
    raids.MakeSolo = &SoloRaid::Make;

    WorldBossManager::Install();
}

}  // namespace Orvex::Raid
