// The menu base and its small components: close with and without cache, the closing animation, the
// notch strips, the fading mask, the late wait indicator; the depth order of stacked menus and clipping.

#include "MenuFixture.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/ClipWidget.h"
#include "ui/menu/MaskMenu.h"
#include "ui/menu/MenuAnimator.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MeshWidget.h"
#include "ui/menu/RenderQFixed.h"
#include "ui/menu/UIShowConnectWaitingMenu.h"
#include "ui/menu/UnpopOnPause.h"
#include "debug/client/VisibleTexts.h"

namespace Orvex::UI::test {

namespace {

// Registers small menus under names, opens them through the fixture and checks what closing,
// animating, stacking, covering and clipping do to them as frames are stepped. RegisterBaseMenus
// binds each name to a menu type and a builder that fills the root object; the test class runs it
// after the fixture's own setup, so a test can open by name. Results are read from the live
// objects: depths from panels, anchors from widgets, states from the animator. Where a menu is
// expected to be destroyed during a test it is held through a WeakRef, which turns false once the
// object is gone.
platform::ui::UiWidget* AddStrip(platform::GameObject& root, const char* name) {
    auto* w = platform::GameObject::Create(name, &root)->AddComponent<platform::ui::UiSprite>();
    w->SetDimensions(720, 100);
    return w;
}

// The menu parameter stays unnamed because a builder is called with both the root and the menu,
// and this one needs only the root. The depth tests read the panel from that root object.
void WithPanel(platform::GameObject& root, TestMenu&) {
    root.AddComponent<platform::ui::UiPanel>();
}

void RegisterBaseMenus() {
    // Four names for one layout: opening a name that is already stacked makes that menu current
    // instead of building a second one, so tests that stack several menus need distinct names.
    ORVEX_MENU("Plain1", TestMenu, WithPanel);
    ORVEX_MENU("Plain2", TestMenu, WithPanel);
    ORVEX_MENU("Plain3", TestMenu, WithPanel);
    ORVEX_MENU("Plain4", TestMenu, WithPanel);
    ORVEX_MENU("KeptMenu", TestMenu,
               [](platform::GameObject&, TestMenu& menu) { menu.CachedMenu = true; });
    ORVEX_MENU("Animated", TestMenu, [](platform::GameObject& root, TestMenu&) {
        // The state is chosen while the menu is built, so the menu is already in its opening state
        // when a test first gets hold of it.
        root.AddComponent<MenuAnimator>()->Play("in");
    });
    ORVEX_MENU("Notched", TestMenu, [](platform::GameObject& root, TestMenu&) {
        // Both start values differ from what the notch test expects, so a strip left alone is
        // noticed: 1.0 has to become 0.95 and 0.9 has to become 1.0.
        AddStrip(root, "top")->BottomAnchor.Relative = 1.0f;
        AddStrip(root, "bottom")->TopAnchor.Relative = 0.9f;
    });
    ORVEX_MENU("Panels7", TestMenu, [](platform::GameObject& root, TestMenu&) {
        root.AddComponent<platform::ui::UiPanel>();
        // Starts at 1 because the root's own panel is the first of the seven; the loop adds Panel1
        // to Panel6.
        for (int i = 1; i < 7; ++i)
            platform::GameObject::Create("Panel" + std::to_string(i), &root)
                ->AddComponent<platform::ui::UiPanel>();
    });
    // A layout that gives its root no panel: only a picture.
    ORVEX_MENU("Bare", TestMenu, [](platform::GameObject& root, TestMenu&) {
        auto* bg =
            platform::GameObject::Create("Bg", &root)->AddComponent<platform::ui::UiSprite>();
        bg->SetSpriteName("bare_bg");
        bg->SetDimensions(720, 1280);
    });
    // A screen of the town with a button; a full-screen menu whose own background leaves the screen's
    // top and bottom out.
    ORVEX_MENU("Town", TestMenu, [](platform::GameObject& root, TestMenu&) {
        auto* button = platform::GameObject::Create("BtnBuilding", &root)
                           ->AddComponent<platform::ui::UiSprite>();
        button->SetSpriteName("building_btn");
        button->SetDimensions(150, 64);
        // With its centre at y 600 the 64 high button spans 568 to 632. That is inside the 1280
        // high screen, whose upper edge lies at 640, but beyond the 1000 high background of
        // FullScreen, which ends at 500.
        button->GetTransform()->SetLocalPosition({0, 600, 0});
        platform::ui::UiTools::AddWidgetCollider(button->GetGameObject());
    });
    ORVEX_MENU("FullScreen", TestMenu, [](platform::GameObject& root, TestMenu& menu) {
        // The builder adds only Bg. The ScreenBackdrop child that the coverage test looks for is
        // not made here.
        menu.IsFullScreenMenu = true;
        auto* bg =
            platform::GameObject::Create("Bg", &root)->AddComponent<platform::ui::UiSprite>();
        bg->SetSpriteName("menu_bg");
        bg->SetDimensions(720, 1000);
    });
    ORVEX_MENU("MaskMenu", MaskMenu, [](platform::GameObject& root, MaskMenu& menu) {
        auto* mask = platform::GameObject::Create("Mask", &root);
        mask->AddComponent<platform::ui::UiSprite>()->SetDimensions(720, 1280);
        // Handed over while the menu is built, so the field is set before a test calls Tween.
        menu._mask = mask;
    });
}

}  // namespace

class MenuBaseTest : public MenuFixture {
protected:
    void SetUp() override {
        // The fixture's setup comes first because it resets the engine; the names are then
        // registered for the fresh engine this test runs in.
        MenuFixture::SetUp();
        RegisterBaseMenus();
    }
};

TEST_F(MenuBaseTest, ACachedCloseRunsTheDestroyEventAtOnceAnUncachedOneAFrameAfterTheDestruction) {
    int kept = 0;
    int gone = 0;
    // The raw pointer is enough here, since a cached close keeps the object. The event count is
    // read with no step in between, so the event has to run inside unpopMe itself.
    TestMenu* cached = Open(Main, "KeptMenu");
    cached->OnDestroyEvent.Add([&] { ++kept; });
    platform::Task<bool> keptWait = cached->WaitForUnpop();
    cached->unpopMe();
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(keptWait.IsCompleted());

    // Held weakly because the object is destroyed while the test still asks about it; a raw
    // pointer would dangle after the first step.
    platform::WeakRef<TestMenu> menu = Open(Main, "Plain1");
    menu->OnDestroyEvent.Add([&] { ++gone; });
    // Two waits on one menu: the close has to complete both, not just the first that was handed
    // out.
    platform::Task<bool> wait1 = menu->WaitForUnpop();
    platform::Task<bool> wait2 = menu->WaitForUnpop();
    menu->unpopMe();
    EXPECT_EQ(gone, 0);
    // The menu leaves the stack within the call, although its object lives on until the next
    // frame.
    EXPECT_EQ(Main->getMenuCount(), 0);
    Step();
    EXPECT_FALSE(menu);
    EXPECT_EQ(gone, 0);
    Step();
    EXPECT_EQ(gone, 1);
    // An assertion and not an expectation, because the next line reads the result, which is only
    // there once the task has completed.
    ASSERT_TRUE(wait1.IsCompleted() && wait2.IsCompleted());
    EXPECT_TRUE(wait1.Result());
}

TEST_F(MenuBaseTest, AMenuInItsOpeningStatePlaysOutAndGoesAfterTenFixedSteps) {
    // With one fixed step a frame, the frame counts given to Step below can be read as fixed
    // steps.
    platform::ui::UiDriver::SetFrameSeconds(0.02f);  // one fixed step a frame
    platform::WeakRef<TestMenu> menu = Open(Main, "Animated");
    ASSERT_TRUE(menu);
    auto* animator = menu->GetGameObject()->GetComponent<MenuAnimator>();
    EXPECT_EQ(animator->CurrentStateName(), "in");
    Step(30);
    EXPECT_FALSE(animator->Enabled());  // the opening played once
    // The animator has switched itself off by now, so the close has to bring it into the out state
    // from there.
    menu->unpopMe(false);
    EXPECT_EQ(animator->CurrentStateName(), "out");
    // Nine steps leave the menu alive and three more, twelve in all, see it gone. The ten steps of
    // the closing wait fall between the two checks, with room for the frame in which the
    // destruction takes effect.
    Step(9);
    EXPECT_TRUE(menu);
    Step(3);
    EXPECT_FALSE(menu);
}

TEST_F(MenuBaseTest, NotchedScreensMoveTheStrips) {
    // Flag and scale are set before the open, so the menu finds both when it is laid out.
    CheckIphoneX::SetDeviceIsIphoneX(true);
    CheckIphoneX::SetSafeScale(0.9f);
    TestMenu* menu = Open(Main, "Notched");
    Step();
    auto* top = menu->GetGameObject()->Find("top")->GetComponent<platform::ui::UiWidget>();
    auto* bottom = menu->GetGameObject()->Find("bottom")->GetComponent<platform::ui::UiWidget>();
    EXPECT_EQ(top->TopAnchor.Absolute, -88);
    EXPECT_FLOAT_EQ(top->BottomAnchor.Relative, 0.95f);
    EXPECT_EQ(bottom->BottomAnchor.Absolute, 88);
    EXPECT_FLOAT_EQ(bottom->TopAnchor.Relative, 1.0f);
    EXPECT_EQ(top->UpdateAnchorsMode(), platform::ui::UiRect::AnchorUpdate::OnUpdate);

    CheckIphoneX::Reset();
    TestMenu* plain = Open(Main, "Notched");  // a second copy: the first is stacked under that name
    (void)plain;
}

TEST_F(MenuBaseTest, TheMaskActsAtSixTenthsAndClosesAtOneSixSeconds) {
    MaskMenu* mask = Global->popMenuImmediate<MaskMenu>("MaskMenu", true);
    ASSERT_NE(mask, nullptr);
    // The mask destroys itself at the end, so the last loop and the callback go through this
    // reference and not through the raw pointer.
    platform::WeakRef<MaskMenu> ref = mask;
    const float start = platform::Time::time();
    // A negative value means the callback has not run yet; the first loop below waits on it.
    float acted = -1.0f;
    bool pendingWhenActing = false;
    mask->Tween(1.0f, [&] {
        acted = platform::Time::time() - start;
        pendingWhenActing = ref->WorkPending();
    });
    EXPECT_TRUE(mask->WorkPending());
    // The limit of three seconds ends the loop when the callback fails to come, so the test fails
    // at the check below instead of hanging.
    while (acted < 0.0f && platform::Time::time() - start < 3.0f)
        Step();
    // The callback can run only on a frame, so it may come up to one frame of 1/30 s beside 0.6 s;
    // the small extra term absorbs float rounding.
    EXPECT_NEAR(acted, 0.6f, 1.0f / 30.0f + 1e-4f);
    // The work under the mask is pending until it has run, not while the mask fades out.
    EXPECT_TRUE(pendingWhenActing);
    EXPECT_FALSE(mask->WorkPending());
    while (ref && platform::Time::time() - start < 3.0f)
        Step();
    // Two frames of tolerance, since both the acting and the later destruction fall on frame
    // boundaries.
    EXPECT_NEAR(platform::Time::time() - start, 1.6f, 2.0f / 30.0f + 1e-4f);
}

TEST_F(MenuBaseTest, TheWaitIndicatorShowsItsLatePartAfterOneAndAHalfSeconds) {
    platform::GameObject* wait = platform::GameObject::Create("ConnectWaitingMenu", Root);
    // Built while inactive, so that the indicator does not begin to count before its late part has
    // been assigned.
    wait->SetActive(false);
    platform::GameObject* late = platform::GameObject::Create("Late", wait);
    late->SetActive(false);
    wait->AddComponent<UIShowConnectWaitingMenu>()->_delayActiveGo = late;
    wait->SetActive(true);
    // One second shown, then hidden, then 1.4 seconds more make 2.4 in sum, well past 1.5, and the
    // late part must still be off: the count starts anew each time the indicator is shown.
    StepSeconds(1.0f);
    wait->SetActive(false);
    EXPECT_FALSE(late->ActiveSelf());
    wait->SetActive(true);
    StepSeconds(1.4f);
    EXPECT_FALSE(late->ActiveSelf());
    // Now 1.6 seconds have passed since the second showing, which crosses the limit of 1.5.
    StepSeconds(0.2f);
    EXPECT_TRUE(late->ActiveSelf());
    wait->SetActive(false);
    // ActiveSelf is the object's own flag and does not depend on its parent, so hiding the
    // indicator has to switch the late part off explicitly. Otherwise it would appear at once on
    // the next showing.
    EXPECT_FALSE(late->ActiveSelf());
}

TEST_F(MenuBaseTest, UnpopOnPauseGoesOnPauseOrAfterTenSeconds) {
    platform::WeakRef<platform::GameObject> paused = platform::GameObject::Create("Hint1", Root);
    paused->AddComponent<UnpopOnPause>();
    platform::WeakRef<platform::GameObject> timed = platform::GameObject::Create("Hint2", Root);
    timed->AddComponent<UnpopOnPause>();
    // Only the first hint is told of the pause; the second has to go by time alone.
    paused->GetComponent<UnpopOnPause>()->OnApplicationPause(true);
    Step();
    EXPECT_FALSE(paused);
    // Counted in frames of 1/30 s: one step and 294 more make about 9.83 seconds, and the twelve
    // frames that follow bring it to about 10.23, so the limit of ten lies between the two checks.
    StepSeconds(9.8f);
    EXPECT_TRUE(timed);
    StepSeconds(0.4f);
    EXPECT_FALSE(timed);
}

TEST_F(MenuBaseTest, PanelsOfAMenuGetRelativeDepthsUpToFive) {
    TestMenu* menu = Open(Main, "Panels7");
    std::vector<int> relative;
    for (auto* depth : menu->GetGameObject()->GetComponentsInChildren<AutoDepth>(true))
        relative.push_back(depth->RelativeDepth());
    // In the order root, Panel1 to Panel6. The relative depth rises by one for each panel and
    // stops at 5, so Panel5 and Panel6 share it.
    EXPECT_EQ(relative, (std::vector<int>{0, 1, 2, 3, 4, 5, 5}));
    // The panel depth is the menu's base plus the relative depth. The first open menu has base 5,
    // which gives 5 + 0 for the root and 5 + 5 = 10 for Panel6.
    EXPECT_EQ(menu->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth(), 5);
    EXPECT_EQ(menu->GetGameObject()->Find("Panel6")->GetComponent<platform::ui::UiPanel>()->Depth(),
              10);
}

TEST_F(MenuBaseTest, StackedMenusTakeBaseDepthsFiveApartAndAlwaysOnTopFollows) {
    platform::GameObject* top = platform::GameObject::Create("Top", Root);
    top->AddComponent<platform::ui::UiPanel>();
    // The type is set before AutoDepthLogic is added, so the logic finds the panel already marked
    // as always on top.
    top->AddComponent<AutoDepth>()->DepthType = AutoDepthType::AlwaysOnTop;
    top->AddComponent<AutoDepthLogic>();
    auto depthOf = [](MenuBase* m) {
        return m->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth();
    };
    auto* topPanel = top->GetComponent<platform::ui::UiPanel>();
    // With no menu open the highest depth is 0, and the panel keeps five above it.
    EXPECT_EQ(topPanel->Depth(), 5);

    TestMenu* a = Open(Main, "Plain1");
    TestMenu* b = Open(Main, "Plain2");
    TestMenu* c = Open(Main, "Plain3");
    // Each open takes the highest depth so far plus five: 5, 10, 15. The always-on-top panel then
    // moves to 15 + 5 = 20.
    EXPECT_EQ(depthOf(a), 5);
    EXPECT_EQ(depthOf(b), 10);
    EXPECT_EQ(depthOf(c), 15);
    EXPECT_EQ(topPanel->Depth(), 20);
    // A menu closed under another leaves the order at the one still on top: the next menu and
    // the always-on-top panel share no depth with it.
    b->unpopMe(false);
    EXPECT_EQ(AutoDepthLogic::currentMaxDepth().Value(), 15);
    EXPECT_EQ(topPanel->Depth(), 20);
    TestMenu* d = Open(Main, "Plain4");
    EXPECT_EQ(depthOf(d), 20);
    EXPECT_EQ(topPanel->Depth(), 25);
    // Three matches the menus still open, a, c and d; the closed b no longer counts.
    EXPECT_EQ(AutoDepthLogic::AllAutoDepthScripts().size(), 3u);
    d->unpopMe(false);
    c->unpopMe(false);
    // With d and c closed, a is the highest again at 5, so the always-on-top panel comes down to
    // 10.
    EXPECT_EQ(AutoDepthLogic::currentMaxDepth().Value(), 5);
    EXPECT_EQ(topPanel->Depth(), 10);

    // Starting over empties the list even though a is still open, and the panel returns to the
    // depth it has with no menus.
    AutoDepthLogic::Init();
    EXPECT_TRUE(AutoDepthLogic::AllAutoDepthScripts().empty());
    EXPECT_EQ(topPanel->Depth(), 5);
}

// The chat slides into view over the town opened after it: shown, it rises above.
TEST_F(MenuBaseTest, AMenuBroughtToTheTopDrawsOverTheMenusOpenedAfterIt) {
    // The two menus belong to different groups, yet their depths are compared directly: the order
    // is one for all groups.
    TestMenu* chat = Open(Global, "Plain1");
    TestMenu* town = Open(Main, "Plain2");
    auto depthOf = [](MenuBase* m) {
        return m->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth();
    };
    ASSERT_LT(depthOf(chat), depthOf(town));
    chat->GetGameObject()->GetComponent<AutoDepthLogic>()->BringToTop();
    EXPECT_GT(depthOf(chat), depthOf(town));
    const int top = depthOf(chat);
    // A second call must leave the depth alone; if it added another step, repeated calls would
    // push the menu up without end.
    chat->GetGameObject()->GetComponent<AutoDepthLogic>()->BringToTop();
    EXPECT_EQ(depthOf(chat), top);  // already on top
    // A menu opened now counts from the raised depth, not from the number of open menus, so it
    // still comes out above the chat.
    EXPECT_GT(depthOf(Open(Main, "Plain3")), top);
}

// Without a panel of its own a menu's pictures would draw with its group's root, under every menu
// opened before it.
TEST_F(MenuBaseTest, AMenuWhoseLayoutGivesItNoPanelDrawsInItsOwnAboveTheMenusBefore) {
    TestMenu* under = Open(Main, "Plain1");
    TestMenu* bare = Open(Main, "Bare");
    // The builder of Bare adds no panel, so one found on the root has been added on the way
    // through the open.
    auto* panel = bare->GetGameObject()->GetComponent<platform::ui::UiPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->Depth(),
              under->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth());
    // A panel on the root is not enough: the picture must be bound to it, or it would still draw
    // with an outer panel.
    EXPECT_EQ(bare->GetGameObject()->Find("Bg")->GetComponent<platform::ui::UiSprite>()->Panel(),
              panel);
}

