// The guild boss screens' requests and their seam to the guild raid manager: the opening's raid
// refresh that also ends on a transport failure, the server's damage ranking "/Guild/GuildRaidRank",
// and the fight entry (GuildRaidManager.EnterBattle with its join-success action), which refuses
// (logged) until the raid manager installs it. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Data {
class RankDataProto;
}

namespace Orvex::Guild {

struct GuildBossRequests {
    // Guild/GetInfo as the raid refresh (not interactive): `done` after the reply has been applied,
    // or after a transport failure (logged), so no opening waits for ever.
    static void FetchRaid(std::uint32_t guildId, std::function<void()> done);
    // OXRestClient.GetGuildRaidRank: interactive, no error callback, no resends; the reply as sent.
    static void GetGuildRaidRank(std::uint32_t bossid,
                                 std::function<void(const Data::RankDataProto&)> callback);

    // Joins the guild's fight; `onJoinSuccess` runs once the join is accepted.
    using EnterBattle = std::function<void(std::function<void()> onJoinSuccess)>;
    static void InstallEnterBattle(EnterBattle enter);
    // False (logged by name) while no raid manager is installed.
    static bool Enter(std::function<void()> onJoinSuccess);
};

}  // namespace Orvex::Guild
