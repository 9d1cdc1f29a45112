// Small behaviour widgets: notch adaptation from the safe area, links opened only on the allow-list,
// turning, delayed showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/FlintLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRect.h"
#include "ui/menu/CheckIphoneX.h"
#include "ui/widgets/AutoRotating.h"
#include "ui/widgets/ClickOpenURLLabel.h"
#include "ui/widgets/DelayShow.h"
#include "ui/widgets/GraySprites.h"
#include "ui/widgets/UITweenerWaiter.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::UI::test {

// Runs several independent widgets through the smallest scene that shows their effect, stepping
// frames of 1/30 s where time matters. Log output goes into Lines, which the link test uses to
// count refusals. The notch flags, the camera-sides hook, the link allow-list and the log sink are
// static, so the fixture puts them back after each test to keep one test from changing the next.
class SmallWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        Flint::FlintLog::LogWarnings = true;
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        Flint::FlintLog::SetSink(
            [this](platform::LogType, std::string_view line, const platform::EngineObject*) {
                Lines.emplace_back(line);
            });
    }
    void TearDown() override {
        platform::Engine::Instance().Reset();
        CheckIphoneX::Reset();
        platform::ui::UiRect::SetCameraSidesHook({});
        ClickOpenURLLabel::SetAllowList({"https"}, {});
        Flint::FlintLog::SetSink({});
        Flint::FlintLog::LogWarnings = false;
    }
    std::vector<std::string> Lines;
};

TEST_F(SmallWidgetsTest, TheNotchFlagsFollowTheSafeAreaAndKeepTheBarsInside) {
    platform::Screen::SetDisplay({1080, 2400, 60}, 320.0f);
    // The safe area is 60 short of the 2400 display height. The scale is 2340 / 2400 = 0.975, and
    // the offset of 30 is half of the missing height.
    platform::Screen::SetDisplaySafeArea({0, 0, 1080, 2340});
    CheckIphoneX::FollowSafeArea();
    EXPECT_TRUE(CheckIphoneX::DeviceIsIphoneX());
    EXPECT_EQ(CheckIphoneX::Offset(), 30);
    EXPECT_FLOAT_EQ(CheckIphoneX::SafeScale(), 0.975f);

    CheckIphoneX::InstallCameraSidesHook();
    const auto& hook = platform::ui::UiRect::GetCameraSidesHook();
    ASSERT_TRUE(hook);
    auto* bar = platform::GameObject::Create("UpperBar")->AddComponent<platform::ui::UiPanel>();
    // The two panels differ just in their object names, so the name decides which one the hook
    // narrows.
    auto* other = platform::GameObject::Create("Shop")->AddComponent<platform::ui::UiPanel>();
    // The entries are left, top, right and bottom. On a bar the hook scales the vertical ones from
    // 1 to 0.975 and leaves the left edge where it was.
    platform::ui::UiRect::Corners sides{
        platform::Vector3{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    platform::ui::UiRect::Corners barSides = sides;
    hook(*bar, barSides);
    EXPECT_FLOAT_EQ(barSides[1].y, 0.975f);
    EXPECT_FLOAT_EQ(barSides[3].y, -0.975f);
    EXPECT_FLOAT_EQ(barSides[0].x, -1.0f);
    platform::ui::UiRect::Corners otherSides = sides;
    hook(*other, otherSides);
    EXPECT_FLOAT_EQ(otherSides[1].y, 1.0f);

    // A safe area as high as the display has to undo the earlier result, since the flags are
    // static and would otherwise keep the notch values.
    platform::Screen::SetDisplaySafeArea({0, 0, 1080, 2400});
    CheckIphoneX::FollowSafeArea();
    EXPECT_FALSE(CheckIphoneX::DeviceIsIphoneX());
    EXPECT_EQ(CheckIphoneX::SafeScale(), 1.0f);
    EXPECT_EQ(CheckIphoneX::Offset(), 0);
}

TEST_F(SmallWidgetsTest, LinksOpenOnlyWhenTheirSchemeAndHostAreAllowed) {
    ClickOpenURLLabel::SetAllowList({"https"}, {"ulmarch.example"});
    // The list of opened links is global, so the test compares against its size at the start
    // instead of expecting it to be empty.
    const std::size_t before = platform::Application::OpenedURLs().size();
    // The entries fail on different grounds: a scheme not on the list, a foreign host, the allowed
    // name used as the front of a longer host, and a user name before the host.
    for (const char* refused : {"http://ulmarch.example/a", "https://evil.example/",
                                "javascript:alert(1)", "https://ulmarch.example.evil.example/",
                                "https://user@ulmarch.example/", "file:///etc/passwd"}) {
        ClickOpenURLLabel::Open(refused);
    }
    EXPECT_EQ(platform::Application::OpenedURLs().size(), before);
    EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(),
                            [](const std::string& l) {
                                return l.find("Refused url: ") != std::string::npos;
                            }),
              6);
    // A subdomain of an allowed host is accepted, and the address is passed on unchanged with its
    // query.
    ClickOpenURLLabel::Open("https://news.ulmarch.example/notice?id=3");
    ASSERT_EQ(platform::Application::OpenedURLs().size(), before + 1);
    EXPECT_EQ(platform::Application::OpenedURLs().back(),
              "https://news.ulmarch.example/notice?id=3");
    // The refusals logged above are cleared first, so an empty log shows that a blank link is
    // ignored without a warning.
    Lines.clear();
    ClickOpenURLLabel::Open("  ");
    EXPECT_TRUE(Lines.empty());
}

