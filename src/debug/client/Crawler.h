// Crawler: the --crawl run. Once the town is open (the login's pop-ups closed by their buttons), it
// taps, breadth first, every widget shown on top on each screen it reaches, as a finger would (at
// the widget's centre, only where nothing lies over it): buttons, tabs, toggles, cells and rows; it
// drags each list to its end and types into each input. A screen in a state (its top menu and the
// widgets a finger can reach on it) is crawled once, reached again from the town by the taps that
// first led to it; after a tap that left it, the crawler goes back by the top menu's back or close
// button, else the back key, else the battle's town button. Each tap is one line of FILE
// (CrawlReport::Line): what it did, "nothing" when it did nothing and the widget shows no why.
// Bounded: taps per screen, states per menu (a question counted with the screen under it, a hub's
// loaded page and a dragged list apart), states in all and game time. Under --strict each state
// is judged once as it settles. At its end it prints "crawl: ..." with its counts and "menus
// shown: ..." (as the step runner does, for the menu coverage).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/client/CrawlJudgment.h"
#include "debug/client/CrawlReport.h"
#include "debug/client/RunHooks.h"
#include "platform/engine/Behaviour.h"
#include "debug/client/VisibleTexts.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

class Crawler : public platform::Behaviour {
public:
    // Ready: the town is open.
    using Hooks = RunHooks;

    static constexpr int kTapsPerState = 48;
    static constexpr int kStatesPerMenu = 4;
    static constexpr int kStates = 400;
    // Other ways kept to a state, tried when the first no longer leads there.
    static constexpr std::size_t kOtherRoutes = 2;
    // Game seconds the crawl may take in all, and the screen to settle after one tap.
    static constexpr double kGameSeconds = 3600;
    static constexpr double kSettleSeconds = 8;
    static constexpr int kQuietFrames = 5;
    static constexpr int kBusyTextFrames = 45;
    // Taps that leave the screen without reaching the town before the crawl gives up.
    static constexpr int kHomeTaps = 16;
    // Game seconds the way back may show nothing to tap (a battle setting up its town button).
    static constexpr double kHomeWaitSeconds = 30;
    // Taps on through the steps of a screen that waits on its mask (a draw's reveal).
    static constexpr int kTapsThrough = 8;
    // Game seconds a finger waits on a reveal's step that took no tap yet.
    static constexpr double kMaskWaitSeconds = 3;
    // Tries at a tap on the battle's screen that its way-in mask lay over, a second apart.
    static constexpr int kMaskRetries = 5;
    // The most game time a battle's state waits in all for a fight of its own to end.
    static constexpr double kFightWaitSeconds = 120;
    // The most game time a way waits for the result of a fight it started.
    static constexpr double kResultWaitSeconds = 60;
    // The most game time a climb's screen, or a way through its box button, waits for a box won.
    static constexpr double kBoxWaitSeconds = 20;
    // What an input field is given.
    static constexpr std::string_view kTyped = "Crawl7";
    // Frames after a tap in which the requests sent are the tap's (its touch goes down in the next
    // frame and up in the one after; a typed text goes in a frame later).
    static constexpr int kRequestFrames = 6;
    // Frames after a tap in which its touch's own handlers run (the finger down, then up).
    static constexpr int kTouchFrames = 2;
    // The most game seconds a tap waits for a reward pop-up passing over its screen to go (it
    // shows 3.5 s after its last play).
    static constexpr double kPassingWaitSeconds = 4;

    // Within: the menus whose screens it reads (empty: all); the town's taps that lead elsewhere
    // are left to a crawl of every screen.
    Crawler(std::string file, Hooks hooks, std::set<std::string> within = {});
    ~Crawler() override;

    void Update() override;

private:
    // Hold: a widget that shows what it is while a finger stays on it (an item cell's tip), held,
    // read, then let go.
    enum class Kind { Tap, Drag, Type, Hold };
    struct Target {
        std::string Key;     // "<menu>/<path>", which ScreenActions::Find resolves
        std::string Screen;  // the menu it belongs to
        Kind Act = Kind::Tap;
        bool Greyed = false;  // takes no tap: its why is read, it is not tapped
        std::string Why;
    };
    struct State {
        std::string Key;
        std::string Screen;           // the top menu
        std::vector<Target> Route;    // from the town
        std::vector<Target> Targets;  // filled once reached
        std::size_t Next = 0;
        bool Read = false;
        double FightWaited = 0;   // game seconds spent waiting for the battle's fights to end
        bool Shortcut = false;    // reached with the rest of its way skipped: the world moved on
        bool AfterFight = false;  // a fight's result: its way ends in the fight that shows it
    };
    enum class Phase { Waiting, Settling, Homing, Replaying, Tapping, Typing, Over };

