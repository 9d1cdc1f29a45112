// StepRunner: plays a `--script` on the running client once the game is ready and the login's
// pop-ups are closed (all but those a press of the script reaches into), or from the login's first
// screen for a run without the auto-login, whose steps log in by taps (the step after the login
// waits for the game as a first step would): each step once the one before it has settled
// (kQuietFrames frames in a row with no menu opening or playing its opening, no input queued, no
// reply on its way and the same visible texts). A step that fails prints
// "step failed: <line> <step>: <why>" and ends the script. Under --strict it hands the causes it sees
// to StrictCauses: after each step, the visible texts, the menus the step opened that do not show,
// and a tab press that left the visible texts as they were. At its end it prints the menus that
// showed something once a step had settled (a page a menu loads from a registered menu's template
// under its own name), "menus shown: <name> <name> ...", sorted, so the tour can tell the registered
// menus it never reached.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/client/RunHooks.h"
#include "debug/client/StepScript.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"
#include "debug/client/VisibleTexts.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

// The pages that menus load from a registered menu's template (an activity's page inside its hub)
// and that show a text, by the template's name: their labels read under the hub's name, yet the
// page is that menu's screen. Also a registered template cloned into a screen as a part.
std::vector<std::string> LoadedPagesShown(const VisibleTexts::Screen& screen);

class StepRunner : public platform::Behaviour {
public:
    struct Hooks : RunHooks {
        // Where a snapshot named without a folder is written (the run's data folder); empty:
        // the current folder.
        std::string Files;
        // A script that begins on the login's screens: the game its steps logged into has been
        // entered, and is ready; the step after the login waits for it, as a first step would.
        std::function<bool()> LoggedIn;
        std::function<bool()> InGame;
    };

    // Game seconds an open, a route or a press target may take to appear.
    static constexpr double AppearLimit = 10;
    // Game seconds the screen may take to settle after a step.
    static constexpr double SettleLimit = 30;
    // A loading screen closes within a second of its loading's end (0.8 s, or when its change
    // closes it): one still up this long after is left over.
    static constexpr double kLoadingLeftOverSeconds = 3;
    static constexpr int kQuietFrames = 5;
    // Quiet frames after which texts that keep changing no longer hold a step back.
    static constexpr int kBusyTextFrames = 60;
    // Settled frames with no login pop-up on the screen before the first step.
    static constexpr int kClearFrames = 30;
    // Frames a drag's finger moves over, as a quick swipe on a phone.
    static constexpr int kDragMoves = 10;
    // A clear step's keys: a frame down, a frame up; game seconds it may take once selected.
    static constexpr int kKeyGapFrames = 2;
    static constexpr double kClearKeysSeconds = 10;
    // Frames a guide or story may lie over the screen, read tap by tap, before a step gives up on
    // it (a minute at 60 frames a second; a story pauses the game clock).
    static constexpr int kGuideFrames = 3600;
    // Game seconds the screen waits for a menu an open, route or press opened to draw something
    // (its page built after it opened) before it settles without it.
    static constexpr double kOpenedShowSeconds = 3;

    StepRunner(std::vector<Step> steps, Hooks hooks);
    ~StepRunner() override;

    void Update() override;

    // The most game time the steps can take: each one's own bound and its settling.
    static double TimeBound(const std::vector<Step>& steps);
    // Whether the last step has run (passed or failed).
    bool Over() const { return _phase == Phase::Over; }
    // The line of the step running or last run; 0 before the first (the login).
    int Line() const;
    // The last step has acted and waits for its screen (a press whose button quits the game).
    bool ActingOnLast() const {
        return (_phase == Phase::Acting && _next + 1 == _steps.size()) ||
               (_phase == Phase::Settling && _next == _steps.size());
    }

private:
    enum class Phase { Waiting, Clearing, Settling, Acting, Over };