// What lies under a full-screen menu neither shows nor takes a tap, also where the menu's own
// background does not reach.
TEST_F(MenuBaseTest, AFullScreenMenuCoversTheWholeScreen) {
    TestMenu* town = Open(Main, "Town");
    platform::GameObject* button = town->GetGameObject()->Find("BtnBuilding");
    // Taken once, before the full-screen menu opens, so both raycasts go through the same point of
    // the screen.
    const platform::Vector2 at = platform::ui::UiDriver::ScreenPointOf(button);
    platform::ui::UiCamera::Hit hit;
    ASSERT_TRUE(platform::ui::UiCamera::Raycast(at, hit));
    EXPECT_EQ(hit.Object, button);

    TestMenu* full = Open(Main, "FullScreen");
    EXPECT_TRUE(App::VisibleTexts::Read(*Camera).Covers(town->GetGameObject()));
    ASSERT_TRUE(platform::ui::UiCamera::Raycast(at, hit));
    // The point lies above the menu's own Bg, so only something that reaches the screen's edge can
    // stop the ray there.
    EXPECT_EQ(hit.Object->Name(), "ScreenBackdrop");
    // Shown again after a cached close, it is covered once.
    full->GetGameObject()->SetActive(false);
    full->GetGameObject()->SetActive(true);
    int backdrops = 0;
    for (platform::Transform* child : full->GetTransform()->Children())
        backdrops += child->GetGameObject()->Name() == "ScreenBackdrop" ? 1 : 0;
    EXPECT_EQ(backdrops, 1);
}

