// NewPlayerFinger: a new player's finger for a run that nobody else drives, once the login has
// started the tutorial or the first battle (a character past them plays untouched). It taps what the game
// points at: the guide overlay's finger (the press passes through to the guided widget) and its
// dialog line, the magic book of the first battle once it takes taps, and, once the town opens
// while the battle is in front and the hub has not been seen yet, the battle's town button. Each tap
// is a real tap at the object's centre and waits for the screen to settle after the one before.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Orvex::App {

class NewPlayerFinger : public platform::Behaviour {
public:
    struct Hooks {
        std::function<bool()> Ready;    // the game is entered
        std::function<bool()> HubSeen;  // the hub has been on screen
        std::function<void(const std::string&)> Print;
    };

    explicit NewPlayerFinger(Hooks hooks) : _hooks(std::move(hooks)) {}

    void Update() override;

    // Frames between two taps: a dialog's typing, a menu's opening and a guide's next step settle.
    static constexpr int kTapGapFrames = 20;
    // A finger's tap on the guide overlay on the screen: its finger (the press passes through to
    // the guided widget), else its dialog line. False when no overlay shows or the tap missed; each
    // tap or miss is printed.
    static bool TapShownGuide(const std::function<void(const std::string&)>& print);

private:
    bool NewPlayer();
    static bool NewPlayerMode();  // the mode now is the tutorial's or the first battle's
    bool TapBook();
    bool TapTown();
    bool Tap(platform::GameObject* target, const std::string& what);

    Hooks _hooks;
    int _sinceTap = kTapGapFrames;
    bool _townTapped = false;
    bool _newPlayer = false;  // the login went through the tutorial or the first battle
};

}  // namespace Orvex::App
