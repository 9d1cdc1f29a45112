// The battle camera over its authored rig: the mode table, the direction drawn from the battle
// stream in every case, the side-menu shift, shakes kept apart and skipped in the background, the
// follow-point tweens, the height reference across target changes, the downward move, the depth
// camera only on fog maps, the intros; and the small camera components.
#include <cmath>

#include "battle/camera/CameraHelpers.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/effects/DepthWriter.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/team/HeroFixture.h"
#include "platform/base/Random.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/CameraShake2D.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector2;
using platform::Vector3;
using Pos = PlayerCamera::CameraPos;

// Tests the battle camera on its rig, with fakes for the battle flow and the map manager, and then
// the small camera components. The fixture registers the fakes with BattleServices, builds a hero
// with a look-at point and instantiates the rig; a test calls Init or Spawn and moves time on with
// Step and Steps. A plain step is 1/30 s, so step counts stand for durations. FakeMaps answers
// with the map a test sets and generates nothing, which lets fog be switched while the camera
// runs.
class FakeMaps final : public IMapManager {
public:
    platform::Routine GenerateAsync(ProgressSubject, std::string, std::function<void()>) override {
        return {};
    }
    platform::Routine ClearAsync(ProgressSubject) override { return {}; }
    Map* CurrentMap() const override { return map; }
    Room* StartRoom() override { return nullptr; }
    Room* PickStartRoom() override { return nullptr; }
    void NavmeshCut() override {}
    Map* map = nullptr;
};

// A test must call InitFixed() or Init() before it uses the rig in camera, because SetUp only
// instantiates it.
class PlayerCameraTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The fakes are registered by address, so a test can change flow.background or maps.map
        // later and the camera sees it.
        BattleServices::InstallFlow(&flow);
        BattleServices::InstallMapManager(&maps);
        PlayerCamera::RegisterResource();
        hero = platform::GameObject::Create("Hero")->GetTransform();
        // A child of the hero, so it moves along with it. Spawn() receives just the hero and must
        // end up attached to this point.
        lookAt =
            platform::GameObject::Create("CameraLookAt", hero->GetGameObject())->GetTransform();
        lookAt->SetLocalPosition({0, 1.6f, 0});
        auto prefab = platform::Resources::Load<platform::Prefab>(PlayerCamera::ResourceName);
        auto* rig = prefab->Instantiate();
        rig->GetTransform()->SetPosition({0, PlayerCamera::HIGH_OFFSET, 0});
        camera = rig->GetComponent<PlayerCamera>();
        BattleEventLog::Begin();
    }

    // A current map, with or without its plane fog.
    void UseMap(bool fog) {
        // Each call makes a new map object and points the manager at it, so a test can go from a
        // fog map to a plain one.
        auto* go = platform::GameObject::Create("Map_Test");
        auto* map = go->AddComponent<Map>();
        if (fog)
            map->SetPlaneFog(
                platform::GameObject::Create("Fog", go)->AddComponent<platform::MeshRenderer>());
        maps.map = map;
    }

    // Passes true for the fixed direction, which makes the offsets predictable; otherwise the
    // direction would come from the random pick.
    void InitFixed(Pos pos = Pos::left) { camera->Init(lookAt, 40, true, pos); }
    bool DepthOn() const { return camera->DepthWrite()->DepthCamera()->Enabled(); }
    Vector2 FollowOffset() const { return camera->FollowCamera()->Offset(); }

    FakeFlow flow;
    FakeMaps maps;
    platform::Transform* hero = nullptr;
    platform::Transform* lookAt = nullptr;
    PlayerCamera* camera = nullptr;
};

// Compares with a small tolerance, as the offsets are results of float arithmetic.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Fields that carry no meaning for a mode are not compared: nothing beyond hasCamera for Tutorial,
// and no direction for Ulmarch, where useCameraPos is false.
TEST(PlayerCameraModes, EachModeGetsItsFieldOfViewAndDirection) {
    struct Case {
        GameMode mode;
        bool has;
        float fov;
        bool fixed;
        Pos pos;
    };
    const Case cases[] = {{GameMode::Mystery, true, 40, true, Pos::up},
                          {GameMode::FightWithBoss, true, 40, true, Pos::left},
                          {GameMode::FightWithPlayer, true, 40, true, Pos::left},
                          {GameMode::TowerUlmarch, true, 45, true, Pos::left},
                          {GameMode::Tutorial2, true, 45, true, Pos::left},
                          {GameMode::Tutorial, false, 0, false, Pos::left},
                          {GameMode::Ulmarch, true, 40, false, Pos::left}};
    for (const auto& c : cases) {
        const auto setup = PlayerCamera::SetupFor(c.mode);
        EXPECT_EQ(setup.hasCamera, c.has) << static_cast<int>(c.mode);
        if (!c.has)
            continue;
        EXPECT_EQ(setup.fov, c.fov) << static_cast<int>(c.mode);
        EXPECT_EQ(setup.useCameraPos, c.fixed) << static_cast<int>(c.mode);
        if (c.fixed) {
            EXPECT_EQ(setup.solidPos, c.pos) << static_cast<int>(c.mode);
        }
    }
}

