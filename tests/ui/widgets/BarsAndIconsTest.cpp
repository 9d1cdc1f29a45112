// Icon setters (one load per atlas, a failed load ends the waits) and bar animations (own slot per
// bar, clamped targets, wrapping adds).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::UI::test {

namespace {
// Counts how often the prefab below is built. It is global because the builder captures nothing,
// so a test that reads it sets it to zero first.
int g_itemAtlasBuilds = 0;
}

// Registers the item atlas under the path its setter loads. The skill atlas gets no such entry
// here, and the time-out test relies on its load failing.
PLATFORM_RESOURCE_PREFAB("Atlas/ItemAtlas/ItemAtlas", [](platform::GameObject& root) {
    ++g_itemAtlasBuilds;
    root.AddComponent<platform::ui::UiAtlas>();
});

class BarsAndIconsTest : public ::testing::Test {
protected:
    // The atlas cache and the log sink are static, so both are set afresh for each test. At 1/30
    // second a frame, 30 steps make one second.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        KZExtensions::ResetAtlasCache();
        // Only errors are kept. The sink captures this fixture, so TearDown must replace it before
        // the object is gone.
        Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                if (level == platform::LogType::Error)
                    Errors.emplace_back(line);
            });
        platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override {
        platform::Engine::Instance().Reset();
        Flint::FlintLog::SetSink({});
        KZExtensions::ResetAtlasCache();
    }
    static platform::ui::UiSlider* Bar(float value) {
        auto* bar = platform::GameObject::Create("Bar")->AddComponent<platform::ui::UiSlider>();
        bar->SetValue(value);
        return bar;
    }
    static void Step(int frames) { platform::ui::UiDriver::Step(frames); }
    std::vector<std::string> Errors;
};

TEST_F(BarsAndIconsTest, EachBarKeepsItsOwnAnimationSlot) {
    auto* a = Bar(0);
    auto* b = Bar(0);
    // After five frames this animation is still far from its end when the next call for the same
    // bar replaces it.
    KZExtensions::LerpToValue(a, 1.0f, 1.0f);
    Step(5);
    KZExtensions::LerpToValue(b, 1.0f, 1.0f);
    KZExtensions::LerpToValue(a, 0.2f, 0.5f);  // stops a's first animation though b's ran since
    // Two seconds outlast both animations. Had a's first one gone on, it would have ended at 1.0
    // and not at 0.2.
    Step(60);
    EXPECT_FLOAT_EQ(a->Value(), 0.2f);
    EXPECT_FLOAT_EQ(b->Value(), 1.0f);

    KZExtensions::LerpToValue(a, 1.5f, 0.2f);  // beyond the bar: clamped, and it ends
    Step(30);
    EXPECT_FLOAT_EQ(a->Value(), 1.0f);
}

TEST_F(BarsAndIconsTest, AddingWrapsAroundTheBar) {
    // The first case runs from 0.6 up to 1, jumps to 0 and goes on to 0.3, since 0.6 + 0.7 = 1.3.
    // Without the loop it stops at 1. The third goes down through 0, jumps to 1 and ends at 0.7,
    // since 0.2 - 0.5 = -0.3.
    struct Case {
        float start;
        float change;
        bool loop;
        std::vector<float> marks;  // values the bar passes through, in order
        float end;
    };
    for (const Case& c :
         {Case{0.6f, 0.7f, true, {1.0f, 0.0f}, 0.3f}, Case{0.6f, 0.7f, false, {1.0f}, 1.0f},
          Case{0.2f, -0.5f, true, {0.0f, 1.0f}, 0.7f}}) {
        auto* bar = Bar(c.start);
        std::vector<float> seen;
        // The handler refers to a local of this pass, so the animation has to end within it: 0.3
        // seconds against the two seconds stepped below.
        bar->OnChange.AddValue([&](const std::any& v) { seen.push_back(std::any_cast<float>(v)); });
        bar->StartCoroutine(KZExtensions::sliderAdd(bar, c.change, 0.3f, c.loop));
        Step(60);
        EXPECT_NEAR(bar->Value(), c.end, 1e-5f) << c.start << " " << c.change;
        // Not reset between marks, so each mark must turn up no earlier than the one before it.
        // Reaching the end of the list means the mark was missed.
        std::size_t at = 0;
        for (float mark : c.marks) {
            while (at < seen.size() && std::fabs(seen[at] - mark) > 1e-6f)
                ++at;
            EXPECT_LT(at, seen.size()) << "never passed " << mark;
        }
    }
}

TEST_F(BarsAndIconsTest, TwoSettersShareOneAtlasLoad) {
    g_itemAtlasBuilds = 0;
    auto* s1 = platform::GameObject::Create("Icon1")->AddComponent<platform::ui::UiSprite>();
    auto* s2 = platform::GameObject::Create("Icon2")->AddComponent<platform::ui::UiSprite>();
    KZExtensions::SetItemIconSprite(s1, "sword");
    // No frame has run since the first call, so the second setter comes while the atlas is still
    // missing and has to share that load.
    KZExtensions::SetItemIconSprite(s2, "shield");
    EXPECT_EQ(s1->SpriteName(), "sword");  // named at once, the atlas comes later
    EXPECT_EQ(s1->Atlas(), nullptr);
    Step(3);
    EXPECT_EQ(g_itemAtlasBuilds, 1);
    ASSERT_NE(s1->Atlas(), nullptr);
    EXPECT_EQ(s1->Atlas(), s2->Atlas());

    KZExtensions::SetMainMenuIconSprite(s1, "");
    EXPECT_EQ(s1->Atlas(), nullptr);
}

TEST_F(BarsAndIconsTest, AWaitForAnAtlasThatCannotLoadEndsInAnErrorAtItsTimeOut) {
    auto* s1 = platform::GameObject::Create("Icon1")->AddComponent<platform::ui::UiSprite>();
    auto* s2 = platform::GameObject::Create("Icon2")->AddComponent<platform::ui::UiSprite>();
    KZExtensions::SetSkillIconSprite(s1, "a");
    // The second setter starts no load of its own but waits for the first one.
    KZExtensions::SetSkillIconSprite(s2, "b");
    Step(3);
    // The failed load is reported once, not once per sprite.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("atlas not loaded: Atlas/SkillAtlas/SkillAtlas"), std::string::npos);
    // Turns the waiting limit into frames and adds two to get safely past it.
    Step(static_cast<int>(KZExtensions::AtlasWaitSeconds * 30) + 2);
    // One error for the load and one for the wait that gave up. A wait without an end would leave
    // the count at one.
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_NE(Errors[1].find("atlas wait timed out"), std::string::npos);
    EXPECT_EQ(s2->Atlas(), nullptr);
}

}  // namespace Orvex::UI::test
