// The managers: stack, cache, focus, depth counter, hiding, input lock and the routing of the groups.
#include <filesystem>
#include <stdexcept>

#include "MenuFixture.h"
#include "platform/engine/Task.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTexture.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::UI::test {

namespace {

// Drives the menu managers through opens, closes, hiding and changes between town and battle, and
// checks stacks, caches, focus, depth counts and input flags after each. RegisterManagerMenus
// binds the names to layouts, and ManagerTest does this after the fixture has built the managers.
// Most tests use the Open helper, which steps until an open has ended; those that look at an open
// still in flight call popMenu and step by hand. Roles and seams are set inside single tests where
// a battle, the music or the button bar depends on them.
void AddButton(platform::GameObject& root, const char* name) {
    platform::GameObject* btn = platform::GameObject::Create(name, &root);
    auto* picture = btn->AddComponent<platform::ui::UiTexture>();
    picture->SetMainTexture(platform::ui::UiImage::Named(root.Name() + "Button", 200, 80));
    picture->SetDimensions(200, 80);
    btn->AddComponent<platform::ui::UiCollider>()->SetSize({200, 80, 0});
}

// Layout of the lettered screens: a panel whose depth can be read, a background and a button that
// serves as the back button.
void Screen(platform::GameObject& root, TestMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>();
    auto* back =
        platform::GameObject::Create("Background", &root)->AddComponent<platform::ui::UiTexture>();
    back->SetMainTexture(platform::ui::UiImage::Named(root.Name() + "Background", 600, 900));
    // The first letter of the name sets the size: A gives 600 x 900, B 480 x 700 and C 360 x 500,
    // so a lower screen shows around the one above it. Cached starts with C and takes that size.
    // Letters far beyond C do not work, as F would already bring the width to 0.
    back->SetDimensions(600 - 120 * static_cast<int>(root.Name()[0] - 'A'),
                        900 - 200 * static_cast<int>(root.Name()[0] - 'A'));
    AddButton(root, "Btn");
    // Looked up after AddButton has made it; this is the button the back key is checked against.
    menu.BackButton = root.Find("Btn");
}

void RegisterManagerMenus() {
    ORVEX_MENU("A", TestMenu, Screen);
    ORVEX_MENU("B", TestMenu, Screen);
    ORVEX_MENU("C", TestMenu, Screen);
    ORVEX_MENU("Cached", TestMenu, [](platform::GameObject& root, TestMenu& menu) {
        Screen(root, menu);
        menu.CachedMenu = true;
    });
    // Has no panel or button of its own; the flag makes it a pop-up, over which the menu below
    // does not lose its focus.
    ORVEX_MENU("Popup", TestMenu,
               [](platform::GameObject&, TestMenu& menu) { menu.isStacking = true; });
    ORVEX_MENU("Slow", SlowMenu);
    ORVEX_MENU("MainMenu", TestMainMenu);
    ORVEX_MENU("BattleMenu", TestBattleMenu);
    ORVEX_MENU("Settings", TestSubMenu);
    // Registered under the longer name, while the button bar test looks the open menu up as
    // AllButtonMenu.
    ORVEX_MENU("AllButtonMenuTovrik", TestMenu);
    // A prefab with no menu component at all, registered directly because ORVEX_MENU ties a name
    // to a menu type. It serves the test of the failing open.
    platform::Resources::RegisterPrefab("UI/Plain", [](platform::GameObject&) {});
}

}  // namespace

class ManagerTest : public MenuFixture {
protected:
    void SetUp() override {
        // The managers are built here, and the names are registered after it, once the engine has
        // been reset.
        MenuFixture::SetUp();
        RegisterManagerMenus();
    }
};