// Init takes one number from the battle stream, seeds the engine's generator with it and makes one
// pick there, even when the direction is given. Skipping either draw for fixed directions would
// shift the numbers that follow in the battle.
TEST_F(PlayerCameraTest, InitDrawsOneNumberAndReseedsTheEngineEvenForAFixedDirection) {
    BattleServices::BeginBattle(11);
    // A second generator with the battle's seed foretells what the stream will give.
    platform::SystemRandom replay(11);
    const int drawn = replay.Next();
    InitFixed(Pos::up);
    EXPECT_EQ(camera->ActiveCameraPos, Pos::up);
    // Must be read before the test reseeds the same engine generator below.
    const int afterInit = platform::Random::Range(0, 1 << 30);
    // Both sides now give their second number, which proves that Init drew exactly one.
    EXPECT_EQ(BattleServices::GameRandomStream().Next(), replay.Next());
    platform::Random::InitState(drawn);
    (void)platform::Random::Range(0, 4);  // the direction's pick
    EXPECT_EQ(afterInit, platform::Random::Range(0, 1 << 30));

    ExpectNear(FollowOffset(), PlayerCamera::OVERRALL_OFFSET_UP);
    EXPECT_LT(platform::Quaternion::Angle(camera->FollowCamera()->GetTransform()->Rotation(),
                                          PlayerCamera::CAMERA_ROTATION_UP),
              0.01f);
    EXPECT_EQ(camera->WorldCamera()->fieldOfView(), 40);
    ASSERT_FALSE(BattleEventLog::Lines().empty());
    EXPECT_NE(BattleEventLog::Lines().back().find("camera up 40"), std::string::npos)
        << BattleEventLog::Lines().back();
}

TEST_F(PlayerCameraTest, TheFlowsCameraSitsAboveTheHeroAndFollowsItsLookAtPoint) {
    // SetupFor() reports no camera for this mode, and Spawn() answers with a null camera instead
    // of a rig.
    EXPECT_EQ(PlayerCamera::Spawn(*hero, GameMode::Tutorial).camera, nullptr);
    hero->SetPosition({2, 1, 3});
    auto* boss =
        dynamic_cast<PlayerCamera*>(PlayerCamera::Spawn(*hero, GameMode::FightWithBoss).camera);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->AttachTarget(), lookAt);
    EXPECT_EQ(boss->ActiveCameraPos, Pos::left);
    EXPECT_EQ(boss->WorldCamera()->fieldOfView(), 40);
    // The hero stands at height 1, so the rig starts at 1 + HIGH_OFFSET.
    EXPECT_EQ(boss->GetTransform()->Position().y, 1 + PlayerCamera::HIGH_OFFSET);
    EXPECT_NE(BattleEventLog::Lines().back().find("camera left 40"), std::string::npos);
}

TEST_F(PlayerCameraTest, TheSideMenuShiftFollowsEachDirectionsFormula) {
    InitFixed(Pos::left);
    camera->SetOffset(0, 0);
    EXPECT_EQ(camera->BaseOffset(), (Vector2{0, 0}));  // no change: no base yet

    const Vector2 LR = PlayerCamera::OVERRALL_OFFSET_UP.Normalized();
    const Vector2 UD = PlayerCamera::OVERRALL_OFFSET_RIGHT.Normalized();
    const float m = 100, c = 50;
    struct Case {
        Pos pos;
        Vector2 base;
        Vector2 expected;
    };
    const Case cases[] = {
        {Pos::left, PlayerCamera::OVERRALL_OFFSET_LEFT,
         PlayerCamera::OVERRALL_OFFSET_LEFT + LR * m * 0.01f + UD * c * 0.005f},
        {Pos::right, PlayerCamera::OVERRALL_OFFSET_RIGHT,
         PlayerCamera::OVERRALL_OFFSET_RIGHT - LR * m * 0.01f - UD * c * 0.005f},
        {Pos::down, PlayerCamera::OVERRALL_OFFSET_DOWN,
         PlayerCamera::OVERRALL_OFFSET_DOWN - UD * m * 0.01f + LR * c * 0.005f},
        {Pos::up, PlayerCamera::OVERRALL_OFFSET_UP,
         PlayerCamera::OVERRALL_OFFSET_UP + UD * m * 0.01f - LR * m * 0.005f},
    };
    for (const auto& k : cases) {
        // A fresh rig for each direction, since the base offset is recorded at the first change
        // and would carry over.
        auto* rig =
            platform::Resources::Load<platform::Prefab>(PlayerCamera::ResourceName)->Instantiate();
        auto* cam = rig->GetComponent<PlayerCamera>();
        cam->Init(lookAt, 40, true, k.pos);
        cam->SetOffset(m, c);
        // The base stays the direction's own offset, without the shift that the follow camera
        // shows.
        ExpectNear(cam->BaseOffset(), k.base);
        ExpectNear(cam->FollowCamera()->Offset(), k.expected);
        if (k.pos == Pos::up) {
            // The new value is stored although the offset stays the same.
            cam->SetOffset(m, 80);  // the chat alone does not move this direction
            EXPECT_EQ(cam->CurrentOffsetChat(), 80);
            ExpectNear(cam->FollowCamera()->Offset(), k.expected);
        }
    }
}

