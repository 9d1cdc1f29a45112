// One finger on the screen as Input reports it for the current frame: its id, where it is (screen
// pixels, origin bottom left), how far it moved since the previous frame and its phase.
#pragma once

#include "platform/base/Vector2.h"
#include "platform/engine/TouchPhase.h"

namespace platform {

struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};

}  // namespace platform
