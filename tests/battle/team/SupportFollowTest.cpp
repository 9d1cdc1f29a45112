// Where supporters go: the fan of adjust points around the owner's target, the follow decision, the
// distance and stuck checks, the placement off deadly ground and out of a fall, and the melee supporter's own step.
#include <cmath>

#include "TeamFixture.h"
#include "battle/actors/DeathCollider.h"
#include "battle/flow/BattleEventLog.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/LayerMask.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::GameObject;
using platform::Vector3;
using State = Person::PersonState;

class SupportFollowTest : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        floor = Floor({0, -0.5f, 0}, {60, 1, 60});
    }

    // A box of the "Ground" layer (or of the walls' layer).
    static GameObject* Floor(const Vector3& center, const Vector3& size,
                             const char* layer = "Ground") {
        auto* box = GameObject::Create("Floor");
        box->SetLayer(platform::LayerMask::NameToLayer(layer));
        box->GetTransform()->SetPosition(center);
        box->AddComponent<platform::BoxCollider>(size);
        platform::Physics::SyncTransforms();
        return box;
    }

    // A started hero at the origin whose driver is off, with the given line-up.
    Player* Owner(std::initializer_list<std::uint32_t> lineUp, bool start = true) {
        auto* hero = TeamHero(TeamModel(lineUp), start);
        hero->person()->personAtk()->SetEnabled(false);
        return hero;
    }

    static void Place(PlayerSupport& support, const Vector3& at) {
        support.GetTransform()->SetPosition(at);
    }

    GameObject* floor = nullptr;

    // A supporter running along +z pressed to a wall at x 1, a standing mate touching it ahead and
    // to its left (and, when asked, a second wall left of the mate), and the mover's stuck report:
    // the point it runs to then, null when that is still its adjust point.
    platform::Transform* StuckBehindAMate(bool secondWall) {
        auto* hero = Owner({1002, 1003});
        runner = Slot(*hero, 0);
        mate = Slot(*hero, 1);
        auto* target = Monster({0, 0, 10});
        Floor({1.2f, 1.5f, 0}, {0.4f, 3, 30}, "GroundWall");
        if (secondWall)
            Floor({-1.5f, 1.5f, 0}, {0.4f, 3, 30}, "GroundWall");
        OwnerFights(*hero, target);
        Aim(*runner, target, false);
        Aim(*mate, target, true);
        const auto width = [](PlayerSupport& s) {
            auto* controller = s.GetComponent<platform::CharacterController>();
            return controller->radius() + controller->skinWidth();
        };
        apart = width(*runner) + width(*mate);
        const Vector3 at{1 - width(*runner), 0, 4};
        Place(*runner, at);
        runner->GetTransform()->SetRotation(platform::Quaternion::Identity());
        Place(*mate, at + Vector3{-0.6f, 0, 0.8f} * apart);
        Step();
        EXPECT_EQ(runner->MoveTarget(), runner->AdjustTarget());
        runner->AutoMove()->OnErrCheckProc.Invoke(runner->MoveTarget());
        Step();
        auto* to = runner->MoveTarget();
        return to == runner->AdjustTarget() ? nullptr : to;
    }
    PlayerSupport* runner = nullptr;
    PlayerSupport* mate = nullptr;
    float apart = 0;

    static void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }
};

