// The guide overlay: which parts a row shows, the story before the guide, the typed dialog, the
// finger's click-through, the skip of a whole chain, the arrow's placement and the mask's own end.
#include <gtest/gtest.h>

#include <cmath>

#include "GuideManagerFixture.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTypewriter.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Guide::test {
namespace {

class GuideOverlayTest : public GuideManagerWorld {
protected:
    void SetUp() override {
        GuideManagerWorld::SetUp();
        main = OpenMainMenu();
    }
    // Steps until the story menu is open (or a second has passed).
    StoryMenu* WaitForStory() {
        for (int i = 0; i < 30 && !(stories->storyMenu && stories->currentId != 0); ++i)
            Step();
        return stories->storyMenu.Get();
    }
    // Taps the story through to its end.
    void TapStoryThrough() {
        for (int i = 0; i < 10 && stories->storyMenu && !stories->storyMenu->isFinish; ++i)
            stories->storyMenu->OnBtnClick(stories->storyMenu->GetGameObject()->Find("mask"));
        Step(3);
    }
    platform::ui::UiTypewriter* Typewriter() {
        return Overlay()->dialogText->GetGameObject()->GetComponent<platform::ui::UiTypewriter>();
    }

    UI::MenuBase* main = nullptr;
};

TEST_F(GuideOverlayTest, AMaskNamedNullCountsAsNoMask) {
    manager->TriggerGuide(kNullMaskGuide);
    EXPECT_FALSE(Shown(Overlay()->masks));
    EXPECT_FALSE(Shown(Overlay()->arrow));
    EXPECT_TRUE(Shown(Overlay()->dialog));
    EXPECT_TRUE(Shown(Overlay()->maskBg));  // a blocking dialog without a mask
}

TEST_F(GuideOverlayTest, AStoryOnlyGuideFinishesWhenItsStoryEndsAndStartsTheNext) {
    manager->TriggerGuide(2012);  // story 2, next 2013 (nothing shown, story 0)
    EXPECT_FALSE(Shown(Overlay()->dialog));
    ASSERT_NE(WaitForStory(), nullptr);
    EXPECT_TRUE(Unfinished(2012));

    TapStoryThrough();

    EXPECT_TRUE(Finished(2012));
    EXPECT_TRUE(Finished(2013));  // triggered, then finished at once
    EXPECT_EQ(CurrentId(), 0u);
}

TEST_F(GuideOverlayTest, AStoryWithAFingerPlaysOnceThenShowsTheFinger) {
    manager->TriggerGuide(2035);  // pausing story 1, then the finger
    StoryMenu* story = WaitForStory();
    ASSERT_NE(story, nullptr);
    EXPECT_FALSE(Shown(Overlay()->finger));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    // A resume pass while the story shows (a menu opened beneath it) leaves the story alone: the
    // overlay would lie over it and take its taps.
    manager->continueGuide();
    Step(2);
    EXPECT_FALSE(Shown(Overlay()->finger));
    EXPECT_FALSE(Shown(Overlay()->bgCollider));

    TapStoryThrough();

    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(Overlay()->finger));
    EXPECT_EQ(CurrentId(), 2035u);
    EXPECT_EQ(stories->currentId, 0);
    EXPECT_EQ(Overlay()->lastTriggeredStoryId, 1);

    // Shown again, the guide does not play its story a second time.
    manager->continueGuide();
    Step(2);
    EXPECT_EQ(stories->currentId, 0);
    EXPECT_TRUE(Shown(Overlay()->finger));
}

TEST_F(GuideOverlayTest, ADialogTapCompletesTheTextThenFinishes) {
    manager->TriggerGuide(kDialogThenBossGuide);  // dialog at the first anchor, next 2011
    GuideDialogMenu2* overlay = Overlay();
    ASSERT_TRUE(Shown(overlay->dialog));
    EXPECT_EQ(overlay->dialog->GetTransform()->Parent(), overlay->dialogPos[0]->GetTransform());
    EXPECT_TRUE(Typewriter()->IsActive());

    overlay->OnBackgroundClick();  // completes the text
    EXPECT_FALSE(Typewriter()->IsActive());
    EXPECT_TRUE(overlay->shouldBGColliderClickable);
    EXPECT_TRUE(Shown(overlay->clickContinue));
    EXPECT_FALSE(Finished(kDialogThenBossGuide));

    overlay->OnBackgroundClick();  // finishes
    EXPECT_TRUE(Finished(kDialogThenBossGuide));
    EXPECT_EQ(CurrentId(), 2011u);
}