TEST_F(SmallWidgetsTest, FixingAtTheAngleTurnedTurnsNothingAndDelayedObjectsShowLate) {
    platform::GameObject* wheel = platform::GameObject::Create("Wheel");
    auto* rotating = wheel->AddComponent<AutoRotating>();
    rotating->RotateSpeed = 90;
    rotating->_clockWise = true;
    platform::ui::UiDriver::Step(30);
    // Thirty frames of 1/30 s at 90 degrees a second make 90 degrees. One frame is 3 degrees, so
    // the tolerance of 3.1 allows for one frame more or less.
    EXPECT_NEAR(rotating->TotalAngular(), 90.0f, 3.1f);
    const platform::Quaternion before = wheel->GetTransform()->LocalRotation();
    // Fixing at the angle already turned leaves no remainder, so the rotation must stay as it was.
    // For a turn about the z axis, z and w are the parts that would change.
    rotating->Fix(rotating->TotalAngular());
    const platform::Quaternion after = wheel->GetTransform()->LocalRotation();
    EXPECT_NEAR(before.z, after.z, 1e-6f);
    EXPECT_NEAR(before.w, after.w, 1e-6f);

    platform::GameObject* late = platform::GameObject::Create("Late");
    platform::GameObject* holder = platform::GameObject::Create("Holder");
    // The holder is inactive while the target is assigned, so DelayShow becomes active with its
    // target known. It hides the target at once and shows it again within the 33 frames, about 1.1
    // s.
    holder->SetActive(false);
    holder->AddComponent<DelayShow>()->_target = late;
    holder->SetActive(true);
    EXPECT_FALSE(late->ActiveSelf());
    platform::ui::UiDriver::Step(33);
    EXPECT_TRUE(late->ActiveSelf());
}

TEST_F(SmallWidgetsTest, GreyedSpritesCarryTheFlagColourWhileEnabledAndTweenWaitersReportTheEnd) {
    platform::GameObject* icon = platform::GameObject::Create("Icon");
    auto* sprite =
        platform::GameObject::Create("Picture", icon)->AddComponent<platform::ui::UiSprite>();
    sprite->SetDimensions(10, 10);
    auto* gray = icon->AddComponent<GraySprites>();
    // Adding the component to the parent puts a fill callback on the sprite below it. The test
    // calls it directly on four white vertices, and the last one must carry the flag colour.
    ASSERT_TRUE(sprite->OnPostFill);
    platform::ui::UiGeometry geometry;
    geometry.Cols.assign(4, platform::ui::Color::White());
    sprite->OnPostFill(*sprite, 0, geometry);
    EXPECT_EQ(geometry.Cols[3], gray->grayFlag);
    // Disabling must take the callback off the sprite again, or the sprite would still be drawn
    // with the flag colour.
    gray->SetEnabled(false);
    EXPECT_FALSE(sprite->OnPostFill);

    auto* waiter = platform::GameObject::Create("Flyer")->AddComponent<UITweenerWaiter>();
    waiter->tweenPosition({0, 0, 0}, {100, 0, 0}, 0.5f);
    // Five frames are about 0.17 s of a 0.5 s tween. Fifteen more make about 0.67 s, so the waiter
    // reports the end and the position is exactly the target.
    platform::ui::UiDriver::Step(5);
    EXPECT_FALSE(waiter->IsEventFinished({}));
    platform::ui::UiDriver::Step(15);
    EXPECT_TRUE(waiter->IsEventFinished({}));
    EXPECT_EQ(waiter->GetTransform()->LocalPosition().x, 100.0f);
}

}  // namespace Orvex::UI::test