// Made current again, it lies on top: above B in the stack and the depth order, and a pop-up
// closed over it hands the focus back to it, not to B.
TEST_F(ManagerTest, OpeningAStackedNameMakesItCurrentWithoutASecondObject) {
    TestMenu* a = Open(Main, "A");
    TestMenu* b = Open(Main, "B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Main->CurrentMenu(), b);
    auto depthOf = [](MenuBase* m) {
        return m->GetGameObject()->GetComponent<platform::ui::UiPanel>()->Depth();
    };
    ASSERT_LT(depthOf(a), depthOf(b));

    // The result is null although the call succeeds: it hands out new menus only, and here the
    // stacked one is made current.
    platform::Task<TestMenu*> again = Main->PopMenuAwaitable<TestMenu>("A");
    Step(3);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), nullptr);
    EXPECT_EQ(Main->CurrentMenu(), a);
    EXPECT_EQ(Main->getMenuCount(), 2);
    // Still two children, so no second object was built and thrown away or left under the root.
    EXPECT_EQ(Main->UIRootTrans()->ChildCount(), 2);
    EXPECT_EQ(Main->AllMenus().back(), a);
    EXPECT_GT(depthOf(a), depthOf(b));

    TestMenu* popup = Open(Main, "Popup");
    ASSERT_EQ(Main->CurrentMenu(), popup);
    popup->unpopMe(true);
    EXPECT_EQ(Main->CurrentMenu(), a);
    EXPECT_GT(depthOf(a), depthOf(b));
}

TEST_F(ManagerTest, ACachedCloseKeepsTheObjectForTheNextOpen) {
    TestMenu* menu = Open(Main, "Cached");
    menu->unpopMe();
    EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Main->CachedMenus().size(), 1u);
    EXPECT_EQ(Main->getMenuCount(), 0);
    EXPECT_EQ(Main->CurrentMenu(), nullptr);

    // Cleared by hand, so that finding it set after the next open proves that the open routine ran
    // on the reused object.
    menu->Initialized = false;
    TestMenu* again = Open(Main, "Cached");
    EXPECT_EQ(again, menu);
    EXPECT_TRUE(again->Initialized);  // its open routine ran again
    EXPECT_TRUE(Main->CachedMenus().empty());
}

TEST_F(ManagerTest, TwoOpensInOneFrameRunInTurnAndStackInCallOrder) {
    // Neither call waits for its end. Slow needs about 15 frames, so five frames later it is on
    // the stack but still opening, and A has not begun.
    Main->popMenu<SlowMenu>("Slow");
    Main->popMenu<TestMenu>("A");
    Step(5);
    EXPECT_EQ(Main->getMenuCount(), 1);  // A waits for the lock
    // One second covers the rest of the slow open and the whole of the second one.
    StepSeconds(1.0f);
    ASSERT_EQ(Main->getMenuCount(), 2);
    EXPECT_EQ(Main->AllMenus()[0]->GetGameObject()->Name(), "Slow");
    EXPECT_EQ(Main->AllMenus()[1]->GetGameObject()->Name(), "A");
    EXPECT_EQ(Main->CurrentMenu()->GetGameObject()->Name(), "A");
}

TEST_F(ManagerTest, MissingOrUnsafeNamesLogNotFoundAndGiveInputBack) {
    TestMenu* a = Open(Main, "A");
    // Drops the gain reported by A's own opening, so only the failed opens below leave entries.
    a->Focus.clear();
    // A name that is not registered, one with a path to the parent folder and one with a
    // subfolder; all three must end the same way.
    for (const char* name : {"Nope", "../A", "Sub/A"}) {
        Errors.clear();
        EXPECT_EQ(Open(Main, name), nullptr) << name;
        ASSERT_EQ(Errors.size(), 1u) << name;
        EXPECT_NE(Errors[0].find(std::string("指定的菜单未找到: ") + name), std::string::npos)
            << Errors[0];
        EXPECT_TRUE(InputOn());
        EXPECT_TRUE(Main->EnableInput());
    }
    // One gain for each of the three failed opens and no loss: the focus goes back to A each time
    // without having been reported as taken.
    EXPECT_EQ(a->Focus, (std::vector<bool>{true, true, true}));
    // A failed open must also release the lock that makes opens run in turn, or this one would
    // never start.
    EXPECT_NE(Open(Main, "B"), nullptr);

    Errors.clear();
    EXPECT_EQ(Open(Main, "Plain"), nullptr);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("Can't find menubase on Plain"), std::string::npos);
    EXPECT_TRUE(InputOn());
}

