// The input of the current frame: touches, mouse buttons and pointer, keys (Escape is the back key).
// Input comes from the device layer, or from tests through InputInjector; what is injected is seen
// from the next frame on, one change per key, button or finger per frame, and "down this frame",
// "up this frame", Began and Ended hold for exactly that frame, whatever part of the frame reads them.
// Emptied at Engine::Reset. Main thread only.
#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Touch.h"

namespace platform {

class Input {
public:
    static int TouchCount();
    // The touch at `index` (0 <= index < TouchCount), in the order the fingers went down;
    // std::out_of_range otherwise.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // Buttons 0 (left), 1 (right), 2 (middle); other numbers answer false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom left; z is 0.
    static Vector3 MousePosition();
};

}  // namespace platform
