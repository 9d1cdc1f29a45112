// The timeline scene loader and the presentation clips on a stepped clock: faults of a scene named at
// its load, the spot transition's radii, the event lists, the battle menu fade without a battle
// menu, the UI effect whose load outlasts its clip, and the skip.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TimelineFixture.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "battle/team/MakePlayer.h"
#include "platform/engine/KindRegistry.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TimelineAsset.h"

namespace Orvex::Guide::test {
namespace {

using platform::PlayableDirector;

// Wraps comma-separated objects and clips, either of which may be empty, into a scene "S" with one
// track "T"; the fault messages checked below rely on both names. The extra text goes inside the
// timeline object after its tracks, so it must begin with a comma, as in , "duration": 4.
std::string Scene(const std::string& objects, const std::string& clips,
                  const std::string& extra = "") {
    return R"({"name": "S", "objects": [)" + objects +
           R"(], "timeline": {"tracks": [{"name": "T", "clips": [)" + clips + "]}]" + extra + "}}";
}

class TimelineClipsTest : public TimelineFixture {};

TEST_F(TimelineClipsTest, AFaultyScenesLoadFailsNamingSceneAndFieldAndLeavesNothing) {
    const std::string log = R"({"name": "Log", "components": [{"kind": "SceneLog"}]})";
    // Each case pairs a scene holding one fault with the part of the message that locates it:
    // object, component and field for an info, track and clip for a clip.
    const struct {
        std::string json;
        std::string names;
    } cases[] = {
        {Scene(R"({"name": "A", "components": [{"kind": "NoSuchInfo"}]})", ""),
         "A.components: unknown kind \"NoSuchInfo\""},
        {Scene(
             R"({"name": "A", "components": [{"kind": "ActiveObjectsInfo", "_objectNeedControl": ["B"]}]})",
             ""),
         "A.ActiveObjectsInfo._objectNeedControl: no scene object \"B\""},
        {Scene(log + R"(, {"name": "E", "components": [{"kind": "CommEventInfo",
                  "OnEventStart": [{"target": "Log", "operation": "Dance"}]}]})",
               ""),
         "E.CommEventInfo.OnEventStart: no operation \"Dance\" on \"Log\""},
        {Scene(log, R"({"name": "c", "start": 0, "duration": 1, "behaviour": "NoSuchClip"})"),
         "T/c: unknown clip kind \"NoSuchClip\""},
        {Scene(log, R"({"name": "c", "start": 0, "duration": -1, "behaviour": "FuzzyCamera"})"),
         "\"duration\" is not a time"},
        {Scene(
             R"({"name": "G", "components": [{"kind": "ModifyColorGradingInfo", "_disableOnPause": "yes"}]})",
             ""),
         "G.ModifyColorGradingInfo._disableOnPause: is not a bool"},
        {Scene(
             R"({"name": "W", "components": [{"kind": "SpawnWaveMonsterInfo", "_waveInterval": -2}]})",
             ""),
         "W.SpawnWaveMonsterInfo._waveInterval: is negative"},
        {Scene(log, R"({"name": "c", "start": 0, "duration": 1, "behaviour": "CommEventAsset",
                       "strings": {"_input": "Log"}})"),
         "T/c._input: \"Log\" has no CommEventAsset info"},
        {Scene(log, "",
               R"(, "events": [{"time": 1, "calls": [{"target": "Log", "operation": "Dance"}]}])"),
         "events: no operation \"Dance\" on \"Log\""},
    };
    for (const auto& c : cases) {
        try {
            // The scene is loaded but never played, so each fault has to surface at the load. An
            // exception of another type isn't caught here and fails the test.
            TimelineScene::Load(c.json);
            ADD_FAILURE() << "loaded: " << c.names;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Timeline scene \"S\""), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        // The search for the root "S" comes a frame after the failed load, so objects may be
        // removed late but must be gone by then. A leftover would also spoil the next case, as all
        // of them share the name.
        Step();
        EXPECT_EQ(platform::GameObject::FindInScenes("S"), nullptr) << c.names;
    }
}