TEST_F(SupportFollowTest, AdjustPointsFanOutOnTheOwnersSideOfTheTarget) {
    // Mage, Archer, Mage: member points 1, 2, 3 in slot order.
    auto* hero = Owner({1002, 1003, 2002});
    auto* target = Monster({0, 0, 10});
    OwnerFights(*hero, target);  // the owner's new target places every adjust point
    const float s60 = std::sin(60 * 3.14159265f / 180), c60 = 0.5f;
    struct Case {
        int slot;
        Vector3 direction;  // from the target
    };
    for (const Case& c : {Case{0, {s60, 0, -c60}}, Case{1, {0, 0, -1}}, Case{2, {-s60, 0, -c60}}}) {
        auto* support = Slot(*hero, c.slot);
        ASSERT_EQ(support->AttachIndex(), c.slot + 1);
        const float r = support->_StopDistance - 0.5f;
        ASSERT_NE(support->AdjustTarget(), nullptr);
        ExpectNear(support->AdjustTarget()->Position(), Vector3{0, 0, 10} + c.direction * r,
                   support->GetGameObject()->Name().c_str());
        EXPECT_NEAR(support->AdjustTarget()->Position().y, 0, 1e-3f) << "at the target's height";
        EXPECT_EQ(support->AdjustTarget()->GetGameObject()->Name(),
                  "adjustPos" + std::to_string(c.slot + 1));
    }
}

// A wall between the target and a point pulls the point in, the controller's width off the wall.
TEST_F(SupportFollowTest, AWallPullsTheAdjustPointIn) {
    auto* hero = Owner({1002});
    Floor({0, 1.5f, 8.8f}, {6, 3, 0.4f}, "GroundWall");  // its face toward the target at z 9
    auto* target = Monster({0, 0, 10});
    auto* support = Slot(*hero, 0);
    ASSERT_EQ(support->AttachIndex(), 1);
    auto* controller = support->GetComponent<platform::CharacterController>();
    const float width = controller->radius() + controller->skinWidth();
    OwnerFights(*hero, target);
    // Index 1 turns 60 degrees from the owner's line: the ray meets the face after 1 / cos 60.
    const float s60 = std::sin(60 * 3.14159265f / 180);
    const Vector3 direction{s60, 0, -0.5f};
    ASSERT_GT(support->_StopDistance - 0.5f, 2) << "the point's ray reaches the wall";
    const Vector3 at = support->AdjustTarget()->Position();
    ExpectNear(at, Vector3{0, 0, 10} + direction * (2 - width), "short of the wall");
    EXPECT_NEAR(at.y, 0, 1e-3f);
}

// The owner's target dead (a pooled monster waits far off the map): the adjust point stays where
// the living target had it.
TEST_F(SupportFollowTest, ADeadTargetLeavesTheAdjustPointWhereItWas) {
    auto* hero = Owner({1002});
    auto* support = Slot(*hero, 0);
    auto* target = Monster({0, 0, 10});
    OwnerFights(*hero, target);
    Aim(*support, target, false);
    const Vector3 before = support->AdjustTarget()->Position();
    target->SetIsDie(true);
    target->GetTransform()->SetPosition({10000, 10, 0});
    Step();
    ExpectNear(support->AdjustTarget()->Position(), before, "not beside the pooled monster");
    EXPECT_EQ(support->MoveTarget(), support->AdjustTarget());
}

// Paths know the walls, not the actors: stuck against a standing mate, the supporter first runs to
// a point beside the mate on the side with room, then on to its adjust point. With room on
// neither side it stays on its way.
TEST_F(SupportFollowTest, AStuckSupporterStepsPastTheMateThatHoldsIt) {
    auto* detour = StuckBehindAMate(false);
    ASSERT_NE(detour, nullptr);
    const Vector3 beside = detour->Position() - mate->GetTransform()->Position();
    EXPECT_LT(beside.x, -apart) << "on the side away from the wall";
    EXPECT_NEAR(beside.z, 0, 1e-3f);
    Place(*runner, detour->Position());
    Step();
    EXPECT_EQ(runner->MoveTarget(), runner->AdjustTarget()) << "on its way again";
}

TEST_F(SupportFollowTest, AStuckSupporterWithoutRoomBesideTheMateStaysOnItsWay) {
    EXPECT_EQ(StuckBehindAMate(true), nullptr);
}

