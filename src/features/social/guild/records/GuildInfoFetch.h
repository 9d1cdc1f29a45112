// The one guild-record fetch every caller shares (GuildMenuLogic.GetGuildInfo, the player state's
// guild fetch): while one Guild/GetInfo is out, further callers wait for it and then decide again
// from the records, so overlapping callers make one request. A transport error ends the fetch like
// a refusal (text 10229, false) instead of leaving every later caller waiting. Main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace Orvex::Message {
class CommonMsgWithParam;
}

namespace Orvex::Guild {

class GuildInfoFetch {
public:
    using Done = std::function<void(bool ok)>;

    // Guild/GetInfo when the player has a guild id and no record (or one of id 0) is held; else
    // `done` at once with whether the held record is the player's guild.
    static void Fetch(Done done);
    // A fetch is in flight (the menu's `_isConnecting`).
    static bool IsConnecting();
    // Counts the logouts: a waiter of an older generation will not be answered.
    static std::uint64_t Generation();
    // Logout: the flag and the waiting callers go; a reply still out is then dropped.
    static void Reset();

    // Sends Guild/GetInfo (not interactive, no resends); the reply goes through the guild record
    // rule first (`applied`: a record was taken). `failed` runs on a transport error.
    using Reply = std::function<void(const Message::CommonMsgWithParam&, bool applied)>;
    static void Send(std::uint32_t guildId, Reply reply, std::function<void()> failed);
};

}  // namespace Orvex::Guild
