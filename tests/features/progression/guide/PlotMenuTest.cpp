// The plot book's menu and pages without a server: the branch tab's lock and its opening once per
// player, a hero tab unmasked with its effect once when its supporter arrives, a finished hero line
// leaving its tab, the backdrop's image released on close, and the pages' texts, branch icons,
// prices, the silhouette of a missing supporter and the readiness of a hero task.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GuideTriggerFixture.h"
#include "DataStructs/UserData.pb.h"
#include "battle/effects/ScreenEffects.h"
#include "data/core/ItemTable.h"
#include "data/progression/BookTable.h"
#include "data/progression/BranchTaskUnlockTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "features/progression/guide/plot/PlotFeature.h"
#include "features/progression/guide/plot/PlotManager.h"
#include "features/progression/guide/plot/PlotMenuFinger.h"
#include "features/progression/guide/plot/PlotMenuLayer.h"
#include "features/progression/guide/plot/PlotMenuLogic.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ModelFixture.h"
#include "state/records/HeroTaskData.h"
#include "state/records/PlotData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Guide::test {
namespace {

// Opens the plot book in a small built world and reads its tabs, layers and labels back from the
// object tree. SetUp loads three short tables and creates one player and the plot manager, but
// OpenBook starts that manager on its first call, so a test can still shape the records before
// then. After that the tests change the shared UserData records or call click handlers, and look
// at the menu either at once or after stepping frames. PlayerPrefs carries what the menu remembers
// from one opening of the book to the next.
constexpr const char* kMenuBookRows = R"({"Contents": {
  "1": {"Type": 1, "Count": 5, "Chapter": "c1", "Note": "null"},
  "2": {"Type": 1, "Count": 9, "Chapter": "c2", "Reward": [{"ItemId": 100001, "ItemCount": "7", "Type": 1}]},
  "61001": {"Chapter": "b61"}
}})";
// The row number counts unlocks and is not a branch id: with two branches finished, the branch
// page test expects row 3 and its cost of 30. Three different costs make a wrong row show up.
constexpr const char* kMenuPrices = R"({"Contents": {
  "1": {"Cost": "10"}, "2": {"Cost": "20"}, "3": {"Cost": "30"}
}})";
// Lines 14 and 13; 14's first entry counts festival wins.
constexpr const char* kMenuHeroLines = R"({"Contents": {
  "14": {"Tasks": [{"Type": 1011, "Task": "wins", "Count": 3, "StoryId": 1401},
                   {"Type": 1001, "Task": "kills", "Count": 3, "StoryId": 1402}]},
  "13": {"Tasks": [{"Type": 1001, "Task": "kills", "Count": 5, "StoryId": 1301}]}
}})";