    void Enter(Phase phase);
    // One frame of settling: quiet, and the visible texts as in the frame before.
    bool Settled();
    // A group's current menu that the step opened is active yet draws nothing yet.
    bool OpenedNotShown(const VisibleTexts::Screen& screen) const;
    // Before the first step: closes the login's pop-ups one by one; true once none is left.
    bool ClearLoginPopups();
    void Begin(const Step& step);
    // A play step's driver, made once no result screen is open.
    void StartPlay(const Step& step);
    // None while the step goes on; else its failure, empty when it passed.
    std::optional<std::string> Poll(const Step& step);
    // The strict checks once a step (or, before the first, the login) has settled.
    void AfterSettle(const Step* step);
    void End(const Step* failed, const std::string& why);
    std::optional<std::string> Press(const Step& step);
    std::optional<std::string> Drag(const Step& step);
    std::optional<std::string> DragOnto(const Step& step);
    std::optional<std::string> Type(const Step& step);
    std::optional<std::string> Back();
    std::optional<std::string> PlayGuide(const Step& step);
    // Waits for the guide to show and holds it there: the steps after read it as it is, no finger
    // taps it on until a tap-guide step does, one tap each.
    std::optional<std::string> WaitGuide(const Step& step);
    std::optional<std::string> TapGuide();
    std::optional<std::string> WaitFinger(const Step& step);
    // Whether a held guide (or the story it shows) is still on the screen; lets go of it once not.
    bool HoldsGuide();
    // A guide or story over the screen before `step` acts: read and tapped through as the run's
    // finger does. None when nothing is in the way (or the step meets the guide itself), empty
    // while it is read, else why the step fails.
    std::optional<std::string> ReadGuideInTheWay(const Step& step);
    // Whether the step, at the point it has reached, still acts on the screen or reads it.
    bool StillToAct(const Step& step) const;
    double Elapsed() const;

    std::vector<Step> _steps;
    // The login pop-ups a press of the script reaches into (its path begins with the pop-up's
    // name): left on the screen for the script's finger.
    std::set<std::string, std::less<>> _keptPopups;
    bool _seesLoginNotices = false;  // the first step waits for a text: no wait for the notices
    bool _afterLogin = false;        // the steps logged in: the next one waits for the game
    Hooks _hooks;
    std::size_t _next = 0;  // the step to begin once settled
    Phase _phase = Phase::Waiting;
    double _since = 0;   // game time the phase began
    int _quiet = 0;      // quiet frames in a row
    int _sameTexts = 0;  // of them, frames with the visible texts of the frame before
    std::vector<std::string> _lastTexts;
    std::set<std::string> _shownMenus;  // by name, each menu that showed something after a step

    // The step under way.
    std::string _failure;                           // found at its beginning
    std::shared_ptr<std::optional<bool>> _outcome;  // an open's or a played mode's
    platform::WeakRef<platform::GameObject> _driver;
    // A type step's field once found: tapped, then typed into once it is selected.
    platform::WeakRef<platform::GameObject> _field;
    bool _fieldFound = false;
    bool _typed = false;
    int _sinceKey = 0;  // a clear step: frames since its last key
    // A drag step: game time its finger went down, once it has, and whether a scroll view
    // followed it.
    std::optional<double> _draggedAt;
    std::string _draggedOn;  // what the finger of a drag onto a widget landed on
    bool _scrolled = false;
    // The value of the slider under the drag's finger (none once it is gone), if any, and at the
    // drag's start.
    std::function<std::optional<float>()> _slideValue;
    std::optional<float> _slideStart;
    // The step just passed opened a menu (an open, a route, a press): settling waits a while for
    // it to draw.
    bool _awaitOpened = false;
    // A guide step: frames since its last tap on the overlay, and whether the guide has shown.
    int _sinceGuideTap = 0;
    bool _guideShown = false;
    int _guideFrames = 0;           // frames a guide in the way has lain over the screen, in a row
    std::vector<int> _menusBefore;  // the open menus' ids at its beginning
    std::optional<std::uint32_t> _heldGuide;  // shown by a wait-guide step, tapped by the script
    bool _heldFinger = false;  // the tutorial battle's finger shown by a wait-finger step
    // A press on a tab: its menu's texts before it, and the other menus' texts then (their own
    // changes, a gold count going up, are not the tab's).
    struct TabWatch {
        std::string Menu;
        std::vector<std::string> Lines;
        std::vector<std::pair<std::string, std::vector<std::string>>> Others;

        static TabWatch Before(const VisibleTexts::Screen& screen, std::string menu);
        // The menu's texts differ, or another menu answers: it shows texts and none it showed
        // before (a notice that appears, or one whose text is replaced).
        bool Changed(const VisibleTexts::Screen& screen) const;
    };
    std::optional<TabWatch> _tab;
};

}  // namespace Orvex::App
