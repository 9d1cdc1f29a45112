// The guild boss screens' requests: the opening's raid refresh that also ends on a transport
// failure, the server's damage ranking "/Guild/GuildRaidRank", and the fight entry through the guild
// raid manager's join. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Data {
class RankDataProto;
}

namespace Orvex::Guild {

// Guild/GetInfo as the raid refresh (not interactive): `done` after the reply has been applied, or
// after a transport failure (logged), so no opening waits for ever.
void FetchGuildRaid(std::uint32_t guildId, std::function<void()> done);
// OXRestClient.GetGuildRaidRank: interactive, no error callback, no resends; the reply as sent.
void GetGuildRaidRank(std::uint32_t bossid,
                      std::function<void(const Data::RankDataProto&)> callback);
// Joins the guild's fight through the scene's raid manager; `onJoinSuccess` runs once the join is
// accepted. False (logged) while the scene has no raid manager.
bool EnterGuildBoss(std::function<void()> onJoinSuccess);

}  // namespace Orvex::Guild
