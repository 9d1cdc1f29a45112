// Widgets over the 3D world: following a world point (shown and hidden once per crossing of the screen
// edge, placed in the marker's plane), flying to one over a set time, and an animator held back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiRoot.h"
#include "ui/widgets/DelayPlayAni.h"
#include "ui/widgets/WidgetFollowTarget.h"
#include "ui/widgets/WidgetFollowTargetInTime.h"

namespace Orvex::UI::test {

// Drives widgets over a fixed world camera and screen, and counts frames to check when things
// happen. CountingFollow records each show and hide that WidgetFollowTarget reports, which
// separates one call per crossing from one per frame. The fixture sets display, UI root and world
// camera to matching proportions, so positions can be worked out by hand. Tests move the target,
// step the driver and then read the widget's place or state.
class CountingFollow : public WidgetFollowTarget {
public:
    // Has to be written out, since declaring the copy constructor below suppresses the implicit
    // default one.
    CountingFollow() = default;
    CountingFollow(const CountingFollow&) = default;
    PLATFORM_CLONABLE(CountingFollow)
    void onShown() override { ++shown; }
    void onHide() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

class FollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        // Thirty frames make one second; the frame counts in the flight and delay tests depend on
        // it.
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        platform::GameObject* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("UICamera", root)->AddComponent<platform::ui::UiCamera>();
        Ui = root;
        // The world camera sees x in [-0.5625, 0.5625] and y in [-1, 1].
        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        World = cam->AddComponent<platform::Camera>();
        World->SetMain(true);
        World->SetOrthographic(true);
        // The size is half the visible height, so y reaches 1, and half the width is 720 / 1280 =
        // 0.5625.
        World->SetOrthographicSize(1);
        // Set back from the plane z = 0 in which the tests place their targets.
        cam->GetTransform()->SetPosition({0, 0, -10});
        Target = platform::GameObject::Create("Monster")->GetTransform();
        // Gives the follower its depth: the first test expects the widget at this object's z.
        Marker = platform::GameObject::Create("Plane", Ui);
        Marker->GetTransform()->SetPosition({0, 0, 0});
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }

    platform::GameObject* Ui = nullptr;
    platform::Camera* World = nullptr;
    platform::Transform* Target = nullptr;
    platform::GameObject* Marker = nullptr;
};

TEST_F(FollowTest, TheChildShowsAndHidesOncePerCrossingAndTheLeftEdgeIsOnScreen) {
    platform::GameObject* widget = platform::GameObject::Create("HpBar", Ui);
    platform::GameObject* child = platform::GameObject::Create("Bar", widget);
    auto* follow = widget->AddComponent<CountingFollow>();
    Step();  // no target yet: hidden every frame
    Step();
    EXPECT_EQ(follow->hidden, 2);
    follow->Target = Target;
    follow->RayCastObj = Marker;
    Target->SetPosition({-0.5625f, 0, 0});  // exactly on the left edge
    Step();
    EXPECT_EQ(follow->oosLastFrame, false);
    EXPECT_EQ(follow->shown, 1);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_NEAR(widget->GetTransform()->Position().z, Marker->GetTransform()->Position().z, 1e-4);
    Target->SetPosition({5, 0, 0});
    // Three frames off screen, yet the count rises only from 2 to 3.
    Step(3);
    EXPECT_EQ(follow->hidden, 3);  // once for the crossing
    EXPECT_FALSE(child->ActiveSelf());
    Target->SetPosition({0, 0.5f, 0});
    // Two frames back on screen likewise add a single show.
    Step(2);
    EXPECT_EQ(follow->shown, 2);
    EXPECT_TRUE(child->ActiveSelf());
    // Over the world point: the same screen point through the UI camera.
    const platform::Vector2 onScreen =
        platform::ui::UiCamera::Main()->WorldToScreenPoint(widget->GetTransform()->Position());
    // For the target at (0, 0.5) this is the pixel (360, 960): the middle of 720, and three
    // quarters of 1280 measured from the bottom. Only x and y are compared, within half a pixel.
    const platform::Vector3 expected = World->WorldToScreenPoint(Target->Position());
    EXPECT_NEAR(onScreen.x, expected.x, 0.5);
    EXPECT_NEAR(onScreen.y, expected.y, 0.5);
}

TEST_F(FollowTest, AFlightTakesItsTimeArrivesOnceAndNeverStartsOver) {
    platform::GameObject* coin = platform::GameObject::Create("Coin", Ui);
    // Sits on the root and not on the coin; the object it moves is the one given in UIWidgetGO.
    auto* fly = Ui->AddComponent<WidgetFollowTargetInTime>();
    fly->UIWidgetGO = coin->GetTransform();
    Target->SetPosition({0.5625f, 1, 0});  // the top right corner
    int arrivals = 0;
    fly->StartMove(1.0f, Target, [&](platform::Transform* t) {
        EXPECT_EQ(t, coin->GetTransform());
        ++arrivals;
    });
    // The target is in the world camera's corner, so the flight should end where the UI camera
    // puts the same corner pixel.
    const platform::Vector3 end =
        platform::ui::UiCamera::Main()->ScreenToWorldPoint(platform::Vector2{720, 1280});
    // Fifteen frames are half of the one-second flight, so the coin should be halfway from its
    // start at x = 0.
    Step(15);
    EXPECT_NEAR(coin->GetTransform()->Position().x, end.x * 0.5f, 0.02f);
    EXPECT_EQ(arrivals, 0);
    // Makes 31 frames, one more than the 30 of a full second, so arrival does not hang on how the
    // frame times round when added up.
    Step(16);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(fly->Finished());
    EXPECT_NEAR(coin->GetTransform()->Position().x, end.x, 1e-3);
    fly->StartMove(1.0f, Target, [&](platform::Transform*) { ++arrivals; });
    // Longer than a whole flight, so a restarted one would have arrived and raised the count to 2.
    Step(40);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(FollowTest, TheAnimatorIsHeldBackForTheDelayOfGameTime) {
    platform::GameObject* hero = platform::GameObject::Create("Hero");
    auto* animator = hero->AddComponent<platform::Animator>();
    auto* delay = hero->AddComponent<DelayPlayAni>();
    delay->ControlAnim = animator;
    delay->delayTime = 1.0f;
    Step();
    EXPECT_FALSE(animator->Enabled());
    // After 29 frames about 0.97 s have passed, still short of the delay.
    Step(28);
    EXPECT_FALSE(animator->Enabled());
    // After 32 frames about 1.07 s have passed, so the animator must be running.
    Step(3);
    EXPECT_TRUE(animator->Enabled());
}

}  // namespace Orvex::UI::test