// On its adjust point with nothing in reach yet it stands: a run in place would count as stuck.
TEST_F(SupportFollowTest, OnItsPointWithNothingInReachTheSupporterStands) {
    auto* hero = Owner({1002});
    auto* support = Slot(*hero, 0);
    auto* target = Monster({0, 0, 10});
    OwnerFights(*hero, target);
    Aim(*support, target, false);
    Place(*support, support->AdjustTarget()->Position() + Vector3{0.3f, 0, 0});
    Steps(70);
    EXPECT_FALSE(Anim(*support, "IsRun"));
    EXPECT_EQ(support->PosErrCount(), 0);
    Place(*support, support->AdjustTarget()->Position() + Vector3{1.5f, 0, 0});
    Step();
    EXPECT_TRUE(Anim(*support, "IsRun"));
}

TEST_F(SupportFollowTest, TheFollowDecision) {
    auto* hero = Owner({1002});
    auto* support = Slot(*hero, 0);  // member point 1 at (-1.5, 0, -1)
    auto* monster = Monster({0, 0, 20});
    struct Case {
        const char* name;
        Vector3 at;
        State owner;
        bool ownTarget;
        bool runs;
    };
    const Case cases[] = {
        {"near, owner idle", {-3, 0, -2}, State::Idle, true, false},
        {"near, owner walking, attach side", {-3, 0, -2}, State::Moveing, true, true},
        {"near, owner walking, wrong side", {3, 0, 2}, State::Moveing, true, false},
        {"within twice, wrong side", {6, 0, 4}, State::Moveing, true, false},
        {"beyond twice, wrong side", {11, 0, 0}, State::Idle, true, true},
        {"beyond twice, no target", {11, 0, 0}, State::Moveing, false, false},
    };
    for (const Case& c : cases) {
        Aim(*support, c.ownTarget ? monster : nullptr, false);
        hero->person()->UnlockState(c.owner);
        Place(*support, c.at);
        Step();
        EXPECT_EQ(Anim(*support, "IsRun"), c.runs) << c.name;
        EXPECT_FALSE(Anim(*support, "IsAttack")) << c.name;
        if (c.runs) {
            EXPECT_EQ(support->MoveTarget(), hero->GetTransform()) << c.name;
        }
    }
}

TEST_F(SupportFollowTest, TheDistanceAndWaterLevelChecksKeepTheBoundary) {
    auto model = TeamModel({1002});
    auto* hero = Hero(model, {}, false);
    hero->IsInTowerMode = true;
    hero->Init();
    auto* support = Slot(*hero, 0);
    const Vector3 point = hero->GetTransform()->Find("MemberPoint1")->Position();
    struct Case {
        float sqrDistance;
        float height;
        bool reset;
    };
    for (const Case& c : {Case{450, 0, false}, Case{450.01f, 0, true}, Case{0, 0.5f, false},
                          Case{0, 0.51f, true}}) {
        Place(*support, {5, c.height, 5});
        support->CheckTooFar(c.sqrDistance);
        const Vector3 now = support->GetTransform()->Position();
        EXPECT_EQ(now.x == point.x && now.z == point.z, c.reset)
            << c.sqrDistance << " " << c.height;
    }
}

TEST_F(SupportFollowTest, ThreeStuckChecksWhileRunningPutTheSupporterBack) {
    BattleEventLog::Begin();
    auto* hero = Owner({1002});
    auto* support = Slot(*hero, 0);
    Aim(*support, Monster({0, 0, 20}), false);
    hero->person()->UnlockState(State::Moveing);
    // Beyond twice the follow distance it runs whatever its side; with no paths here it stays put.
    const Vector3 far{11, 0, 0};
    Place(*support, far);
    Steps(46);  // checks every 22 frames: at 0.73 s (the first position) and 1.47 s (still)
    EXPECT_EQ(support->PosErrCount(), 1);
    Place(*support, far + Vector3{0, 0, 0.6f});  // it moved: the count starts again
    Steps(22);
    EXPECT_EQ(support->PosErrCount(), 0);
    Steps(44);
    EXPECT_EQ(support->PosErrCount(), 2);
    EXPECT_EQ(support->GetTransform()->Position().x, far.x);
    Steps(22);
    const Vector3 point = hero->GetTransform()->Find("MemberPoint1")->Position();
    ExpectNear(support->GetTransform()->Position(), point, "back on its point");
    EXPECT_NE(BattleEventLog::Text().find("reset support_1002 stuck"), std::string::npos)
        << BattleEventLog::Text();
    BattleEventLog::End();
}

