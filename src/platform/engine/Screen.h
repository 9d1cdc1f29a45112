// The screen as state: the display (native size, dpi, safe area; set by the device layer or a test)
// and what the game asks of it: the render resolution and full-screen flag (SetResolution, recorded)
// and the sleep timeout. Width and Height are the render size; the safe area scales with it.
// The requests and the render size go back to the display's at Engine::Reset. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Resolution.h"

namespace platform {

class Screen {
public:
    // The device's display; the safe area defaults to the whole display. Resets the render size.
    static void SetDisplay(Resolution display, float dpi);
    // In display pixels, origin at the bottom left.
    static void SetDisplaySafeArea(Rect safeArea);

    static int Width();
    static int Height();
    static float Dpi();
    // The display's native resolution.
    static Resolution CurrentResolution();
    // In render pixels.
    static Rect SafeArea();
    static bool FullScreen();

    // Sizes of 0 or less are refused (logged). Each accepted request is recorded.
    static void SetResolution(int width, int height, bool fullScreen);
    static const std::vector<Resolution>& ResolutionRequests();

    // Seconds, or SleepTimeout::NeverSleep / SleepTimeout::SystemSetting.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace platform