    // One frame of settling; true once quiet and the texts held still, or past the bound.
    bool Settled();
    void SettleThen(Phase next);
    VisibleTexts::Screen Read(bool detail = false) const;
    // The menus and loaded pages the screen shows join those the crawl reached.
    void NoteShown(const VisibleTexts::Screen& screen);
    CrawlReport::Look LookNow(const VisibleTexts::Screen& screen) const;
    // The menus a finger can reach now and their targets, in reading order.
    std::vector<Target> TargetsNow(const VisibleTexts::Screen& screen) const;
    std::string TopMenu(const VisibleTexts::Screen& screen) const;
    std::string StateKey(const VisibleTexts::Screen& screen,
                         const std::vector<Target>& targets) const;
    // The top menu, with the screen it stands over when it is a question ("CommonMenu>EquipMenu").
    std::string ScreenName(const VisibleTexts::Screen& screen,
                           const std::vector<Target>& targets) const;
    // What a new state counts against in kStatesPerMenu: its screen, the pages a hub loaded in
    // place that it shows, a reveal's step, a list's drag.
    std::string Budget(const VisibleTexts::Screen& screen, const std::vector<Target>& targets,
                       Kind by) const;
    bool AtHome(const VisibleTexts::Screen& screen) const;
    // The screen is one of the menus crawled: its top menu, or the screen a question stands over.
    bool Within(const VisibleTexts::Screen& screen, const std::vector<Target>& targets) const;
    // A tap back toward the town; false when there is no way back.
    bool StepHome(const VisibleTexts::Screen& screen);
    bool Act(const Target& target);
    // The veil a panel of the town lays over it while out (its side menu), else null.
    platform::GameObject* TownVeil() const;
    void Plan();
    // The town come back to with buttons it did not show before (a charge adds its VIP button):
    // those join the queue as a state of the town's own.
    void NoteTownGrown(const VisibleTexts::Screen& screen);
    // A fight's result met on the way home, not crawled yet: crawled where it stands (it shows
    // only after its fight), its way the taps that started the fight. False when it is not one.
    bool TakeResultInPlace(const VisibleTexts::Screen& screen);
    // A state of the main battle's screen or of a menu over it, read before the town's others.
    static bool OfTheBattle(const State& state);
    // True while the battle's state waits for a fight of the battle's own to end (bounded).
    bool WaitFightOut(State& state);
    // The state under way could not be reached: it is tried again by another way found to it.
    void TryAnotherRoute();
    void Observe();
    // The look's texts without those that change by themselves: countdowns, and the town's bars
    // while another screen's widget is tapped.
    CrawlReport::Look OwnTexts(CrawlReport::Look look, const Target& target) const;
    void Finish(const std::string& failure);
    // Once a frame: the floating bars and reward pop-ups raised since, each with its frame, and
    // the battle's own boss challenges.
    void WatchRaised();
    // Whether the battle challenged its floor boss by itself in the frames from `from` to `to`:
    // the request and the fight's music that follow are the battle's, not a tap's.
    bool BattleChallengedNear(int from, int to) const;
    // What the tap under way raised: in its frames, or later when it sent a request (its reply's).
    std::vector<std::string> RaisedByTap(bool sentRequests) const;
    // The frame the first answer to a request the tap sent came in, -1 while none came (the
    // frame after the tap for a socket command, whose answer nothing marks).
    int FirstAnswer(bool sentRequests) const;
    // A reward pop-up passing over the screen (the battle's victory over a menu) hides some of
    // the target's menu: what a tap changes there does not show until it has gone. A tap that
    // showed nothing under one is made again once it has gone (bounded).
    bool PassingOver(const VisibleTexts::Screen& screen, const Target& target) const;
    // True while the finger waits (bounded) for such a pop-up to go.
    bool WaitPassingOut(const VisibleTexts::Screen& screen, const Target& target);
    std::vector<std::string> TakeRequests();
    double Elapsed() const;

