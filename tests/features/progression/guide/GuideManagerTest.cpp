// The guide manager: the priority rule, the start of a guide, the menu route to its target, the
// resume pass with special scenes, and finishing with and without a report.
#include <gtest/gtest.h>

#include "GuideManagerFixture.h"
#include "platform/ui/UiLabel.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Guide::test {
namespace {

// Drives the guide manager inside the fixture's menu world and checks what a trigger, a resume
// pass or a completion leaves behind. A test opens a menu where the guide needs one, triggers a
// guide by its id and then reads the manager's current id, the finished and unfinished marks in
// the player's data, and the overlay's widgets. These can disagree on purpose: a guide may be
// marked unfinished without being current, or be current while the overlay shows a step on the way
// to it. Errors and Lines gather log text, so a test clears them just before the call whose
// logging it judges.
class GuideManagerTest : public GuideManagerWorld {};

TEST_F(GuideManagerTest, EqualPriorityIsRefusedButTheNewGuideIsRecorded) {
    OpenMainMenu();
    manager->TriggerGuide(2001);
    ASSERT_EQ(CurrentId(), 2001u);
    // Drops whatever the start of 2001 logged, so the size check below counts the refusal alone.
    Errors.clear();

    manager->TriggerGuide(2005);

    EXPECT_EQ(CurrentId(), 2001u);
    ASSERT_EQ(Errors.size(), 1u);
    // The text carries the comparison itself: with 10 >= 10 a tie counts as a refusal, so the
    // running guide keeps its place.
    EXPECT_NE(Errors[0].find("触发新引导失败：当前正在进行的引导的优先级(2001.priority=10)>="
                             "新引导优先级(2005.priority=10)"),
              std::string::npos)
        << Errors[0];
    // The mark outlives the refusal, which lets a later CheckUnfinishedGuide pick the guide up.
    EXPECT_TRUE(Unfinished(2005));
    EXPECT_TRUE(Shown(Overlay()->finger));  // the overlay still shows 2001

    Errors.clear();
    Lines.clear();
    manager->TriggerGuide(2001);  // the current guide again: no change, no line at all
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Lines.empty());
    EXPECT_EQ(CurrentId(), 2001u);
}

TEST_F(GuideManagerTest, FinishedGuidesAndDisabledGuidesStartNothingSilently) {
    OpenMainMenu();
    UserData::Instance().FinishGuide(2001);
    Lines.clear();
    manager->TriggerGuide(2001);
    manager->GuideEnabled = false;
    manager->TriggerGuide(2005);

    EXPECT_EQ(CurrentId(), 0u);
    // Unlike a refusal on priority, a trigger while guides are disabled leaves no mark, so a
    // resume pass would find nothing for 2005.
    EXPECT_FALSE(Unfinished(2005));
    EXPECT_TRUE(Lines.empty());
}

TEST_F(GuideManagerTest, AnUnknownIdClearsTheCurrentGuide) {
    OpenMainMenu();
    manager->TriggerGuide(2001);
    ASSERT_TRUE(Shown(Overlay()->finger));

    manager->TriggerGuide(4242);

    // The priority rule does not protect 2001 here: an id without an entry ends the running guide
    // and hides its finger.
    EXPECT_EQ(CurrentId(), 0u);
    EXPECT_FALSE(Unfinished(4242));
    EXPECT_FALSE(Shown(Overlay()->finger));
}

TEST_F(GuideManagerTest, GuidesWithoutRouteShowAtOnce) {
    OpenMainMenu();
    for (std::uint32_t id : {2010u, 2001u}) {  // routes -1 and 0
        // Ends the previous round's guide so that its priority cannot refuse the next one. In the
        // first round the current id is still 0.
        manager->markGuideComplete(CurrentId());
        manager->TriggerGuide(id);
        EXPECT_EQ(CurrentId(), id);
        EXPECT_EQ(Overlay()->currentGuide, id);
    }
}

