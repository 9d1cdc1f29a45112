// LoginFinger: the headless auto-login, done as a player's finger does it on the login menu: it taps
// the auth button once, the enter button under a character the menu shows, and on the creation face
// selects the name field, erases what it holds with the back-space key, types the run's name through
// the text input, then taps the create button. It calls none of the login's functions, so the field's
// rules and the buttons' bindings run as for a person. It waits for the screen to settle before each
// tap. A refused name ends the login ("the character name ... was refused: <why>"): the same name is
// refused again.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

class CreateRoleMenuLogic2;

class LoginFinger : public platform::Behaviour {
public:
    // `failed`: why the login cannot go on without a person.
    LoginFinger(std::string name, std::function<void(const std::string&)> failed)
        : _name(std::move(name)), _failed(std::move(failed)) {}

    void Update() override;

    // The auth button has been tapped in this run.
    bool AuthTapped() const { return _authTapped; }

    // Frames a widget stays active and the screen quiet before the finger taps it: a login's taps
    // come as soon as their widget is there, as a person's who knows the screens.
    static constexpr int kSettleFrames = 1;
    // Frames between two keys the finger presses (each goes down in one frame, up in the next).
    static constexpr int kKeyGapFrames = 2;
    // Frames between two searches for the login menu under its former parent once it has shown and
    // gone (after a logout the finger goes on within half a second), and between two searches of
    // every scene object.
    static constexpr int kIdleSearchFrames = 15;
    static constexpr int kFullSearchFrames = 300;

    // A name as one line of the log: quoted, its quotes, backslashes and control characters escaped.
    static std::string Quoted(std::string_view name);

private:
    enum class Typing { None, Selecting, Erasing, Typed, Created };

    // Taps the object once it has been active and the screen quiet for kSettleFrames.
    bool TapWhenSteady(platform::GameObject* target);
    void Create(CreateRoleMenuLogic2& menu);
    CreateRoleMenuLogic2* SearchMenu();

    std::string _name;
    std::function<void(const std::string&)> _failed;
    bool _authTapped = false;
    bool _over = false;
    int _steady = 0;
    int _sinceKey = kKeyGapFrames;
    platform::WeakRef<platform::GameObject> _lastTarget;
    std::string _lastMiss;
    platform::WeakRef<platform::GameObject> _entered;  // the enter button tapped, for that face
    Typing _typing = Typing::None;
    platform::WeakRef<CreateRoleMenuLogic2> _menu;
    platform::WeakRef<platform::GameObject> _menuHome;  // the menu's parent when last found
    bool _menuSeen = false;
    int _sinceSearch = 0;
};

}  // namespace Orvex::App