TEST_F(SupportFollowTest, PlacementStepsOffDeadlyGroundTowardTheOwner) {
    // Deadly ground west of x = -0.9, safe ground east of it.
    auto* hero = Owner({});
    auto* death = Floor({-30.45f, -0.5f, 0}, {59.1f, 1, 60});
    death->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
    death->AddComponent<DeathCollider>();
    GameObject::DestroyImmediate(floor);
    floor = Floor({29.55f, -0.5f, 0}, {60.9f, 1, 60});
    hero->InitData->Supporter(1)->SetValue(Owned(*hero->InitData, 1002));
    auto* support = Slot(*hero, 0);
    // From member point 1 (-1.5, 0, -1), 1.8 from the owner: one step toward it, stopping where
    // the two controllers (0.35 and 0.4, skins 0.08) still stand apart.
    ExpectNear(support->GetTransform()->Position(), Vector3{-1.5f, 0, -1}.Normalized() * 0.91f,
               "one step, short of the owner");

    // With deadly ground all the way, ten steps and no more.
    hero->GetTransform()->Find("MemberPoint1")->SetLocalPosition({-30, 0, 0});
    GameObject::DestroyImmediate(floor);
    death->GetComponent<platform::BoxCollider>()->SetSize({200, 1, 200});
    death->GetTransform()->SetPosition({0, -0.5f, 0});
    platform::Physics::SyncTransforms();
    support->InitPos();
    ExpectNear(support->GetTransform()->Position(), {-10, 0, 0}, "ten steps");
}

// A member point past the floor's edge (the owner near it, turned toward the gap): the supporter is
// put on the floor toward the owner and stays standing there.
TEST_F(SupportFollowTest, PlacementOffTheFloorsEdgeStepsBackOntoIt) {
    auto* hero = Owner({1002});
    GameObject::DestroyImmediate(floor);
    floor = Floor({0, -0.5f, 0}, {4, 1, 4});  // x and z within 2 of the owner
    hero->GetTransform()->Find("MemberPoint1")->SetLocalPosition({-5, 0, 0});
    auto* support = Slot(*hero, 0);
    support->InitPos();
    ExpectNear(support->GetTransform()->Position(), {-1, 0, 0}, "two steps of 2 in");
    Steps(60);
    const Vector3 at = support->GetTransform()->Position();
    EXPECT_NEAR(at.y, 0, 0.1f);
    EXPECT_TRUE(support->GetComponent<platform::CharacterController>()->isGrounded());
}

// In a corridor narrower than the member points (both sides lie past its floor), a supporter put
// back stands on the corridor beside its owner, never inside it: two controllers put into each
// other hold each other fast.
TEST_F(SupportFollowTest, PlacementInACorridorStandsBesideTheOwner) {
    auto* hero = Owner({1002});
    GameObject::DestroyImmediate(floor);
    floor = Floor({0, -0.5f, 0}, {2.4f, 1, 20});
    auto* support = Slot(*hero, 0);
    support->InitPos();
    const Vector3 at = support->GetTransform()->Position();
    EXPECT_GE(std::hypot(at.x, at.z), 0.9f) << "inside the owner";
    EXPECT_LT(std::fabs(at.x), 1.2f) << "off the corridor's floor";
}

