/*
 * Puts the engine's picture into an SDL window and turns SDL events into finger, key, text and
 * lifecycle input. Install hands the engine two callbacks: PumpEvents, which stamps the frame's
 * start, passes queued events to Handle and then flushes what they left pending, and Present,
 * which refits the box, renders the UI at that size and records the time taken. The box in frame_
 * links both halves, since drawing and pointer mapping use the same one. Moves and typed text are
 * held back within a batch, so code that calls Handle directly must call FlushInput afterwards.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Screen.h"
#include "platform/io/RgbaImage.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTextInput.h"

namespace platform::window {

namespace {

// The finger the mouse is: apart from the step scripts' finger, so the two never merge.
constexpr int kMouseFinger = 0;
// Screen pixels one notch of the wheel moves a list.
constexpr float kWheelStep = 90.0f;

// SDL's video once per process: a second window (a test's) reuses it.
void InitVideo() {
    // Hints are set before SDL_InitSubSystem because SDL reads some of them, the signal handler
    // and video driver ones included, while it initialises.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return;
    // The executable's own handlers stop a run on SIGINT and SIGTERM; SDL's would swallow them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The mouse is the finger already: no touches made up from it, and none the other way round.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A display a person looks at; SDL would otherwise fall back to drawing nowhere. A driver
    // named in SDL_VIDEODRIVER (a test's dummy) is taken as asked.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(SDL_GetError());
}

// Removes the last UTF-8 character of `text`; false when it is empty.
bool PopCharacter(std::string& text) {
    if (text.empty())
        return false;
    // Steps back over continuation bytes (binary 10xxxxxx) to the lead byte, then cuts from there
    // to the end. For "é", bytes C3 A9, end moves from 1 to 0 and both bytes go, so no half
    // character is left behind.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    return true;
}

// The callback is asked again at each use, so a camera that appears or changes later is picked up
// without reopening the window. The result can still be null when there is no main camera either;
// callers check for that.
ui::UiCamera* CameraOf(const Window::Options& options) {
    ui::UiCamera* camera = options.Camera ? options.Camera() : nullptr;
    return camera != nullptr ? camera : ui::UiCamera::Main();
}

}  // namespace

Box FitFrame(int windowW, int windowH, int frameW, int frameH) {
    if (windowW <= 0 || windowH <= 0 || frameW <= 0 || frameH <= 0)
        return {};
    // Width-bound when the window is relatively wider than the frame is tall, else height-bound.
    Box box;
    // Compares the two aspect ratios by cross-multiplying, in 64 bits so that large sizes do not
    // overflow. With a 720x1560 frame, a 360x1000 window gives 561600 <= 720000: full width,
    // height 780, bars of 110 above and below. A 720x1000 window gives 1123200 > 720000: full
    // height, width 461, X = 129.
    if (static_cast<std::int64_t>(windowW) * frameH <=
        static_cast<std::int64_t>(windowH) * frameW) {
        box.W = windowW;
        // Integer division could reach 0 in a very flat fit; at least one pixel keeps the box from
        // counting as empty.
        box.H = std::max(1, static_cast<int>(static_cast<std::int64_t>(windowW) * frameH / frameW));
    } else {
        box.H = windowH;
        box.W = std::max(1, static_cast<int>(static_cast<std::int64_t>(windowH) * frameW / frameH));
    }
    box.X = (windowW - box.W) / 2;
    box.Y = (windowH - box.H) / 2;
    return box;
}

std::unique_ptr<Window> Window::Open(const Options& options) {
    InitVideo();
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<Window>(new Window(options));
}

Window::Window(const Options& options) : options_(options) {
    int w = options.Width, h = options.Height;
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        int displayH = 1000;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
            displayH = usable.h;
        // Nine tenths of the usable height, with the width following the frame's aspect: a height
        // of 1000 gives 900, and 900 * 720 / 1560 = 415. If SDL cannot tell the display's bounds,
        // 1000 is assumed.
        h = std::max(200, displayH * 9 / 10);
        w = std::max(1, h * options.FrameWidth / std::max(1, options.FrameHeight));
    }
    window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr)
        throw WindowError(SDL_GetError());
    // Frames are paced by the engine's loop, so no vsync wait; software where nothing else is.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        // The text is copied before the window is destroyed, as later SDL calls may replace it.
        // The window is released here by hand because a constructor that throws never gets its
        // destructor run.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw WindowError(reason);
    }
    SDL_StartTextInput();
    Refit();
    // Both clocks start now, so the first throttled Present is due at once.
    frameStart_ = nextPresent_ = Clock::now();
}

Window::~Window() {
    // The engine's callbacks hold a plain pointer to this window, so they go first. After that the
    // order is texture, renderer, window, as each belongs to the one after it.
    Uninstall();
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_StopTextInput();
}

void Window::Install() {
    installed_ = true;
    Engine::Instance().SetFrameDevice({[this] { PumpEvents(); }, [this] { Present(); }});
}

void Window::Uninstall() {
    // A window that was never installed leaves the engine's frame device alone, since another
    // window may have set it.
    if (!installed_)
        return;
    installed_ = false;
    Engine::Instance().SetFrameDevice({});
}

unsigned Window::WindowId() const {
    return SDL_GetWindowID(window_);
}

void Window::Refit() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Until the engine's screen has a size, the frame size from the options stands in, so the
    // constructor can already compute a box.
    const int screenW = Screen::Width() > 0 ? Screen::Width() : options_.FrameWidth;
    const int screenH = Screen::Height() > 0 ? Screen::Height() : options_.FrameHeight;
    frame_ = FitFrame(w, h, screenW, screenH);
}

bool Window::InFrame(int x, int y) const {
    // The right and bottom edges are outside: with X = 129 and W = 461, columns 129 to 589 count
    // and 590 does not.
    return x >= frame_.X && y >= frame_.Y && x < frame_.X + frame_.W && y < frame_.Y + frame_.H;
}

Vector2 Window::ToScreen(int x, int y) const {
    if (frame_.W <= 0 || frame_.H <= 0)
        return {};
    // The half pixel aims at the pixel's centre: in a box 360 wide shown for a 720 wide screen,
    // the leftmost column maps to 0.5 / 360 * 720 = 1. The clamp keeps a drag that leaves the box
    // at its edge, and the y axis is flipped in the return value.
    const float fx = std::clamp(
        (static_cast<float>(x - frame_.X) + 0.5f) / static_cast<float>(frame_.W), 0.0f, 1.0f);
    const float fy = std::clamp(
        (static_cast<float>(y - frame_.Y) + 0.5f) / static_cast<float>(frame_.H), 0.0f, 1.0f);
    const auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {fx * w, (1.0f - fy) * h};
}

void Window::PumpEvents() {
    // The frame's time slot is counted from here, so an unthrottled Present also measures the
    // engine's work in between against its deadline.
    frameStart_ = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event);
    FlushInput();
}

void Window::FlushInput() {
    // The pending flag is cleared even when the finger is already up, so an old move cannot leak
    // into the next press. Typed text with no field selected is dropped rather than kept for a
    // field selected later.
    if (movePending_ && fingerDown_)
        InputInjector::TouchMove(kMouseFinger, fingerAt_);
    movePending_ = false;
    if (!typed_.empty()) {
        if (ui::UiInputField::Selection() != nullptr)
            ui::UiTextInput::Push(typed_);
        typed_.clear();
    }
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send a quit event as well as the window's close
            // event; closed_ is shared by both cases, so OnClose runs at most once.
            if (!std::exchange(closed_, true) && OnClose)
                OnClose();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!std::exchange(closed_, true) && OnClose)
                        OnClose();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Engine::Instance().ApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger the window no longer hears is lifted off, not left held.
                    if (fingerDown_) {
                        fingerDown_ = movePending_ = false;
                        InputInjector::TouchCancel(kMouseFinger);
                    }
                    Engine::Instance().ApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimised and hidden can both arrive for one action. paused_ lets the first
                    // one through, so the engine gets pause and resume in strict alternation.
                    minimised_ = true;
                    if (!std::exchange(paused_, true))
                        Engine::Instance().ApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    if (std::exchange(paused_, false))
                        Engine::Instance().ApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Refit();
                    // The game keeps the phone's resolution whatever the window's size.
                    Screen::SetResolution(Screen::Width(), Screen::Height(), Screen::FullScreen());
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press on the bars starts no touch, and neither does a second press while the
            // finger is down. Later moves and the release are not tested against the box, so a
            // touch begun inside it also ends properly outside it.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                !fingerDown_ && InFrame(event.button.x, event.button.y)) {
                fingerDown_ = true;
                movePending_ = false;
                fingerAt_ = ToScreen(event.button.x, event.button.y);
                InputInjector::TouchBegin(kMouseFinger, fingerAt_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) {
                const Vector2 at = ToScreen(event.motion.x, event.motion.y);
                if (at.x != fingerAt_.x || at.y != fingerAt_.y) {
                    fingerAt_ = at;
                    movePending_ = true;  // one move a frame: the finger's latest place
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                const Vector2 at = ToScreen(event.button.x, event.button.y);
                // A release that differs from the last known place, or follows an unsent move,
                // sends that move first, so the touch reaches its final point before it ends.
                // Clearing movePending_ then stops FlushInput from sending it again.
                if (movePending_ || at.x != fingerAt_.x || at.y != fingerAt_.y)
                    InputInjector::TouchMove(kMouseFinger, at);
                movePending_ = false;
                fingerDown_ = false;
                fingerAt_ = at;
                InputInjector::TouchEnd(kMouseFinger, at);
            }
            break;
        case SDL_MOUSEWHEEL: {
            float dx = static_cast<float>(event.wheel.x), dy = static_cast<float>(event.wheel.y);
            // SDL reports reversed values in this mode; negating them restores the usual meaning
            // of up as positive.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            Wheel(event.wheel.mouseX, event.wheel.mouseY, dx, dy);
            break;
        }
        case SDL_KEYDOWN:
            Key(event.key.keysym.sym, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            // Characters come from SDL's text events, already composed as UTF-8, while key events
            // serve the special keys in Key.
            typed_ += event.text.text;
            break;
        default:
            break;
    }
}

void Window::Key(int sym, bool repeat) {
    const bool inField = ui::UiInputField::Selection() != nullptr;
    switch (sym) {
        case SDLK_ESCAPE:
            if (!repeat)
                InputInjector::PressBack();
            break;
        case SDLK_BACKSPACE:
            if (!inField) {
                if (!repeat)
                    InputInjector::PressBack();
            } else if (!PopCharacter(typed_)) {
                // Typed before this batch: the field erases its own last character, in order.
                FlushInput();
                ui::UiInputField::Selection()->Backspace();
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (inField) {
                // Text typed before Enter in the same batch has to reach the field ahead of the
                // Return key.
                FlushInput();
                InputInjector::PressKey(KeyCode::Return);
            }
            break;
        default:
            break;
    }
}

void Window::Wheel(int mx, int my, float dx, float dy) {
    ui::UiCamera* camera = CameraOf(options_);
    if (camera == nullptr || !InFrame(mx, my) || (dx == 0.0f && dy == 0.0f))
        return;
    const Vector2 at = ToScreen(mx, my);
    // The topmost scroll view whose clipped region holds the pointer.
    ui::UiScrollView* target = nullptr;
    int depth = 0;
    for (ui::UiScrollView* view : ui::UiScrollView::List()) {
        ui::UiPanel* panel = view->Panel();
        if (!view->IsActiveAndEnabled() || panel == nullptr || !panel->IsActiveAndEnabled() ||
            panel->GetClipping() == ui::UiPanel::Clipping::None || !view->ShouldMove())
            continue;
        // The panel's corners are projected to the screen and enclosed in an upright box, starting
        // from an inverted one that any corner replaces. The test is therefore against that
        // bounding box, even for a rotated panel.
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (const Vector3& corner : panel->WorldCorners()) {
            const Vector2 s = camera->WorldToScreenPoint(corner);
            minX = std::min(minX, s.x);
            maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y);
            maxY = std::max(maxY, s.y);
        }
        if (at.x < minX || at.x > maxX || at.y < minY || at.y > maxY)
            continue;
        // With equal depth the later view in the list wins.
        if (target == nullptr || panel->Depth() >= depth) {
            target = view;
            depth = panel->Depth();
        }
    }
    if (target == nullptr)
        return;
    // A notch moves the content as a finger's short drag would: up shows what lies above. A list
    // that only moves sideways takes the wheel's turn along its own axis.
    Vector2 delta(-dx * kWheelStep, -dy * kWheelStep);
    if (!target->CanMoveVertically() && dx == 0.0f)
        delta = Vector2(dy * kWheelStep, 0.0f);
    // Played as a complete drag, so the view's own press and drag handling applies. Momentum is
    // zeroed before the release, so that the list does not keep the speed of this jump.
    target->Press(true);
    target->Drag(delta);
    target->SetCurrentMomentum(Vector3::Zero());
    target->Press(false);
}

void Window::Present() {
    const Clock::time_point now = Clock::now();
    const Clock::duration slot = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, options_.FramesPerSecond)));
    Clock::time_point deadline = frameStart_ + slot;
    if (options_.Throttle) {
        if (now < nextPresent_)
            return;
        deadline = nextPresent_ + slot;
        // The schedule advances by slots but never lies before now, so a stall is not followed by
        // a burst of late frames. With a 33 ms slot, a frame due at 100 and presented at 110 moves
        // the next to 133; presented at 200 it moves to 200, and the frame counts as dropped
        // because its deadline was 133.
        nextPresent_ = std::max(nextPresent_ + slot, now);
    }
    if (minimised_)
        return;
    Refit();
    if (frame_.W <= 0 || frame_.H <= 0)
        return;
    // The texture is kept until the box changes size, since the picture is rendered at exactly the
    // shown size and copied without scaling.
    if (texture_ == nullptr || textureW_ != frame_.W || textureH_ != frame_.H) {
        if (texture_ != nullptr)
            SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame_.W, frame_.H);
        textureW_ = frame_.W;
        textureH_ = frame_.H;
        if (texture_ == nullptr)
            return;
    }
    ui::UiCamera* camera = CameraOf(options_);
    if (camera != nullptr) {
        ui::UiSnapshot::Options shot;
        shot.Width = frame_.W;
        shot.Height = frame_.H;
        shot.Camera = camera;
        ui::UiSnapshot::Render(shot, picture_);
        // The last argument is the length of a row in bytes: four per RGBA pixel.
        SDL_UpdateTexture(texture_, nullptr, picture_.Pixels.data(), frame_.W * 4);
    }
    // The clear paints the bars black; without a camera the whole window stays black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (camera != nullptr) {
        const SDL_Rect dst{frame_.X, frame_.Y, frame_.W, frame_.H};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    const Clock::time_point done = Clock::now();
    // Measured from the entry of Present, so frames skipped by the throttle or while minimised add
    // no entry.
    frameMs_.push_back(std::chrono::duration<double, std::milli>(done - now).count());
    if (done > deadline)
        ++dropped_;
}

Window::FrameStats Window::Stats() const {
    FrameStats stats;
    stats.Shown = static_cast<int>(frameMs_.size());
    stats.Dropped = dropped_;
    if (frameMs_.empty())
        return stats;
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&sorted](double q) {
        // Nearest-rank percentile, always a measured value and never an average: of 5 times the
        // median takes ceil(2.5) = 3, index 2; of 10 times the 99th percentile takes ceil(9.9) =
        // 10, index 9, the slowest.
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return sorted[std::min(sorted.size() - 1, i == 0 ? 0 : i - 1)];
    };
    stats.MedianMs = at(0.5);
    stats.P99Ms = at(0.99);
    return stats;
}

}  // namespace platform::window
