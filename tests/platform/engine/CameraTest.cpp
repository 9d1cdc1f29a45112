// Cameras: projection both ways, image effects through pooled textures and colour grading, 2D follow
// of weighted targets and shakes on either clock.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/base/Random.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/CameraShake2D.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform::test {
namespace {

using CameraTest = EngineFixture;

// Compares axis by axis with an absolute tolerance, so the two points may lie slightly further
// apart than the tolerance itself and still pass.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTripsInBothProjections) {
    Screen::SetResolution(1080, 1920, true);
    auto* go = GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetMain(true);
    go->GetTransform()->SetPosition({1, 8, -10});
    go->GetTransform()->SetEulerAngles({30, 15, 0});
    EXPECT_EQ(Camera::main(), camera);
    for (const bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        camera->SetOrthographic(ortho);
        const Vector3 world(2.5f, 0.5f, 3);
        // The z of the screen point carries the depth in front of the camera. ScreenToWorldPoint
        // needs it to find one point instead of a whole line, so the point is handed back
        // unchanged.
        const Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        const Ray ray = camera->ScreenPointToRay(screen);
        // The world point must lie on the ray through its own pixel, so origin to point,
        // normalised, gives the direction. The check doesn't depend on where along that line the
        // ray starts.
        const Vector3 along = world - ray.origin;
        ExpectNear(along.Normalized(), ray.direction);
    }
    // The screen centre lies on the forward axis.
    camera->SetOrthographic(false);
    const Vector3 ahead = go->GetTransform()->Position() + go->GetTransform()->Forward() * 5;
    // Half of 1080 by 1920 is (540, 960), and z is the 5 units walked along the forward axis.
    ExpectNear(camera->WorldToScreenPoint(ahead), {540, 960, 5});
    // Orthographic scale matches the input camera's: orthographicSize units to the top edge.
    camera->SetOrthographic(true);
    // With size 1 and no rotation, one unit up reaches the top edge: 960 + 1 / 1 * 960 = 1920. The
    // extra unit in z puts the point in front of the camera.
    camera->SetOrthographicSize(1);
    go->GetTransform()->SetEulerAngles({0, 0, 0});
    const Vector3 top = go->GetTransform()->Position() + Vector3(0, 1, 1);
    EXPECT_NEAR(camera->WorldToScreenPoint(top).y, 1920, 1e-2f);
}

TEST_F(CameraTest, RenderRunsEffectsInOrderThroughPooledTexturesAndKeepsOldLookupsForMissingNames) {
    auto* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetTargetTexture(RenderTexture::Create(8, 8));
    auto* grading = go->AddComponent<ColorGrading>();
    auto warm = Texture2D::Create("Warm", 4, 4);
    auto cold = Texture2D::Create("Cold", 4, 4);
    grading->SetLookupTextures({warm, cold});
    EXPECT_TRUE(grading->SetLookupTexture("Cold"));
    // A failed lookup returns false and must leave the earlier choice alone, so Cold is still the
    // texture in use.
    EXPECT_FALSE(grading->SetLookupTexture("Missing"));
    EXPECT_EQ(grading->lookupTexture(), cold);
    // The source writes a value into the first pixel that can be recognised in the target after
    // the effect has run. It is set on the class, not on this camera, so it is cleared right after
    // the render.
    Camera::SetPictureSource(
        [](Camera&, RenderTexture& target) { target.Pixels().Pixels[0] = 200; });
    camera->Render();
    Camera::SetPictureSource({});
    EXPECT_EQ(camera->targetTexture()->LastBlitMaterial(), "Hidden/ColorGrading");
    EXPECT_EQ(camera->targetTexture()->Pixels().Pixels[0], 200);
    // Every temporary texture taken during Render must be given back by its end. The pool's total
    // is noted afterwards, to compare with the next render.
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0);
    const int pooled = RenderTexture::TemporaryCount();
    grading->SetEnabled(false);
    camera->Render();
    EXPECT_EQ(RenderTexture::TemporaryCount(), pooled);  // reused, not grown
}