class PlotMenuTest : public GuideWorld {
protected:
    void SetUp() override {
        GuideWorld::SetUp();
        rows.Load<Config::BookTable>(kMenuBookRows);
        rows.Load<Config::BranchTaskUnlockTable>(kMenuPrices);
        rows.Load<Config::HeroGrowthConfigTable>(kMenuHeroLines);
        rows.LoadSample<Config::ItemTable>();
        UserData& user = UserData::Instance();
        // The player id becomes part of the saved keys the tests read back, such as
        // "PlotBranchOpen5", so changing it here means changing those strings too.
        user.ID()->SetValue(5);
        user.SetPlotData(std::make_shared<Data::PlotData>());
        PlotFeature::Install();
        plot = platform::GameObject::Create("PlotManager")->AddComponent<PlotManager>();
    }
    // The manager is started on the first opening only, so a reopened book meets the same running
    // manager. The start tab is set before the frame is stepped, while 0 leaves the menu's own
    // choice alone. The result is null when the menu does not open.
    PlotMenuLogic* OpenBook(int tab = 0) {
        if (!plotStarted) {
            plot->Init();
            plotStarted = true;
        }
        PlotMenuLogic* menu = Open<PlotMenuLogic>(Main, PlotMenuLogic::MenuName);
        if (menu != nullptr && tab != 0)
            menu->SetStartTab(tab);
        Step();
        return menu;
    }
    // The thirty frames give the closing time to run to its end before a test opens the book again
    // or checks what was let go.
    void Close(PlotMenuLogic* menu) {
        menu->unpopMe();
        Step(30);
    }
    // In these tests index 0 is the main line, 1 the branches, and 2 onwards the hero lines. The
    // index must be below the number of tabs.
    static platform::GameObject* TabOf(PlotMenuLogic* menu, std::size_t i) {
        return menu->Tabs()[i]->GetGameObject();
    }
    static std::string Text(platform::GameObject* root, const std::string& path) {
        platform::GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiLabel>()->Text() : "<none>";
    }
    // The returned record is the same one the player's list holds, so a test can later change its
    // task or progress and the open menu reacts. The id is a key of the hero lines and the task id
    // is a StoryId within that line, for example 14 and 1401.
    std::shared_ptr<Data::HeroTaskData> HeroTask(std::uint32_t id, std::uint32_t taskId) {
        auto task = std::make_shared<Data::HeroTaskData>();
        task->SetId(id);
        task->TaskId()->SetValue(taskId);
        UserData::Instance().HeroTasks()->Add(task);
        return task;
    }
    void Supporter(std::uint32_t id) {
        auto supporter = std::make_shared<Data::SupporterData>();
        supporter->SetID(id);
        UserData::Instance().Supporters()->Add(supporter);
    }

    Data::ModelTest::PersistentFolder folder{"plot_menu"};
    PlotManager* plot = nullptr;
    // GoogleTest builds a new fixture for each test, so this starts false every time.
    bool plotStarted = false;
};

TEST_F(PlotMenuTest, TheBranchTabOpensWithItsGuideAndPlaysItsOpeningOncePerPlayer) {
    PlotMenuLogic* menu = OpenBook();
    ASSERT_NE(menu, nullptr);
    platform::GameObject* mask = TabOf(menu, 1)->Find("mask");
    auto* opening = TabOf(menu, 1)->GetComponent<platform::Animator>();
    EXPECT_TRUE(mask->ActiveSelf()) << "floor 1, guide unfinished";
    // Floor 1 stays as it is, so finishing the guide is by itself enough to lift the mask.
    UserData::Instance().FinishGuide(PlotMenuLogic::GUIDEID);
    Step();
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_TRUE(opening->Enabled());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("PlotBranchOpen5"), 1);
    Close(menu);

    // The tab is looked up again because mask and opening belong to the menu that was just closed.
    // The saved 1 keeps the animation off, while the finished guide keeps the tab unmasked.
    menu = OpenBook();
    EXPECT_FALSE(TabOf(menu, 1)->Find("mask")->ActiveSelf());
    EXPECT_FALSE(TabOf(menu, 1)->GetComponent<platform::Animator>()->Enabled())
        << "played once for this player";
}