TEST_F(GuideManagerTest, AMissingRouteDropsTheGuideAndDisablesGuides) {
    OpenMainMenu();
    manager->TriggerGuide(kMissingRouteGuide);  // route 77

    EXPECT_EQ(CurrentId(), 0u);
    EXPECT_FALSE(manager->GuideEnabled);
    // The mark is set before the route fails the guide, so dropping it as current does not remove
    // it from the unfinished ones.
    EXPECT_TRUE(Unfinished(kMissingRouteGuide));
    auto* common = Global->getMenu("CommonMenu");
    ASSERT_NE(common, nullptr);
    bool shown = false;
    for (auto* label :
         common->GetGameObject()->GetComponentsInChildren<platform::ui::UiLabel>(true))
        shown = shown || label->Text() == "未找到指定引导路径, ID:77";
    EXPECT_TRUE(shown);
}

TEST_F(GuideManagerTest, OnTheWayTheFingerPointsAtTheNextRoutesButton) {
    UI::MenuBase* main = OpenMainMenu();
    manager->TriggerGuide(2031);  // target route 2 (the battle menu), reached by BtnBattle

    GuideDialogMenu2* overlay = Overlay();
    EXPECT_TRUE(overlay->_middleRoute);
    EXPECT_EQ(overlay->targetWidget.Get(),
              Button(main, "BtnBattle")->GetComponent<platform::ui::UiWidget>());
    // The manager already holds 2031, but the overlay keeps 0 because it shows a step on the way
    // and not the guide itself.
    EXPECT_EQ(overlay->currentGuide, 0u);

    // The press on the way asks the manager to look again; the guide stays current.
    overlay->OnFingerClick();
    EXPECT_EQ(SeenBy(Button(main, "BtnBattle")),
              (std::vector<std::string>{"OnClick", "OnPress:1", "OnPress:0"}));
    EXPECT_EQ(CurrentId(), 2031u);
    EXPECT_TRUE(Unfinished(2031));
}

TEST_F(GuideManagerTest, ABlockingGuideOffItsRoutePointsAtTheBackButtonOrHides) {
    UI::MenuBase* other = Open<UI::test::TestMenu>(Main, "OtherMenu");
    ASSERT_NE(other, nullptr);
    other->SetState(5);  // not the route's state: off the route, and no route on the way
    manager->TriggerGuide(2032);
    EXPECT_EQ(Overlay()->targetWidget.Get(),
              Button(other, "BtnBack")->GetComponent<platform::ui::UiWidget>());
    EXPECT_TRUE(Overlay()->_middleRoute);

    // With no back button there is nothing to point at, so the next pass hides the finger yet
    // keeps the guide current.
    other->BackButton = nullptr;
    manager->continueGuide();
    EXPECT_FALSE(Shown(Overlay()->finger));
    EXPECT_EQ(CurrentId(), 2032u);
}

TEST_F(GuideManagerTest, ANonBlockingGuideOffItsRouteWaitsUntilThePlayerIsThere) {
    UI::MenuBase* other = Open<UI::test::TestMenu>(Main, "OtherMenu");
    other->SetState(5);
    manager->TriggerGuide(2033);

    EXPECT_EQ(CurrentId(), 0u);
    EXPECT_TRUE(Unfinished(2033));  // marked in place only
    EXPECT_FALSE(Finished(2033));

    // State 0 puts the player on the route. The resume pass then finds 2033 through its unfinished
    // mark, without a second trigger.
    other->SetState(0);
    manager->CheckUnfinishedGuide();
    EXPECT_EQ(CurrentId(), 2033u);
    EXPECT_EQ(Overlay()->targetWidget.Get(),
              Button(other, "BtnOk")->GetComponent<platform::ui::UiWidget>());
}

