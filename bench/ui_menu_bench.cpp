// Costs of the menu framework: a frame of 20 stacked menus of 10 panels with 50 model hooks beside the
// same panels and widgets without menus (the raw baseline, measured in the same run; "ratio" is menu
// frame over raw frame), and the open and close of a cached menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MeshWidget.h"
#include "ui/menu/RenderQFixed.h"
#include "ui/menu/UIManager.h"

namespace {

using namespace platform;
using namespace Orvex::UI;

// The sizes fix the load: 20 menus of 10 panels make 200 panels, and the 50 hooks fall on the
// first 50 of them, which are menus 0 to 4.
constexpr int kMenus = 20;
constexpr int kPanels = 10;
constexpr int kHooks = 50;

// Ten panels with a sprite each; the first menus also carry model holders, 50 in all.
void FillScreen(GameObject& root, int index, bool withHooks) {
    for (int p = 0; p < kPanels; ++p) {
        // Panel 0 is the screen's root itself, so a screen adds nine child objects, Panel1 to
        // Panel9. BM_StackedMenusFrame looks the panels up by these names, so the two must change
        // together.
        GameObject* panel = p == 0 ? &root : GameObject::Create("Panel" + std::to_string(p), &root);
        panel->AddComponent<ui::UiPanel>();
        panel->AddComponent<ui::UiSprite>()->SetDimensions(100, 100);
        if (!withHooks)
            continue;
        // Panels are numbered across the screens: screen 3, panel 4 is number 34 and gets a
        // holder, while screen 5, panel 0 is number 50 and gets none.
        const int hook = index * kPanels + p;
        if (hook >= kHooks)
            continue;
        GameObject* holder = GameObject::Create("Model", panel);
        holder->AddComponent<MenuRenderer>()->SharedMaterial = MenuMaterial::Create("model");
        holder->AddComponent<MeshWidget>();
    }
}

// Starts from a reset engine, so a benchmark can call it again to replace the scene it has just
// measured.
MainMenuUIGroupManager* BuildManagers() {
    Engine::Instance().Reset();
    // The build callback is not told which menu of the stack it fills, so it passes index 0 and no
    // hooks; the frame benchmark adds the model holders afterwards.
    ORVEX_MENU("BenchMenu", MenuBase,
               [](GameObject& root, MenuBase&) { FillScreen(root, 0, false); });
    ORVEX_MENU("BenchCached", MenuBase, [](GameObject& root, MenuBase& menu) {
        FillScreen(root, 0, false);
        menu.CachedMenu = true;
    });
    AutoDepthLogic::Init();
    Screen::SetDisplay({720, 1280, 60}, 320.0f);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<ui::UiRoot>()->SetManualSize(720, 1280);
    GameObject::Create("Camera", root)->AddComponent<ui::UiCamera>();
    GameObject::Create("UIManager", root)->AddComponent<UIManager>();
    auto* group = GameObject::Create("MainMenuGroup", root)->AddComponent<MainMenuUIGroupManager>();
    group->GroupRoot = GameObject::Create("MainRoot", root)->GetTransform();
    return group;
}

// Mean wall time of one step, not the game time it advances. The count divides the total, so it
// must be above zero.
double SecondsPerFrame(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        Engine::Instance().Step(1.0f / 30.0f);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_StackedMenusFrame(benchmark::State& state) {
    // The raw baseline: the same panels, widgets and model holders, no managers or menus.
    BuildManagers();
    GameObject* raw = GameObject::Create("Raw");
    for (int m = 0; m < kMenus; ++m)
        FillScreen(*GameObject::Create("Screen", raw), m, true);
    // One untimed step keeps first-frame work out of the baseline; the menu scene gets the same
    // step before its loop.
    Engine::Instance().Step(1.0f / 30.0f);
    const double baseline = SecondsPerFrame(200);

    // Only the baseline figure is carried over this rebuild; the raw objects are not used again.
    MainMenuUIGroupManager* group = BuildManagers();
    for (int m = 0; m < kMenus; ++m) {
        GameObject* go = group->popMenuImmediateCore("BenchMenu", true);
        // Places holders on the same panels as FillScreen does with hooks on. Since the number
        // only grows with p, the loop can stop at the first one past the limit.
        for (int p = 0; p < kPanels; ++p) {
            const int hook = m * kPanels + p;
            if (hook >= kHooks)
                break;
            GameObject* panel = p == 0 ? go : go->Find("Panel" + std::to_string(p));
            GameObject* holder = GameObject::Create("Model", panel);
            holder->AddComponent<MenuRenderer>()->SharedMaterial = MenuMaterial::Create("model");
            holder->AddComponent<MeshWidget>();
        }
    }
    Engine::Instance().Step(1.0f / 30.0f);
    // Steps are also timed by hand because the ratio needs the seconds inside this function. A
    // total of 0.4 s over 100 iterations is 0.004 s a frame; against a baseline of 0.002 s the
    // ratio is 2.
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::Instance().Step(1.0f / 30.0f);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ratio"] = (total / static_cast<double>(state.iterations())) / baseline;
    state.counters["menus"] = group->getMenuCount();
}
BENCHMARK(BM_StackedMenusFrame)->Unit(benchmark::kMicrosecond);

void BM_CachedMenuOpenAndClose(benchmark::State& state) {
    MainMenuUIGroupManager* group = BuildManagers();
    // The first open builds the menu, so one open and close is done before timing starts.
    group->popMenuImmediateCore("BenchCached", true)->GetComponent<MenuBase>()->unpopMe();
    for (auto _ : state) {
        MenuBase* menu = group->popMenuImmediateCore("BenchCached", true)->GetComponent<MenuBase>();
        // Closing in the same iteration brings the stack back to where it was, so iterations stay
        // comparable.
        menu->unpopMe();
    }
}
BENCHMARK(BM_CachedMenuOpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
