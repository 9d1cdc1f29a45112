// The client's entry point: runs headless against a game server, by default the local one in-process.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/root/ClientRun.h"
#include "debug/client/StepRunner.h"
#include "debug/client/Crawler.h"
#include "debug/client/StepScript.h"
#include "debug/modes/ModeDriver.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"

namespace {
// Without a limit: the time to get into the game, and then to reach the hub.
constexpr double kLoginSeconds = 120;
// Added to the login's 120 s, this bounds a run that was given no limit at 720 s.
constexpr double kHubSeconds = 600;

// Both signals share this handler. It only asks for a stop, and the run then ends by its own path.
void OnSignal(int) {
    Orvex::App::ClientRun::RequestStop();
}

// A count of seconds above 0, with a message a reader can act on.
const CLI::Validator PositiveSeconds(
    [](std::string& text) -> std::string {
        // The finite test is needed as well as the sign test: a NaN compares false with
        // everything, so value <= 0 alone would let it through, and an infinite value would give a
        // limit that never comes.
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0)
            return "must be a number of seconds above 0, not " + text;
        // An empty string means the value is accepted; other text becomes the parse error.
        return {};
    },
    "SECONDS>0");

// A jump id of the menu routes table.
const CLI::Validator MenuRouteId(
    [](std::string& text) -> std::string {
        // The id is looked up while the arguments are parsed, so an unknown route ends the program
        // before a client or server is started.
        int id = 0;
        if (!CLI::detail::lexical_cast(text, id) ||
            !Orvex::UI::MenuBaseExtensions::FindMenuRoute(id))
            return "no menu route " + text;
        return {};
    },
    "ID");

// Why a name is no mode of the mode driver; empty when it is one.
std::string ModeProblem(std::string_view mode) {
    // Shared by the --play check and by the step script's parser, so both accept the same modes
    // and word a refusal alike.
    if (Orvex::Debug::ModeDriver::Known(mode))
        return {};
    return "no mode " + std::string(mode) + " (modes: " + Orvex::Debug::ModeDriver::Names() + ")";
}

// A menu's resource name: a plain name of letters, digits and underscores.
bool IsMenuName(const std::string& name) {
    // The empty test is needed because all_of is true for an empty range. The unsigned char
    // parameter keeps bytes above 127 from reaching isalnum as negative values, which it does not
    // define.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_';
    });
}

const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; }, "");
}  // namespace