TEST_F(MenuBaseTest, AWidgetAsLargeAsItsClippingPanelHidesItsChildren) {
    auto* panelObject = platform::GameObject::Create("Clip", Root);
    auto* panel = panelObject->AddComponent<platform::ui::UiPanel>();
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 200, 200});
    auto makeItem = [&](const char* name, int size) {
        auto* item = platform::GameObject::Create(name, panelObject);
        item->AddComponent<platform::ui::UiSprite>()->SetDimensions(size, size);
        // The child is there before ClipWidget is added, so the widget has something to hide from
        // the start.
        platform::GameObject::Create("Child", item);
        item->AddComponent<ClipWidget>();
        return item;
    };
    auto* whole = makeItem("Whole", 200);
    auto* inner = makeItem("Inner", 100);
    Step();
    // Whole has the 200 x 200 size of the clip region and hides its child, while Inner at 100 x
    // 100 keeps its own shown. Only the child is switched off: the item itself stays active, as
    // the last check shows.
    EXPECT_FALSE(whole->Find("Child")->ActiveSelf());
    EXPECT_FALSE(whole->GetComponent<ClipWidget>()->ShowState());
    EXPECT_TRUE(inner->Find("Child")->ActiveSelf());
    EXPECT_TRUE(whole->ActiveSelf());
}