TEST_F(PlotMenuTest, AGainedSupporterUnmasksItsTabAndShowsTheEffectOnceALittleLater) {
    HeroTask(14, 1401);
    PlotMenuLogic* menu = OpenBook();
    platform::GameObject* tab = TabOf(menu, 2);
    // Hero tabs carry the number of their line as their name, and the first of them stands at
    // index 2.
    ASSERT_EQ(tab->Name(), "14");
    EXPECT_TRUE(tab->ActiveSelf());
    EXPECT_TRUE(tab->Find("mask")->ActiveSelf());
    Supporter(14);
    // No frame passes between gaining the supporter and this check, so the mask goes within the
    // change itself while the effect waits.
    EXPECT_FALSE(tab->Find("mask")->ActiveSelf());
    EXPECT_FALSE(tab->Find("effect")->ActiveSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(tab->Find("effect")->ActiveSelf());
    // The key is the player's id followed by the hero's: 5 and 14 give the ending 514.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("HeroTabEffect514"), 1);
    Close(menu);

    menu = OpenBook();
    // Twice the wait that was enough the first time, so an effect that played again would be
    // visible by now.
    StepSeconds(0.3f);
    EXPECT_FALSE(TabOf(menu, 2)->Find("effect")->ActiveSelf()) << "not again after reopening";
}

TEST_F(PlotMenuTest, AFinishedHeroLineLeavesItsTabForTheNextHeroTabThenTheMainLine) {
    Supporter(14);
    Supporter(13);
    auto first = HeroTask(14, 1402);
    auto second = HeroTask(13, 1301);
    PlotMenuLogic* menu = OpenBook(2);
    EXPECT_EQ(menu->SelectedTab(), 2);
    // Task id 0 marks a line as finished. The menu must leave the tab inside this call, since no
    // frame is stepped before the checks.
    first->TaskId()->SetValue(0);
    EXPECT_FALSE(TabOf(menu, 2)->ActiveSelf());
    EXPECT_EQ(menu->SelectedTab(), 3) << "the first hero tab still shown";
    EXPECT_TRUE(menu->Layers()[3]->ActiveSelf());
    second->TaskId()->SetValue(0);
    // With no hero tab left the choice falls to index 0, not to the branch tab at index 1.
    EXPECT_EQ(menu->SelectedTab(), 0);
    EXPECT_TRUE(menu->Layers()[0]->ActiveSelf());
}

TEST_F(PlotMenuTest, ClosingTheBookReleasesTheBackdropsImage) {
    Data::ScreenEffectShaders::Register();
    // The blur is captured while a camera renders, so the camera object needs a camera component
    // before the effect is asked for.
    auto* camera = Camera->GetGameObject()->AddComponent<platform::Camera>();
    PlotMenuLogic* menu = OpenBook();
    // The order matters: the request, a frame, the render that captures the image, and two more
    // frames before the menu holds it. Without the render there is nothing to release and the test
    // would prove nothing.
    menu->ShowCameraBlur();
    Step();
    camera->Render();  // the frame the effect captures
    Step(2);
    ASSERT_TRUE(menu->HoldsBlurImage());
    EXPECT_TRUE(menu->BlurTexture()->ActiveSelf());
    // The effect sits on the camera's object and not on the menu, so it can still be asked for its
    // image after the book has closed.
    auto* effect = Camera->GetGameObject()->GetComponent<Data::ScreenBlurEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->BlurTexture());
    Close(menu);
    EXPECT_FALSE(effect->BlurTexture());
}

TEST_F(PlotMenuTest, TheMainLinePageShowsTheFollowedChapterAndTheLastOneOnceAllAreClaimed) {
    PlotMenuLogic* menu = OpenBook();
    platform::GameObject* trunk = menu->Layers()[0].Get();
    EXPECT_EQ(Text(trunk, "chapter"), "c1");
    EXPECT_EQ(Text(trunk, "notice"), "") << "a null text";
    EXPECT_FALSE(trunk->Find("Rewards/0")->ActiveSelf()) << "chapter 1 has no rewards";
    // The page redraws within this change. Chapter 2 has a single reward, so slot 0 appears and
    // slot 1 stays hidden.
    UserData::Instance().PlotData()->MainActive()->SetValue(2);
    EXPECT_EQ(Text(trunk, "chapter"), "c2");
    EXPECT_TRUE(trunk->Find("Rewards/0")->ActiveSelf());
    EXPECT_FALSE(trunk->Find("Rewards/1")->ActiveSelf());
    // The claim of the last chapter ends the main line; the page keeps the last chapter.
    UserData::Instance().PlotData()->MainActive()->SetValue(60000);
    EXPECT_EQ(Text(trunk, "chapter"), "c2");
    // Drawing the page anew with the end value must find the last chapter by itself, not just
    // leave the old text standing.
    trunk->GetComponent<PlotMenuLayer>()->InitTrunk(60000);
    EXPECT_EQ(Text(trunk, "chapter"), "c2");
    // Going back to chapter 1 first keeps an older "c2" from satisfying the check below. The key
    // 61001 is in the rows, yet it belongs to a branch, so the largest main-line key is 2.
    UserData::Instance().PlotData()->MainActive()->SetValue(1);
    trunk->GetComponent<PlotMenuLayer>()->InitTrunk(61001);
    EXPECT_EQ(Text(trunk, "chapter"), "c2") << "the largest main-line key";
}

