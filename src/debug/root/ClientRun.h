// ClientRun: one run of the headless client: the folders, the log, the local server in-process (unless
// a server is given), the root object, the frame loop at 30 frames per second until a limit, a signal
// or Application.Quit, an optional snapshot, and the orderly stop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "debug/client/StepScript.h"

namespace Orvex::App {

struct ClientRunOptions {
    std::string Server;  // account-centre address; empty: start the local server in-process
    std::string DataDir = "ulmarch-data";
    std::optional<int> Frames;      // stop after this many frames
    std::optional<double> Seconds;  // or after this much time (game time under Fast)
    bool LimitGiven = false;        // the limit is the user's, not the auto-login's own bound
    // Without a limit of the user's: the bound on getting into the game (Seconds bounds the rest).
    std::optional<double> LoginSeconds;
    std::string Snapshot;         // PNG of the screen at the end; empty: none
    std::string StreamingAssets;  // the application's files
    std::optional<std::string>
        AutoLoginName;        // log in headless and create this character when needed
    bool SampleGear = false;  // the in-process server gives a new character the sample gear
    // With SampleGear: the in-process server seats a new character in the sample guild beside its
    // leader, promoted to the group raid's first level, with a sample fellow's open room listed.
    bool GuildAndRaid = false;
    // The client's edition ("kr", "jp" or "tw"), set before start-up.
    std::string Edition = "kr";
    std::int32_t AwayMinutes = 0;  // the in-process server's new character was away that long
    std::int32_t StartFloor = 0;   // the main floor the in-process server's new character is on
    std::uint32_t StartRank = 0;   // the hero level the in-process server's new character has
    // The in-process server's list also offers the sample's other servers (all reaching it).
    bool ExtraServers = false;
    std::int64_t Unlocks = 0;  // systems the in-process server opens for a new character as well
    std::string Open;          // a registered menu opened on the main-menu group after login
    std::optional<std::uint32_t> OpenId;  // the argument that menu takes
    // Clicked in order, each once it is active and the screen has settled after the one before:
    // MENU/PATH below an open menu, or a plain NAME: the first object of that name in that menu.
    std::vector<std::string> Press;
    // A menu route (MenuBaseExtensions' jump table) followed once the game is entered, the way its
    // button would; without a limit the run ends once the route's menu is open.
    std::optional<std::int32_t> Route;
    std::optional<std::int32_t> Seed;  // the battle seed (RandomDebug with DebugSeed)
    // Game time driven: frames of 1/30 s back to back, each once the replies on their way are in,
    // the device clock on game time from a fixed instant (in-process server only).
    bool Fast = false;
    // The run only fights: no following of what the game points at between fights.
    bool NoFollow = false;
    std::string BattleLog;  // the battle's event log at the end; empty: none
    std::string Picture;    // a top-down PNG of the battle ground at the end; empty: none
    // The mode the mode driver enters and plays to its finish after login; empty: none.
    std::string Play;
    // Print every hook slot with whether it is installed, once the run is where the listing is
    // due, and end there.
    bool ListSeams = false;
    // The same for every registered menu, one "menu <name>" line each.
    bool ListMenus = false;
    // The steps of --script, run after login; none: no script.
    std::optional<std::vector<Step>> Script;
    std::string UiText;  // the visible texts at the end, one a line; empty: none
    // After login, the crawler's report of every tap on every screen it reaches; empty: no crawl.
    std::string Crawl;
    // The screens the crawl reads (a question or tip over one among them); empty: every screen.
    std::vector<std::string> CrawlWithin;
    // At the end, one "strict: <cause>" line per cause and exit 1 when any (StrictCauses).
    bool Strict = false;
    // A window shows the frames and the person plays: once logged in the run taps nothing for them.
    bool Window = false;
    bool Fps = false;  // at the end, the window's frame times
};

class ClientRun {
public:
    // 0 after a clean run (with the auto-login: once the character is in the player state), 1 when
    // start-up or the auto-login failed, the menu to open never opened (or held nothing to press),
    // a route's menu never opened, a step of the script failed, or under Strict a cause was found;
    // 2 when --floor names no floor of the local server's stage table. An auto-login that does not
    // get into the game prints "login failed: <reason>" on a line
    // of its own: at the first step that would wait on a player, or at the limit or a signal; a route
    // that opens nothing prints "route failed: <reason>".
    static int Run(const ClientRunOptions& options);
    // Asks a running loop to stop; safe from a signal handler.
    static void RequestStop();
};

}  // namespace Orvex::App