// The steps bracket the pause between critical shakes. The call after 12 + 30 = 42 steps, 1.4 s,
// is refused, and the one after 48 steps, 1.6 s, is accepted. The refused call must not restart
// the wait, or the later one would fail too.
TEST_F(PlayerCameraTest, CriticalShakesKeepApartAndTheBossShakeAlwaysRuns) {
    UseMap(false);
    InitFixed();
    Steps(60);  // past the first 1.5 s of the game
    camera->ShakeCritial();
    EXPECT_TRUE(camera->CameraShake()->IsShaking());
    Steps(12);  // 0.4 s: the shake is over
    EXPECT_FALSE(camera->CameraShake()->IsShaking());
    Steps(30);  // 1.4 s after the first
    camera->ShakeCritial();
    EXPECT_FALSE(camera->CameraShake()->IsShaking());
    Steps(6);
    camera->ShakeCritial();
    ASSERT_TRUE(camera->CameraShake()->IsShaking());
    Step();
    // After 6 steps, 0.2 s, the boss shake still runs; after 12 steps, 0.4 s, it is over. It
    // starts one step after a critical shake, so the pause does not hold it back.
    camera->ShakeBossAppear();  // stops the critical and runs its own 0.25 s
    Steps(6);
    EXPECT_TRUE(camera->CameraShake()->IsShaking());
    Steps(6);
    EXPECT_FALSE(camera->CameraShake()->IsShaking());

    // Waits 2 s so that the refusal below comes from the background flag and not from the pause
    // between shakes.
    Steps(60);
    flow.background = true;
    camera->ShakeCritial();
    EXPECT_FALSE(camera->CameraShake()->IsShaking());
}

// The follow point goes half way to the enemy on the ground plane: with the hero at the origin and
// the enemy at x 4, z 6, the offset ends at (2, 3).
TEST_F(PlayerCameraTest, TweensMoveTheFollowPointAndANullTweenResetsAtOnce) {
    InitFixed();
    auto* enemy = Fighter("Enemy", {});
    enemy->GetTransform()->SetPosition({4, 0, 6});
    camera->TweenTarget(enemy);
    Steps(20);
    ExpectNear(camera->FollowCamera()->CameraTargets().front().offset, Vector2{2, 3});
    camera->TweenTarget(nullptr);
    ExpectNear(camera->FollowCamera()->CameraTargets().front().offset, Vector2{0, 0});
    // A tween still running would pull the offset away again within this second.
    Steps(30);
    ExpectNear(camera->FollowCamera()->CameraTargets().front().offset, Vector2{0, 0});
}

// The camera's height follows the difference to the look-at height known from Init, 1.6. The new
// target at 4.6 therefore lifts it by 3; taking a new reference at the change would lift it by 0.
TEST_F(PlayerCameraTest, ATargetChangeKeepsTheFirstHeightReference) {
    InitFixed();
    const float startY = camera->FollowCamera()->GetTransform()->LocalPosition().y;
    auto* other = platform::GameObject::Create("Other")->GetTransform();
    other->SetPosition({0, 1.6f + 3, 0});
    camera->ChangeTarget(other);
    EXPECT_EQ(camera->AttachTarget(), other);
    EXPECT_EQ(camera->FollowCamera()->CameraTargets().back().target.Get(), other);
    Step();
    EXPECT_NEAR(camera->FollowCamera()->GetTransform()->LocalPosition().y, startY + 3, 1e-4f);
    // With FollowY off, the target's jump to 10 must leave the earlier lift of 3 untouched.
    camera->FollowY = false;
    other->SetPosition({0, 10, 0});
    Step();
    EXPECT_NEAR(camera->FollowCamera()->GetTransform()->LocalPosition().y, startY + 3, 1e-4f);
}

