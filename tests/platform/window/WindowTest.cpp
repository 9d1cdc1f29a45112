// The window's events as the engine and the widgets see them: SDL's dummy video driver (no display),
// the events handed to the window one batch a frame as its pump would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWidget.h"
#include "platform/window/Window.h"

namespace platform::window::test {
namespace {

using ui::UiDriver;

// What the application events reach a behaviour as.
class AppEvents : public Behaviour {
public:
    std::vector<std::string> Seen;
    void OnApplicationFocus(bool focused) override { Seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Seen.push_back(paused ? "pause" : "resume"); }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::Instance().Reset();
        Screen::SetDisplay({720, 1560, 60}, 320.0f);
        ui::UiCamera::ResetInputState();
        UiDriver::SetFrameSeconds(1.0f / 30.0f);
        UiDriver::SetUseMouse(false);
        Root = GameObject::Create("UI Root");
        Root->AddComponent<ui::UiRoot>()->SetManualSize(720, 1560);
        GameObject::Create("Camera", Root)->AddComponent<ui::UiCamera>();
        // Half the phone's size: a window pixel is two screen pixels.
        Window::Options options;
        options.Width = 360;
        options.Height = 780;
        window = Window::Open(options);
        UiDriver::Step();
    }
    void TearDown() override {
        window.reset();
        Engine::Instance().Reset();
        ui::UiCamera::ResetInputState();
    }