TEST_F(ManagerTest, OnlyMenusOutsideTheSevenNamesCountForDepth) {
    Open<TestMainMenu>(Main, "MainMenu");
    // MainMenu is one of the names left out of the count, so opening it leaves 0 and A and B bring
    // it to 2.
    EXPECT_EQ(Main->MenuDepth.Value(), 0);
    TestMenu* a = Open(Main, "A");
    Open(Main, "B");
    EXPECT_EQ(Main->MenuDepth.Value(), 2);
    a->unpopMe(false);
    Step(2);
    EXPECT_EQ(Main->MenuDepth.Value(), 1);
    Main->unpopMenu("MainMenu", false);
    Step(2);
    // Closing a menu that was never counted must not take one off: B alone still gives 1.
    EXPECT_EQ(Main->MenuDepth.Value(), 1);

    // While locked the counter stays as it is: C opens and is stacked, but the count remains 1.
    Main->_isDepthLocked = true;
    Open(Main, "C");
    EXPECT_EQ(Main->MenuDepth.Value(), 1);
}

TEST_F(ManagerTest, UnpopAllZeroesTheDepthAtOnceAndAfterTheCloses) {
    Open(Main, "A");
    Open(Main, "B");
    Open(Main, "C");
    ASSERT_EQ(Main->MenuDepth.Value(), 3);
    Main->unpopAll();
    EXPECT_EQ(Main->MenuDepth.Value(), 0);
    // The three closes finish in these frames. If each still took one off, the count would end at
    // -3, so it is checked again.
    Step(3);
    EXPECT_EQ(Main->MenuDepth.Value(), 0);
    EXPECT_EQ(Main->getMenuCount(), 0);
    EXPECT_EQ(Main->CurrentMenu(), nullptr);
}

