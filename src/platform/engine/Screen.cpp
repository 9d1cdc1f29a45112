/*
 * Keeps the screen's values in one state object, made on first use, which the setters write and
 * the getters read. SetDisplay changes the display and the render size together, SetResolution
 * only the render size. SafeArea is worked out on each call from the two, so it follows either
 * change without being stored again.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/SleepTimeout.h"

namespace platform {

namespace {

struct ScreenState {
    Resolution Display{1280, 720, 60};
    float Dpi = 320.0f;
    Rect DisplaySafeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    int Width = 1280;
    int Height = 720;
    bool FullScreen = true;
    // The member has the same name as the type, so the type needs its namespace in front.
    int SleepTimeout = platform::SleepTimeout::SystemSetting;
    std::vector<Resolution> Requests;

    // Leaves Display, Dpi and DisplaySafeArea alone: they describe the device and outlast a run.
    void ResetRun() {
        Width = Display.Width;
        Height = Display.Height;
        FullScreen = true;
        SleepTimeout = platform::SleepTimeout::SystemSetting;
        Requests.clear();
    }
};

ScreenState& State() {
    // Never deleted, so the hook's pointer stays valid; the static initialiser adds the hook only
    // once.
    static auto* state = [] {
        auto* made = new ScreenState();
        Engine::Instance().AddResetHook([made] { made->ResetRun(); });
        return made;
    }();
    return *state;
}

}  // namespace

void Screen::SetDisplay(Resolution display, float dpi) {
    // Refused before anything is written, which keeps the display's sizes above zero; SafeArea
    // divides by them.
    if (display.Width <= 0 || display.Height <= 0) {
        EngineLog::Error("Screen: a display needs a positive size.");
        return;
    }
    ScreenState& state = State();
    state.Display = display;
    state.Dpi = dpi;
    // Overwrites an area set earlier, so SetDisplaySafeArea has to come after SetDisplay.
    state.DisplaySafeArea =
        Rect(0.0f, 0.0f, static_cast<float>(display.Width), static_cast<float>(display.Height));
    state.Width = display.Width;
    state.Height = display.Height;
}

void Screen::SetDisplaySafeArea(Rect safeArea) {
    State().DisplaySafeArea = safeArea;
}

int Screen::Width() {
    return State().Width;
}

int Screen::Height() {
    return State().Height;
}

float Screen::Dpi() {
    return State().Dpi;
}

Resolution Screen::CurrentResolution() {
    return State().Display;
}

Rect Screen::SafeArea() {
    const ScreenState& state = State();
    // Render pixels per display pixel. On a 1280x720 display rendered at 640x360 both factors are
    // 0.5, so an area with x 80 and width 1120 comes out as x 40 and width 560.
    const float sx = static_cast<float>(state.Width) / static_cast<float>(state.Display.Width);
    const float sy = static_cast<float>(state.Height) / static_cast<float>(state.Display.Height);
    const Rect& area = state.DisplaySafeArea;
    return Rect(area.x * sx, area.y * sy, area.width * sx, area.height * sy);
}

bool Screen::FullScreen() {
    return State().FullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        EngineLog::Error("Screen.SetResolution: " + std::to_string(width) + "x" +
                         std::to_string(height) + " is no resolution.");
        return;
    }
    ScreenState& state = State();
    state.Width = width;
    state.Height = height;
    state.FullScreen = fullScreen;
    // The caller gives no refresh rate, so the display's own is recorded.
    state.Requests.push_back({width, height, state.Display.RefreshRate});
}

const std::vector<Resolution>& Screen::ResolutionRequests() {
    // A reference to the live list: later requests extend it and an engine reset empties it.
    return State().Requests;
}

int Screen::SleepTimeout() {
    return State().SleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    State().SleepTimeout = timeout;
}

}  // namespace platform
