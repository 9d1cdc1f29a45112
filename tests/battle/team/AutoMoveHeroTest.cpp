// The mover on the sample floor: targets and searches, the input velocity that overrides the path,
// the speed ramp, the stuck check, failed paths and path offsets.
#include "HeroFixture.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Runs real movers over an instantiated sample map and checks what they report after a number of
// simulated frames. SetUp must finish first, because it registers the map's navmesh that path
// searches run on. Tests then build an actor with Mover, give it a Node as target and advance time
// with Step or Steps. Results come back through the mover's getters, its transform and the events
// a test subscribes to.
class AutoMoveHeroTest : public HeroFixture {
protected:
    // A failed load stops here through the fatal assertion, and GoogleTest then skips the test
    // body, so no test sees a null map.
    void SetUp() override {
        HeroFixture::SetUp();
        map = platform::MapAsset::Load("Maps/BattleFloor");
        ASSERT_NE(map, nullptr);
        map->Instantiate();
        platform::Navigation::AddGraph(map->Name(), map->navmesh());
        platform::Physics::SyncTransforms();
    }

    // A mover with a seeker and a grounded character controller at `at`; no periodic search.
    AutoMoveHero* Mover(const Vector3& at = {0, 0, -8}) {
        auto* object = platform::GameObject::Create("Mover");
        object->GetTransform()->SetPosition(at);
        auto* controller = object->AddComponent<platform::CharacterController>();
        controller->SetCenter({0, 1, 0});
        object->AddComponent<platform::Seeker>();
        auto* mover = object->AddComponent<AutoMoveHero>();
        // Leaves SetTarget as the only thing that starts a search, so a change in CanSearchAgain
        // can be traced to one call.
        mover->canSearch = false;
        return mover;
    }
    platform::Transform* Node(const char* name, const Vector3& at) {
        auto* node = platform::GameObject::Create(name)->GetTransform();
        node->SetPosition(at);
        return node;
    }
    // Steps until the mover's search has been answered.
    static void Answered(AutoMoveHero& mover) {
        // Gives up quietly after ten frames; callers assert on CompletePath afterwards to catch a
        // search that gave no path.
        for (int i = 0; i < 10 && !mover.CanSearchAgain(); ++i)
            Step();
    }

    std::shared_ptr<platform::MapAsset> map;
};

TEST_F(AutoMoveHeroTest, TheSameTargetAgainKeepsItsDistanceAndOffsetAndStartsNoSearch) {
    auto* mover = Mover();
    mover->ActiveMove(false);
    auto* goal = Node("Goal", {0, 0, 12});
    mover->SetTarget(goal, 2, {1, 0, 0});
    EXPECT_FALSE(mover->CanSearchAgain());  // searching
    Answered(*mover);
    ASSERT_NE(mover->CompletePath(), nullptr);
    // Both the distance and the offset differ from the first call, so the checks below would show
    // either one being taken over.
    mover->SetTarget(goal, 5, {});
    EXPECT_TRUE(mover->CanSearchAgain());
    EXPECT_FLOAT_EQ(mover->MinDisFromTarget(), 2);
    EXPECT_EQ(mover->PathOffset(), Vector3(1, 0, 0));
}

TEST_F(AutoMoveHeroTest, NoTargetClearsThePathAndThePeriodicSearchFindsTheOldNodeAgain) {
    auto* mover = Mover();
    mover->ActiveMove(false);
    auto* goal = Node("Goal", {0, 0, 12});
    mover->SetTarget(goal, 0, {});
    Answered(*mover);
    ASSERT_NE(mover->CompletePath(), nullptr);
    mover->SetTarget(nullptr, 0, {});
    EXPECT_EQ(mover->CompletePath(), nullptr);
    // Passing null drops the path but not the remembered node, which is what the periodic search
    // aims at next.
    EXPECT_EQ(mover->target(), goal);
    mover->canSearch = true;
    mover->repathRate = 0.5f;
    // Twenty frames are about 0.67 s, longer than the 0.5 s repath interval, so at least one
    // search falls due.
    Steps(20);
    EXPECT_NE(mover->CompletePath(), nullptr);
}

TEST_F(AutoMoveHeroTest, AnInputVelocityMovesEvenWithMovingOffAndNeverArrives) {
    auto* mover = Mover();
    auto* self = mover->GetTransform();
    // The target sits on the mover itself with a reach of 1, so arrival holds from the start and
    // is reported on each frame, not once.
    mover->SetTarget(Node("Here", self->Position()), 1, {});
    int arrivals = 0, locomotion = 0;
    mover->OnMoveCompleted.Subscribe([&] { ++arrivals; });
    mover->OnLocomotionAnimation.Subscribe([&](Vector3) { ++locomotion; });
    Steps(2);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(locomotion, 2);
    mover->ActiveMove(false);
    mover->SetInputVelocity({3, 0, 0});
    const float x = self->Position().x;
    Steps(10);
    // Ten frames of 1/30 s at 3 units a second make 1.0 unit.
    EXPECT_NEAR(self->Position().x, x + 1.0f, 0.05f);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(locomotion, 2);
    // Back within reach and the override gone: the arrival test runs with moving off too.
    mover->SetInputVelocity({});
    self->SetPosition({x, 0, -8});
    Step();
    EXPECT_EQ(arrivals, 3);
}