TEST_F(TimelineClipsTest, TheSpotTransitionKeepsClearForItsPreparationThenCloses) {
    Play(Scene("", R"({"name": "c", "start": 0, "duration": 3, "behaviour": "FuzzyCamera",
                       "numbers": {"_shouldFuzzy": 1, "_prepareTime": 1}})",
               R"(, "duration": 4)"));
    Step();
    EXPECT_FLOAT_EQ(UiSpot(), 1.0f);
    // Together with the single step before it, this brings the clock to exactly 1 s, the last
    // moment of the preparation.
    StepSeconds(1 - 1 / 30.0f);
    EXPECT_FLOAT_EQ(UiSpot(), 1.0f) << "clear to the end of the preparation";
    StepSeconds(1);
    // At 2 s the closing is half done, as it takes the 2 s left after the preparation. The radius
    // goes from 1 to -0.15, so half way it is 1 - 0.5 * 1.15 = 0.425. One frame moves it by about
    // 0.019, so the tolerance catches a slip of a single frame.
    EXPECT_NEAR(UiSpot(), 0.425f, 1e-3f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(UiSpot(), -0.15f) << "closed at the clip's stop";
}

TEST_F(TimelineClipsTest, ASpotTransitionInOneStepAndOneOnItsOwnCamera) {
    // A preparation as long as the clip: the covered view opens at the stop only.
    Play(Scene(R"({"name": "Cam", "components": [{"kind": "Camera"}]})",
               R"({"name": "a", "start": 0, "duration": 1, "behaviour": "FuzzyCamera",
                   "numbers": {"_prepareTime": 1}},
                  {"name": "b", "start": 2, "duration": 1, "behaviour": "FuzzyCamera",
                   "numbers": {"_shouldFuzzy": 1, "_fuzzyTargetType": 2},
                   "strings": {"_targetCamera": "Cam"}})",
               R"(, "duration": 4)"));
    // Clip "a" has no _shouldFuzzy and therefore opens the view. Its preparation takes the whole
    // second, which leaves no time for a gradual opening: the radius holds -0.15 at about 0.93 s
    // and is 1 at about 1.13 s, after the stop.
    Step();
    EXPECT_FLOAT_EQ(UiSpot(), -0.15f);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(UiSpot(), -0.15f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(UiSpot(), 1.0f);
    // 34 frames have passed so far (1 + 27 + 6), and 41 more make 75, or 2.5 s at 30 frames a
    // second. Clip "b" runs from 2 s to 3 s without a preparation, so its radius is again 1 - 0.5
    // * 1.15 = 0.425.
    Step(41);  // half way through the second clip
    // The scene's JSON gives "Cam" only a Camera, so finding the effect shows that playing the
    // clip put it there.
    auto* own = scene->Get<Data::ScreenSpotEffect>("Cam");
    ASSERT_NE(own, nullptr) << "added to the camera's object";
    EXPECT_NEAR(own->Radius, 0.425f, 0.01f);
    EXPECT_FLOAT_EQ(UiSpot(), 1.0f) << "the UI camera stays clear";
}

