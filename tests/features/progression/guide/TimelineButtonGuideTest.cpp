// The timeline's button guide over an open battle menu "GuideTestMenu" (buttons "BtnGo", "BtnA" and
// the switched-off "BtnB"): the restrictions while it waits, the finish at a tap or the teardown, and
// the finish of a guide that never found its button.
#include <gtest/gtest.h>

#include <algorithm>

#include "TimelineFixture.h"
#include "features/progression/guide/GuideMaskWidget.h"
#include "features/progression/guide/timeline/TimelineGuide.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::Guide::test {
namespace {

using platform::GameObject;
using platform::ui::UiCollider;

// The collider is added even when on is false and only then switched, so On() can read a
// UiCollider from every button made here, and a button that starts off differs from the others in
// nothing but its state.
void Button(GameObject& menu, const char* name, bool on) {
    auto* widget = platform::ui::UiTools::AddWidget<platform::ui::UiWidget>(&menu, name, 5);
    widget->SetDimensions(100, 40);
    platform::ui::UiTools::AddWidgetCollider(widget->GetGameObject());
    widget->GetGameObject()->GetComponent<UiCollider>()->SetEnabled(on);
}

class TimelineButtonGuideTest : public TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        // The menu's builder has to be registered before Open asks for it by name. BtnB is built
        // with its collider off, so the tests can tell restoring the earlier states from switching
        // everything on.
        ORVEX_MENU("GuideTestMenu", UI::test::TestMenu, [](GameObject& root, UI::test::TestMenu&) {
            Button(root, "BtnGo", true);
            Button(root, "BtnA", true);
            Button(root, "BtnB", false);
        });
        // The follower kind must be known before PlayGuide loads its scene, since the loader
        // refuses a component kind it doesn't know.
        TimelineSceneKinds::Register("GuideWidgetFollower", [](GameObject& o, SceneReader&) {
            return o.AddComponent<GuideWidgetFollower>();
        });
        menu = Open(Battle, "GuideTestMenu");
        ASSERT_NE(menu, nullptr);
        // This stands for the menu's own tap handler. It shares the button with whatever the guide
        // subscribes, so ownTaps shows that the guide neither replaces nor removes it.
        platform::ui::UiEventListener::Get(Part("BtnGo"))->onClick.Subscribe([this](GameObject*) {
            ++ownTaps;
        });
    }

    // The button name is spliced into the raw JSON unescaped. The text in more lands inside the
    // PopBtnGuideInfo object after OnGuideFinish, so it must begin with a comma, as in ,
    // "PauseGame": true. The clip ends at 0.5 s of a 5 s timeline, which leaves time to watch a
    // guide that waits on after its clip.
    platform::PlayableDirector* PlayGuide(const std::string& button, const std::string& more = "") {
        return Play(R"({"name": "S", "objects": [
            {"name": "Log", "components": [{"kind": "SceneLog"}]},
            {"name": "Pointer", "active": false, "components": [{"kind": "GuideWidgetFollower"}]},
            {"name": "G", "components": [{"kind": "PopBtnGuideInfo", "GuideMenuName": "GuideTestMenu",
               "GuideBtnName": ")" +
                    button + R"(", "OnlyGuideBtnCanClick": true,
               "EffectPrefab": "Pointer",
               "OnGuideFinish": [{"target": "Log", "operation": "Note", "string": "finish"}])" +
                    more + R"(}]}],
            "timeline": {"duration": 5, "tracks": [{"name": "Guide", "clips": [
               {"name": "g", "start": 0, "duration": 0.5, "behaviour": "PopBtnGuide",
                "strings": {"_input": "G"}}]}]}})");
    }
    GameObject* Part(const char* name) const { return menu->GetGameObject()->Find(name); }
    bool On(const char* name) const { return Part(name)->GetComponent<UiCollider>()->Enabled(); }
    void Tap(const char* name) const { platform::ui::UiEventListener::Get(Part(name))->OnClick(); }
    // Inactive followers count too. The scene's own "Pointer" template isn't among them, because
    // the tests expect 0 while that scene is still loaded.
    int Pointers() const {
        return static_cast<int>(Battle->GroupRoot->GetGameObject()
                                    ->GetComponentsInChildren<GuideWidgetFollower>(true)
                                    .size());
    }
    // SceneCalls is one static list for the whole program, so this counts since the last clear,
    // not per scene.
    int Finishes() const {
        return static_cast<int>(
            std::count(SceneCalls().begin(), SceneCalls().end(), "Note:finish"));
    }

    UI::test::TestMenu* menu = nullptr;
    int ownTaps = 0;
};

TEST_F(TimelineButtonGuideTest, OnlyTheGuidedButtonWorksUntilATapFinishesTheGuideOnce) {
    PlayGuide("BtnGo");
    Step();
    EXPECT_TRUE(On("BtnGo"));
    EXPECT_FALSE(On("BtnA"));
    EXPECT_EQ(Pointers(), 1) << "the pointer follows the button";
    // One more second passes the clip's end at 0.5 s but not the timeline's at 5 s, so only the
    // clip has stopped here.
    StepSeconds(1);
    EXPECT_FALSE(On("BtnA")) << "still waiting after its clip";
    EXPECT_EQ(Finishes(), 0);

    Tap("BtnGo");
    Step();
    EXPECT_EQ(ownTaps, 1);
    EXPECT_EQ(Finishes(), 1);
    EXPECT_TRUE(On("BtnA"));
    EXPECT_FALSE(On("BtnB")) << "off before the guide, off after it";
    EXPECT_EQ(Pointers(), 0);

    Tap("BtnGo");
    scene->Director()->Stop();
    Step();
    EXPECT_EQ(ownTaps, 2);
    EXPECT_EQ(Finishes(), 1) << "neither the second tap nor the teardown finishes again";
}

TEST_F(TimelineButtonGuideTest, TheTeardownFinishesAWaitingGuideFoundOrNot) {
    PlayGuide("BtnGo");
    Step();
    scene->Director()->Stop();
    Step();
    EXPECT_EQ(Finishes(), 1);
    EXPECT_TRUE(On("BtnA"));
    EXPECT_EQ(Pointers(), 0);
    Tap("BtnGo");
    EXPECT_EQ(Finishes(), 1) << "the guide's handler is gone";
    // The old scene and its noted calls go before the next guide plays, so the finishes below
    // count from zero.
    scene->Destroy();
    scene.reset();
    SceneCalls().clear();

    PlayGuide("BtnNone", R"(, "PauseGame": true)");
    Step();
    EXPECT_TRUE(Logged("no btn  named:BtnNone"));
    EXPECT_TRUE(On("BtnA")) << "no restriction without the button";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    // No step follows this Stop before the count is read, so the finish has to run within the Stop
    // call itself.
    scene->Director()->Stop();
    EXPECT_EQ(Finishes(), 1) << "the rest of the finish runs at the teardown";

    scene->Destroy();
    scene.reset();
    SceneCalls().clear();
    // The button name is a real one here, so it is the menu lookup that fails.
    Play(R"({"name": "S", "objects": [{"name": "G", "components": [{"kind": "PopBtnGuideInfo",
            "GuideMenuName": "NoMenu", "GuideBtnName": "BtnGo"}]}],
         "timeline": {"tracks": [{"name": "Guide", "clips": [{"name": "g", "start": 0,
            "duration": 0.5, "behaviour": "PopBtnGuide", "strings": {"_input": "G"}}]}]}})");
    Step();
    EXPECT_TRUE(Logged("no menu named:NoMenu"));
}

}  // namespace
}  // namespace Orvex::Guide::test
