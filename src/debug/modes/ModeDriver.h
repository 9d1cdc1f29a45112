// The mode driver of the running client (--play MODE): once the game is ready it enters the mode
// by tapping the screens' buttons as a finger would (its TapRoute), taps what the mode's screen
// needs each frame, and when the mode reports its finish prints "mode=<mode> result=win|loss <store
// changes>" and ends the run. A mode without a finish within TimeLimit seconds of game time ends the
// run as failed. Every mode is one ORVEX_MODE_RUN line: its name, its entry, its taps and its
// finish. "all" plays every line in turn on the one login (the tutorials and "first" first), each
// entered once the battle is back in the main mode (or still in the login's own battle); a line that cannot start on that character (a system it keeps
// locked, a screen that does not let it in) says so ("result=skipped <why>"). A step script's
// single mode leaves its result screen to the script's finger: the line ends, its result printed,
// once that screen waits for the player.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
}

namespace Orvex::Debug {

// The store values a mode run reports on, read before the entry and at the finish.
struct ModeStore {
    std::int64_t floor = 0, gold = 0, exp = 0, level = 0, diamond = 0, bossFightChance = 0;
    std::int64_t towerFloor = 0, towerBestFloor = 0;
    std::int64_t raidChance = 0, raidCount = 0, activityTickets = 0;
    std::int64_t activityCleared = 0;  // the main activity's cleared stages (RaidSuccess)
    std::int64_t items = 0;            // the sum of every item count
    std::int64_t searchFloor = 0;      // the treasure map's
    std::map<std::uint32_t, std::int32_t> bossFight;  // boss id -> cleared difficulties
    std::int64_t duelRank = 0;
    std::map<std::uint32_t, float> singleBossHp;  // activity id -> the boss's HP left, in percent
    std::int64_t branchesFinished = 0;

    static ModeStore Read();
    // "floor 1>2 gold 0>300 ...": the values that differ, in a fixed order; "-" for none.
    static std::string Changes(const ModeStore& before, const ModeStore& after);
};

struct ModeRun {
    std::string name;
    std::function<void()> enter;  // the entry request, then the mode's start
    std::function<void()> press;  // each frame of the run (may be empty)
    // Once finished: whether won. `before` is the store at the entry.
    std::function<std::optional<bool>(const ModeStore& before)> finished;
};

// A way into a mode as a finger takes it: the widgets of its steps (ModeDriver::FindShown's paths)
// tapped in order, each once it shows. A step is passed by while its `skip` holds (a chooser for a
// character without loadouts, the town button with the town in front already) or, for an optional
// one, once it has not come within its time; when the next step does not show for kRetrySeconds,
// the step before is tapped again (a tap the screen did not take).
class TapRoute {
public:
    struct Step {
        Step(std::string path, std::function<bool()> skip = {}, double within = 0,
             std::function<void()> tapped = {})
            : path(std::move(path)),
              skip(std::move(skip)),
              within(within),
              tapped(std::move(tapped)) {}
        std::string path;
        std::function<bool()> skip;  // asked each frame the route waits on the step; empty: never
        // Above 0: the step may not come (a pop-up the screen shows only sometimes); it is passed
        // by when it has not shown for this many seconds.
        double within = 0;
        std::function<void()> tapped;  // run once the step has been tapped; empty: nothing
    };
    static constexpr double kRetrySeconds = 5;
    static constexpr const char* TownButton = "AllButtonMenu/ButtonRoot/BattleMenu/btnMainMenu";

    TapRoute() = default;
    explicit TapRoute(std::vector<Step> steps);
    // One frame: the next step tapped when it shows. True once the last step has been tapped.
    bool Press();
    bool Done() const { return _next >= _steps.size(); }
    // The path of the step the route waits on; empty once done.
    std::string NextPath() const { return Done() ? std::string() : _steps[_next].path; }
    // Why the route stands still: its next step has not shown for `seconds`; empty otherwise.
    std::optional<std::string> Stuck(double seconds) const;

private:
    std::vector<Step> _steps;
    std::size_t _next = 0;
    double _since = 0;  // when the route reached its next step
};

// The shared steps of the modes' routes (ModeRuns.cpp).
namespace ModeRoutes {
// The line's route (a line at a time), and its frame: the next step tapped; a route that cannot go
// on while no mode has started skips the line, naming the step.
TapRoute& Current();
void Press();
// The portal's play method `entry` opened from the town, then `then`.
void EnterByPortal(const char* entry, std::vector<TapRoute::Step> then);
// A festival's page opened by its event button in the town, its raid tab shown, then `then`
// (paths below the festival's menu) and the loadout chooser's confirm.
void EnterFestivalRaid(int festival, std::vector<TapRoute::Step> then);
// A challenge as a mode's menu takes it, the purchase of an attempt (logged for `mode`) when none
// is left, then the loadout chooser (`pick` ticked first when given).
void ChallengeSteps(std::vector<TapRoute::Step>& steps, const char* mode,
                    const std::string& challenge, const char* pick = nullptr);
}  // namespace ModeRoutes

class ModeDriver : public platform::Behaviour {
public:
    static constexpr double TimeLimit = 600;
    // How long the lines of a run may, all together, first ready the hero in the main battle
    // (climbing to the system or promotion a mode asks for) before their own time limits start.
    static constexpr double ReadyLimit = 900;

