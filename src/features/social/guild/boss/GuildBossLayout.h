// The guild boss screens' resources, built in code: "GuildBossMenu" with its five pages,
// "GuildBossRankMenu" and "GuildEntranceMenu".
#pragma once

namespace Orvex::Guild {

struct GuildBossLayout {
    // Once per process.
    static void Install();
};

}  // namespace Orvex::Guild