TEST_F(ManagerTest, HidingNestsAndOnlyTheOutermostRevertShows) {
    TestMenu* a = Open(Main, "A");
    // Stays visible through its type alone, without being named in the call below; Settings stays
    // because it is the named exception.
    TestMainMenu* town = Open<TestMainMenu>(Main, "MainMenu");
    TestSubMenu* kept = Open<TestSubMenu>(Main, "Settings");
    // Two calls need two reverts: the count goes to 2, the first revert leaves 1 with A still
    // hidden, and the second reaches 0 and shows it.
    Base->HideAllMenusExcept<TestSubMenu>();
    Base->HideAllMenusExcept<TestSubMenu>();
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(town->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(kept->GetGameObject()->ActiveSelf());
    Base->RevertAllMenus();
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    Base->RevertAllMenus();
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    // One revert too many must stop at 0. At -1 the next hide would only bring the count back to
    // 0.
    Base->RevertAllMenus();
    EXPECT_EQ(Base->_hideCount, 0);
}

TEST_F(ManagerTest, LookingUpANameTwoStackedMenusShareFails) {
    // Opening in this way does not make a stacked menu current but builds another, which is how
    // two menus come to share a name.
    Main->popMenuImmediateCore("A", true);
    Main->popMenuImmediateCore("A", true);
    EXPECT_THROW(Main->getMenu("A"), std::logic_error);
    EXPECT_THROW(Main->unpopMenu("A", false), std::logic_error);
    // The synchronous open of a missing name fails to its caller.
    EXPECT_ANY_THROW(Main->popMenuImmediateCore("Nope", true));
}

TEST_F(ManagerTest, OverlappingOpensOfTwoManagersKeepInputOffUntilBothEnd) {
    Main->popMenu<SlowMenu>("Slow");
    Step();
    // Each manager has its own lock, so A opens on the global group within a few frames while Slow
    // is still waiting on the other.
    Global->popMenu<TestMenu>("A");
    Step(4);
    EXPECT_NE(Global->getMenu("A"), nullptr);
    EXPECT_TRUE(Global->EnableInput());
    // Each manager keeps its own flag, but the camera is shared: it may come back on only when no
    // open is left running.
    EXPECT_FALSE(Main->EnableInput());
    EXPECT_FALSE(InputOn());  // the global open ended first and left the camera off
    StepSeconds(1.0f);
    EXPECT_TRUE(Main->EnableInput());
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(UIManager::RunningOpens(), 0);
}

TEST_F(ManagerTest, FocusLossIsReportedTwiceForANonStackingOpenAndNeverForAStackingOne) {
    TestMenu* a = Open(Main, "A");
    a->Focus.clear();
    Open(Main, "Popup");
    // A keeps its focus under the stacking pop-up, so no loss is recorded.
    EXPECT_EQ(a->FocusLosses(), 0);
    TestMenu* b = Open(Main, "B");
    EXPECT_EQ(a->FocusLosses(), 0);  // the pop-up was current
    b->Focus.clear();
    Open(Main, "C");
    // B was current and C does not stack, so the loss is reported twice during one open; the exact
    // count is the rule here.
    EXPECT_EQ(b->FocusLosses(), 2);
}

TEST_F(ManagerTest, TheBaseManagerRoutesOpensToTheGlobalAndMainMenuGroups) {
    EXPECT_EQ(UIManager::BaseInstance(), Base);
    EXPECT_EQ(MainMenuUIGroupManager::Instance(), Main);
    // The base manager passes an immediate open on to the global group and hands back the object,
    // not the menu, hence the component lookup below.
    platform::GameObject* immediate = Base->popMenuImmediate("A", true);
    ASSERT_NE(immediate, nullptr);
    EXPECT_EQ(Global->getMenu("A"), immediate->GetComponent<MenuBase>());
    EXPECT_EQ(immediate->GetTransform()->Parent(), Global->UIRootTrans());

    // An asynchronous open on the base manager goes to the main menu group instead, and the menu
    // names that group as its controller.
    TestMenu* routed = Open(Base, "B");
    ASSERT_NE(routed, nullptr);
    EXPECT_EQ(Main->getMenu("B"), routed);
    EXPECT_EQ(routed->GroupController.Get(), Main);

    TestMenu* own = nullptr;
    // Naming MenuGroup::Base keeps the menu with the base manager itself. No group root was set
    // for that manager, so the menu lies directly under the UI root.
    Base->StartCoroutine(Base->popMenuAsync<TestMenu>(
        "C", MenuGroup::Base, [&](TestMenu* m) { own = m; }, true, {std::any(7)}));
    Step(3);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Base->getMenu("C"), own);
    EXPECT_EQ(own->GetTransform()->Parent(), Root->GetTransform());

    // A second base manager destroys itself.
    platform::GameObject* extra = platform::GameObject::Create("UIManager2");
    extra->AddComponent<UIManager>();
    Step();
    EXPECT_EQ(UIManager::BaseInstance(), Base);
    EXPECT_TRUE(Logged("destroy this  ui,this = "));
}

TEST_F(ManagerTest, TheBattleGroupKeepsOneBattleDisplay) {
    TestBattleMenu* first = Open<TestBattleMenu>(Battle, "BattleMenu");
    ASSERT_NE(first, nullptr);
    TestBattleMenu* second = nullptr;
    // The callback has run by the next line with no step between, so a battle menu that is already
    // open is handed out at once and not opened again.
    Battle->popMenu<TestBattleMenu>("BattleMenu", [&](TestBattleMenu* m) { second = m; });
    EXPECT_EQ(second, first);
    EXPECT_EQ(Battle->getMenuCount(), 1);
    // The number is copied now because the menu is destroyed below. Comparing pointers later would
    // prove little, since a new object may be given the old address.
    const int firstId = first->InstanceId();
    Battle->unpopMenu(first, false);
    Step(2);
    EXPECT_FALSE(Battle->HasBattleMenu);
    TestBattleMenu* third = Open<TestBattleMenu>(Battle, "BattleMenu");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->InstanceId(), firstId);
}

