// The pointer and keyboard events the input camera reads each frame (the engine has no input layer
// yet): the platform glue or the test driver pushes touches, mouse buttons, keys and typed text, and
// the camera takes them all in its next update, in the order they were pushed.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/ui/UiEventHandler.h"

namespace platform::ui {

enum class PointerPhase { Began, Moved, Ended, Canceled };

struct PointerEvent {
    int Id = 0;                     // touch finger id, or the mouse button (0 left)
    PointerPhase Phase = PointerPhase::Began;
    Vector2 Position;               // screen pixels, origin at the bottom-left
    bool IsMouse = false;
};

struct KeyEvent {
    UiKey Key = UiKey::None;        // None for typed text
    std::string Text;               // UTF-8 characters typed
};

class UiInput {
public:
    static void PushPointer(const PointerEvent& event);
    static void PushKey(UiKey key);
    static void PushText(std::string text);

    static std::vector<PointerEvent> TakePointers();
    static std::vector<KeyEvent> TakeKeys();
    static void Clear();
};

}  // namespace platform::ui