    // One batch of events, handed on as the pump would, then a frame.
    void Batch(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            window->Handle(e);
        window->FlushInput();
        UiDriver::Step();
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event Text(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        text.copy(e.text.text, sizeof e.text.text - 1);
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static std::string Touches() {
        std::string line;
        for (const Touch& t : Input::Touches()) {
            static const char* Phases[] = {"began", "moved", "stationary", "ended", "canceled"};
            line += std::string(Phases[static_cast<int>(t.Phase)]) + "@" +
                    std::to_string(std::lround(t.Position.x)) + "," +
                    std::to_string(std::lround(t.Position.y)) + " ";
        }
        return line;
    }

    GameObject* Root = nullptr;
    std::unique_ptr<Window> window;
};

TEST(FitFrameTest, ScalesThePhoneFrameToFitAndCentresIt) {
    struct Case {
        int w, h;
        Box expected;
    };
    for (const Case& c : {Case{360, 780, {0, 0, 360, 780}},     // the frame's own shape
                          Case{1000, 780, {320, 0, 360, 780}},  // wide: bars left and right
                          Case{360, 1000, {0, 110, 360, 780}},  // tall: bars above and below
                          Case{721, 1560, {0, 0, 720, 1560}},   // a pixel too wide: centred down
                          Case{0, 780, {}}}) {
        const Box b = FitFrame(c.w, c.h, 720, 1560);
        EXPECT_EQ(std::vector<int>({b.X, b.Y, b.W, b.H}),
                  std::vector<int>({c.expected.X, c.expected.Y, c.expected.W, c.expected.H}))
            << c.w << " x " << c.h;
    }
}

TEST_F(WindowTest, TheLeftButtonIsAFingerAtTheScreenPointUnderIt) {
    // Window pixels are half screen pixels, y down; screen points are y up from the bottom.
    Batch({Button(SDL_MOUSEBUTTONDOWN, 90, 195)});
    EXPECT_EQ(Touches(), "began@181,1169 ");
    // A batch's moves reach the engine as one: the finger's latest place.
    Batch({Motion(100, 195), Motion(110, 200), Motion(120, 205)});
    EXPECT_EQ(Touches(), "moved@241,1149 ");
    Batch({Button(SDL_MOUSEBUTTONUP, 120, 205)});
    EXPECT_EQ(Touches(), "ended@241,1149 ");
    UiDriver::Step();
    EXPECT_EQ(Touches(), "");
    // The right button and moves without a press touch nothing.
    Batch({Button(SDL_MOUSEBUTTONDOWN, 90, 195, SDL_BUTTON_RIGHT), Motion(10, 10)});
    EXPECT_EQ(Touches(), "");
}

TEST_F(WindowTest, APressOnTheBarsBesideTheFrameTouchesNothingAndADragOutIsHeldAtTheEdge) {
    SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_SetWindowSize(SDL_GetWindowFromID(window->WindowId()), 560, 780);
    Batch({resized});
    EXPECT_EQ(window->FrameBox().X, 100);
    Batch({Button(SDL_MOUSEBUTTONDOWN, 50, 300)});
    EXPECT_EQ(Touches(), "");
    Batch({Button(SDL_MOUSEBUTTONDOWN, 280, 390)});
    EXPECT_EQ(Touches(), "began@361,779 ");
    Batch({Motion(0, -40)});
    EXPECT_EQ(Touches(), "moved@0,1560 ");
    // Losing the focus lifts the finger off.
    Batch({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(Touches(), "canceled@0,1560 ");
}

TEST_F(WindowTest, EscapeAndBackspaceOutsideAFieldAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        Batch({Key(key)});
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << SDL_GetKeyName(key);
        UiDriver::Step();
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    }
    SDL_Event repeat = Key(SDLK_ESCAPE);
    repeat.key.repeat = 1;
    Batch({repeat});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(WindowTest, TypedTextGoesIntoTheSelectedFieldInOrderWithItsBackspacesAndLimit) {
    GameObject* box = GameObject::Create("Name", Root);
    box->AddComponent<ui::UiWidget>()->SetDimensions(300, 50);
    auto* field = box->AddComponent<ui::UiInputField>();
    auto* label = GameObject::Create("Text", box)->AddComponent<ui::UiLabel>();
    label->SetTrueTypeFont(ui::DynamicFont::Fixed());
    field->SetLabel(label);
    field->CharacterLimit = 6;
    UiDriver::Step();
    Batch({Text("lost")});  // no field selected: nothing keeps it
    field->SetSelected(true);
    UiDriver::Step();
    EXPECT_EQ(field->Value(), "");
    // Chinese, Korean and Japanese as the input method commits them; a backspace in the same batch
    // erases the character typed just before it, not an older one.
    Batch({Text("名字"), Text("한글"), Key(SDLK_BACKSPACE), Text("かな")});
    EXPECT_EQ(field->Value(), "名字한かな");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // inside a field Backspace only erases
    Batch({Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE)});
    EXPECT_EQ(field->Value(), "名字한");
    Batch({Text("abcdef")});
    EXPECT_EQ(field->Value(), "名字한abc");  // the field's limit: 6 UTF-16 units
}

TEST_F(WindowTest, TheWheelScrollsTheListUnderThePointer) {
    GameObject* scroll = GameObject::Create("Scroll", Root);
    auto* panel = scroll->AddComponent<ui::UiPanel>();
    panel->SetClipping(ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 600, 400});
    auto* view = scroll->AddComponent<ui::UiScrollView>();
    view->SetMovement(ui::UiScrollView::Movement::Vertical);
    view->SetDragEffect(ui::UiScrollView::DragEffect::Momentum);
    GameObject* content = GameObject::Create("Content", scroll);
    for (int i = 0; i < 20; ++i) {
        GameObject* row = GameObject::Create("Row" + std::to_string(i), content);
        row->GetTransform()->SetLocalPosition({0, 175.0f - static_cast<float>(i) * 50.0f, 0});
        row->AddComponent<ui::UiWidget>()->SetDimensions(560, 46);
    }
    UiDriver::Step();
    const auto wheel = [](int x, int y, int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return e;
    };
    const float start = scroll->GetTransform()->LocalPosition().y;
    Batch({wheel(20, 40, -1)});  // above the list: nothing moves
    EXPECT_FLOAT_EQ(scroll->GetTransform()->LocalPosition().y, start);
    Batch({wheel(180, 390, -2)});  // towards the later rows: the content goes up
    const float down = scroll->GetTransform()->LocalPosition().y;
    EXPECT_GT(down, start + 100.0f);
    Batch({wheel(180, 390, 1)});
    EXPECT_LT(scroll->GetTransform()->LocalPosition().y, down);
}

TEST_F(WindowTest, TheCloseButtonFocusAndMinimisingReachTheApplication) {
    auto* events = GameObject::Create("Events")->AddComponent<AppEvents>();
    int closes = 0;
    window->OnClose = [&closes] { ++closes; };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Batch({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
           WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_RESTORED),
           WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(events->Seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // The close button comes as a window event and then as SDL's quit: one close.
    Batch({WindowEvent(SDL_WINDOWEVENT_CLOSE), quit});
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace platform::window::test