TEST_F(GuideOverlayTest, TapsOutsideTheFingerRemindAndTheFingerPressesTheTarget) {
    manager->TriggerGuide(2001);
    GuideDialogMenu2* overlay = Overlay();
    platform::GameObject* target = Button(main, "BtnBattle");

    overlay->OnBackgroundClick();
    EXPECT_TRUE(Shown(overlay->_fingerHint));
    EXPECT_TRUE(SeenBy(target).empty());
    EXPECT_FALSE(Finished(2001));
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown(overlay->_fingerHint));  // the reminder ends with its animation

    overlay->OnFingerClick();
    EXPECT_EQ(SeenBy(target), (std::vector<std::string>{"OnClick", "OnPress:1", "OnPress:0"}));
    EXPECT_TRUE(Finished(2001));
    // One press per set-up.
    overlay->OnFingerClick();
    EXPECT_EQ(SeenBy(target).size(), 3u);
}

// The finger's button stays over the last target only while a finger shows: a dialog-only guide
// after it leaves the spot to what lies there now.
TEST_F(GuideOverlayTest, TheFingerButtonGoesWithTheFinger) {
    manager->TriggerGuide(2001);
    GuideDialogMenu2* overlay = Overlay();
    ASSERT_TRUE(Shown(overlay->finger));
    EXPECT_TRUE(overlay->fingerBtn->GetGameObject()->ActiveSelf());
    overlay->OnFingerClick();
    ASSERT_TRUE(Finished(2001));

    manager->TriggerGuide(2010);
    ASSERT_TRUE(Shown(overlay->dialog));
    EXPECT_FALSE(overlay->fingerBtn->GetGameObject()->ActiveSelf());
}

TEST_F(GuideOverlayTest, TheSkipButtonFollowsTheFixedList) {
    manager->TriggerGuide(2040);
    EXPECT_FALSE(Shown(Overlay()->_btnSkip));
    manager->markGuideComplete(2040);
    manager->TriggerGuide(2001);
    EXPECT_TRUE(Shown(Overlay()->_btnSkip));
}

TEST_F(GuideOverlayTest, SkipFinishesTheWholeChainAndFlagsTheDeviceOnce) {
    auto& local = Data::LocalData::Instance();
    ASSERT_FALSE(local.IsHaveSkipedGuide());
    manager->TriggerGuide(2060);  // 2060 -> 2061 -> 2062
    Overlay()->OnSkipClick();
    auto* question = Global->getMenu<UI::WhetherMenu>();
    ASSERT_NE(question, nullptr);

    Overlay()->Skip();

    for (std::uint32_t id : {2060u, 2061u, 2062u})
        EXPECT_TRUE(Finished(id)) << id;
    EXPECT_EQ(CurrentId(), 0u);
    EXPECT_TRUE(local.IsHaveSkipedGuide());
    EXPECT_FALSE(Shown(Overlay()->finger));

    manager->TriggerGuide(2001);  // a later skip leaves the flag set
    Overlay()->Skip();
    EXPECT_TRUE(local.IsHaveSkipedGuide());
    EXPECT_TRUE(Finished(2001));
}

TEST_F(GuideOverlayTest, ArrowPosTwoTurnsTheArrowAndPutsItBelowTheTarget) {
    manager->TriggerGuide(2020);  // mask on BtnBattle (120 x 40), arrow 2
    GuideDialogMenu2* overlay = Overlay();
    auto* target = Button(main, "BtnBattle")->GetComponent<platform::ui::UiWidget>();
    const platform::Vector3 at =
        overlay->GetTransform()->InverseTransformPoint(target->GetTransform()->Position());
    const platform::Vector3 arrow = overlay->arrow->GetTransform()->LocalPosition();
    EXPECT_NEAR(arrow.x, at.x, 0.01f);
    EXPECT_NEAR(arrow.y, at.y - 20.0f, 0.01f);
    const platform::Vector3 euler = overlay->arrow->GetTransform()->LocalRotation().EulerAngles();
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 180.0f, 0.01f);
    EXPECT_TRUE(Shown(overlay->masks));
    EXPECT_TRUE(Shown(overlay->frame));
}

TEST_F(GuideOverlayTest, AMaskGuideEndsThreeSecondsAfterItShows) {
    manager->TriggerGuide(2020);
    StepSeconds(2.8f);
    EXPECT_EQ(CurrentId(), 2020u);
    StepSeconds(0.4f);
    EXPECT_TRUE(Finished(2020));
    EXPECT_EQ(CurrentId(), 0u);
}

TEST_F(GuideOverlayTest, AMissingTargetHidesTheOverlayAndKeepsTheGuide) {
    manager->TriggerGuide(2001);
    manager->markGuideComplete(2001);
    // The battle menu is not open: the mask of a row naming it cannot find its widget.
    Config::OneGuideEntry row = *GuideManager2::getGuideEntry(2020);
    row.mutable_mask()->set_menuname("BattleMenu");
    Overlay()->InitMenu(row);
    EXPECT_FALSE(Shown(Overlay()->masks));
    EXPECT_TRUE(Logged("BtnBattle cannot be found"));
}

}  // namespace
}  // namespace Orvex::Guide::test
