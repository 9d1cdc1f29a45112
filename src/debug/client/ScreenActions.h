// ScreenActions: what the running client does to the screen as a player would, shared by the
// `--press` options and the step scripts: the open menus of every group, the object a path names,
// a finger's tap on an object, and whether the screen has settled.
#pragma once

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::App::ScreenActions {

// The open menu of a name in any group (the first group that holds one), else null.
platform::GameObject* OpenMenuObject(const std::string& name);
// The open menus of every group, the one drawn on top first.
std::vector<UI::MenuBase*> OpenMenus();
// Each group's current menu (the one a group's open made current last).
std::vector<UI::MenuBase*> CurrentMenus();
// The active object at `path`: MENU/PATH below an open menu (MENU/NAME: the first active object
// of that name anywhere in it), else PATH below the top-most open menu that has it; null when none.
// A name may pick the N-th of its kind: NAME[N] or [N] (StepScript::SplitPath), a grid's cells in
// the grid's order; MENU/NAME[N] is the N-th active object of that name anywhere in the menu.
platform::GameObject* Find(const std::string& path);
// The first active object named `name` at or below `root`.
platform::GameObject* FindActive(platform::GameObject* root, const std::string& name);
// The nearest menu object at or above `object`, else null.
platform::GameObject* MenuOf(platform::GameObject* object);
// Whether `inner` is `outer` or lies below it.
bool Holds(const platform::GameObject* outer, const platform::GameObject* inner);
// The object's path from its scene root.
std::string PathOf(const platform::GameObject* object);

struct Tap {
    platform::GameObject* Hit = nullptr;  // what the finger lands on
    std::string Failure;                  // empty: the tap went to the object
};
// A finger's tap at the centre of the object (down in the next frame, up in the one after). It
// fails, without a touch, when nothing there takes it; with `onlyThere`, also when what takes it is
// neither the object, nor inside it, nor around it (something else lies over the object).
Tap TapObject(platform::GameObject* target, bool onlyThere);
// A finger put down at the centre of the object and kept there (an item cell shows its tip while
// held), failing as TapObject does; LiftFinger takes it up where it was put.
Tap HoldObject(platform::GameObject* target, bool onlyThere);
void LiftFinger();
// The same tap at the object's centre, which fails, without a touch, unless what takes it lies at
// or below `within` (a guide overlay whose parts take each other's taps).
Tap TapObjectWithin(platform::GameObject* target, const platform::GameObject* within);
// A finger's tap on the object where nothing lies over it, away from its centre when something does
// (a veil that closes its pop-up when tapped beside the pop-up's panel): the first such point of a
// grid over it, row by row from the top. It fails, without a touch, when there is none.
Tap TapObjectAside(platform::GameObject* target);
// A finger's drag from the centre of the object: down, `moves` even moves by (dx, dy) screen
// points in all, then up where it stopped, a frame each. It fails, without a touch, as a tap there
// with `onlyThere` would.
Tap DragObject(platform::GameObject* target, float dx, float dy, int moves);
// A finger put down at the centre of `target` (whatever lies on top there takes it, as a tap's
// finger), carried in `moves` even moves to the centre of `onto` and lifted there. It fails, without
// a touch, when nothing lies under either point.
Tap DragObjectOnto(platform::GameObject* target, platform::GameObject* onto, int moves);
// A finger drags a scroll view.
bool Dragging();
// A scroll view is held by a finger, carried by its momentum or springing back inside its region.
bool Scrolling();

// The first back or close button at or below `root` (by the names menus give them), else null.
platform::GameObject* BackButtonIn(platform::GameObject* root);

// No menu is opening or playing its opening, and no reply the screen waits for is on its way.
bool Quiet();
// A driven run (--fast): before Quiet looks for replies on their way it waits for them to arrive,
// as the frame loop does before each frame, so what it answers does not hang on how fast the local
// server's threads answered a request made earlier in the frame.
void SetDrivenReplies(bool on);

}  // namespace Orvex::App::ScreenActions
