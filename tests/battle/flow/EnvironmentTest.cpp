// The map style on the field: the hero's light, the camera's colour grading, the map's fog plane and
// the engine fog, applied at once, blended in on unscaled time, and the image-quality and town-fog
// rules.
#include "Configs/MapStyleConfig.pb.h"
#include "StartFixture.h"
#include "battle/maps/BlobShadowManager.h"
#include "battle/team/Player.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/Light.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Time.h"
#include "state/local/GlobalSettings.h"

namespace Orvex::Data::Test {
namespace {

using platform::Color;
using platform::RenderSettings;

// Applies map styles to a started battle and reads back the hero's light, the camera's grading,
// the fog plane and the global render settings. MakeStyle gives targets that differ from the
// starting values: light range 10 goes to 20 and grading blend 0 to 1, so a half-done blend shows
// as 15 and 0.5. Styles are handed over by pointer, either to SetEnvironment at once or to
// LerpToNewEnvironment as a coroutine, and must outlive its run. Thirty steps make one second.
Config::OneMapStyleConfig MakeStyle(const std::string& fog, const std::string& plane) {
    Config::OneMapStyleConfig style;
    style.set_scene("Map_Forest");
    style.mutable_light()->set_range(20);
    style.mutable_light()->set_color("FF000080");
    style.mutable_light()->set_intensity(3);
    style.mutable_light()->set_bounceintensity(2);
    style.mutable_colorgrading()->set_blendamount(1);
    style.mutable_dynamicfog()->set_color(plane);
    style.mutable_fog()->set_fogcolor(fog);
    style.mutable_fog()->set_start(10);
    style.mutable_fog()->set_end(50);
    return style;
}

class EnvironmentTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        GlobalSettings::Instance().SetHighLevelImg(true);
        // Has to come before the lines below: the hero, the camera and the map they attach to are
        // taken from the started battle.
        Start(GameMode::Ulmarch);
        light = manager->ControllPlayer()->GetGameObject()->AddComponent<platform::Light>();
        grading = Camera()->GetGameObject()->AddComponent<platform::ColorGrading>();
        // A known start, so that a blend to 1 can be measured on the way.
        grading->SetBlend(0);
        auto* fog = platform::GameObject::Create("PlaneFog", maps->CurrentMap()->GetGameObject());
        plane = fog->AddComponent<platform::MeshRenderer>();
        plane->SetSharedMaterial(platform::Material::Create(nullptr, "PlaneFog"));
        maps->CurrentMap()->SetPlaneFog(plane);
    }
    void TearDown() override {
        // Image quality and time scale are global and would carry over into the next test. They
        // are reset here so that it happens even when an ASSERT ends a body early.
        GlobalSettings::Instance().SetHighLevelImg(true);
        platform::Time::SetTimeScale(1);
        StartFixture::TearDown();
    }
    // Reads the plane object's own flag, whatever its parents are set to.
    bool PlaneShown() const { return plane->GetGameObject()->ActiveSelf(); }

    platform::Light* light = nullptr;
    platform::ColorGrading* grading = nullptr;
    platform::MeshRenderer* plane = nullptr;
};

TEST_F(EnvironmentTest, AStyleSetsLightGradingFogPlaneAndEngineFog) {
    const auto style = MakeStyle("20304080", "A0C8FF80");
    manager->SetEnvironment(&style);
    // The text is read as red, green, blue, alpha, two hex digits each: FF gives 1 and 80 gives
    // 128 / 255, about 0.5.
    EXPECT_EQ(light->color(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_FLOAT_EQ(light->range(), 20);
    EXPECT_FLOAT_EQ(light->intensity(), 3);
    EXPECT_FLOAT_EQ(light->bounceIntensity(), 2);
    EXPECT_TRUE(grading->Enabled());
    EXPECT_FLOAT_EQ(grading->blend(), 1);
    EXPECT_TRUE(PlaneShown());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), platform::FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 10);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50);

    // "0" switches either fog off.
    const auto off = MakeStyle("0", "0");
    // Light and grading are the same in both styles, so only the two fog colours can cause the
    // change.
    manager->SetEnvironment(&off);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_FALSE(PlaneShown());

    // No style: grading and fog off.
    manager->SetEnvironment(&style);
    // The style was applied again just before, so there is grading and fog for the null to switch
    // off.
    manager->SetEnvironment(nullptr);
    EXPECT_FALSE(grading->Enabled());
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(EnvironmentTest, LowQualityKeepsBattleFogOffButTheTownFogOn) {
    GlobalSettings::Instance().SetHighLevelImg(false);
    // The engine fog has a real colour here, so only the low quality can keep it off.
    const auto style = MakeStyle("20304080", "0");
    manager->SetEnvironment(&style);
    EXPECT_FALSE(RenderSettings::fog());

    manager->isRunBackGround_.SetValue(true);
    // The town fog uses the manager's own constants, not the style, and ignores the quality
    // setting.
    manager->SetMainSenceFog();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(),
              (Color{GameManager::MAIN_FOG_COLOR[0], GameManager::MAIN_FOG_COLOR[1],
                     GameManager::MAIN_FOG_COLOR[2], 1}));
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), GameManager::MAIN_FOG_START);
}

