// Reveals the text of the label on its object a few characters at a time, as if typed: at
// CharsPerSecond on the game clock (or the real clock), markup tags appearing whole, then runs its
// finished list. The text to type is the label's text when it starts (or when restarted).
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/EventList.h"

namespace platform::ui {

class UiTypewriter : public Behaviour {
public:
    UiTypewriter() = default;
    UiTypewriter(const UiTypewriter& other);
    PLATFORM_CLONABLE(UiTypewriter)

    int CharsPerSecond = 20;
    bool IgnoreTimeScale = false;
    EventList OnFinished;

    // Still revealing.
    bool IsActive() const { return active_; }
    // Starts over with the label's current text.
    void ResetToBeginning();
    // Shows the whole text at once and finishes.
    void Finish();

    void Start() override;
    void Update() override;

private:
    // Shows the first `characters` visible characters; true when that is the whole text.
    bool Show(size_t characters);

    std::u32string full_;    // the text being typed
    size_t shown_ = 0;       // visible characters shown so far
    float progress_ = 0.0f;  // characters owed since the last one shown
    bool active_ = false;
};

}  // namespace platform::ui
