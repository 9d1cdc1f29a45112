// The special guide scenes over the guide manager's world: the shipped scene of guide 10001 placed
// by the manager and completed after its timeline, a guide that is no longer current completed by
// force with its follow-up triggered a frame before the scene goes, the letter's automatic click,
// the way back to the town without a town or a follow-up, the camera focus without a town, and
// the portal left for 3 s.
#include <gtest/gtest.h>

#include <filesystem>

#include "GuideManagerFixture.h"
#include "features/progression/guide/SpecialGuides.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/io/Paths.h"
#include "platform/engine/PlayableDirector.h"
#include "support/CheckoutPaths.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Guide::test {
namespace {

class SpecialGuidesTest : public GuideManagerWorld {
protected:
    void SetUp() override {
        GuideManagerWorld::SetUp();
        TimelineClips::Register();
        RegisterSpecialGuides();
    }
    void TearDown() override {
        platform::Paths::SetDataPath({});
        GuideManagerWorld::TearDown();
    }

    // Builds a scene of one guide object "Guide" of `kind` with `settings` (and `objects` before it).
    platform::WeakRef<SpecialGuideBase> Place(const std::string& kind, const std::string& settings,
                                              const std::string& objects = "") {
        const std::string json = R"({"name": "G", "objects": [)" + objects +
                                 R"({"name": "Guide", "components": [{"kind": ")" + kind + "\"" +
                                 (settings.empty() ? "" : ", " + settings) +
                                 R"(}]}], "timeline": {"duration": 0, "tracks": []}})";
        auto scene = TimelineScene::Load(json);
        root = scene->Root();
        return scene->Get<SpecialGuideBase>("Guide");
    }
    // Frames until `guide` is gone (at most `frames`); the frames it took.
    int StepUntilGone(const platform::WeakRef<SpecialGuideBase>& guide, int frames) {
        int n = 0;
        while (guide && n < frames) {
            Step();
            ++n;
        }
        return n;
    }

    platform::WeakRef<platform::GameObject> root;
};

TEST_F(SpecialGuidesTest, TheShippedSceneOfGuide10001PlaysItsTimelineAndCompletesTheGuide) {
    platform::Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    OpenMainMenu();
    manager->TriggerGuide(10001);
    ASSERT_EQ(CurrentId(), 10001u);
    ASSERT_TRUE(manager->SceneGuidePlaced(10001));
    Step();
    EXPECT_FALSE(Finished(10001)) << "its timeline plays first";
    StepSeconds(3.0f);
    EXPECT_TRUE(Finished(10001));
    EXPECT_EQ(CurrentId(), 0u) << "completed the normal way as the current guide";
    EXPECT_TRUE(Logged("动画10001开始播放"));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(SpecialGuidesTest, AGuideNoLongerCurrentIsForcedAndItsFollowUpComesAFrameBeforeTheEnd) {
    OpenMainMenu();
    manager->TriggerGuide(2001);
    auto guide = Place("SpecialGuide10001",
                       R"("_currentGuideId": 10001, "_nextGuide": 2005, "_isFuzzyAtEnd": false)");
    ASSERT_TRUE(guide);
    bool aliveAtTrigger = false;
    for (int frame = 0; frame < 5 && !Unfinished(2005); ++frame) {
        Step();
        aliveAtTrigger = static_cast<bool>(guide);
    }
    EXPECT_TRUE(Unfinished(2005)) << "the follow-up triggered (refused by 2001, recorded)";
    EXPECT_TRUE(aliveAtTrigger);
    EXPECT_TRUE(Finished(10001)) << "forced: 2001 is current";
    EXPECT_EQ(CurrentId(), 2001u);
    EXPECT_EQ(StepUntilGone(guide, 5), 1) << "gone the frame after";
    EXPECT_FALSE(root) << "with its scene";
}

TEST_F(SpecialGuidesTest, TheLetterEndsAtTheLaterOfItsAnimationAndTheAutomaticClick) {
    struct Case {
        float autoClick;
        float endsAfter;  // seconds, within a frame or two
    };
    for (const Case& c : {Case{0.5f, 1.0f}, Case{2.0f, 2.0f}}) {
        auto guide = Place("SpecialGuide10009", R"("_currentGuideId": 10009, "_autoClickTime": )" +
                                                    std::to_string(c.autoClick));
        ASSERT_TRUE(guide);
        // The letter's animation: one second to its end.
        auto* holder = platform::GameObject::Create("Letter", guide->GetGameObject());
        auto* anim =
            holder->AddComponent<platform::Animator>(platform::AnimatorController::FromJson(
                "Letter", R"({"clips": [{"name": "open", "length": 1}],
                "layers": [{"defaultState": "Open", "states": [{"name": "Open", "clip": "open"}]}]})"));
        anim->SetEnabled(false);
        static_cast<SpecialGuide10009*>(guide.Get())->animator = anim;
        const int frames = StepUntilGone(guide, 200);
        EXPECT_NEAR(frames / 30.0f, c.endsAfter, 0.15f) << c.autoClick;
        EXPECT_TRUE(Finished(10009));
    }
    // Without an automatic click only a click ends it.
    auto guide = Place("SpecialGuide10009", R"("_currentGuideId": 10009)");
    auto* holder = platform::GameObject::Create("Letter", guide->GetGameObject());
    static_cast<SpecialGuide10009*>(guide.Get())->animator =
        holder->AddComponent<platform::Animator>(platform::AnimatorController::FromJson(
            "Letter2", R"({"clips": [{"name": "open", "length": 0.2}],
            "layers": [{"defaultState": "Open", "states": [{"name": "Open", "clip": "open"}]}]})"));
    StepSeconds(5.0f);
    EXPECT_TRUE(guide);
    EXPECT_FALSE(static_cast<SpecialGuide10009*>(guide.Get())->IsClicked());
}

TEST_F(SpecialGuidesTest, BackWithoutTownOrFollowUpSwitchesTheUiCameraOffAndEndsSilently) {
    UI::UIManager* ui = UI::UIManager::BaseInstance();
    ASSERT_NE(ui, nullptr);
    ui->SetIsEnableUICamera(true);
    auto guide = Place("SpecialGuide40000", R"("_currentGuideId": 40000, "backToMainMenu": false)");
    EXPECT_LE(StepUntilGone(guide, 5), 3) << "ends at once";
    if (ui->UiCam() != nullptr) {
        EXPECT_FALSE(ui->IsEnableUICamera());
    }
    EXPECT_FALSE(Logged("黑屏然后切回主城播放完毕"));
    EXPECT_TRUE(Finished(40000));
}

TEST_F(SpecialGuidesTest, TheCameraFocusWithoutATownEndsAtOnceLogged) {
    auto guide = Place("SpecialGuide40020", R"("_currentGuideId": 40020, "TargetBuilding": 3)");
    EXPECT_LE(StepUntilGone(guide, 5), 3);
    EXPECT_TRUE(Logged("no town scene"));
    EXPECT_TRUE(Finished(40020));
}

TEST_F(SpecialGuidesTest, AScenePathThatIsNoPlainNameFailsTheLoad) {
    EXPECT_THROW(Place("SpecialGuide10001", R"("_scenePath": "../x")"), std::invalid_argument);
    EXPECT_THROW(Place("SpecialGuide40100", ""), std::invalid_argument) << "no portal template";
}

}  // namespace
}  // namespace Orvex::Guide::test