    using Print = std::function<void(std::string_view line)>;
    // `done(true)` after the result line, `done(false)` when the time ran out. With `leaveResults`
    // (a single mode only) the result screens are not pressed: a line whose fight opens one ends
    // once it waits for the player, won when it is the victory screen.
    ModeDriver(std::string mode, std::function<bool()> ready, Print print,
               std::function<void(bool finished)> done, bool leaveResults = false);
    ~ModeDriver() override;

    void Update() override;

    static constexpr const char* All = "all";
    // How long a line may wait for the battle to come back to the main mode after the line before
    // it under "all" before the driver takes it back as the town's fight button does.
    static constexpr double SettleLimit = 15;

    static bool Register(ModeRun run);
    // Whether `name` is a registered line or "all".
    static bool Known(std::string_view name);
    // The lines `mode` plays in order: the line itself, or for "all" every line, the login's own
    // (the tutorials, then "first") first.
    static std::vector<std::string> Lines(std::string_view mode);
    // The finger the driver taps with, installed by the executable: `Find` gives the active widget
    // at a path (MENU/PATH below an open menu, or PATH below the top-most menu that has it), `Tap`
    // taps the centre of a widget through the input a finger uses, false without a touch when the
    // screen has not settled or something else lies over it (`what` names the tap in the log).
    struct Finger {
        std::function<platform::GameObject*(const std::string& path)> Find;
        std::function<bool(platform::GameObject* target, const std::string& what)> Tap;
    };
    static void SetFinger(Finger finger);
    static platform::GameObject* FindShown(const std::string& path);
    // A tap with the installed finger, at most one every kTapGapFrames frames; false when there
    // is no target, no finger, the last tap is too recent or the finger missed.
    static bool Tap(platform::GameObject* target, const std::string& what);
    // The widget at `path` tapped once it is shown (Find, then Tap).
    static bool TapPath(const std::string& path);
    static constexpr int kTapGapFrames = 20;
    // The main battle as a player goes on in it: the town's fight button when the battle runs
    // behind the town, the floor boss's button where the game does not challenge it by itself.
    static void TapMainBattle();
    // The modes' ORVEX_MODE_RUN lines (ModeRuns.cpp), run once before the first look-up.
    static void RegisterRuns();
    static const ModeRun* Find(std::string_view name);
    // The registered names in order, then "all", comma-separated.
    static std::string Names();

    // What the battle reported as the end of a finite mode since the run's entry; empty until then.
    static std::optional<bool>& ReportedResult();
    // Set by a line that cannot start (why, in a few words): the line prints "result=skipped <why>"
    // in place of a result it never played.
    static std::optional<std::string>& SkipReason();
    // Called each frame by a line still readying the hero for its mode (climbing the floors a
    // promotion it needs asks for): the line's time limit counts from when it stops.
    static void Preparing();

private:
    // Whether the line after a finished one may enter: the first line at once, later ones once the
    // main battle runs again (taken back after SettleLimit).
    bool Settled();

    std::vector<std::string> _lines;
    std::size_t _line = 0;
    std::function<bool()> _ready;
    Print _print;
    std::function<void(bool)> _done;
    std::optional<ModeStore> _before;
    double _enteredAt = 0;
    std::optional<double> _finishedAt;  // of the line before, while the next one waits
    bool _takenBack = false;
    bool _over = false;
    bool _readying = false;  // the line readied the hero in the main battle last frame
    bool _leaveResults = false;
    double _createdAt = 0;
};

}  // namespace Orvex::Debug

// One mode of the driver, a line of ModeDriver::RegisterRuns: ORVEX_MODE_RUN("main", enter, press,
// finished);
#define ORVEX_MODE_RUN(name, enter, press, finished) \
    ::Orvex::Debug::ModeDriver::Register({name, enter, press, finished})
