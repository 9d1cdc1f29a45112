// Sliding menus, the slide bar and the trailing bar.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/SliderLerp2.h"
#include "ui/widgets/SlidableMenu.h"
#include "ui/widgets/UISlide.h"

namespace Orvex::UI::test {

// Plays drags and value changes into three sliding widgets and checks where they end up. Drawer
// supplies the hook that the sliding menu calls with its state and records each call, so a replay
// can be told from silence. The fixture fixes the screen at 1080 wide and a frame at 1/30 s, and
// the drag thresholds and frame counts in the tests follow from these two numbers.
class Drawer : public SlidableMenu {
public:
    Drawer() { canDragLeft = true; }
    Drawer(const Drawer& other) = default;
    PLATFORM_CLONABLE(Drawer)
    void ShowMenuMethod(bool show) override { Shown.push_back(show); }
    std::vector<bool> Shown;
};

class SlidersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({1080, 1920, 60}, 320.0f);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }
    static void Step(int frames) { platform::ui::UiDriver::Step(frames); }
};

TEST_F(SlidersTest, ALeftDragOfMoreThanHalfTheScreenTogglesAShorterOneReplaysTheState) {
    platform::GameObject* go = platform::GameObject::Create("ChatMenu", nullptr);
    // The object stays inactive until MenuToDrag is set, so the menu first becomes active with its
    // panel already known.
    go->SetActive(false);
    platform::GameObject* panel = platform::GameObject::Create("Panel", go);
    auto* menu = go->AddComponent<Drawer>();
    menu->MenuToDrag = panel;
    go->SetActive(true);
    menu->StartCoroutine(menu->Init());
    EXPECT_EQ(menu->FinalMaxDragDistance.x, 1080.0f);

    // Each drag arrives as two halves, so the menu has to add up the movement: -600 comes as -300
    // twice, and neither half alone passes the threshold of 540. The caller ends the drag itself,
    // which lets it read the position first.
    auto drag = [&](float dx) {
        menu->OnDragStart();
        menu->OnDrag({dx * 0.5f, 0});
        menu->OnDrag({dx * 0.5f, 0});
    };
    drag(-600);
    EXPECT_EQ(panel->GetTransform()->LocalPosition().x, -600.0f);
    menu->OnDragEnd();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->Shown, (std::vector<bool>{true}));

    // 400 is below half of 1080, so the state stays shown, yet the hook is called again with true.
    drag(-400);
    menu->OnDragEnd();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(menu->Shown, (std::vector<bool>{true, true}));  // played again

    // A drag continues from where the panel stands, so it is put back to 0 to show the limit:
    // -3000 is held at -1080, the full screen width.
    panel->GetTransform()->SetLocalPosition({0, 0, 0});
    drag(-3000);  // beyond the maximum
    EXPECT_EQ(panel->GetTransform()->LocalPosition().x, -1080.0f);
    menu->OnDragEnd();
    EXPECT_FALSE(menu->IsShow());

    drag(700);  // right drags are not allowed: no move, a long one changes nothing
    EXPECT_EQ(panel->GetTransform()->LocalPosition().x, -1080.0f);
    menu->OnDragEnd();
    EXPECT_FALSE(menu->IsShow());

    menu->canDrag = false;  // no move, yet a long swipe still toggles
    drag(-700);
    EXPECT_EQ(panel->GetTransform()->LocalPosition().x, -1080.0f);
    menu->OnDragEnd();
    EXPECT_TRUE(menu->IsShow());
}

TEST_F(SlidersTest, TheSlideBarClampsAndEmitsOnlyChanges) {
    platform::GameObject* track = platform::GameObject::Create("Track");
    auto* trackWidget = track->AddComponent<platform::ui::UiSprite>();
    trackWidget->SetDimensions(500, 20);
    platform::GameObject* knob = platform::GameObject::Create("Knob", track);
    auto* knobWidget = knob->AddComponent<platform::ui::UiSprite>();
    knobWidget->SetDimensions(100, 40);
    auto* slide = knob->AddComponent<UISlide>();
    slide->slider = knobWidget;
    slide->parentWidget = trackWidget;
    std::vector<float> values;
    auto sub = slide->GetValueAsObservable().Subscribe([&](float v) { values.push_back(v); });
    // 1.4 is clamped to 1.0 and emitted. Setting 1.0 afterwards changes nothing and emits nothing,
    // so one value is recorded.
    slide->SetValueProperty(1.4f);
    slide->SetValueProperty(1.0f);
    EXPECT_EQ(values, (std::vector<float>{1.0f}));
    // The knob can travel the track less its own width, 500 - 100 = 400. Dragging back by 200 then
    // gives 200 / 400 = 0.5.
    EXPECT_EQ(knob->GetTransform()->LocalPosition().x, 400.0f);
    slide->OnSliderDrag(knob, {-200, 0});
    EXPECT_FLOAT_EQ(slide->Value(), 0.5f);
}

TEST_F(SlidersTest, TheTrailingBarReachesItsTargetAfterTheDuration) {
    auto* bar = platform::GameObject::Create("Bar")->AddComponent<platform::ui::UiProgressBar>();
    bar->SetValue(0.8f);
    platform::GameObject* trail = platform::GameObject::Create("Trail", bar->GetGameObject());
    trail->AddComponent<platform::ui::UiSprite>()->SetDimensions(100, 10);
    auto* lerp = trail->AddComponent<SliderLerp2>();
    lerp->Duration = 1.0f;
    // The test adds no slider itself. The trailing component has to provide one on its object
    // within these frames, and the assert stops the test before a null pointer is used.
    Step(2);
    auto* slider = trail->GetComponent<platform::ui::UiSlider>();
    ASSERT_NE(slider, nullptr);
    // Forty frames are about 1.33 s, longer than the duration of 1 s, so the trail has caught up.
    Step(40);
    EXPECT_NEAR(slider->Value(), 0.8f, 0.002f);
    bar->SetValue(0.2f);
    // Half a second into the move the trail must still lag behind the bar. Twenty more frames
    // bring it to about 1.17 s, past the duration.
    Step(15);
    EXPECT_GT(slider->Value(), 0.3f);
    Step(20);
    EXPECT_NEAR(slider->Value(), 0.2f, 0.002f);
    bar->SetValue(0.0f);
    Step(40);
    // Zero is compared exactly, without the tolerance used above: an emptied bar must leave no
    // remainder in the trail.
    EXPECT_EQ(slider->Value(), 0.0f);
}

}  // namespace Orvex::UI::test