TEST_F(PlayerCameraTest, MovingDownReachesItsGoalAndAZeroDurationAtOnce) {
    InitFixed();
    // Height following is off so that it does not compete with the downward move.
    camera->FollowY = false;
    auto* object = camera->FollowCamera()->GetTransform();
    const float y = object->Position().y;
    // With a duration of zero the move is done inside StartCoroutine, before any step has run.
    camera->StartCoroutine(camera->MoveCameraDownCor(9, 0));
    EXPECT_NEAR(object->Position().y, y - 9, 1e-4f);
    auto run = camera->StartCoroutine(camera->MoveCameraDownCor(8, 0.6f));
    Steps(9);
    // 9 steps are 0.3 s, half of the 0.6 s, so half of the 8 units is covered: y - 9 - 4.
    EXPECT_NEAR(object->Position().y, y - 9 - 8 * (9.0f / 30 / 0.6f), 0.05f);
    // 21 steps make 0.7 s, past the end. The final height is exactly 9 + 8 = 17 below the start,
    // without overshoot.
    Steps(12);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_NEAR(object->Position().y, y - 17, 1e-4f);
}

// The depth camera needs a fog map and a reason to render, here the forced switch. The view is
// still at first, so without the force it stays off.
TEST_F(PlayerCameraTest, TheDepthCameraRendersOnlyOnFogMaps) {
    UseMap(true);
    InitFixed();
    Steps(60);  // the view has settled
    EXPECT_FALSE(DepthOn());
    camera->EnableCustomDepthTexureForce();
    Steps(10);  // standing still: kept on by the forced switch
    EXPECT_TRUE(DepthOn());
    // More than 2 s have passed by now, so this shake is not refused as too early, and its end can
    // clear the force.
    camera->ShakeCritial();
    Steps(10);  // the shake's end clears the force
    EXPECT_FALSE(camera->ForceEnableDepthTex());
    EXPECT_FALSE(DepthOn());

    // The map changes after Init, so the fog must be looked up while the camera runs. Neither the
    // force nor the movement may turn the depth camera on here.
    UseMap(false);
    camera->EnableCustomDepthTexureForce();
    hero->SetPosition({5, 0, 5});  // moving
    Steps(3);
    EXPECT_FALSE(DepthOn());
}

// With the 1 s clip the intro takes 2 s, without a controller 1 s: the steps take one second and
// the clip adds its own length. The missing controller is logged once and does not stop the
// routine.
TEST_F(PlayerCameraTest, IntrosWaitForTheirClipAndAMissingControllerOnlyForTheSteps) {
    InitFixed();
    const float smooth = camera->FollowCamera()->HorizontalFollowSmoothness();
    camera->AnimControllBeforeBattle =
        platform::AnimatorController::FromJson("Intro", R"({"clips": [{"name": "a", "length": 1}],
                    "layers": [{"name": "Base", "defaultState": "a",
                                "states": [{"name": "a", "clip": "a"}]}]})");
    const std::pair<std::shared_ptr<platform::AnimatorController>, float> cases[] = {
        {camera->AnimControllBeforeBattle, 2.0f}, {nullptr, 1.0f}};
    for (const auto& [controller, seconds] : cases) {
        camera->AnimControllBeforeBattle = controller;
        errors.clear();
        auto run = camera->StartCoroutine(camera->PlayAnimBeforeBattle());
        // The follow camera is switched off as soon as the routine starts, so it does not fight
        // the animation.
        EXPECT_FALSE(camera->FollowCamera()->Enabled());
        float t = 0;
        // The limit of 5 s ends the loop if the routine never finishes. Time is measured in steps
        // of 0.05 s, hence the tolerance of 0.06.
        while (run.IsRunning() && t < 5) {
            Step(0.05f);
            t += 0.05f;
        }
        EXPECT_NEAR(t, seconds, 0.06f);
        EXPECT_EQ(errors.size(), controller ? 0u : 1u);
        EXPECT_TRUE(camera->FollowCamera()->Enabled());
        // The second case reuses this camera, so the follow settings must be back and the added
        // animator gone.
        EXPECT_EQ(camera->FollowCamera()->HorizontalFollowSmoothness(), smooth);
        EXPECT_EQ(camera->WorldCamera()->GetComponent<platform::Animator>(), nullptr);
    }
}