TEST_F(PlotMenuTest, FinishedBranchesLoseTheirIconsAndThePriceIsTheNextRows) {
    auto plotData = UserData::Instance().PlotData();
    plotData->BranchFinished()->Add(60);
    plotData->BranchFinished()->Add(63);
    // This test does not finish the guide. The floor is raised before the book opens instead, and
    // the branch page is then expected to be active.
    UserData::Instance().Floor()->SetValue(86);
    PlotMenuLogic* menu = OpenBook(1);
    platform::GameObject* branch = menu->Layers()[1].Get();
    ASSERT_TRUE(branch->ActiveSelf());
    // Icon numbers do not follow the branch ids: finished 60 and 63 take away icons 1 and 3, while
    // icon 4 turns out to be branch 62.
    for (int k : {1, 2, 3, 4})
        EXPECT_EQ(branch->Find("BranchChooseLayer/Icon" + std::to_string(k) + "/di")->ActiveSelf(),
                  k == 2 || k == 4)
            << k;
    platform::GameObject* select = branch->Find("BranchSelectLayer");
    // The handler is called directly, without a hit test, so it is the handler itself that has to
    // refuse a finished branch.
    platform::ui::UiEventListener::Get(branch->Find("BranchChooseLayer/Icon1"))->OnClick();
    EXPECT_FALSE(select->ActiveSelf()) << "a finished branch takes no click";
    platform::ui::UiEventListener::Get(branch->Find("BranchChooseLayer/Icon4"))->OnClick();
    EXPECT_TRUE(select->ActiveSelf());
    // The finished list holds short ids such as 60, but the chosen branch is counted in thousands
    // like the chapter keys: 62 becomes 62000, as 61001 belongs to 61.
    EXPECT_EQ(branch->GetComponent<PlotMenuLayer>()->ChosenBranch(), 62000u);
    EXPECT_EQ(Text(select, "btnUnlock/open/txt"), "30");
}

// The line has a task but no supporter is added, which is what makes the hero missing. The
// backdrop and the notHide part stay up while the ordinary labels go.
TEST_F(PlotMenuTest, AMissingSupportersPageShowsOnlyItsNotHideLabels) {
    HeroTask(14, 1401);
    PlotMenuLogic* menu = OpenBook(2);
    platform::GameObject* page = menu->Layers()[2].Get();
    ASSERT_TRUE(page->ActiveSelf());
    Step();
    EXPECT_FALSE(page->GetComponent<PlotMenuLayer>()->ShowLabel());
    EXPECT_TRUE(page->Find("anchorBg")->ActiveSelf());
    EXPECT_TRUE(page->Find("notHide")->ActiveSelf());
    EXPECT_FALSE(page->Find("chapter")->ActiveSelf());
    EXPECT_FALSE(page->Find("desc")->ActiveSelf());
}

TEST_F(PlotMenuTest, AFestivalEntryIsReadyFromItsFirstWin) {
    Supporter(14);
    auto task = HeroTask(14, 1401);
    PlotMenuLogic* menu = OpenBook(2);
    platform::GameObject* page = menu->Layers()[2].Get();
    Step();
    auto* layer = page->GetComponent<PlotMenuLayer>();
    EXPECT_FALSE(layer->TaskReady());
    EXPECT_EQ(Text(page, "task/txt"), "wins") << "shown as it is";
    EXPECT_EQ(Text(page, "BtnGet/txt"),
              UI::TranslationManager::GetTransResultById(PlotMenuLayer::GoToText));
    // The row asks for 3, but its type 1011 is ready at 1, and its text above carries no counter.
    task->Progress()->SetValue(1);
    EXPECT_TRUE(layer->TaskReady());
    EXPECT_EQ(Text(page, "BtnGet/txt"),
              UI::TranslationManager::GetTransResultById(PlotMenuLayer::HandInText));
    // The same record moves on to the next entry, of type 1001 with a count of 3, so progress 2 is
    // not enough and 3 is.
    task->TaskId()->SetValue(1402);  // a kill entry: ready only at its count
    task->Progress()->SetValue(2);
    EXPECT_FALSE(layer->TaskReady());
    // The text is cut at its first space, so only the counter is compared and the wording before
    // it may change. The text must contain a space for this to work.
    EXPECT_EQ(Text(page, "task/txt").substr(Text(page, "task/txt").find(' ')), " 2/3");
    task->Progress()->SetValue(3);
    EXPECT_TRUE(layer->TaskReady());
}

