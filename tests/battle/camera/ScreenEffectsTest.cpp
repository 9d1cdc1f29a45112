// The screen image effects as their material state: spot fades with their dark half second, the
// blur's fade over the shared settings, its running time wrapped, the mosaic passing through at size
// 0 or without its shader, devices without image effects, and the depth writer's half-size texture.
#include "battle/actors/BattleFixture.h"
#include "battle/effects/DepthWriter.h"
#include "battle/effects/ScreenEffects.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Material.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/SystemInfo.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;

// Drives the camera's image effects frame by frame and reads back their fields and the properties
// of the materials they draw with. Each test adds an effect to the camera that SetUp creates once
// the shaders are registered. Step moves coroutines and components on by a frame, while
// camera->Render() runs the image pass that fills a material, so a property is read only after a
// render. Device abilities and the blur's Change settings are static and would leak into later
// tests: TearDown resets the former, the blur test puts back the latter itself.
class ScreenEffectsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ScreenEffectShaders::Register();
        camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    }
    void TearDown() override {
        platform::SystemInfo::Configure({});
        BattleFixture::TearDown();
    }
    // Seconds of 1/30 frames until the routine ends (at most 5 s).
    template <class Effect>
    float RunUntilDone(Effect* effect, platform::Routine routine, std::vector<float>* radii) {
        // The 5 s cap keeps a routine that never ends from hanging the run; the time returned is
        // then about 5 and fails the caller's check.
        auto run = effect->StartCoroutine(std::move(routine));
        float t = 0;
        while (run.IsRunning() && t < 5) {
            Step();
            t += 1.0f / 30;
            // Entry i holds the radius after i + 1 steps.
            if (radii != nullptr)
                radii->push_back(effect->Radius);
        }
        return t;
    }

    platform::Camera* camera = nullptr;
};

TEST_F(ScreenEffectsTest, SpotFadesSpendHalfASecondDark) {
    auto* spot = camera->GetGameObject()->AddComponent<ScreenSpotEffect>();
    Step();
    std::vector<float> radii;
    // Half of the one second is spent dark, so the opening has to fit into the other half.
    EXPECT_NEAR(RunUntilDone(spot, spot->FuzzyToClear(1), &radii), 1.0f, 0.05f);
    EXPECT_EQ(radii[10], spot->DarknessRadius);  // 0.33 s: still dark
    EXPECT_GT(radii[22], spot->DarknessRadius);  // 0.73 s: opening
    EXPECT_LT(radii[22], 1);
    EXPECT_FALSE(spot->Enabled());
    EXPECT_EQ(spot->Radius, 1);

    // The radius drops inside StartCoroutine, before any step, so no frame is drawn with the spot
    // still open.
    auto close = spot->StartCoroutine(spot->ClearToFuzzy(0.5f));
    EXPECT_EQ(spot->Radius, spot->DarknessRadius);  // at once
    EXPECT_TRUE(spot->Enabled());
    // 14 frames are 0.47 s, just short of the 0.5 s asked for; two more make 0.53 s and end it.
    Steps(14);
    EXPECT_TRUE(close.IsRunning());
    Steps(2);
    EXPECT_FALSE(close.IsRunning());
    // Closing leaves the effect on to keep the picture dark, whereas opening ends by switching it
    // off.
    EXPECT_TRUE(spot->Enabled());

    spot->center = {0.3f, 0.6f};
    // The centre and radius reach the material only through this render.
    camera->Render();
    EXPECT_EQ(spot->SCMaterial()->GetFloat("_Radius"), spot->DarknessRadius);
    EXPECT_EQ(spot->SCMaterial()->GetFloat("_PositionX"), 0.3f);
    EXPECT_EQ(spot->SCMaterial()->GetFloat("_PositionY"), 0.6f);
    spot->SetEnabled(false);
    // Disabling drops the material, so a pointer to it must not be kept across SetEnabled(false).
    EXPECT_EQ(spot->SCMaterial(), nullptr);
}

TEST_F(ScreenEffectsTest, WithoutImageEffectsTheSpotSwitchesOff) {
    platform::DeviceInfo device;
    device.SupportsImageEffects = false;
    // Configured before the component is added, so the spot meets the limited device from its
    // first frame.
    platform::SystemInfo::Configure(device);
    auto* spot = camera->GetGameObject()->AddComponent<ScreenSpotEffect>();
    Step();
    EXPECT_FALSE(spot->Enabled());
    // The call is refused as a whole: the radius reads 0.2, not 0.5, and the effect stays off.
    spot->SetRadius(0.5f);
    EXPECT_FALSE(spot->Enabled());
    EXPECT_EQ(spot->Radius, 0.2f);
    // The routine ends within StartCoroutine itself, so code waiting on it is not held up for the
    // fade's second.
    auto run = spot->StartCoroutine(spot->FuzzyToClear(1));
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(spot->Enabled());
}