TEST_F(MenuBaseTest, AMeshWidgetHandsItsDrawCallsQueueToTheModelOnlyWhenItChanges) {
    auto* panel =
        platform::GameObject::Create("Panel", Root)->AddComponent<platform::ui::UiPanel>();
    auto makeHolder = [&](const char* name, bool allFixed) {
        platform::GameObject* holder = platform::GameObject::Create(name, panel->GetGameObject());
        // The three renderers share a single material, which lets the test tell how many instances
        // the widget makes from it.
        auto shared = MenuMaterial::Create("hero", 2000);
        for (int i = 0; i < 3; ++i) {
            auto* part = platform::GameObject::Create("Part" + std::to_string(i), holder);
            auto* r = part->AddComponent<MenuRenderer>();
            r->SharedMaterial = shared;
            // In the mixed holder only Part2 is fixed, which leaves Part0 and Part1 as plain
            // parts; in the other holder all three are fixed.
            if (allFixed || i == 2)
                part->AddComponent<RenderQFixed>();
        }
        return holder->AddComponent<MeshWidget>();
    };
    MeshWidget* mesh = makeHolder("Hero", false);
    MeshWidget* fixedOnly = makeHolder("Effects", true);
    Step(2);
    ASSERT_NE(mesh->material(), nullptr);
    ASSERT_NE(mesh->DrawCall(), nullptr);
    const int queue = mesh->DrawCall()->FinalRenderQueue();
    EXPECT_EQ(mesh->currentRenderQ, queue);
    EXPECT_EQ(mesh->material()->RenderQueue, queue);
    // Part0 and Part1 come in with the same shared material and end up with one entry between
    // them, not one each.
    ASSERT_EQ(mesh->subMaterials.size(), 1u);
    EXPECT_EQ(mesh->subMaterials[0]->RenderQueue, queue);
    ASSERT_EQ(mesh->subMaterialsFixed.size(), 1u);
    // The fixed part draws one queue later than the plain ones. Since the two queues differ, the
    // fixed entry must be a material instance of its own.
    EXPECT_EQ(mesh->subMaterialsFixed[0]->RenderQueue, queue + 1);
    // Counts assignments to the queue, so a rewrite of the same value would be noticed, which
    // comparing the queue alone could not do.
    const int writes = mesh->subMaterials[0]->QueueWrites;
    Step(3);
    EXPECT_EQ(mesh->subMaterials[0]->QueueWrites, writes);  // an unchanged queue writes nothing

    // With all parts fixed there is no plain material to draw through, so the widget has neither a
    // material nor vertices.
    EXPECT_EQ(fixedOnly->material(), nullptr);
    EXPECT_FALSE(fixedOnly->OnRender);
    EXPECT_FALSE(fixedOnly->HasVertices());
}

