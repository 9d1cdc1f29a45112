// The size of the screen in pixels as the toolkit sees it (the engine has no screen yet): the UI root
// scales by it and the input camera maps pointer positions with it. Tests and the app set it.
#pragma once

namespace platform::ui {

class UiScreen {
public:
    static int Width();
    static int Height();
    // Sides below 1 are refused (std::invalid_argument).
    static void SetSize(int width, int height);
    // Back to the default 720 x 1280 portrait screen.
    static void Reset();
};

}  // namespace platform::ui