TEST_F(TimelineClipsTest, EventListsRunPerPlayAndAStopWithoutAStartRunsNoEnd) {
    // The Hit operation is handed the object that holds the info and notes its SetBossHp, so
    // "Hit:40" proves that the object argument was bound; an unbound one would be noted as
    // "Hit:-1".
    const std::string objects = R"({"name": "Log", "components": [{"kind": "SceneLog"}]},
        {"name": "Hit", "components": [{"kind": "HitBossInfo", "SetBossHp": 40,
            "OnEventStart": [{"target": "Log", "operation": "Note", "string": "start"},
                             {"target": "Log", "operation": "Hit", "object": "Hit"}],
            "OnEventEnd": [{"target": "Log", "operation": "Note", "string": "end"}]}]})";
    PlayableDirector* director =
        Play(Scene(objects, R"({"name": "c", "start": 0.5, "duration": 0.5, "behaviour": "HitBoss",
                               "strings": {"_input": "Hit"}})",
                   R"(, "duration": 1.5)"));
    director->SetExtrapolationMode(platform::DirectorWrapMode::Loop);
    // With a loop of 1.5 s the clip starts at 0.5 s and 2 s and ends at 1 s and 2.5 s. The third
    // start would come at 3.5 s, so 3.1 s holds exactly two full plays.
    StepSeconds(3.1f);
    EXPECT_EQ(SceneCalls(), (std::vector<std::string>{"Note:start", "Hit:40", "Note:end",
                                                      "Note:start", "Hit:40", "Note:end"}));

    // The same kind told of a stop it never started.
    SceneCalls().clear();
    // A fresh behaviour carries no state from the plays above. It gets the same director and clip,
    // whose _input leads to a filled OnEventEnd list, so an end run by mistake would be noted. The
    // frame data only points into the director's asset, so the scene must stay alive until these
    // calls are done.
    auto clip = platform::KindRegistry<platform::PlayableBehaviour>::Create("HitBoss");
    platform::FrameData info;
    info.director = director;
    info.clip = &director->playableAsset()->tracks()[0].clips[0];
    clip->OnGraphStart(info);
    clip->OnBehaviourPause(info);
    EXPECT_TRUE(SceneCalls().empty());
}

TEST_F(TimelineClipsTest, ColourGradingAndObjectSwitchAtTheClipStart) {
    // "Door" begins inactive, so finding it active later is the switch's doing. The info sits on
    // the same object as the grading that its _script names.
    Play(Scene(R"({"name": "Grade", "components": [{"kind": "ColorGrading"},
                      {"kind": "ModifyColorGradingInfo", "_script": "Grade"}]},
                  {"name": "Door", "active": false}, {"name": "Lamp"},
                  {"name": "Switch", "components": [{"kind": "ActiveObjectsInfo",
                      "_objectNeedControl": ["Door", "Lamp"], "_isActive": true}]})",
               R"({"name": "g", "start": 0, "duration": 0.5, "behaviour": "ModifyColorGrading",
                   "strings": {"_input": "Grade"}},
                  {"name": "s", "start": 0, "duration": 0.5, "behaviour": "ActiveObjectsAsset",
                   "strings": {"_input": "Switch"}})",
               R"(, "duration": 2)"));
    Step();
    auto* grading = scene->Get<platform::ColorGrading>("Grade");
    EXPECT_TRUE(grading->Enabled());
    EXPECT_TRUE(scene->Find("Door")->ActiveSelf());
    // This passes both clips' stop at 0.5 s but stays inside the 2 s timeline, so the checks see
    // what the clips' own stop does and not the teardown.
    StepSeconds(1);
    EXPECT_TRUE(grading->Enabled()) << "_disableOnPause false leaves it on";
    EXPECT_TRUE(scene->Find("Door")->ActiveSelf()) << "nothing undone at the stop";
}

TEST_F(TimelineClipsTest, TheBattleMenuFadeWithoutABattleMenuShowsTheGroupsAndLogs) {
    // The groups are hidden first and that is asserted, otherwise finding them shown after the
    // clip would prove nothing.
    Base->OnTimelineDialogMenuEnable();
    ASSERT_FALSE(Global->GroupRoot->GetGameObject()->ActiveSelf());
    Play(Scene("", R"({"name": "f", "start": 0, "duration": 0.5, "behaviour": "BattleMenuInOrOut",
                       "numbers": {"isIn": 1}})"));
    Step();
    EXPECT_TRUE(Global->GroupRoot->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Logged("[TimeLineEventBattleMenuInOrOut]: battle menu null"));
}