TEST_F(CameraTest, FollowAveragesTargetsByInfluenceAndBlendsARemovedOneOut) {
    auto* rig = GameObject::Create("Rig");
    auto* follow = rig->AddComponent<CameraFollow2D>();
    // Zero smoothness makes the rig reach the weighted point within the step, so exact positions
    // can be checked.
    follow->SetFollowSmoothness(0, 0);
    auto* a = GameObject::Create("A")->GetTransform();
    auto* b = GameObject::Create("B")->GetTransform();
    a->SetPosition({0, 0, 0});
    b->SetPosition({10, 4, 0});
    follow->AddCameraTarget(a, 1, 1);
    // The two numbers are the horizontal and vertical influence. For x, (1 * 0 + 3 * 10) / 4 =
    // 7.5; for y, B weighs 0, so A alone decides and the result is 0.
    follow->AddCameraTarget(b, 3, 0);
    Step(0.02f);
    ExpectNear(rig->GetTransform()->Position(), {7.5f, 0, 0});
    // B's influence fades over 0.5 s. After 25 frames of 0.01 s it is halved from 3 to 1.5, so x =
    // 1.5 * 10 / 2.5 = 6.
    follow->RemoveCameraTarget(b, 0.5f);
    Steps(25, 0.01f);  // half blended out: weights 1 and 1.5 horizontally
    EXPECT_NEAR(rig->GetTransform()->Position().x, 6.0f, 0.05f);
    // Another 0.4 s takes the blend past its end, and only then is B expected to be gone from the
    // target list.
    Steps(20, 0.02f);
    ExpectNear(rig->GetTransform()->Position(), {0, 0, 0});
    EXPECT_EQ(follow->CameraTargets().size(), 1u);
    // Smoothed, the rig moves over several frames and then settles.
    follow->SetFollowSmoothness(0.1f, 0.1f);
    a->SetPosition({5, 0, 0});
    Step(0.02f);
    EXPECT_TRUE(follow->IsMoving());
    Steps(200, 0.02f);
    EXPECT_FALSE(follow->IsMoving());
    EXPECT_NEAR(rig->GetTransform()->Position().x, 5.0f, 1e-2f);
}

TEST_F(CameraTest, ShakeEndsInPlaceAndCallsBackOnItsClock) {
    // A fixed seed makes whatever is drawn from Random the same in each run, so the distance check
    // during the shake can't pass or fail by chance.
    Random::InitState(7);
    auto* go = GameObject::Create("Camera");
    go->GetTransform()->SetLocalPosition({1, 2, 3});
    auto* shake = go->AddComponent<CameraShake2D>();
    int ended = 0;
    CameraShake2D::ShakeSettings s;
    s.duration = 0.3f;
    s.strength = {0.5f, 0.5f};
    s.vibrato = 6;
    shake->Shake(s, [&] { ++ended; });
    Steps(3, 0.02f);
    EXPECT_GT(Vector3::Distance(go->GetTransform()->LocalPosition(), {1, 2, 3}), 1e-3f);
    // Together with the first 3 frames this is 0.46 s, past the 0.3 s duration.
    Steps(20, 0.02f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(ended, 1);
    ExpectNear(go->GetTransform()->LocalPosition(), {1, 2, 3}, 1e-5f);

    // Paused game: a scaled shake waits, an unscaled one ends.
    Time::SetTimeScale(0);
    shake->Shake(s, [&] { ++ended; });
    // 0.6 s of frames is twice the duration, yet with a time scale of 0 the scaled shake makes no
    // progress.
    Steps(30, 0.02f);
    EXPECT_TRUE(shake->IsShaking());
    s.ignoreTimeScale = true;
    shake->Shake(s, [&] { ended += 10; });  // replaces the first without its callback
    // 16 frames are 0.32 s, just past the duration. The count goes from 1 to 11; had the replaced
    // shake called back as well, it would be 12.
    Steps(16, 0.02f);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(ended, 11);
    // Stopping ends without the callback.
    shake->Shake(s, [&] { ended += 100; });
    shake->StopShaking();
    // The settings still ignore the time scale, so these 0.4 s would have ended the shake and
    // added 100 if StopShaking had left it running.
    Steps(20, 0.02f);
    EXPECT_EQ(ended, 11);
    ExpectNear(go->GetTransform()->LocalPosition(), {1, 2, 3}, 1e-5f);
}

}  // namespace
}  // namespace platform::test
