// How a local server is set up: ports (0 picks a free one), where its sample data and its state
// live, and what its one game server tells clients about itself.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "devserver/socket/SocketLimits.h"
#include "platform/sdk/GuestCredentials.h"

namespace devserver {

struct DevServerOptions {
    // The checkout's sample data (tools/devserver/data), named in one unit only.
    static std::string DefaultDataDir();

    int HttpPort = 0;                        // account centre and game API; 0: a free port
    int SocketPort = 0;                      // game socket; 0: a free port
    std::string DataDir = DefaultDataDir();  // sample game data (JSON rows)
    std::string StatePath = ":memory:";      // SQLite file; ":memory:" forgets at stop
    std::int32_t ServerId = 1;               // id of the one game server in the server list
    std::string ServerName = "本地服";       // its display name
    std::string ServerVersion;               // client version it serves; empty: any
    bool WithParts = true;                   // start the self-registered parts (socket, config)
    bool AlwaysOutOfDate = false;            // every login answers that the config bundle is old
    // The served bundle's tables become the process's own at start: for a server run alone, whose
    // rules read the tables a client process would otherwise have loaded. In a client's process
    // the client's tables are the ones it downloaded from this server, so it stays off there.
    bool PublishTables = false;
    // The development requests ("/UlmarchGame/Dev/...": mails, pushes and notices to any player,
    // sample gear, progress): on for the servers of tests and of a client's process; a server run
    // alone answers them 404 unless started with --dev-requests.
    bool DevRequests = true;
    // The server list also offers the servers of DataDir/servers/ExtraServers.json (DevOnly, tagged and
    // Offline ones, all reaching this server), for the client's list rules.
    bool ExtraServers = false;
    // Extra parameters of every accepted login ("ClientVer", "ForceUpdate", "UpdateUrlGoogle", ...).
    std::map<std::string, std::string> LoginExtraParams;
    // Whether the daily-task progress a client reports ("DailyTask/UpdateProgress") is stored; off, the
    // report is only acknowledged (a test setting: the server counts progress itself).
    bool TrustReportedDailyProgress = false;
    // New characters start with the sample gear (AddSampleGear), for a client run on sample gear.
    bool SampleGear = false;
    // New characters start past the first-login tutorial: guides 1000, 1999 and 2000 finished and
    // the town's systems (the main menu and the buildings') unlocked, so a login enters the town
    // with the main battle; the day's 3 monster-festival attempts given. Off for the tests of the
    // first battle and the tutorials.
    bool PastFirstLogin = false;
    // Systems new characters start with open as well (SystemUnlockType flags), for a run that shows
    // a screen the sample gear keeps locked.
    std::int64_t ExtraUnlocks = 0;
    // The main-mode floor new characters start on (0: the first, or the sample's), for a run that
    // shows a floor the character has not climbed to; a floor the stage table lacks refuses the
    // character's creation.
    std::int32_t StartFloor = 0;
    // The hero level new characters start at (0: the first, or the sample's), their experience
    // where it begins, for a run whose promotion's conditions ask for it.
    std::uint32_t StartRank = 0;
    // Minutes before its creation that a new character's last idle report is dated (0: none), so
    // its first login comes back from that time away and fetches the offline reward.
    std::int32_t AwayMinutes = 0;
    // New characters start with one activity record per event and charge activity row (their steps
    // at zero), so the activity hub lists them; off, activity records come only from
    // "/Dev/ActivityProgress".
    bool ActivityRecords = false;
    // A state without announcements starts with the list and top notice of
    // DataDir/announcements/Announcements.json and Top.json.
    bool SampleAnnouncements = false;
    // A state that never held a guild starts with ten sample guilds without members (two of equal
    // activity), for the guild menu's suggestions of a client run.
    bool SampleGuilds = false;
    // With SampleGear and SampleGuilds: a new character joins the first sample guild, which the
    // first sample fellow leads, promoted, its boss fight started; for a run that plays the guild
    // boss on the sample character (the guild screens' tours keep a character without one).
    bool SampleGuildMember = false;
    // The promotion level new characters start at (0: the first), at its first stage, as a
    // profession change leaves the hero: for a run whose screens ask for a promoted hero.
    std::uint32_t StartPromotion = 0;
    // With SampleGear: the second sample fellow, promoted to the group raid's first level,
    // captains an open room of its first difficulty, so the room list shows another team.
    bool SampleRaidRoom = false;
    // Key of the local channel SDK's guest tokens, shared with the client's setting of the same name.
    std::string ChannelTokenKey = platform::sdk::GuestCredentials::DefaultKey;
    // Key of the channel's pay notices (/UlmarchCenter/Local/FinishPay), the only grant of an order.
    // Empty: the key kept beside a state file (<StatePath>.paykey, made with a random key when
    // missing), or a random key for a state in memory. DevServer::PayNoticeKey() tells it.
    std::string PayNoticeKey;
    std::function<void(std::string_view)> Log;  // one line per request; null: quiet
    std::size_t MaxBody = 16u << 20;            // a longer request body answers 413
    // Time for a whole HTTP request (head and body) to arrive, and again for its answer to leave; a
    // connection past it is closed.
    std::chrono::milliseconds RequestDeadline{10000};
    std::size_t RecordedBodyLimit = 64u << 10;  // body bytes kept per recorded request
    std::size_t RecordedTotalLimit = 8u << 20;  // body bytes kept over all recorded requests
    // The answers of each player's newest requests kept for their exact resends, and the bytes all
    // kept answers may take in memory (past it the players heard from least recently lose theirs
    // first). The answer of a request that wrote is also stored with its write (its newest
    // ResendWindow per player, none older than ResendStoreSeconds), so its resend is answered from
    // the state after memory let it go or the server restarted.
    std::size_t ResendWindow = 64;
    std::size_t ResendCacheBytes = 32u << 20;
    std::int64_t ResendStoreSeconds = 3600;
    socket::SocketLimits Socket;         // bounds of the game and the chat socket, each
    std::size_t MaxNameBytes = 64;       // a longer character name is refused at creation
    std::size_t MaxPassportBytes = 128;  // a longer passport is refused at sign-in
    // Values one form field may repeat in a request, and the players one request may list
    // (distinct; repeats count once: summaries, invitations).
    std::size_t MaxListValues = 1000;
    std::size_t MaxListIds = 200;
    // What a player's reports and logged lines may store: per request (a longer log line is cut,
    // a longer report refused) and per player and kind in all (the oldest go first).
    std::size_t MaxStoredTextBytes = 64u << 10;
    std::size_t MaxStoredBytesPerPlayer = 1u << 20;
    std::size_t MaxStoredBytesInAll = 32u << 20;  // of each kind over all players, oldest first
    // Request bodies being read at once, over all connections and per peer (a signed-in account,
    // or the address of requests without a session), charged as their bytes arrive once the route
    // and the token are known: past a budget its slowest sender is closed, or, when that is the
    // arriving one, answered 503.
    std::size_t MaxBodiesInFlight = 64u << 20;
    std::size_t MaxBodiesInFlightPerPeer = 32u << 20;
    // HTTP connections open at once (fewer when the descriptor limit leaves less), the last
    // HttpSignedInReserve of them only for connections that have carried a session, and those of
    // one account. Past a bound the connection that has waited longest for its next request goes
    // (of the address or account holding the most), not the newcomer.
    std::size_t MaxHttpConnections = 512;
    std::size_t HttpSignedInReserve = 128;
    std::size_t MaxHttpConnectionsPerAccount = 16;
    // Answers written and not yet taken by their peers, in all and per peer: past it the peer's
    // (or anyone's) oldest unread answer is dropped with its connection.
    std::size_t MaxUnsentAnswers = 64u << 20;
    std::size_t MaxUnsentAnswersPerPeer = 16u << 20;
    // Chat lines (and invitations) of one player: at most ChatBurst at once, one more every
    // ChatLineInterval (0: no limit); past it a line is refused with the send's interval text.
    std::size_t ChatBurst = 5;
    std::chrono::milliseconds ChatLineInterval{1000};
    int MoveMaxFailures = 5;   // wrong move passwords before a lock, per account and per move
    int MoveLockSeconds = 60;  // the first lock; each later one of the scope lasts twice as long
    // Seeds the black market's draws (with the character and its refresh count), so two runs of
    // the same seed get the same goods; none: each offer draws anew.
    std::optional<std::uint32_t> DrawSeed;
    // A run nobody plays (an instrument's) also draws the move password from DrawSeed, so its
    // pictures repeat; otherwise the password comes from the system's secure source.
    bool SeededMovePasswords = false;
};

}  // namespace devserver