TEST_F(PlayerCameraTest, TheZoomPulseReturnsToItsFieldOfView) {
    InitFixed();
    auto run = camera->StartCoroutine(camera->ZoomInAndOut());
    // The first change is applied at the start, before any step.
    EXPECT_NEAR(camera->WorldCamera()->fieldOfView(), 40.1f, 1e-4f);
    Steps(5);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(camera->WorldCamera()->fieldOfView(), 40);
}

// The field of view is vertical and grows with the screen's height-to-width ratio relative to
// 720x1080. For 76 degrees at 1080x1920, tan(38°) = 0.781 is scaled by 1.778 / 1.5 = 1.185 to
// 0.926, whose angle is 42.8°, doubled 85.6.
TEST(CameraHelpers, TheFieldOfViewKeepsTheHorizontalExtent) {
    struct Case {
        float fov;
        int w, h;
        float expected;
    };
    const Case cases[] = {{76, 720, 1080, 76}, {76, 1080, 1920, 85.6f}, {76, 1080, 2340, 96.9f},
                          {61, 720, 1080, 61}, {61, 1080, 1920, 69.8f}, {61, 1080, 2340, 80.8f}};
    for (const auto& c : cases)
        EXPECT_NEAR(AdjustCamFovByWidth::FovFor(c.fov, c.w, c.h), c.expected, 0.05f)
            << c.fov << " " << c.w << "x" << c.h;
    // At the reference size the value must come back exactly, without rounding from the tangents.
    EXPECT_EQ(AdjustCamFovByWidth::FovFor(76, 720, 1080), 76.0f);
}

TEST_F(PlayerCameraTest, SmallComponentsFollowAdjustFreezeAndLook) {
    platform::Screen::SetDisplay({1080, 1920, 60}, 440);
    auto* town = platform::GameObject::Create("TownCamera");
    auto* cam = town->AddComponent<platform::Camera>();
    auto* adjust = town->AddComponent<AdjustCamFovByWidth>();
    adjust->SetFovOf720_1080(61);
    Step();
    EXPECT_NEAR(cam->fieldOfView(), 69.8f, 0.05f);
    adjust->AdjustForTime(3);
    Steps(60);  // 2 s: still adjusting
    // A wrong value is written on purpose: while the adjusting time runs, the next step must
    // overwrite it.
    cam->SetFieldOfView(10);
    Step();
    EXPECT_NEAR(cam->fieldOfView(), 69.8f, 0.05f);
    // 60 + 1 + 40 steps are about 3.4 s, so the 3 s are over and the written 10 must stay.
    Steps(40);  // past 3 s
    cam->SetFieldOfView(10);
    Step();
    EXPECT_EQ(cam->fieldOfView(), 10);
    // Hidden (the town behind the tutorial's battle), it takes the field of view at once.
    town->SetActive(false);
    // No step runs between this and the check, so a hidden object cannot wait for its update to
    // take the value.
    adjust->SetFovOf720_1080(76);
    adjust->AdjustForTime(3);
    EXPECT_NEAR(cam->fieldOfView(), AdjustCamFovByWidth::FovFor(76, 1080, 1920), 0.01f);
    town->SetActive(true);

    auto* follower =
        platform::GameObject::Create("Follower")->AddComponent<PlayerCameraSimpleFollow>();
    follower->Init(hero, {-13.1f, 22, 21.7f});
    hero->SetPosition({1, 0, 1});
    Step();
    // The follower's position is the hero's plus the offset given to Init, here (1, 0, 1) +
    // (-13.1, 22, 21.7).
    EXPECT_EQ(follower->GetTransform()->Position(), (Vector3{1 - 13.1f, 22, 1 + 21.7f}));

    auto* parent = platform::GameObject::Create("Parent");
    auto* frozen = platform::GameObject::Create("Frozen", parent)->AddComponent<RotationFreeze>();
    // The child inherits the parent's quarter turn, so its world rotation is still identity only
    // if the component undoes it.
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    Step();
    EXPECT_LT(platform::Quaternion::Angle(frozen->GetTransform()->Rotation(),
                                          platform::Quaternion::Identity()),
              0.01f);

    auto* looker = platform::GameObject::Create("Looker")->AddComponent<LookAtSomeOne>();
    looker->Target = hero->GetGameObject();
    Step();
    // The looker stands at the origin and the hero at (1, 0, 1), so the unit direction has 1/√2,
    // about 0.707, in x and z.
    const Vector3 forward = looker->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 1 / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(forward.z, 1 / std::sqrt(2.0f), 1e-3f);
}

}  // namespace
}  // namespace Orvex::Data::Test