TEST_F(ManagerTest, EnteringABattleClosesSecondaryScreensAndReturningClosesTheTownScreens) {
    std::vector<std::string> calls;
    MenuSeams::Current().PlayBattleMusic = [&] { calls.push_back("battle music"); };
    MenuSeams::Current().PlayMainMusic = [&] { calls.push_back("main music"); };
    // The role goes by type here, so any TestMenu fills it, which is enough while A opens.
    MenuRoles::Register<TestMenu>(MenuRole::BottomBar);  // "A" stands for the bottom bar
    TestMenu* bar = Open(Main, "A");
    Open<TestSubMenu>(Main, "Settings");
    TestMenu* b = Open(Main, "B");
    // B is a TestMenu as well, so the role must now be told apart by object, or B would count as
    // the bottom bar too. The reset drops all roles, which is why the main menu is registered
    // again.
    MenuRoles::Reset();
    MenuRoles::Register<TestMainMenu>(MenuRole::MainMenu);
    MenuRoles::Set(MenuRole::BottomBar, typeid(TestMenu),
                   [bar](const MenuBase* m) { return m == bar; });

    Base->EnterBattle();
    Step(2);
    // Of the two screens above the bar the battle closes only the sub menu at once; B stays in the
    // stack, hidden with its group root, and goes on the way back.
    EXPECT_EQ(Main->getMenu("Settings"), nullptr);
    EXPECT_EQ(Main->getMenu("B"), b);
    EXPECT_FALSE(Main->UIRootTrans()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Battle->UIRootTrans()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Main->MenuDepth.Value(), 0);
    // The count is set to 0 and locked for the length of the battle; the return releases it.
    EXPECT_TRUE(Main->_isDepthLocked);
    // A seam nobody has installed is reported in the log instead of failing, so the change to
    // battle still goes through.
    EXPECT_TRUE(Logged("menu seam not installed: OnBattleMenuActive"));

    Base->BackToMainMenu([&] { calls.push_back("callback"); });
    Step(2);
    EXPECT_EQ(Main->getMenu("B"), nullptr);
    EXPECT_EQ(Main->getMenu("A"), bar);
    EXPECT_TRUE(Main->UIRootTrans()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Battle->UIRootTrans()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Main->_isDepthLocked);
    // Checks the order as well: the callback comes after the town's music has been started.
    EXPECT_EQ(calls, (std::vector<std::string>{"battle music", "main music", "callback"}));
}

TEST_F(ManagerTest, EnteringABattleUnderTheLoadingMenuChangesTheMusicWhenItCloses) {
    int battleMusic = 0;
    MenuSeams::Current().PlayBattleMusic = [&] { ++battleMusic; };
    TestMenu* loading = Open(Global, "C");
    // The role is bound to this one object, as its type is shared with the ordinary test menus.
    MenuRoles::Set(MenuRole::LoadingMenu, typeid(TestMenu),
                   [loading](const MenuBase* m) { return m == loading; });
    Base->EnterBattle();
    Step(2);
    // The change of music waits as long as the loading menu is open, and the close below triggers
    // it exactly once.
    EXPECT_EQ(battleMusic, 0);
    loading->unpopMe(false);
    Step(3);
    EXPECT_EQ(battleMusic, 1);
}

