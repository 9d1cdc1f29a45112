// A desktop window showing the phone's frame: resizable, the frame scaled to fit and centred with bars
// beside it, drawn by UiSnapshot at the size it is shown. Installed into the engine's frame (Install),
// it turns the window's events into the engine's input before each frame and presents the frame after
// it. The left mouse button is a finger (press, drag, release), the wheel scrolls the scroll view under
// the pointer, Escape (and Backspace outside a text input) is the back key, typed text goes to the
// selected text input; focus and minimising reach Engine::ApplicationFocus / ApplicationPause.
// Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/io/RgbaImage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform::ui {
class UiCamera;
}

namespace platform::window {

// The window could not be opened; what() is SDL's reason.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A box in window pixels, y down.
struct Box {
    int X = 0, Y = 0, W = 0, H = 0;
};

// The largest box of the frame's aspect that fits the window, centred.
Box FitFrame(int windowW, int windowH, int frameW, int frameH);

class Window {
public:
    struct Options {
        std::string Title = "Ulmarch";
        // The window's first size; 0: the phone's frame scaled to most of the display's height.
        int Width = 0;
        int Height = 0;
        int FrameWidth = 720;  // the phone's frame, for the first size
        int FrameHeight = 1560;
        // Present at most once per 1/FramesPerSecond of wall time, whatever the rate of frames
        // (a driven run's frames come back to back): the other frames are not drawn.
        bool Throttle = false;
        int FramesPerSecond = 30;
        // The camera the frame is drawn through; empty or null: the main UI camera.
        std::function<ui::UiCamera*()> Camera;
    };

    // Opens the window; WindowError when there is no display or SDL cannot make one.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the engine pump this window's events before each frame and present after it; Uninstall
    // (or Engine::Reset) takes it out again.
    void Install();
    void Uninstall();

    // The camera the frame is drawn through from now on (the menus' camera, once they exist).
    void SetCamera(std::function<ui::UiCamera*()> camera) { options_.Camera = std::move(camera); }

    // The close button (or the window manager's close) was used.
    std::function<void()> OnClose;

    // Turns the events since the last call into input.
    void PumpEvents();
    // Handles one event as PumpEvents would (tests push theirs here); call FlushInput after a batch.
    void Handle(const SDL_Event& event);
    // Hands on what a batch of events left pending: the finger's last move, the typed text.
    void FlushInput();
    // Draws the frame at its shown size and presents it.
    void Present();

    // Where the frame is shown, in window pixels.
    Box FrameBox() const { return frame_; }
    // A window point (pixels, y down) in screen pixels (origin bottom left), clamped into the frame.
    Vector2 ToScreen(int x, int y) const;
    bool InFrame(int x, int y) const;
    bool Minimised() const { return minimised_; }
    unsigned WindowId() const;

    struct FrameStats {
        int Shown = 0;
        int Dropped = 0;  // shown after their 1/30 s slot had passed
        double MedianMs = 0;
        double P99Ms = 0;
    };
    // Over the frames presented so far: the time to draw and present each.
    FrameStats Stats() const;

private:
    explicit Window(const Options& options);
    void Refit();
    void Wheel(int x, int y, float dx, float dy);
    void Key(int sym, bool repeat);

    using Clock = std::chrono::steady_clock;

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    RgbaImage picture_;  // the frame drawn, its buffer reused
    int textureW_ = 0, textureH_ = 0;
    Box frame_;
    bool installed_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    bool closed_ = false;
    // The finger (left button) while down, and its last move not handed on yet.
    bool fingerDown_ = false;
    bool movePending_ = false;
    Vector2 fingerAt_;
    std::string typed_;  // typed text of this batch, handed on in order with its backspaces
    Clock::time_point frameStart_;
    Clock::time_point nextPresent_;
    std::vector<double> frameMs_;
    int dropped_ = 0;
};

}  // namespace platform::window