TEST_F(PlotMenuTest, TheRankUpShowShowsPotionsOnlyWhenGainedAndEndsOnAClickAfterItsAnimation) {
    Supporter(14);
    PlotMenuLogic* menu = OpenBook();
    platform::GameObject* panel = menu->SupporterupPanel(0);
    platform::GameObject* center = menu->GetGameObject()->Find("center");
    bool done = false;
    // The empty list stands for a reply without items. The middle of the book is hidden at once,
    // before the panel itself is checked two frames later.
    menu->PlaySupporterup(1, 0, 14, {}, [&] { done = true; });
    EXPECT_FALSE(panel->Find("tips2")->ActiveSelf()) << "no potions in the reply";
    EXPECT_FALSE(center->ActiveSelf());
    Step(2);
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_TRUE(menu->SupporterupWaiting());
    EXPECT_TRUE(panel->Find("tips3")->ActiveSelf());
    // This click arrives while the show is waiting, so it runs the callback, hides the panel and
    // brings the middle of the book back, all within the call.
    platform::ui::UiEventListener::Get(panel->Find("collider"))->OnClick();
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(center->ActiveSelf());

    Data::ItemProto potions;
    potions.set_id(PlotMenuLogic::PotionItem);
    potions.set_count(2);
    // A second show on the same panel must set the potion line afresh. No frame is stepped before
    // the click below, so the animation cannot have ended and the click has to be ignored.
    menu->PlaySupporterup(1, 0, 14, {potions}, {});
    EXPECT_TRUE(panel->Find("tips2")->ActiveSelf());
    EXPECT_EQ(Text(panel, "tips2/Label"), "x2");
    platform::ui::UiEventListener::Get(panel->Find("collider"))->OnClick();
    EXPECT_TRUE(panel->ActiveSelf()) << "no click before the animation is over";
}

TEST_F(PlotMenuTest, TheFingerPointsAtTheBookForFiveSecondsWhenAChapterBecomesClaimable) {
    // The manager is started by hand because the book stays closed here. plotStarted remains
    // false, so calling OpenBook later in this test would start it a second time.
    plot->Init();
    auto* hint = platform::GameObject::Create("PlotHint", Battle->GetGameObject())
                     ->AddComponent<PlotMenuFinger>();
    // The hint gets its child named finger before the first frame, and it is switched off so that
    // showing it is the hint's own doing.
    platform::GameObject* finger = platform::GameObject::Create("finger", hint->GetGameObject());
    finger->SetActive(false);
    Step();
    UserData::Instance().Floor()->SetValue(14);  // chapter 1 met below the hint's floors
    ASSERT_TRUE(plot->CurrentMainFinish()->Value());
    Step();
    EXPECT_FALSE(finger->ActiveSelf());

    // The floor drops before chapter 2 is followed, so the chapter starts unmet. The jump to 15
    // then makes it claimable as a fresh change; at floor 14 the same kind of change brought no
    // finger.
    UserData::Instance().Floor()->SetValue(1);
    UserData::Instance().PlotData()->MainActive()->SetValue(2);  // floor 9 to reach
    UserData::Instance().Floor()->SetValue(15);
    Step();
    EXPECT_TRUE(finger->ActiveSelf());
    // The two waits stand on either side of five seconds: 4.8 leaves the finger up, and 0.3 more
    // makes 5.1 and hides it.
    StepSeconds(4.8f);
    EXPECT_TRUE(finger->ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_FALSE(finger->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Guide::test
