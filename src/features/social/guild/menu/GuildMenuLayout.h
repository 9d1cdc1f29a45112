// The guild menu's resource "GuildMenu", built in code, and its place in the client: the refresh
// hook of the guild replies, the missions-tab route, the members' activity after a daily task and
// the shared state dropped at logout.
#pragma once

namespace Orvex::Guild {

struct GuildMenuLayout {
    // The emblems offered by the picker: the emblem atlas's sprites named with this.
    static constexpr const char* kEmblemFragment = "Guild";
    static constexpr int kEmblems = 6;

    // Once per process.
    static void Install();
};

}  // namespace Orvex::Guild