TEST_F(ScreenEffectsTest, TheBlurFadeSetsItsFramesAndTheSharedRadiusComesBack) {
    auto* blur = camera->GetGameObject()->AddComponent<ScreenBlurEffect>();
    Step();
    std::vector<float> radii;
    EXPECT_NEAR(RunUntilDone(blur, blur->ClearToFuzzy(0.5f), &radii), 0.5f, 0.05f);
    EXPECT_GT(radii[5], 0);
    EXPECT_LT(radii[5], 1000);
    EXPECT_LT(radii[3], radii[5]);
    // The fade finishes on its own extremes, radius 1000 and brightness 0, which still stand on
    // its last frame.
    EXPECT_EQ(blur->Radius, 1000);
    EXPECT_EQ(blur->Brightness, 0);
    // With the fade over, the next frame takes the radius from the shared setting again, but the
    // brightness stays at 0, so the picture remains black.
    Step();
    EXPECT_EQ(blur->Radius, ScreenBlurEffect::ChangeRadius);
    EXPECT_EQ(blur->Brightness, 0);
    EXPECT_TRUE(blur->Enabled());

    // Starting just under 100, one render's advance sends the time back to exactly 0, with no
    // remainder carried over.
    blur->TimeX = 99.99f;
    camera->Render();
    EXPECT_EQ(blur->TimeX, 0);
    // This reference is read again after a later render, so it relies on the blur keeping one
    // material while it is enabled.
    auto& m = *blur->SCMaterial();
    EXPECT_EQ(m.GetFloat("_Radius"), 75);  // 150 / FastFilter 2
    EXPECT_EQ(m.GetFloat("_Brightness"), 0);

    // A divisor below 1 draws at full size instead of dividing by zero.
    ScreenBlurEffect::ChangeFastFilter = 0;
    // A step comes before the render so that the changed shared setting reaches the effect.
    Step();
    camera->Render();
    EXPECT_EQ(m.GetFloat("_Radius"), ScreenBlurEffect::ChangeRadius);
    ScreenBlurEffect::ChangeFastFilter = 2;
    Step();

    // The capture needs an image pass between two steps: the first step gets it waiting, the
    // render supplies the picture, the second lets it finish.
    auto snap = blur->StartCoroutine(blur->GetBlurTexure());
    Step();
    camera->Render();
    Step();
    EXPECT_FALSE(snap.IsRunning());
    ASSERT_NE(blur->BlurTexture(), nullptr);
    EXPECT_EQ(blur->BlurTexture()->width(), camera->pixelWidth() / 2);
    // The capture switches the blur off, yet its texture lives on until ReleaseBlurTexture.
    EXPECT_FALSE(blur->Enabled());
    blur->ReleaseBlurTexture();
    EXPECT_EQ(blur->BlurTexture(), nullptr);
}

TEST_F(ScreenEffectsTest, TheMosaicPassesThroughAtSizeZeroAndSwitchesOffWithoutItsShader) {
    auto* mosaic = camera->GetGameObject()->AddComponent<CameraMosaic>();
    Step();
    ASSERT_TRUE(mosaic->Enabled());
    mosaic->MosaicSize = 0;
    camera->Render();
    // No material is made while the size is 0; the render at size 8 creates it.
    EXPECT_EQ(mosaic->MosaicMaterial(), nullptr);
    mosaic->MosaicSize = 8;
    camera->Render();
    EXPECT_EQ(mosaic->MosaicMaterial()->Properties().GetInt("_MosaicSize"), 8);

    auto* other = GameObject::Create("Other")->AddComponent<CameraMosaic>();
    platform::Shader::Register("Unsupported/Mosaic", false);
    // Set before the first step, by whose end an unsupported shader has switched the component
    // off.
    other->MosaicShader = platform::Shader::Find("Unsupported/Mosaic");
    Step();
    EXPECT_FALSE(other->Enabled());
}

TEST_F(ScreenEffectsTest, TheDepthTextureIsHalfTheScreenAndPublished) {
    // The display and shader come before AddComponent because the texture exists right after it,
    // without a step: 1080 x 1920 halves to 540 x 960.
    platform::Screen::SetDisplay({1080, 1920, 60}, 440);
    platform::Shader::Register(DepthWriter::DepthShader);
    auto* writer = camera->GetGameObject()->AddComponent<DepthWriter>();
    EXPECT_EQ(writer->DepthCamera(), camera);
    ASSERT_NE(writer->DepthTexture(), nullptr);
    EXPECT_EQ(writer->DepthTexture()->width(), 540);
    EXPECT_EQ(writer->DepthTexture()->height(), 960);
    EXPECT_EQ(writer->DepthTexture()->depth(), 16);
    EXPECT_EQ(camera->targetTexture(), writer->DepthTexture());
    camera->Render();
    EXPECT_EQ(platform::Shader::GetGlobalTexture(DepthWriter::DepthTextureName),
              writer->DepthTexture());
}

}  // namespace
}  // namespace Orvex::Data::Test