// A supporter put back while falling (its mover off, gravity still pulling) stands where it is put,
// also where its point sits a little inside a raised floor.
TEST_F(SupportFollowTest, PlacementStopsAFallAndStandsOnTheGroundUnderThePoint) {
    auto* hero = Owner({1002});
    auto* support = Slot(*hero, 0);
    auto* controller = support->GetComponent<platform::CharacterController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->enabled());
    // Ground only around the owner, with a step 0.2 high under member point 1.
    GameObject::DestroyImmediate(floor);
    floor = Floor({0, -0.5f, 0}, {6, 1, 6});
    Floor({-1.5f, 0.1f, -1}, {2, 0.2f, 2});
    struct Case {
        const char* name;
        bool midSkill;
    };
    for (const Case& c : {Case{"idle", false}, Case{"mid-skill", true}}) {
        SCOPED_TRACE(c.name);
        Place(*support, {8, 10, 0});  // off the ground, near enough not to be put back
        platform::Physics::SyncTransforms();
        Steps(45);
        ASSERT_LT(support->GetTransform()->Position().y, 0.0f);
        ASSERT_FALSE(controller->isGrounded());
        support->SetIsInSkill(c.midSkill);
        support->InitPos();
        Steps(30);
        const Vector3 at = support->GetTransform()->Position();
        EXPECT_NEAR(at.y, 0.2f, 0.1f);
        EXPECT_NEAR(at.x, -1.5f, 1e-3f);
        EXPECT_TRUE(controller->isGrounded());
        support->SetIsInSkill(false);
    }
}

TEST_F(SupportFollowTest, TheMeleeSupporterAttacksOnlyFromItsPoint) {
    auto* hero = Owner({1001});  // a Warrior: member point 1, beyond the target
    auto* melee = Slot(*hero, 0);
    auto* target = Monster({0, 0, 10});
    OwnerFights(*hero, target);
    Aim(*melee, target, true);
    const float reach = target->PhysicsRadius + melee->person()->personAtk()->AttackDis - 0.8f;
    auto* point = melee->CalcAdjustPos();
    ExpectNear(point->Position(), {0, 0, 10 + reach}, "on the owner's line, beyond the target");

    Place(*melee, point->Position() + Vector3{1.5f, 0, 0});
    Step();
    EXPECT_TRUE(Anim(*melee, "IsRun"));
    EXPECT_FALSE(Anim(*melee, "IsAttack"));
    EXPECT_EQ(melee->MoveTarget(), point);

    Place(*melee, point->Position() + Vector3{0.9f, 0, 0});
    Step();
    EXPECT_TRUE(Anim(*melee, "IsAttack"));
    EXPECT_TRUE(melee->IsInAttackAnim);
    Place(*melee, point->Position() + Vector3{1.5f, 0, 0});  // once attacking, it goes on
    Step();
    EXPECT_TRUE(Anim(*melee, "IsAttack"));
}

TEST_F(SupportFollowTest, TheMeleeSupporterFollowsBeforeTheRunAndStopsForALockedOwner) {
    auto* hero = Owner({1001, 1002}, false);
    auto* melee = Slot(*hero, 0);
    auto* ranged = Slot(*hero, 1);
    auto* monster = Monster({0, 0, 20});
    hero->person()->UnlockState(State::Moveing);
    for (auto* support : {melee, ranged}) {
        Aim(*support, monster, false);
        Place(*support, support->GetTransform()->Position() + Vector3{-1, 0, -1});
    }
    Step();
    EXPECT_TRUE(Anim(*melee, "IsRun"));
    EXPECT_FALSE(Anim(*ranged, "IsRun"));  // waits for the owner's run

    hero->StartRun();
    hero->GotoLock(true);
    melee->person()->PlayerAnim->SetEnabled(false);
    Place(*melee, {30, 0, 30});
    Step();
    EXPECT_FALSE(Anim(*melee, "IsRun"));
    EXPECT_EQ(melee->GetTransform()->Position().x, 30);  // no distance check while held
}

}  // namespace
}  // namespace Orvex::Data::Test
