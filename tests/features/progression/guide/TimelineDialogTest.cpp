// The timeline dialogue menu under "ShowDialog" clips on a stepped clock: the fade over a line's last
// seconds, the tap that jumps to its end, one build per line, the sides and the player's name.
#include <gtest/gtest.h>

#include "TimelineFixture.h"
#include "features/progression/guide/timeline/TimelineDialog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Guide::test {
namespace {

using platform::PlayableDirector;

class TimelineDialogTest : public TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        TimelineDialogMenuLogic::Register();
        // The seam receives every timeline dialogue as a plain MenuBase, so the cast picks out
        // this menu kind and leaves others alone. It has to be in place before the coroutine below
        // opens the menu.
        UI::MenuSeams::Current().InitTimelineDialog = [](UI::MenuBase& dialog) {
            if (auto* menu = dynamic_cast<TimelineDialogMenuLogic*>(&dialog))
                menu->InitMenu();
        };
        // Opening is a coroutine, so Current() is read only after two frames have passed.
        platform::RoutineRunner::Main().StartCoroutine(Base->PopTimelineDialogMenu());
        Step(2);
        menu = TimelineDialogMenuLogic::Current();
        ASSERT_NE(menu, nullptr);
        ASSERT_FALSE(menu->GetGameObject()->ActiveSelf()) << "opened hidden";
        Data::UserData::Instance().Name()->SetValue(std::string("Rin"));
    }
    void TearDown() override {
        // The user data is a singleton that outlives the test, so the name is cleared here to keep
        // it from reaching the next one.
        Data::UserData::Instance().Clear();
        TimelineFixture::TearDown();
    }

    // One line "L" of 3 s at 0 (timeline of 4 s) with the given settings.
    PlayableDirector* PlayLine(const std::string& settings) {
        // The settings are spliced in after "_draw" and must begin with a comma. The timeline runs
        // 1 s longer than the line, which keeps the effects of the clip's stop apart from those of
        // the timeline's stop.
        return Play(R"({"name": "S", "objects": [{"name": "Portrait"},
            {"name": "L", "components": [{"kind": "ShowDialogInfo", "_director": "L",
               "_speakerName": "Ayla", "_content": "Hello {0}!", "_draw": "Portrait")" +
                    settings + R"(}]}],
            "timeline": {"duration": 4, "tracks": [{"name": "Lines", "clips": [
               {"name": "l", "start": 0, "duration": 3, "behaviour": "ShowDialog",
                "strings": {"_input": "L"}}]}]}})");
    }
    float Alpha() const { return menu->Panel()->Alpha(); }
    bool Shown() const { return menu->GetGameObject()->ActiveSelf(); }
    void Tap() const { platform::ui::UiEventListener::Get(menu->Trigger())->OnClick(); }

    TimelineDialogMenuLogic* menu = nullptr;
};

TEST_F(TimelineDialogTest, ALineShowsOpaqueThenFadesOverItsLastHalfSecond) {
    PlayLine("");
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(menu->LeftName()->Text(), "Ayla");
    EXPECT_EQ(menu->Dialog()->Text(), "Hello Rin!");
    EXPECT_FALSE(Global->GroupRoot->GetGameObject()->ActiveSelf()) << "the groups hide";
    // This brings the clock to 2.5 s, where the default fade of 0.5 s is just about to begin.
    StepSeconds(2.5f - 1 / 30.0f);
    EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
    StepSeconds(0.4f);
    // At 2.9 s there is 0.1 s left of the 0.5 s fade, so the alpha is 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(Alpha(), 0.2f, 0.01f);
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown()) << "cleared at the clip's stop";
    // The alpha goes back to 1 although the line had faded, so the next one doesn't begin
    // transparent.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    StepSeconds(1);
    EXPECT_TRUE(Global->GroupRoot->GetGameObject()->ActiveSelf()) << "shown at the timeline's stop";
}

TEST_F(TimelineDialogTest, WithoutAFadeTheBoxStaysOpaqueToTheEnd) {
    PlayLine(R"(, "_fadeTime": 0)");
    // With the default fade the alpha would be 0.2 at this moment, so a fade time of 0 that was
    // ignored would show.
    StepSeconds(2.9f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TimelineDialogTest, ATapJumpsToTheLinesEndUnlessItIsUnskippable) {
    PlayableDirector* director = PlayLine("");
    StepSeconds(1);
    const double before = director->time();
    Tap();
    // The time is read straight after the tap, so the jump is immediate; the box itself is hidden
    // by the next step.
    EXPECT_NEAR(director->time() - before, 3 - before, 1e-4) << "2 s forward from 1 s";
    Step();
    EXPECT_FALSE(Shown());
    scene->Destroy();
    scene.reset();

    director = PlayLine(R"(, "_skipable": false)");
    StepSeconds(1);
    const double held = director->time();
    Tap();
    EXPECT_DOUBLE_EQ(director->time(), held);
}

TEST_F(TimelineDialogTest, TheSameLineIsBuiltOnceAndThePlayerSpeaksOnTheRight) {
    PlayLine("");
    Step();
    ASSERT_EQ(menu->LeftAnchor()->GetTransform()->ChildCount(), 1);
    // The child count alone would miss a portrait destroyed and built again, so the object itself
    // is kept and compared a frame later.
    platform::GameObject* portrait =
        menu->LeftAnchor()->GetTransform()->GetChild(0)->GetGameObject();
    Step();
    ASSERT_EQ(menu->LeftAnchor()->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(menu->LeftAnchor()->GetTransform()->GetChild(0)->GetGameObject(), portrait)
        << "no rebuild for the line on show";
    scene->Destroy();
    scene.reset();
    Step();

    // The player's portrait comes from this prefab and not from the line's _draw, so it must be
    // registered before the line is built. An empty one is enough, as only the child is counted.
    platform::Resources::RegisterPrefab("PrefabsForUI/draw001", [](platform::GameObject&) {});
    const struct {
        std::string name;
        std::string shown;
    } players[] = {{"Rin", "Rin"}, {"", "玩家"}};
    // The line still carries _speakerName "Ayla", so the right label shows that _isPlayer wins. An
    // empty player name falls back to "玩家" both in the label and in place of {0}.
    for (const auto& p : players) {
        Data::UserData::Instance().Name()->SetValue(p.name);
        PlayLine(R"(, "_isPlayer": true, "_position": "Right")");
        Step();
        EXPECT_EQ(menu->RightName()->Text(), p.shown);
        EXPECT_EQ(menu->Dialog()->Text(), "Hello " + p.shown + "!");
        EXPECT_TRUE(menu->RightName()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(menu->LeftName()->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(menu->LeftAnchor()->ActiveSelf());
        // On the second pass a count of 1 also shows that the first pass's portrait was removed.
        EXPECT_EQ(menu->RightAnchor()->GetTransform()->ChildCount(), 1) << "draw001 for gender 0";
        scene->Destroy();
        scene.reset();
        Step();
    }
}

}  // namespace
}  // namespace Orvex::Guide::test