TEST_F(AutoMoveHeroTest, TheSpeedRampsFromRestAndTakesSmallChangesAtOnce) {
    auto* mover = Mover();
    mover->MoveSpeed.SetValue(12);
    // The speed each frame moves with, as the frame's move sees it.
    std::vector<float> speeds;
    mover->OnLocomotionAnimation.Subscribe(
        [&](Vector3) { speeds.push_back(mover->CurrentSpeed()); });
    Steps(3);
    // The first frame moves at 0.1 and the second already at the full 12.
    EXPECT_EQ(speeds, (std::vector<float>{0.1f, 12, 12}));
    Steps(40);  // the ramp has ended
    // A step of 0.5 from a settled 12 shows up in full on the very next frame, with no ramp.
    mover->MoveSpeed.SetValue(12.5f);
    Step();
    EXPECT_FLOAT_EQ(speeds.back(), 12.5f);
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), 12.5f);
    mover->ActiveMove(false);
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), 0);
}

TEST_F(AutoMoveHeroTest, AGroundedActorIsReportedAtTheSecondStillCheckAndAnAirborneOneNever) {
    auto* grounded = Mover({0, 0, -8});
    auto* airborne = Mover({50, 20, 50});
    std::vector<int> reports(2);
    int i = 0;
    for (auto* mover : {grounded, airborne}) {
        mover->EnableErrCheck = true;
        // The index is captured by value, since it goes on counting after the subscription; by
        // reference both movers would write to the wrong slot.
        mover->OnErrCheckProc.Subscribe([&reports, i](platform::Transform*) { ++reports[i]; });
        ++i;
    }
    // The checks come every 0.34 s: the first sees the start, the next two see no progress.
    std::vector<int> reportsByCheck;
    for (int check = 0; check < 5; ++check) {
        // Eleven frames are about 0.37 s, just over the interval, so each pass holds one check.
        // The first stores a position, the second finds it unchanged without reporting, and each
        // later one reports.
        Steps(11);
        reportsByCheck.push_back(reports[0]);
    }
    EXPECT_EQ(reportsByCheck, (std::vector<int>{0, 0, 1, 2, 3}));
    EXPECT_EQ(reports[1], 0);
    EXPECT_TRUE(grounded->GetComponent<platform::CharacterController>()->isGrounded());
}

TEST_F(AutoMoveHeroTest, AFailedPathIsReportedUnchangedAndAnOffsetMovesAllButTheFirstWaypoint) {
    auto* plain = Mover();
    auto* shifted = Mover();
    auto* off = Mover();
    std::vector<platform::NavPath> paths(3);
    std::vector<AutoMoveHero*> movers{plain, shifted, off};
    for (std::size_t k = 0; k < movers.size(); ++k) {
        // Standing still keeps all movers at the same start, so the plain and shifted paths can be
        // compared point by point.
        movers[k]->ActiveMove(false);
        movers[k]->OnSearchPathComplete.Subscribe(
            [&paths, k](platform::Transform*, const platform::NavPath& p) { paths[k] = p; });
    }
    const Vector3 offset{0, 0, 1};
    plain->SetTarget(Node("Goal", {0, 0, 12}), 0, {});
    shifted->SetTarget(Node("Goal2", {0, 0, 12}), 0, offset);
    off->SetTarget(Node("OffMesh", {40, 0, 40}), 0, offset);
    Steps(3);
    ASSERT_FALSE(paths[0].error);
    // Fatal, because the loop below indexes both paths by the plain one's length.
    ASSERT_EQ(paths[1].vectorPath.size(), paths[0].vectorPath.size());
    EXPECT_EQ(paths[1].vectorPath[0], paths[0].vectorPath[0]);
    for (std::size_t w = 1; w < paths[0].vectorPath.size(); ++w)
        EXPECT_EQ(paths[1].vectorPath[w], paths[0].vectorPath[w] + offset) << w;
    EXPECT_TRUE(paths[2].error);
    // The waypoints equal those of a default path, so the offset was not applied to the failed
    // result.
    EXPECT_EQ(paths[2].vectorPath, platform::NavPath{}.vectorPath);
    EXPECT_EQ(off->CompletePath(), nullptr);
}

TEST_F(AutoMoveHeroTest, AMoverWalksThroughTheDoorToItsTarget) {
    auto* mover = Mover();
    mover->MoveSpeed.SetValue(AutoMoveHero::PLAYER_MOVE_SPEED);
    mover->turningSpeed = AutoMoveHero::PLAYER_TRUNING_SPEED;
    auto* goal = Node("Goal", map->FindSpawnPoint("Monster1")->position);
    bool arrived = false;
    mover->SetTargetAsObservable(goal, 1).Subscribe([&](platform::Transform*) { arrived = true; });
    // Stops at arrival or after 300 frames, which is ten simulated seconds.
    for (int frame = 0; frame < 30 * 10 && !arrived; ++frame)
        Step();
    EXPECT_TRUE(arrived);
    // The reach asked for is 1; the extra 0.01 is tolerance.
    EXPECT_LT(Vector3::Distance(mover->GetTransform()->Position(), goal->Position()), 1.01f);
}

}  // namespace
}  // namespace Orvex::Data::Test
