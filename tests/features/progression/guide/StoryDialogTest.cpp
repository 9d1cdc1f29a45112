// Story dialogs: the player's own portrait and name, the line text, the pause of a story, a second
// request for the story on show, the page beneath keeping its focus, the layout by screen and a
// portrait name that leaves its folder.
#include <gtest/gtest.h>

#include "GuideManagerFixture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Guide::test {
namespace {

class StoryDialogTest : public GuideManagerWorld {
protected:
    void SetUp() override {
        GuideManagerWorld::SetUp();
        OpenMainMenu();
        UserData::Instance().Name()->SetValue(std::string("Ayla"));
    }
    // Starts the story and steps until its menu shows it.
    StoryMenu* Show(std::int32_t id, std::function<void()> finish = {}) {
        stories->StartCoroutine(stories->ShowStoryDialog(id, std::move(finish), true));
        for (int i = 0; i < 30 && stories->currentId != id; ++i)
            Step();
        return stories->storyMenu.Get();
    }
    void Tap(StoryMenu* menu) { menu->OnBtnClick(menu->GetGameObject()->Find("mask")); }
};

TEST_F(StoryDialogTest, ThePlayersOwnLineShowsHisNameAndTheDrawingOfHisGender) {
    rows.Load<Config::StoryTable>(R"({"Contents":{"9":{"Dialogue":[
        {"Text":"a","HeroImg":"0","Position":0},{"Text":"b","HeroImg":"0","Position":1}]}}})");
    for (std::uint32_t gender : {0u, 1u}) {
        UserData::Instance().Gender()->SetValue(gender);
        Errors.clear();
        StoryMenu* menu = Show(9);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->TxtHeroName()->Text(), "Ayla");
        EXPECT_TRUE(menu->TxtHeroName()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(menu->TxtHeroNameRight()->GetGameObject()->ActiveSelf());
        // No portrait resources in this world: the wanted one is named in the load failure.
        EXPECT_TRUE(Logged(gender == 0 ? "draw001" : "draw002"));
        Tap(menu);
        EXPECT_TRUE(menu->TxtHeroNameRight()->GetGameObject()->ActiveSelf());
        Tap(menu);
        EXPECT_TRUE(menu->isFinish);
        Step(3);
    }
}

TEST_F(StoryDialogTest, TheTextTakesThePlayersNameAndLineBreaksAndABadPortraitIsRefused) {
    StoryMenu* menu = Show(3);  // "{0}\nwelcome", portrait "../x"
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Content()->Text(), "Ayla\nwelcome");
    EXPECT_TRUE(Logged("../x"));
    EXPECT_TRUE(menu->ImgView(true)->GetTransform()->Children().empty());
    EXPECT_TRUE(menu->IsOneDialogShowFinish);
}

TEST_F(StoryDialogTest, APausingStoryStopsTimeUntilItsLastTapAndTheEndActionRunsOnce) {
    int finished = 0;
    StoryMenu* menu = Show(1, [&] { ++finished; });  // pausing, two lines
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Tap(menu);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    Tap(menu);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Tap(menu);
    EXPECT_EQ(finished, 1);
    Step(3);
    EXPECT_EQ(stories->currentId, 0);

    platform::Time::SetTimeScale(0.5f);  // a story that does not pause also ends at scale 1
    StoryMenu* quiet = Show(2);
    Tap(quiet);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(StoryDialogTest, TheStoryOnShowAskedAgainFinishesTheNewCallerAtOnce) {
    StoryMenu* menu = Show(1);
    ASSERT_NE(menu, nullptr);
    bool second = false;
    stories->StartCoroutine(stories->ShowStoryDialog(
        1, [&] { second = true; }, true));
    EXPECT_TRUE(second);
    EXPECT_EQ(stories->storyMenu.Get(), menu);
    EXPECT_FALSE(menu->isFinish);

    bool unknown = false;  // no row, id 0 or no repeat: the same
    stories->StartCoroutine(stories->ShowStoryDialog(
        999, [&] { unknown = true; }, true));
    EXPECT_TRUE(unknown);
}

// A story lies over the screen it is told on: the page open beneath keeps the focus (a building's
// page that loses it hides itself, and nothing would give it back when the story ends).
TEST_F(StoryDialogTest, AStoryOverAnOpenPageLeavesThePagesFocus) {
    auto* page = dynamic_cast<UI::test::TestMenu*>(Open<UI::test::TestMenu>(Main, "OtherMenu"));
    ASSERT_NE(page, nullptr);
    const int losses = page->FocusLosses();
    StoryMenu* menu = Show(2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(page->FocusLosses(), losses);
    Tap(menu);
    Step(3);
    EXPECT_EQ(page->FocusLosses(), losses);
    EXPECT_EQ(Main->CurrentMenu(), page);
}

TEST_F(StoryDialogTest, TheDialogueBlockIsLaidOutByTheScreensRatio) {
    struct Case {
        int width, height;
        float scale, y;
    };
    for (const Case& c : {Case{720, 1280, 0.61f, -64.0f}, Case{1080, 1920, 0.61f, -64.0f},
                          Case{1080, 2340, 0.55f, 0.0f}}) {
        const auto layout = StoryMenu::LayoutFor(c.width, c.height);
        EXPECT_EQ(layout.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(layout.y, c.y) << c.width << "x" << c.height;
    }
    StoryMenu* menu = Show(2);
    ASSERT_NE(menu, nullptr);
    const auto* offset = menu->GetGameObject()->Find("offset")->GetTransform();
    EXPECT_EQ(offset->LocalScale().x, 0.61f);  // the fixture's 720 x 1280 screen
    EXPECT_EQ(offset->LocalPosition().y, -64.0f);
    EXPECT_EQ(offset->LocalPosition().z, -417.0f);
}

}  // namespace
}  // namespace Orvex::Guide::test
