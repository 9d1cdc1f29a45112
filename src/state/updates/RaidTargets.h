// The raid area behind StateTargets' GroupRoom, GroupRaidCheckRoom and ReceiveWorldBoss, whatever
// targets are installed; an empty entry keeps the stand-in (logged once).
#pragma once

#include <functional>

namespace Orvex::Message {
class GuildRaidMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class GroupRoomRules;

struct RaidTargets {
    std::function<GroupRoomRules*()> GroupRoom;
    std::function<void()> GroupRaidCheckRoom;
    std::function<void(const Message::WorldBossMsg& msg)> ReceiveWorldBoss;

    static void Install(RaidTargets raid);
    // StateTargets' UpdateRaidInfo (push 23 to the guild raid manager), installed by the guild area
    // apart from the raid area's entries.
    static void InstallGuildRaid(std::function<void(const Message::GuildRaidMsg& msg)> update);
};

}  // namespace Orvex::Data