// A role's menu is found from the live menus, with the answer of a walk of every object: active
// objects only, the first in the walk's order when several match, none once destroyed.
TEST_F(MenuBaseTest, ARolesMenuIsTheFirstActiveOneAWalkOfTheScenesMeets) {
    MenuRoles::Register<TestMainMenu>(MenuRole::MainMenu);
    // Created without a parent, so these are scene roots, and the walk meets them in the order
    // First, Second, Off.
    auto* first = platform::GameObject::Create("First");
    auto* second = platform::GameObject::Create("Second");
    auto* inactive = platform::GameObject::Create("Off")->AddComponent<TestMainMenu>();
    inactive->GetGameObject()->SetActive(false);
    // TestMainMenu derives from TestMenu and not the other way round, so this active menu does not
    // fill the role. The other candidate is inactive, hence null below.
    platform::GameObject::Create("Plain", first)->AddComponent<TestMenu>();
    EXPECT_EQ(MenuRoles::Find(MenuRole::MainMenu), nullptr);

    // Made first, met second: the later root's menu is not the answer.
    auto* late = platform::GameObject::Create("Menu", second)->AddComponent<TestMainMenu>();
    EXPECT_EQ(MenuRoles::Find(MenuRole::MainMenu), late);
    auto* early = platform::GameObject::Create("Menu", first)->AddComponent<TestMainMenu>();
    EXPECT_EQ(MenuRoles::Find(MenuRole::MainMenu), early);

    // Now active, and made before the other two main menus, but its root comes last in the walk,
    // so the answer stays the same.
    inactive->GetGameObject()->SetActive(true);
    EXPECT_EQ(MenuRoles::Find(MenuRole::MainMenu), early);
    // No step follows the destruction, so the lookup must already leave out the destroyed menu.
    platform::GameObject::DestroyImmediate(first);
    EXPECT_EQ(MenuRoles::Find(MenuRole::MainMenu), late);
    platform::GameObject::DestroyImmediate(second);
    EXPECT_EQ(MenuRoles::Find(MenuRole::MainMenu), inactive);
    EXPECT_EQ(MenuRoles::Find(MenuRole::PlotMenu), nullptr);
    MenuRoles::Reset();
}

}  // namespace Orvex::UI::test