TEST_F(TimelineClipsTest, AUiEffectShowsOnceLoadedAndGoesAtItsClipsStop) {
    // The prefab's SceneLog is only a marker that shown() can count under the base menu.
    platform::Resources::RegisterPrefab(
        "UI/Effects/Sparkle", [](platform::GameObject& root) { root.AddComponent<SceneLog>(); });
    Play(Scene("", R"({"name": "e", "start": 0, "duration": 1, "behaviour": "PlayUIEffect",
                       "strings": {"effectName": "UI/Effects/Sparkle"}})",
               R"(, "duration": 2)"));
    auto shown = [&] {
        return Base->GetGameObject()->GetComponentsInChildren<SceneLog>(true).size();
    };
    // Five frames give the load time to finish and are still well within the 1 s clip. The next
    // second ends at about 1.17 s, after the clip but before the timeline's end at 2 s.
    Step(5);
    EXPECT_EQ(shown(), 1u);
    StepSeconds(1);
    EXPECT_EQ(shown(), 0u);
}

TEST_F(TimelineClipsTest, AUiEffectOutsideTheResourcesIsRefused) {
    Play(Scene("", R"({"name": "bad", "start": 0, "duration": 0.5, "behaviour": "PlayUIEffect",
                       "strings": {"effectName": "../Secret"}})"));
    // The log is read with no step in between, so the refusal has to come during the load or the
    // start of play.
    EXPECT_TRUE(Logged("no safe resource path \"../Secret\""));
}

TEST_F(TimelineClipsTest, TheSkipJumpsToTheLastClosingTransitionOrTheEnd) {
    const std::string closing = R"({"name": "Skip", "components": [{"kind": "SkipTimeline"}]})";
    // Only "a" and "b" close the view; "c" opens it. From 0.5 s the skip must therefore land on 5,
    // neither on the nearer closing at 1 nor on the later clip at 7.
    const std::string clips =
        R"({"name": "a", "start": 1, "duration": 1, "behaviour": "FuzzyCamera", "numbers": {"_shouldFuzzy": 1}},
           {"name": "b", "start": 5, "duration": 1, "behaviour": "FuzzyCamera", "numbers": {"_shouldFuzzy": 1}},
           {"name": "c", "start": 7, "duration": 1, "behaviour": "FuzzyCamera"})";
    // Past the start of the last closing, or while paused, the time must not move. With no closing
    // at all, the target is the timeline's duration of 10.
    const struct {
        const char* what;
        std::string clips;
        double at;
        bool pause;
        double expected;
    } cases[] = {
        {"before the closing transition", clips, 0.5, false, 5},
        {"after it began", clips, 5.5, false, 5.5},
        {"paused", clips, 0.5, true, 0.5},
        {"no closing transition: the end",
         R"({"name": "c", "start": 1, "duration": 1, "behaviour": "FuzzyCamera"})", 0.5, false, 10},
    };
    for (const auto& c : cases) {
        PlayableDirector* director = Play(Scene(closing, c.clips, R"(, "duration": 10)"));
        // No frame is stepped in this loop, so the time read after Skip is exactly what Skip left
        // and can be compared without a tolerance.
        director->SetTime(c.at);
        if (c.pause)
            director->Pause();
        scene->Get<SkipTimeline>("Skip")->Skip();
        EXPECT_DOUBLE_EQ(director->time(), c.expected) << c.what;
        scene->Destroy();
        scene.reset();
    }
}

TEST_F(TimelineClipsTest, WithoutAControlledPlayerTheFigureIsALevelOneHeroWithWeapon1) {
    Play(Scene(R"({"name": "Figure", "components": [{"kind": "SpawnPlayerInfo"}]})",
               R"({"name": "f", "start": 0, "duration": 1, "behaviour": "SpawnPlayer",
                   "strings": {"_input": "Figure"}})",
               R"(, "duration": 2)"));
    Step();
    // The scene's JSON names no MakePlayer, so the builder comes with playing the figure. Both
    // pointers are asserted before the data is read, since a null one would crash the run instead
    // of failing the test.
    auto* builder = scene->Get<Data::MakePlayer>("Figure");
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(builder->CurrentData(), nullptr);
    EXPECT_EQ(builder->CurrentData()->level(), 1u);
    EXPECT_EQ(builder->CurrentData()->artifactmodel(), "Weapon1");
}

}  // namespace
}  // namespace Orvex::Guide::test