// Works in a fixed order: parse, check what the parser cannot express across options, fill in the
// derived options and time limits, then run. Bad arguments exit with 2 before anything is started;
// otherwise the exit code is the run's.
int main(int argc, char** argv) {
    Orvex::App::ClientRunOptions options;
    // The path fixed at build time is the default; PrepareFolders lets an environment variable of
    // the same name replace it.
    options.StreamingAssets = ULMARCH_STREAMING_ASSETS;
    // Plain locals for the parser to fill. They reach the optional fields of the options only when
    // given, so their starting 0 is never taken for a limit.
    int frames = 0;
    double seconds = 0;

    CLI::App app{"The Ulmarch client, headless"};
    // The pointer is kept so that the options which shape the in-process server can exclude this
    // one: with an address given, ConnectServer starts no local server to receive them.
    auto* serverOption =
        app.add_option("--server", options.Server,
                       "account-centre address (default: the local server, in-process)");
    app.add_option("--data-dir", options.DataDir,
                   "the persistent data folder (preferences, config cache, server state; "
                   "default ./ulmarch-data)")
        ->check(NotEmpty);
    auto* framesOption = app.add_option("--frames", frames, "stop after N frames")
                             ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--seconds", seconds, "stop after S seconds")
        ->check(PositiveSeconds)
        ->excludes(framesOption);
    app.add_option("--snapshot", options.Snapshot, "write a PNG of the screen at the end");
    bool autoLogin = false;
    std::string name = "Tester";
    auto* autoLoginFlag =
        app.add_flag("--auto-login", autoLogin,
                     "tap the auth button, the default server's enter button, or type NAME into "
                     "the creation field and tap create when the account has none; enter the game "
                     "and exit with its id");
    app.add_option("--name", name, "the auto-login's new character name (default Tester)");
    auto* sampleGearFlag =
        app.add_flag("--sample-gear", options.SampleGear,
                     "the in-process local server gives a new character the sample gear");
    app.add_flag("--guild-and-raid", options.GuildAndRaid,
                 "the in-process local server seats a new sample character in the sample guild "
                 "beside its leader, promoted to the group raid's first level, and a sample "
                 "fellow captains an open raid room it may join")
        ->needs(sampleGearFlag)
        ->excludes(serverOption);
    app.add_option("--edition", options.Edition,
                   "the client's edition: kr (default), jp or tw; it decides the account, legal "
                   "and regional screens")
        ->check(CLI::IsMember({"kr", "jp", "tw"}));
    // Collected as ids and turned into one bit mask after parsing. The upper bound of 62 keeps the
    // shift below bit 63, the sign bit of the 64-bit mask.
    std::vector<int> unlocks;
    app.add_option("--unlock", unlocks,
                   "the in-process local server opens the system of unlock id ID (flag bit ID) "
                   "for a new character as well; repeatable")
        ->check(CLI::Range(1, 62))
        ->excludes(serverOption);
    // The upper bound is 43200 minutes, which is 30 days.
    app.add_option("--away", options.AwayMinutes,
                   "the in-process local server dates a new character's last idle reports (the "
                   "main battle's, and the tower's of a sample character) MINUTES back, so its "
                   "logins come back from that time away")
        ->check(CLI::Range(1, 60 * 24 * 30))
        ->excludes(serverOption);
    // Only the sign is checked here, since the stage table is not loaded yet. FloorInTable looks
    // the floor up once the local server exists, and a missing floor also gives 2.
    app.add_option("--floor", options.StartFloor,
                   "the in-process local server puts a new character on main floor FLOOR (one the "
                   "stage table holds)")
        ->check(CLI::PositiveNumber)
        ->excludes(serverOption);
    app.add_option("--start-rank", options.StartRank,
                   "the in-process local server starts a new character at hero level RANK, its "
                   "experience where that level begins")
        ->check(CLI::PositiveNumber)
        ->excludes(serverOption);
    app.add_flag("--extra-servers", options.ExtraServers,
                 "the in-process local server's list also offers the sample's other servers (a "
                 "newer default, an offline one, one for another client, a development one), all "
                 "reaching it")
        ->excludes(serverOption);
    // Read as 64 bits and then held to the 32-bit range, so a seed that is too large is refused
    // instead of being cut to another seed.
    std::int64_t seed = 0;
    app.add_option("--seed", seed, "the battle seed: one seed and one input give one battle log")
        ->check(CLI::Range(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()),
                           static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max())));
    // A driven frame waits on counters of the in-process socket server (see DriveTimeFast), which
    // a remote server does not feed; hence the exclusion.
    app.add_flag("--fast", options.Fast,
                 "drive game time: frames of 1/30 s back to back, each once the replies on their "
                 "way are in (the in-process local server only)")
        ->excludes(serverOption);
    app.add_flag("--no-follow", options.NoFollow,
                 "a run that plays on only fights: it does not follow the red points and hints "
                 "the screens show between fights");
    // PrepareFolders reads an empty path as no file asked for, so an empty argument is refused
    // here instead of being silently ignored. The same holds for --picture.
    app.add_option("--battle-log", options.BattleLog,
                   "write the battle's event log, one line per event, at the end")
        ->check(NotEmpty);
    app.add_option("--picture", options.Picture,
                   "write a top-down PNG of the battle ground at the end")
        ->check(NotEmpty);
    std::string open;
    auto* openOption =
        app.add_option("--open", open,
                       "after login, open the registered menu MENU on its group (MENU:ID with its "
                       "argument)");
    // A vector option would otherwise take all the values that follow it. With extra arguments
    // off, each --press takes exactly one path, and repeats are appended in the order given.
    auto* pressOption =
        app.add_option("--press", options.Press,
                       "click the widget at PATH (MENU/WIDGET...) once it is active; a plain NAME "
                       "clicks the first object of that name in the menu of --open; repeatable, "
                       "in order, each once the screen has settled after the one before (without "
                       "--auto-login from the login's first screen)")
            ->check(NotEmpty)
            ->allow_extra_args(false);
    int route = 0;
    auto* routeOption = app.add_option("--route", route,
                                       "once in the game, follow menu route ID as its button would "
                                       "(without a limit: exit once its menu is open)")
                            ->check(MenuRouteId)
                            ->needs(autoLoginFlag);
    // --play: a registered mode of the mode driver.
    app.add_option("--play", options.Play,
                   "after login, enter mode MODE as its menu would, play it to its finish and exit")
        ->check(CLI::Validator([](std::string& text) { return ModeProblem(text); }, "MODE"))
        ->needs(autoLoginFlag);
    app.add_flag("--list-seams", options.ListSeams,
                 "print every hook slot, installed or stand-in, with the area that installs it, "
                 "after start-up (with --auto-login: once the hub is open and the battle runs; "
                 "with --play: at its finish) and exit");
    app.add_flag("--list-menus", options.ListMenus,
                 "print every registered menu, one \"menu <name>\" a line, where --list-seams "
                 "would list the hook slots, and exit");
    std::string script;
    auto* scriptOption =
        app.add_option(
               "--script", script,
               "after login (from a tutorial battle's first screen when the login plays one; "
               "with --play tutorial or tutorial2, that one; without --auto-login from the "
               "login's first screen, the steps logging in by taps), run the steps of FILE in "
               "order, "
               "each once the one before has settled (open, press, route, play, wait, expect, "
               "absent, snapshot, ui-text, back, wait-for, type, guide, wait-guide, tap-guide, "
               "wait-finger, drag; a path's NAME[N] or [N] names a list's N-th row)")
            ->check(NotEmpty)
            ->excludes(openOption)
            ->excludes(pressOption)
            ->excludes(routeOption);
    app.add_option("--crawl", options.Crawl,
                   "once the town is open, tap every widget shown on top on every screen reached, "
                   "breadth first, and write each tap to FILE: SCREEN, a tab, WIDGET, a tab, what "
                   "it did")
        ->check(NotEmpty)
        ->needs(autoLoginFlag)
        ->excludes(scriptOption)
        ->excludes(openOption)
        ->excludes(pressOption)
        ->excludes(routeOption);
    app.add_option("--crawl-within", options.CrawlWithin,
                   "the crawl reads only the screens of menu MENU (with the questions and tips "
                   "over them) and the town's taps that lead there; repeatable")
        ->check(CLI::Validator(
            [](std::string& text) {
                return IsMenuName(text) ? std::string() : text + " is no menu name";
            },
            "MENU"))
        ->needs("--crawl");
    app.add_option("--ui-text", options.UiText,
                   "write the visible texts at the end, one label a line: MENU/PATH, a tab, TEXT")
        ->check(NotEmpty);
    app.add_flag("--strict", options.Strict,
                 "exit 1 at the end, with a \"strict:\" line each, on a stand-in logged, an "
                 "untranslated text shown, a menu a step opened that does not show, or a tab "
                 "press that changed no text");
    auto* windowFlag = app.add_flag(
        "--window", options.Window,
        "show the frames in a window (the phone's frame scaled to fit) and play by hand: the left "
        "button is a finger, the wheel scrolls, Escape goes back, typed text goes into the "
        "selected input; with --auto-login the run taps nothing for the player once logged in, "
        "and stays until the window is closed or the limit (with --fast: game time as fast as "
        "the machine allows, the latest frame shown 30 times a second)");
    app.add_flag("--fps", options.Fps,
                 "at the end, print the window's frames shown and dropped and the median and 99th "
                 "percentile of the time to draw and present one")
        ->needs(windowFlag);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error and returns the library's own code. Help gives 0; the
        // various error codes are folded into 2, the code of the other argument checks below.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (openOption->count() > 0) {
        // Splits at the first colon. Without one, find returns npos and substr takes the whole
        // text as the menu name. For example, Bag:7 gives menu Bag with id 7, and Bag alone leaves
        // the id unset.
        const auto colon = open.find(':');
        options.Open = open.substr(0, colon);
        bool valid = IsMenuName(options.Open);
        if (valid && colon != std::string::npos) {
            const std::string id = open.substr(colon + 1);
            std::uint32_t value = 0;
            // from_chars takes no sign or leading space and reports a value beyond 32 bits.
            // Comparing end with the end of the text refuses trailing characters, so 7x fails
            // although 7 was read.
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
            valid = error == std::errc() && end == id.data() + id.size() && !id.empty();
            options.OpenId = value;
        }
        // The fields may be partly filled by now, which does not matter because the program ends
        // here.
        if (!valid) {
            std::cerr << "--open: " << open << " is no MENU or MENU:ID" << std::endl;
            return 2;
        }
    }
    if (!options.Crawl.empty() && !options.Play.empty()) {
        std::cerr << "--crawl excludes --play: the crawl taps from the town" << std::endl;
        return 2;
    }
    // Runs after --open has been split, because a plain name is looked up in that menu. With
    // --open Bag, a press of Close is accepted; without it only a path such as Bag/Close is.
    for (const std::string& press : options.Press) {
        if (press.find('/') == std::string::npos && options.Open.empty()) {
            std::cerr << "--press: " << press << " is no MENU/WIDGET path (a plain NAME "
                      << "needs --open)" << std::endl;
            return 2;
        }
    }
    // The whole script is read before the run starts, so a mistake in a late step is reported at
    // once. The two lookups let the parser refuse unknown routes and modes too.
    if (scriptOption->count() > 0) {
        Orvex::App::StepScript::Names names;
        names.RouteExists = [](std::int32_t id) {
            return Orvex::UI::MenuBaseExtensions::FindMenuRoute(id) != nullptr;
        };
        names.ModeProblem = &ModeProblem;
        Orvex::App::StepScript::Result parsed = Orvex::App::StepScript::Load(script, names);
        if (!parsed.Error.empty()) {
            // A line number above 0 is added to the message; an error tied to no line is printed
            // with the file name alone.
            std::cerr << "--script: " << script;
            if (parsed.ErrorLine > 0)
                std::cerr << ": line " << parsed.ErrorLine;
            std::cerr << ": " << parsed.Error << std::endl;
            return 2;
        }
        // From here on the engaged Script field marks a scripted run, and the time limits below
        // test it.
        options.Script = std::move(parsed.Steps);
        // With a script, --play only sets up the first login that starts a tutorial: the script's
        // steps play it, from its first screen.
        if (!options.Play.empty() && options.Play != "tutorial" && options.Play != "tutorial2") {
            std::cerr << "--play " << options.Play
                      << " with --script: only tutorial or tutorial2 (the script plays the rest)"
                      << std::endl;
            return 2;
        }
    }
    // Ids 3 and 5 give 8 + 32 = 40, and a repeated id sets the same bit again. The 64-bit 1
    // matters: a plain int could not be shifted as far as 62.
    for (int id : unlocks)
        options.Unlocks |= std::int64_t{1} << id;
    // The count is tested, not the value, because 0 is a valid seed. An engaged Seed also makes
    // CreateApp turn on the app's debug randomness, even for 0.
    if (app.count("--seed") > 0)
        options.Seed = static_cast<std::int32_t>(seed);
    if (app.count("--frames") > 0)
        options.Frames = frames;
    if (app.count("--seconds") > 0)
        options.Seconds = seconds;
    // Recorded before the defaults below fill in Seconds, after which a limit the user gave could
    // no longer be told from a derived one. The blocks that follow run in order and the last that
    // applies wins, so a script in a window still gets its bound.
    options.LimitGiven = options.Frames || options.Seconds;
    if (routeOption->count() > 0)
        options.Route = route;
    if (autoLogin) {
        // The name is passed on only with --auto-login, so --name alone has no effect. RouteLog
        // also reads it, to let a strict run accept the name on screen.
        options.AutoLoginName = name;
        // A login that hangs still ends; once in the game a new player's way to the hub (the
        // tutorial, the first battle and floors: about 190 s) has a bound of its own.
        if (!options.Frames && !options.Seconds) {
            // Set only when the user gave no limit: 120 s for the login within 720 s overall. The
            // total is a first value that the window, script, crawl and play cases may replace.
            options.LoginSeconds = kLoginSeconds;
            options.Seconds = kLoginSeconds + kHubSeconds;
        }
    }
    // Presses from the login's first screen have the login's bound and the way to the hub's.
    if (!autoLogin && !options.Press.empty() && !options.LimitGiven)
        options.Seconds = kLoginSeconds + kHubSeconds;
    // In a window the person plays on: the run ends at their close, a signal or their limit.
    if (options.Window && !options.LimitGiven)
        options.Seconds.reset();
    // A script has the login's bound and its steps' own.
    if (options.Script && !options.LimitGiven)
        options.Seconds = kLoginSeconds + Orvex::App::StepRunner::TimeBound(*options.Script);
    // A crawl has the way to the hub's bound and its own.
    if (!options.Crawl.empty() && !options.LimitGiven)
        options.Seconds = kLoginSeconds + kHubSeconds + Orvex::App::Crawler::kGameSeconds + 60;
    // A played mode has the login's bound, its own 600 s and the last reports, and the climb that
    // readies the hero for a mode that asks for a promotion.
    if (!options.Play.empty() && !options.Script && !options.LimitGiven) {
        // A mode name can stand for several lines, and the time grows with their number.
        const auto lines =
            static_cast<double>(Orvex::Debug::ModeDriver::Lines(options.Play).size());
        // The login and readying are counted once, while settling, play and a spare 60 s are
        // counted per line. Two lines therefore get two such shares on top of one login.
        options.Seconds = kLoginSeconds + Orvex::Debug::ModeDriver::ReadyLimit +
                          lines * (Orvex::Debug::ModeDriver::SettleLimit +
                                   Orvex::Debug::ModeDriver::TimeLimit + 60);
    }

    // Installed last, so a signal during parsing still ends the program in the default way. Both
    // are in place before the run begins, so either one asks it to stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    return Orvex::App::ClientRun::Run(options);
}