TEST_F(ManagerTest, ATapMovesTheClickEffectToWhereTheLineToTheCameraCrossesZeroDepth) {
    Camera->GetTransform()->SetPosition({0, 0, -50});
    platform::GameObject* effect = platform::GameObject::Create("ClickEffect", Root);
    Global->ClickEffect = effect;
    // Lies right of the centre of the 720 wide screen, so x is not zero and halving it can be
    // seen; y is at the centre.
    const platform::Vector2 tap{540, 640};
    const platform::Vector3 origin = Camera->ScreenToWorldPoint(tap);
    platform::ui::UiDriver::TapScreen(tap);
    const platform::Vector3 at = effect->GetTransform()->Position();
    // P = origin + 100 along z (z = 50), C = (0, 0, -50): k = 0.5, halfway between P and C.
    EXPECT_NEAR(at.x, origin.x * 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, origin.y * 0.5f, 1e-4f);
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(ManagerTest, TheTovrikButtonBarIsFoundAsAllButtonMenu) {
    // This answer selects the prefab with the longer name, but the menu is then found under the
    // common one, so callers need not know which bar is in use.
    MenuSeams::Current().ButtonBarIsTovrik = [] { return true; };
    Base->StartCoroutine(Base->PopAllButtonMenu());
    Step(3);
    ASSERT_NE(Base->ButtonMenu(), nullptr);
    EXPECT_EQ(Base->getMenu("AllButtonMenu"), Base->ButtonMenu());
    Base->ButtonMenu()->unpopMe(false);
    Step(2);
    // The base manager must let go of the bar when it closes and not keep pointing at a destroyed
    // menu.
    EXPECT_EQ(Base->ButtonMenu(), nullptr);
}

TEST_F(ManagerTest, LogoutResetEmptiesTheStacksAndTheBaseCache) {
    bool destroyedEventRan = false;
    TestMenu* a = Open(Main, "A");
    a->OnDestroyEvent.Add([&] { destroyedEventRan = true; });
    Open(Main, "B");
    TestMenu* cached = nullptr;
    // Opened on the base manager itself, because the check below is about that manager's own
    // cache.
    Base->StartCoroutine(
        Base->popMenuAsync<TestMenu>("Cached", MenuGroup::Base, [&](TestMenu* m) { cached = m; }));
    Step(3);
    ASSERT_NE(cached, nullptr);
    cached->unpopMe();
    // Leaves a hide without its revert, so the reset has a count and a list of hidden menus to
    // clear.
    Base->HideAllMenusExcept<TestSubMenu>();
    Base->ClearAndReset();
    Step(3);
    EXPECT_EQ(Main->getMenuCount(), 0);
    EXPECT_TRUE(Base->CachedMenus().empty());
    EXPECT_EQ(Base->_hideCount, 0);
    EXPECT_TRUE(Main->HiddenMenus.empty());
    EXPECT_TRUE(destroyedEventRan);  // below a group root, not the base manager's object
}

TEST_F(ManagerTest, AMenuSceneClicksThroughToOnBtnClickAndTheBackKeyClicksTheCurrentBackButton) {
    TestMenu* a = Open(Main, "A");
    ASSERT_NE(a, nullptr);
    Step();
    // The path goes through the group root and the menu's registered name, so it also checks where
    // the menu was placed.
    platform::ui::UiDriver::Click("UI Root/MainMenuGroupRoot/A/Btn");
    EXPECT_EQ(a->Clicks, (std::vector<std::string>{"Btn"}));

    Open(Main, "B");
    // Opened on the global group while B is current on the main one: the back button must be that
    // of the dialog, not of B.
    TestMenu* dialog = Open(Global, "C");
    Step();
    platform::GameObject* back = UIManager::CurrentBackButton();
    ASSERT_EQ(back, dialog->BackButton.Get());
    platform::ui::UiDriver::Click("UI Root/GlobalMenuGroupRoot/C/Btn");
    EXPECT_EQ(dialog->Clicks, (std::vector<std::string>{"Btn"}));

    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/stacked-menus.png";
    // Made before the picture is written, so that a missing folder is no reason for the write to
    // fail.
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_TRUE(std::filesystem::exists(path));

    // Into a battle and back: the town's screens close, the dialog stays.
    Base->EnterBattle();
    EXPECT_NE(Open<TestBattleMenu>(Battle, "BattleMenu"), nullptr);
    Base->BackToMainMenu();
    Step(2);
    // A and B were closed on the way back, while the global group is left alone and its dialog is
    // still current.
    EXPECT_EQ(Main->getMenuCount(), 0);
    EXPECT_EQ(Global->CurrentMenu(), dialog);
}

}  // namespace Orvex::UI::test
