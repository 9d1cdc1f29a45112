// The camera's image effects in the drawn picture: a blur fading to black darkens the world by its
// brightness, a closed spot leaves only its circle lit, and neither touches the picture while off.
#include <gtest/gtest.h>

#include "battle/actors/BattleFixture.h"
#include "battle/camera/BattleWorldView.h"
#include "battle/effects/ScreenEffects.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;
using platform::ui::UiSnapshot;

class ScreenEffectsDrawnTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ScreenEffectShaders::Register();
        platform::Screen::SetResolution(200, 400, true);
        auto* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 10, -10});
        eye->GetTransform()->SetEulerAngles({45, 0, 0});
        camera = eye->AddComponent<platform::Camera>();
        auto* floor = GameObject::Create("Floor");
        floor->SetLayer(platform::LayerMask::NameToLayer("Ground"));
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<platform::BoxCollider>(platform::Vector3(40, 1, 40));
        GameObject::Create("UiCamera")->AddComponent<platform::ui::UiCamera>();
        BattleWorldView::Install();
        Step();
    }
    void TearDown() override {
        UiSnapshot::SetUnderlay(nullptr);
        BattleFixture::TearDown();
    }
    // The green of the picture's pixel (the floor's channel).
    static int Green(const platform::RgbaImage& image, int x, int y) {
        return image.Pixels[(static_cast<std::size_t>(y) * image.Width + x) * 4 + 1];
    }

    platform::Camera* camera = nullptr;
};

TEST_F(ScreenEffectsDrawnTest, ABlurFadeDarkensAndAClosedSpotLightsOnlyItsCircle) {
    const platform::RgbaImage plain = UiSnapshot::Render();
    const int floor = Green(plain, 100, 200);
    ASSERT_GT(floor, 60);

    auto* blur = camera->GetGameObject()->AddComponent<ScreenBlurEffect>();
    blur->Brightness = 0.25f;
    blur->SetEnabled(false);
    EXPECT_EQ(Green(UiSnapshot::Render(), 100, 200), floor);
    blur->SetEnabled(true);
    EXPECT_NEAR(Green(UiSnapshot::Render(), 100, 200), floor * 0.25f, 2);
    blur->SetEnabled(false);

    auto* spot = camera->GetGameObject()->AddComponent<ScreenSpotEffect>();
    spot->Radius = 0.1f;  // a circle of a tenth of the picture's height around its centre
    spot->SetEnabled(true);
    const platform::RgbaImage spotted = UiSnapshot::Render();
    EXPECT_EQ(Green(spotted, 100, 200), floor);
    EXPECT_LT(Green(spotted, 100, 300), floor / 4);
    spot->SetBlack();
    EXPECT_LT(Green(UiSnapshot::Render(), 100, 200), floor / 4);
}

}  // namespace
}  // namespace Orvex::Data::Test