    std::string _file;
    Hooks _hooks;
    std::set<std::string> _within;
    Phase _phase = Phase::Waiting;
    Phase _after = Phase::Waiting;
    double _start = 0;
    double _settleSince = 0;
    int _quiet = 0;
    int _same = 0;
    std::vector<std::string> _lastTexts;

    std::set<std::string> _homeMenus;
    std::string _homeKey;                // the town as it first showed
    std::set<std::string> _homeTargets;  // the widgets the town itself offers
    std::set<std::string> _tried;        // targets tapped or judged, without their "[k]"
    std::deque<State> _queue;
    std::optional<State> _state;
    std::set<std::string> _seen;                                           // state keys
    std::map<std::string, std::vector<std::vector<Target>>> _otherRoutes;  // by state key
    std::map<std::string, int> _perMenu;  // states seen by top menu
    std::size_t _replayed = 0;            // route taps replayed toward the state
    int _recover = 0;  // for the next target: 1 stepped back once, 2 came again from the town
    int _homeTaps = 0;
    double _homeWaitSince = 0;       // game time of the last tap toward the town
    std::optional<Target> _putBack;  // a town tap to make again: it changed the town in place
    int _putBackTries = 0;
    bool _started = false;
    bool _held = false;     // a finger is down on the held target
    std::string _heldWhat;  // what it showed while held
    bool _lifted = false;   // the tap under way is the lift of a hold

    // The tap under way.
    std::optional<Target> _tapped;
    int _tapFrame = 0;  // the frame the tap was made in
    CrawlReport::Look _before;
    std::string _beforeScreen;

    std::vector<std::string> _lines;
    std::set<std::string> _shownMenus;
    std::set<std::string> _noWayBack;
    std::set<std::string>
        _triedWays;  // the buttons back tapped since the town was last reached  // screens left only by their confirm
    int _taps = 0;
    int _tapsThrough = 0;               // mask taps in a row through one screen's steps
    std::set<std::string> _stepsShown;  // what those steps showed
    bool _maskWaited = false;
    double _maskTappedAt = 0;             // game time the way back last tapped a screen's mask
    std::string _heldAgain;               // the target last held a second time
    bool _guideTookHold = false;          // a guide showed while the finger was held
    double _waitUntil = 0;                // game time before which the next tap waits
    double _emptySince = 0;               // game time a battle's state first offered no tap
    double _fightSince = 0;               // game time the current wait for a fight began
    int _maskRetries = 0;                 // taps on the battle's screen its mask took
    std::set<std::string> _triedLater;    // battle targets put back once: "<state>|<target>"
    CrawlJudgment::DragStart _dragStart;  // where the dragged widget stood before its drag
    CrawlJudgment::Poses _poses;          // the menu's models as the tap found them
    int _nothing = 0;
    std::vector<Target> _lastWay;  // the taps from the town that led to what shows now
    double _resultWaitSince = 0;   // game time a way began to wait for its fight's result
    bool _awaitResult = false;     // the way to a result replayed: its fight runs
    double _boxWaitSince = 0;      // game time a climb's state began to wait for its box

    struct Raised {
        int Frame = 0;
        std::string Text;
    };
    std::vector<Raised> _raised;  // since the tap before the one under way
    std::uint64_t _barsSeen = 0;
    std::size_t _eventsSeen = 0;           // the battle's event lines read
    std::set<int> _battleChallenged;       // frames the battle challenged its floor boss by itself
    std::vector<std::string> _popupsSeen;  // each reward pop-up's text while it plays, else empty
    double _passingSince = 0;              // game time the wait for a passing pop-up began
    bool _passingBefore = false;           // one lay over the tapped widget's menu as the tap began
    CrawlJudgment::Reading _beforeReading;  // the texts then, while a reward pop-up lay there
    std::string _passingRetry;              // the target made again once the pop-up has gone
    std::string _passingFirst;              // what its first tap read, the pop-up's doing counted

    // The requests the log says were sent (from any thread), and the log's sink before ours.
    struct Sent;
    std::shared_ptr<Sent> _sent;
    std::vector<std::pair<std::string, int>> _tapSent;  // the tap's requests, each with its frame
    std::vector<std::pair<std::string, int>> _answers;  // the answers since the tap began
};

}  // namespace Orvex::App