TEST_F(GuideManagerTest, TheMainMenuIsMovedToTheRoutesState) {
    UI::MenuBase* main = OpenMainMenu();
    ASSERT_EQ(main->state, 0);
    manager->TriggerGuide(2034);  // route 10: the main menu in state 3

    // The trigger itself changes the state from 0 to 3. That completes the route, so the overlay
    // shows the guide at once.
    EXPECT_EQ(main->state, 3);
    EXPECT_EQ(Overlay()->currentGuide, 2034u);
}

TEST_F(GuideManagerTest, ResumeFinishesASpecialSceneAndQueuesItsFollowUp) {
    OpenMainMenu();
    UserData& user = UserData::Instance();
    // The order matters: 2005 is in the list before the pass adds 2001 as the follow-up of 10002.
    // Both have priority 10, so the earlier entry, 2005, becomes current.
    user.AddGuide(2005);
    user.AddGuide(10002);  // priority 20, next 2001

    manager->CheckUnfinishedGuide();

    EXPECT_TRUE(Finished(10002));
    EXPECT_TRUE(Unfinished(2001));
    EXPECT_EQ(CurrentId(), 2005u);  // the restarted pass: equal priorities in list order
    EXPECT_FALSE(manager->SceneGuidePlaced(10002));
}

TEST_F(GuideManagerTest, ASpecialSceneIsPlacedOncePerResetAndABadNameIsRefused) {
    OpenMainMenu();
    manager->TriggerGuide(10002);
    EXPECT_TRUE(manager->SceneGuidePlaced(10002));
    // Without this the second trigger would meet its own guide as the current one and return
    // without logging, so the check for errors would prove nothing.
    manager->SetCurrentGuide(nullptr);
    Errors.clear();
    manager->TriggerGuide(10002);
    EXPECT_TRUE(Errors.empty());  // not loaded again
    manager->ClearAndReset();
    EXPECT_FALSE(manager->SceneGuidePlaced(10002));

    manager->SetCurrentGuide(nullptr);
    manager->TriggerGuide(10003);  // "../x"
    EXPECT_TRUE(Logged("scene name refused"));
}

TEST_F(GuideManagerTest, MarkLaterFinishesLocallyWithoutAReport) {
    OpenMainMenu();
    manager->TriggerGuide(2070);
    manager->markGuideComplete(2070);

    EXPECT_TRUE(Finished(2070));
    // The id is kept aside as unreported and stays out of the device's stored guide state, while
    // the player's data already counts it as finished.
    EXPECT_EQ(manager->UnreportedGuides, std::vector<std::uint32_t>{2070});
    EXPECT_FALSE(Data::LocalData::Instance().GuideState().contains(2070));
    EXPECT_EQ(CurrentId(), 0u);

    // Not unfinished: only cleared when current.
    manager->TriggerGuide(2001);
    manager->markGuideComplete(2005);
    EXPECT_EQ(CurrentId(), 2001u);
    EXPECT_FALSE(Finished(2005));
}

TEST_F(GuideManagerTest, TriggerAndWaitRunsItsWorkWhenTheGuideEnds) {
    OpenMainMenu();
    bool continued = false;
    // The callback holds a reference to the local flag, so the coroutine has to end within this
    // test; the steps after the completion see to that.
    manager->StartCoroutine(manager->TriggerGuideAndWait(2001, [&] { continued = true; }));
    Step(3);
    EXPECT_FALSE(continued);
    manager->markGuideComplete(2001);
    Step(2);
    EXPECT_TRUE(continued);
}

TEST_F(GuideManagerTest, AGuideControllerPausesGuidesWhileActive) {
    auto* paused = platform::GameObject::Create("Paused");
    // Adding the component to an active object is enough to disable guides, and deactivating the
    // object enables them again. No manager call is made in between.
    paused->AddComponent<GuideController>();
    EXPECT_FALSE(manager->GuideEnabled);
    paused->SetActive(false);
    EXPECT_TRUE(manager->GuideEnabled);
}

}  // namespace
}  // namespace Orvex::Guide::test
