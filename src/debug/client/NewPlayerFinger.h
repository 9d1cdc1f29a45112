// NewPlayerFinger: the player's finger for a run that no script drives. On any character it taps
// the guide overlay the game shows (the battle's guides wait on it as on a phone) and the tutorial
// battle's finger on its guided button, and closes the plot
// book the first battle's magic book opened (the battle waits on its close). Unless another driver
// plays the run (a mode, a press, a route, a menu to open) it also goes on in the main battle as a
// player does: the HUD's smart-idle switch once it is offered, the promotion once the top bar asks
// for it, and the floor boss's button where the game does not challenge the boss by itself; a run
// that stays in the game (a limit) also takes the town's fight button back to the battle. Once the login has started the tutorial or the first
// battle it taps what the game points a new player at (a character past them only has its guides
// tapped): the magic book of the first battle once it takes taps, and, once the town opens while the
// battle is in front and the hub has not been seen yet, the battle's town button. A town menu that a
// guide's pointer led into is left by its back button once the guides are done with it, so the town
// stays in front for the rest of the run. Each tap is a real tap at the object's centre, lands only
// where nothing lies over it, and waits for the screen to settle after the one before.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "debug/modes/BattleTaps.h"
#include "debug/modes/FollowTaps.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

class NewPlayerFinger : public platform::Behaviour {
public:
    struct Hooks {
        std::function<bool()> Ready;    // the game is entered
        std::function<bool()> HubSeen;  // the hub has been on screen
        std::function<void(const std::string&)> Print;
        // Another driver (a mode, a press or a route) plays the rest: only the guides are tapped.
        bool GuidesOnly = false;
        // The run stays in the game: from the idle town the finger goes back to the battle.
        bool StayInGame = false;
        // The run plays on past the login (a mode, the main battle): a login pop-up over the town
        // is closed by its close button once the hub has been seen.
        bool ClosePopups = false;
        // The promotion the top bar asks for is taken as it comes (off in a crawl, whose own taps
        // are the only ones on its screens).
        bool Promotes = true;
        // Between fights the finger follows what the game points at (FollowTaps); off, the run
        // only fights.
        bool Follow = true;
    };

    explicit NewPlayerFinger(Hooks hooks) : _hooks(std::move(hooks)) {}

    void Update() override;

    // Frames between two taps: a dialog's typing, a menu's opening and a guide's next step settle.
    static constexpr int kTapGapFrames = 20;
    // A finger's tap on the guide overlay on the screen: its finger (the press passes through to
    // the guided widget), else its dialog line; without either, on a story dialog. False when none
    // shows or the tap missed; each tap or miss is printed.
    static bool TapShownGuide(const std::function<void(const std::string&)>& print);
    // A story dialog is on the screen.
    static bool StoryShown();
    // A guide or story lies over the screen and takes its taps: the overlay's background collider,
    // finger or dialog shows, or a story dialog does. A guide whose parts are all hidden (its
    // target not found) leaves the screen to the player.
    static bool GuideInTheWay();
    // While held, the finger leaves the floor boss unchallenged: a crawl reading the battle's
    // idle buttons (hidden during a boss fight) keeps the hero out of the next one meanwhile.
    static void HoldBossChallenge(bool held);
    // A tap on the story dialog on the screen, to its next line; false when none shows.
    static bool TapStory(const std::function<void(const std::string&)>& print);
    // The button the tutorial battle's finger points at while the finger shows, else null (the
    // finger is a picture: a tap on it lands on the button).
    static platform::GameObject* TutorialFingerTarget();
    // That finger while it shows, else null.
    static platform::GameObject* TutorialFinger();
    // A finger points at a widget: the guide overlay's, or the tutorial battle's.
    static bool FingerShown();
    // The close button of a pop-up the login shows by itself over the town (the first charge's,
    // the seven days', the daily login's, the offline reward), but the menu `kept`; else null.
    static platform::GameObject* LoginPopupClose(const std::string& kept = {});

private:
    bool NewPlayer();
    static bool NewPlayerMode();      // the mode now is the tutorial's or the first battle's
    static bool GuideOrStoryShown();  // cheap: no walk of the open menus
    bool ClosePlotBook();
    bool ReadPlotBook();
    bool TapBook();
    bool TapTown();
    bool LeaveGuidedMenu();
    bool TapBattle();
    bool CloseLoginPopup();
    bool PopupDue();
    static platform::GameObject* NoticeButton();
    static platform::GameObject* AuthButton();
    bool Following() const;
    bool BattleTapDue();
    bool Tap(platform::GameObject* target, const std::string& what);

    Hooks _hooks;
    int _sinceTap = kTapGapFrames;
    // Finding a pop-up walks the open menus: asked once in this many frames.
    static constexpr int kPopupCheckFrames = 30;
    int _sincePopupCheck = 0;
    bool _loggedOut = false;  // a notice asked for a new login: the login screen comes next
    bool _townTapped = false;
    bool _smartTapped = false;
    bool _plotClaimed = false;  // the plot book's chapter claimed in this opening
    Debug::BattleTaps::BossButtonPace _boss;
    Debug::BattleTaps::PromotionSteps _promotion;
    Debug::FollowTaps::Follow _follow;
    bool _newPlayer = false;  // the login went through the tutorial or the first battle
    // A guide's pointer was followed in the town: the town menus open before it, by name.
    bool _guideLed = false;
    std::set<std::string> _menusBeforeGuide;
};

}  // namespace Orvex::App
