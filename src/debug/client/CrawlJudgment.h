// CrawlJudgment: the crawler's rules on what a screen shows about a tap that changed nothing, read
// off the widget (its kind, its state, its name) and the texts shown beside it. Each gives the why a
// player reads there, or empty when the screen shows none.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "debug/client/VisibleTexts.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/Color.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace Orvex::App::CrawlJudgment {

// A count in the widget's row, or on its line of the screen when it sits on the menu itself, that
// says why it does nothing: a count at 0 ("0", "0/3", "x0"); beside a button that steps back
// (minus, down, previous), a count at its least (1, "1/4"); beside one that steps on, a position at
// its last ("4/4"). The count as shown, else empty. `at` is the widget's centre on the screen.
std::string CountWhy(const platform::GameObject& widget, const std::vector<VisibleText>& texts,
                     platform::Vector2 at);

// A state the row writes beside the widget, which says why it does nothing: already done or not
// yet had (已研究, 已出战, 未购买), or what unlocks or earns it (…解锁, …后获得, …可领取). The text as
// shown, else empty.
std::string StateWhy(const platform::GameObject& widget, const std::vector<VisibleText>& texts);

// A mark of the widget or its row that shows it chosen already (a selected frame), as the why;
// else empty.
std::string ChosenWhy(const platform::GameObject& widget);

// A mask its row shows over the widget's card (an owned fashion's), which greys the whole card
// out: "its card is masked", else empty. A mask that takes taps is a veil, not a card's.
std::string MaskedWhy(const platform::GameObject& widget);

// A tab drawn as the one chosen (its caption in the chosen tab's colour and shadow, `chosen`), whose
// page is the one showing: "its tab is chosen already", else empty.
std::string ChosenTabWhy(const platform::GameObject& widget, const platform::ui::Color& chosen,
                         const platform::ui::Color& chosenShadow);

// A tab of a bar that takes no tap and is not the chosen one, its caption drawn in grey (the colour a
// screen draws a locked entry's caption in: the raid's levels above the hero's promotion): "its tab
// is locked (<caption> greyed)", else empty.
std::string LockedTabWhy(const platform::GameObject& widget);

// A back button on the town itself, where there is nothing to go back to: its why, else empty.
std::string BackAtHomeWhy(const platform::GameObject& widget, bool atHome);

// A button of an input switched off as a whole (the field of its row takes no tap either and is
// drawn tinted): "its input is switched off", else empty.
std::string SwitchedOffWhy(const platform::GameObject& widget);

// A widget a finger drags, not taps: a list's view, a slider's thumb, or a handle that answers a
// drag and no tap.
bool DraggedNotTapped(const platform::GameObject& widget);

// The drag a finger makes on a drag-only widget (a thumb toward the middle of its track, a handle
// a third of the screen away), in screen points.
platform::Vector2 DragOf(const platform::GameObject& widget);

// Where a drag-only widget stood before its drag: a slider's value (-1 for none), a list's place.
struct DragStart {
    float Value = -1;
    platform::Vector3 Place;
};
DragStart BeforeDrag(const platform::GameObject& widget);

// What a drag did that changed nothing a reading of the screen sees: a slider's value it moved
// ("dragged: value 0.5 to 0.75"), a list whose rows all fit its view ("dragged: fits its view"),
// a list that moved with no row coming or going ("dragged: moved, its rows all show already"),
// else empty (a list longer than its view that did not move).
std::string DragResult(const platform::GameObject& widget, const DragStart& start);

// The models a menu shows (the hero turning on its stand): each animator under the widget's menu
// with the state it plays.
struct Poses {
    struct Pose {
        platform::WeakRef<platform::Animator> Of;
        std::string State;
        bool Loops = false;
    };
    std::vector<Pose> Models;
};
Poses PosesOf(const platform::GameObject& widget);

// A model of the menu that left the looping state it played at `before` (its idle) for another:
// "animation <state>", else empty.
std::string AnimationSince(const Poses& before);

// A sound started in the frames from `from` to `to` (a voice line the tap played): "sound <clip>",
// else empty. The window keeps out what plays on its own meanwhile (the battle behind the menus).
std::string SoundBetween(int from, int to);

// Whether a message (a floating bar, a reward pop-up) raised in `frame` is the tap's made in
// `tapFrame`: its touch's handlers run in the `touchFrames` after it (the finger down, up), a
// reply to what it sent comes later. The battle behind the menus raises its own at any time.
bool RaisedByTap(int frame, int tapFrame, int touchFrames, bool sentRequests);

// The same once the frame the first answer to what the tap sent came in is known (`firstAnswer`,
// negative while none came): a message the battle raised between the tap's touch and that answer
// is not the tap's.
bool RaisedByTapOrItsAnswer(int frame, int tapFrame, int touchFrames, int firstAnswer);

// The texts (keys) a reward pop-up that came or went between two readings leaves in doubt: one
// that shows in a reading where the other reading's pop-up lay and that reading's does not, of a
// menu the pop-up hid some of (drawn under it). It went under the pop-up or came out from under
// it, whatever the tap did.
struct Reading {
    std::vector<VisibleText> Texts;
    std::vector<ScreenBox> Popups;  // where the reward pop-ups lay
    std::set<std::string> Covered;  // the menus some of which lay hidden
};
std::set<std::string> UnderPassingPopup(const Reading& before, const Reading& after);

}  // namespace Orvex::App::CrawlJudgment