TEST_F(EnvironmentTest, LowQualityWithoutAStyleHidesShadowsAndBattleFog) {
    auto* shadows = BlobShadowManager::Instance();
    ASSERT_NE(shadows, nullptr);  // the map brings its own
    const auto style = MakeStyle("20304080", "0");
    manager->SetEnvironment(&style);
    // Shows that the fog was on, so that SetQuality is what turns it off.
    ASSERT_TRUE(RenderSettings::fog());
    manager->SetQuality(false, nullptr);
    EXPECT_FALSE(shadows->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(RenderSettings::fog());
    manager->SetQuality(true, nullptr);
    EXPECT_TRUE(shadows->GetGameObject()->ActiveSelf());
}

TEST_F(EnvironmentTest, WithoutAHeroOnlyTheCameraIsLookedUp) {
    // The light component still exists, so the test can read that its range stayed at the starting
    // 10.
    manager->ControllPlayer_ = nullptr;
    const auto style = MakeStyle("20304080", "A0C8FF80");
    manager->SetEnvironment(&style);
    // The style asks for 1: without a hero the grading is not applied either, though the camera is
    // there.
    EXPECT_FLOAT_EQ(grading->blend(), 0);
    EXPECT_FLOAT_EQ(light->range(), 10);
}

TEST_F(EnvironmentTest, AnUnreadableColourGivesBlackAndIsLogged) {
    auto style = MakeStyle("0", "0");
    style.mutable_light()->set_color("zz00zz00");
    manager->SetEnvironment(&style);
    EXPECT_EQ(light->color(), Color::Black());
    // Exactly one error: the two fog colours of "0" count as off and are not logged as unreadable.
    EXPECT_EQ(ErrorsNaming("GetColor"), 1);
}

TEST_F(EnvironmentTest, ABlendTakesTwoUnscaledSecondsAtAnyTimeScale) {
    // On scaled time the first 30 frames would be only 0.2 s of the 2 s, and the range would be
    // near 11 and not 15.
    platform::Time::SetTimeScale(0.2f);
    const auto style = MakeStyle("20304080", "A0C8FF80");
    auto running = manager->StartCoroutine(manager->LerpToNewEnvironment(&style));
    Steps(30);  // 1 s
    EXPECT_TRUE(running.IsRunning());
    EXPECT_NEAR(light->range(), 15, 0.5f);
    EXPECT_NEAR(grading->blend(), 0.5f, 0.05f);
    // 61 frames in all, one more than the 60 that two seconds take.
    Steps(31);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FLOAT_EQ(light->range(), 20);
    EXPECT_FLOAT_EQ(grading->blend(), 1);
    EXPECT_TRUE(PlaneShown());
}

TEST_F(EnvironmentTest, ABlendBehindTheTownChangesNothingAndOneSentBehindStopsHalfway) {
    const auto style = MakeStyle("20304080", "0");
    manager->isRunBackGround_.SetValue(true);
    auto behind = manager->StartCoroutine(manager->LerpToNewEnvironment(&style));
    // Longer than a full blend, so a range still at 10 means that nothing was applied, not that
    // the blend had just begun.
    Steps(70);
    EXPECT_FALSE(behind.IsRunning());
    EXPECT_FLOAT_EQ(light->range(), 10);

    manager->isRunBackGround_.SetValue(false);
    auto running = manager->StartCoroutine(manager->LerpToNewEnvironment(&style));
    Steps(30);
    manager->isRunBackGround_.SetValue(true);
    // Together 70 frames, enough to finish. The values staying near 15 and 0.5 show that the blend
    // stops where it is and does not jump to the target.
    Steps(40);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_NEAR(light->range(), 15, 0.5f);
    EXPECT_NEAR(grading->blend(), 0.5f, 0.05f);
}

TEST_F(EnvironmentTest, ABlendWithoutLightOrGradingChangesNothing) {
    const auto style = MakeStyle("20304080", "0");
    platform::Component::Destroy(grading);
    // The component is gone after the destroy, so the pointer must not be used again.
    grading = nullptr;
    Step();
    auto running = manager->StartCoroutine(manager->LerpToNewEnvironment(&style));
    Steps(70);
    EXPECT_FALSE(running.IsRunning());
    // The light is still there, yet it does not move: one missing part holds back the whole blend.
    EXPECT_FLOAT_EQ(light->range(), 10);
}

}  // namespace
}  // namespace Orvex::Data::Test
