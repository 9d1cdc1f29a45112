// The fixture of the menu framework tests: a fresh engine with a 720 x 1280 UI root and its input
// camera, the base manager and the three groups (each with its own root under the UI root), test menus
// registered by name, and every log line captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/CheckIphoneX.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/SubMenuBase.h"
#include "ui/menu/UIManager.h"

namespace Orvex::UI::test {

// A menu that records its focus changes and clicks.
class TestMenu : public MenuBase {
public:
    TestMenu() = default;
    // Declaring a copy constructor takes away the implicit default one, so both are written out
    // here and in the menus below.
    TestMenu(const TestMenu&) = default;
    PLATFORM_CLONABLE(TestMenu)

    void OnMenuFocusChange(bool focus) override { Focus.push_back(focus); }
    void OnBtnClick(platform::GameObject* btn) override { Clicks.push_back(btn->Name()); }
    // Counts every report of a loss, also two in a row without a gain between them; the focus
    // tests rely on this to see a double report.
    int FocusLosses() const {
        return static_cast<int>(std::count(Focus.begin(), Focus.end(), false));
    }

    // In call order, true for a gain and false for a loss. Opening a menu already writes here, so
    // tests clear it before the part they measure.
    std::vector<bool> Focus;
    std::vector<std::string> Clicks;
};

// Its open routine takes 0.5 s of real time.
class SlowMenu : public TestMenu {
public:
    SlowMenu() = default;
    SlowMenu(const SlowMenu&) = default;
    PLATFORM_CLONABLE(SlowMenu)
    platform::Routine Init() override {
        // At the fixture's 1/30 s a frame this is about 15 frames, which leaves tests time to look
        // at an open that is still running.
        co_await platform::WaitForSecondsRealtime{0.5f};
        // This override does not run the base routine, so it sets the flag itself, and only once
        // the wait is over.
        Initialized = true;
    }
};

// Derives from SubMenuBase and not from TestMenu, so it must be opened as Open<TestSubMenu>, and
// tests can name it as a kind of its own when hiding or closing by type.
class TestSubMenu : public SubMenuBase {
public:
    TestSubMenu() = default;
    TestSubMenu(const TestSubMenu&) = default;
    PLATFORM_CLONABLE(TestSubMenu)
};

// Adds nothing but its type, which is what the fixture registers for the battle role; TestMainMenu
// does the same for the main menu role.
class TestBattleMenu : public TestMenu {
public:
    TestBattleMenu() = default;
    TestBattleMenu(const TestBattleMenu&) = default;
    PLATFORM_CLONABLE(TestBattleMenu)
};

class TestMainMenu : public TestMenu {
public:
    TestMainMenu() = default;
    TestMainMenu(const TestMainMenu&) = default;
    PLATFORM_CLONABLE(TestMainMenu)
};

// A 720 x 1280 UI root with its input camera, the base manager and the three groups, each group
// with its own root under the UI root.
struct MenuWorld {
    platform::GameObject* Root = nullptr;
    platform::ui::UiCamera* Camera = nullptr;
    UIManager* Base = nullptr;
    MainMenuUIGroupManager* Main = nullptr;
    BattleMenuUIGroupManager* Battle = nullptr;
    GlobalMenuUIGroupManager* Global = nullptr;

    static MenuWorld Make() {
        MenuWorld w;
        // The root is made and stored first because AddGroup creates its objects under this field.
        w.Root = platform::GameObject::Create("UI Root");
        w.Root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        w.Camera =
            platform::GameObject::Create("Camera", w.Root)->AddComponent<platform::ui::UiCamera>();
        w.Base = platform::GameObject::Create("UIManager", w.Root)->AddComponent<UIManager>();
        w.Main = w.AddGroup<MainMenuUIGroupManager>("MainMenuGroup");
        w.Battle = w.AddGroup<BattleMenuUIGroupManager>("BattleMenuGroup");
        w.Global = w.AddGroup<GlobalMenuUIGroupManager>("GlobalMenuGroup");
        return w;
    }
    // Makes two siblings: an object for the manager and one named with "Root" appended that holds
    // its menus. MainMenuGroup thus gives paths such as UI Root/MainMenuGroupRoot/A/Btn, and
    // switching a group's root off leaves its manager active.
    template <class G>
    G* AddGroup(const std::string& name) const {
        platform::GameObject* root = platform::GameObject::Create(name + "Root", Root);
        G* group = platform::GameObject::Create(name, Root)->AddComponent<G>();
        group->GroupRoot = root->GetTransform();
        return group;
    }
};

// Inheriting the world lets tests write Main, Base or Global as members of their own.
class MenuFixture : public ::testing::Test, protected MenuWorld {
protected:
    void SetUp() override {
        // The reset comes first and the world is built last, so the managers start with the log
        // sink, the screen and the cleared roles and seams in place.
        platform::Engine::Instance().Reset();
        Flint::FlintLog::InstallEngineSink();
        Flint::FlintLog::LogNormal = true;
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                // An error goes into both lists, so Logged finds it too; other levels go into
                // Lines only.
                if (level == platform::LogType::Error)
                    Errors.emplace_back(line);
                Lines.emplace_back(line);
            });
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiCamera::ResetInputState();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        platform::ui::UiDriver::SetUseMouse(false);
        platform::Time::SetTimeScale(1.0f);
        CheckIphoneX::Reset();
        MenuSeams::Reset();
        MenuRoles::Reset();
        MenuRoles::Register<TestBattleMenu>(MenuRole::BattleMenu);
        MenuRoles::Register<TestMainMenu>(MenuRole::MainMenu);
        AutoDepthLogic::Init();

        // Assigns just the inherited part, which copies the pointers into the members the tests
        // use.
        static_cast<MenuWorld&>(*this) = MenuWorld::Make();
    }
    void TearDown() override {
        // The engine is cleared while the sink is still set, so lines logged during the
        // destruction still have a living receiver.
        platform::Engine::Instance().Reset();
        Flint::FlintLog::SetSink({});
        platform::EngineLog::SetSink({});
        Flint::FlintLog::LogNormal = false;
        MenuSeams::Reset();
        MenuRoles::Reset();
        CheckIphoneX::Reset();
    }

    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    // Counts on 30 frames a second, so it is off in a test that changes the frame time. The added
    // half rounds to the nearest frame: 1.4 seconds give 42 frames even if the product falls just
    // short.
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    bool Logged(const std::string& text) const {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    // Input counts as on only when all three sources are; one left off is enough for false.
    bool InputOn() const {
        return Camera->UseTouch() && Camera->UseMouse() && Camera->UseKeyboard();
    }

    // Opens asynchronously on the manager and steps until the open has ended; null when the menu
    // did not open or has already closed itself and gone.
    template <class T = TestMenu>
    T* Open(UIManager* manager, const std::string& name, bool managed = true) {
        // Held weakly because the menu may destroy itself between the callback and the return.
        platform::WeakRef<T> opened;
        bool ended = false;
        manager->popMenu<T>(
            name,
            [&opened, &ended](T* m) {
                opened = m;
                ended = true;
            },
            managed);
        // Ends at the callback, when no open is running any more, as after a failed one, or after
        // 60 frames, so a stuck open cannot hang the test. The count of running opens is shared by
        // the managers, so another manager's open can prolong the wait.
        for (int i = 0; i < 60 && !ended && UIManager::RunningOpens() > 0; ++i)
            Step();
        Step();
        return opened.Get();
    }

    std::vector<std::string> Lines;
    std::vector<std::string> Errors;
};

}  // namespace Orvex::UI::test
