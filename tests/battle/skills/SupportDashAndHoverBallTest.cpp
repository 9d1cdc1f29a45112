// The dash with its snapshot hit, its stops and its second dash back, and the hovering ball.
#include <gtest/gtest.h>

#include <string>

#include "battle/skills/SupportCastFixture.h"
#include "battle/skills/support/Skill6840.h"
#include "battle/skills/support/Skill6890.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Random.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MapAsset.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Steps simulated battles through two supporter skills, one that dashes its owner forward and one
// that hangs a ball over an enemy, and checks what they hit and what they leave behind. The dash
// tests put the skill rows in place first and build the dasher after, because the skill takes its
// rectangle from the row when it is built. A cast is then stepped frame by frame while position,
// layer, input velocity and recorded hit times are read back. Rows, hits, errors and the monster
// list live in the base fixture, so loops clear what the next round would otherwise meet again.
constexpr float STEP = 0.05f;  // 2 units of dash a frame

class SupportDash : public SupportCastFixture {
protected:
    void SetUp() override {
        SupportCastFixture::SetUp();
        platform::Time::SetFixedDeltaTime(STEP);
        DashRows(0.3f);
    }
    // Replaces both rows at once: the dash with a rectangle 2 wide and 6 long, and the passive
    // whose single value is the chance of a dash back. Call it before Dasher(); a skill already
    // built is not what these tests expect to change.
    void DashRows(float chance) {
        auto dash = Row(6840, {{1}});
        auto* area = dash.add_area();
        area->add_shapevalue(2);
        area->add_shapevalue(6);
        Rows({{6840, dash}, {6850, Row(6850, {{chance}})}});
    }
    // A dasher at `at` facing +z on the "Support" layer, with a mover and a body of radius 0.5: an
    // avoidance body in the open, a character controller against walls.
    Skill6840* Dasher(bool second, const Vector3& at = {}, bool controller = false) {
        auto* object = platform::GameObject::Create("Dasher");
        object->GetTransform()->SetPosition(at);
        if (controller) {
            auto* body = object->AddComponent<platform::CharacterController>();
            body->SetRadius(0.5f);
            body->SetCenter({0, 1, 0});
        } else {
            object->AddComponent<platform::RVOController>()->radius = 0.5f;
        }
        // With its own path search off, the mover does not compete with the velocity that the dash
        // feeds it.
        object->AddComponent<AutoMoveHero>()->canSearch = false;
        auto* support = object->AddComponent<SupporterStandIn>();
        support->atkType = SkillAttackType::Physical;
        // Its attack driver keeps its facing: only the dash turns it.
        object->AddComponent<PersonAttack>()->CanTurnWhenTargetSelect = false;
        dasher = Actor("Dasher",
                       second ? std::vector{SkillEntry(6840), SkillEntry(6850)}
                              : std::vector{SkillEntry(6840)},
                       {{105, 1000}, {100, 10}, {110, 20}, {102, 1}, {103, 1}}, object);
        // The dash swaps this layer for its own while it runs, so "Support" is what the tests
        // expect to find again afterwards.
        dasher->InitPhysicalLayer("Support");
        return SkillOf<Skill6840>(*dasher);
    }
    int Layer() const { return dasher->GetGameObject()->Layer(); }
    static int Named(const char* layer) { return platform::LayerMask::NameToLayer(layer); }
    // The frame limit keeps a cast that never ends from hanging the test: 200 frames of 0.05 s
    // give it 10 s.
    void RunUntilCastEnds(Skill6840& skill, int frames = 200) {
        for (int i = 0; i < frames && skill.InCast(); ++i)
            Step(STEP);
    }

    // Set by Dasher(), so Layer() and the position checks are valid only after that call; a second
    // call replaces it.
    Person* dasher = nullptr;
};

// The hit list is fixed when the cast starts. One enemy leaves the rectangle and another enters it
// after the first frame, and the hits must still follow the starting positions.
TEST_F(SupportDash, ItDashesItsRectanglesReachAndHitsOnlyWhoStoodInItAtTheStart) {
    auto* skill = Dasher(false);
    EXPECT_FLOAT_EQ(skill->Distance(), 6);
    auto* ahead = Enemy("Ahead", {0, 0, 3}, 1e6f);
    auto* leaving = Enemy("Leaving", {1.2f, 0, 5}, 1e6f);  // inside only with the body's radius
    // Together with the enemy at 1.2 this brackets the side edge: half the width is 1, and the
    // body's radius must carry the reach past 1.2 but not as far as 1.3.
    auto* wide = Enemy("Wide", {1.3f, 0, 2}, 1e6f);
    auto* comer = Enemy("Comer", {8, 0, 4}, 1e6f);
    const float cast = Now();
    skill->UseSupportSkill(ahead);
    EXPECT_TRUE(skill->Dashing());
    EXPECT_EQ(Layer(), Named(Skill6840::DASH_LAYER));
    EXPECT_EQ(dasher->AutoMove()->InputVelocity(), Vector3(0, 0, Skill6840::DASH_SPEED));
    // One frame has to pass before the enemies trade places, so that the move happens during the
    // dash and after the snapshot.
    Step(STEP);
    leaving->GetTransform()->SetPosition({9, 0, 9});
    comer->GetTransform()->SetPosition({0, 0, 4});
    float stopped = -1;
    for (int i = 0; i < 20 && skill->InCast(); ++i) {
        Step(STEP);
        if (stopped < 0 && !skill->Dashing())
            stopped = Now() - cast;
    }
    EXPECT_NEAR(dasher->GetTransform()->Position().z, 6, 1e-3f);
    // 6 units at 2 units a frame take 3 frames, 0.15 s; one more frame is allowed for noticing the
    // arrival.
    EXPECT_LE(stopped, 0.15f + STEP + 1e-4f);
    EXPECT_EQ(HitTimes(ahead).size(), 1u);
    EXPECT_EQ(HitTimes(leaving).size(), 1u);
    EXPECT_TRUE(HitTimes(wide).empty());
    EXPECT_TRUE(HitTimes(comer).empty());
    EXPECT_EQ(Layer(), Named("Support"));
    EXPECT_EQ(dasher->AutoMove()->InputVelocity(), Vector3::Zero());
}

// An unhindered dash from -8 would end at -2, past the blocker's face at -4.5. The enemy at -3 is
// 5 units ahead, inside the rectangle of 6, so it is struck although the dasher never gets there.
TEST_F(SupportDash, AWallAtTheSideStopsTheDashAtTheNextStepAndTheSnapshotIsStillHit) {
    auto map = platform::MapAsset::Load("Maps/BattleFloor");
    ASSERT_NE(map, nullptr);
    map->Instantiate();
    // Brings the physics scene up to date with the map just instantiated, before the character
    // controller is moved against it.
    platform::Physics::SyncTransforms();
    auto* skill = Dasher(false, {0, 0, -8}, true);
    auto* beyond = Enemy("Beyond", {0, 0, -3}, 1e6f);  // behind the blocker's face at -4.5
    skill->UseSupportSkill(beyond);
    RunUntilCastEnds(*skill);
    EXPECT_LT(dasher->GetTransform()->Position().z, -4.5f);
    EXPECT_EQ(HitTimes(beyond).size(), 1u);
    EXPECT_EQ(Layer(), Named("Support"));
    EXPECT_EQ(dasher->AutoMove()->InputVelocity(), Vector3::Zero());
}

// One frame covers 2 of the 6 units, so the skill is cut off in mid-dash. Both ways out must give
// back the layer, clear the velocity and drop the pending hit.
TEST_F(SupportDash, EndingOrResettingTheSkillMidDashRestoresTheSupporter) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        auto* skill = Dasher(false);
        auto* ahead = Enemy("Ahead", {0, 0, 3}, 1e6f);
        skill->UseSupportSkill(ahead);
        Step(STEP);
        ASSERT_TRUE(skill->Dashing());
        if (reset)
            skill->Reset();
        else
            skill->SkillDestroy();
        EXPECT_FALSE(skill->InCast());
        EXPECT_EQ(Layer(), Named("Support"));
        EXPECT_EQ(dasher->AutoMove()->InputVelocity(), Vector3::Zero());
        const float z = dasher->GetTransform()->Position().z;
        // Five more frames would add up to 10 units if any velocity were left over, so an
        // unchanged z shows that the dash really let go.
        Steps(5, STEP);
        EXPECT_FLOAT_EQ(dasher->GetTransform()->Position().z, z);
        EXPECT_TRUE(HitTimes(ahead).empty());
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportDash, TheSecondDashComesBySeededChanceTurnsBackWaitsAndDashesAgain) {
    // The casts of one seed: whether each dashed back.
    const auto runs = [this](std::int32_t seed, float chance) {
        DashRows(chance);
        // Seeding comes before the dasher is built, so each run draws from the same point of the
        // random sequence and two runs with equal chance can be compared cast by cast.
        platform::Random::InitState(seed);
        auto* skill = Dasher(true);
        EXPECT_FLOAT_EQ(skill->SecondRation(), chance);
        std::vector<bool> back;
        for (int cast = 0; cast < 20; ++cast) {
            // A dash back leaves the owner turned round, so place and facing are reset to give
            // each cast the same start.
            dasher->GetTransform()->SetPosition({});
            dasher->GetTransform()->SetRotation(platform::Quaternion::Identity());
            const int before = skill->DashCount();
            skill->UseSupportSkill(nullptr);
            RunUntilCastEnds(*skill);
            // DashCount() keeps growing over casts; a growth of 2 means that this cast dashed out
            // and back, a growth of 1 that it only dashed out.
            back.push_back(skill->DashCount() - before == 2);
        }
        dasher->personSkill()->Dispose();
        Steps(1);
        return back;
    };
    const auto first = runs(7, 0.3f);
    const auto seconds = std::count(first.begin(), first.end(), true);
    // 20 casts at a chance of 0.3 give 6 on average; the wide band from 2 to 12 checks the rate
    // without tying the test to one sequence.
    EXPECT_GE(seconds, 2);
    EXPECT_LE(seconds, 12);
    EXPECT_EQ(runs(7, 0.3f), first);
    const auto never = runs(7, 0);
    EXPECT_EQ(std::count(never.begin(), never.end(), true), 0);
}

// The first rectangle covers z 0 to 6 facing forward, the second runs from 6 back to 0. The enemy
// at 2 lies in both and is hit twice; the one at 7 is past the first and behind the second, so it
// is never hit.
TEST_F(SupportDash, TheDashBackWaitsHalfASecondFacingBackAndHitsWhoWasAheadThen) {
    DashRows(1);
    auto* skill = Dasher(true);
    auto* both = Enemy("Both", {0, 0, 2}, 1e6f);     // in both rectangles
    auto* first = Enemy("Beyond", {0, 0, 7}, 1e6f);  // beyond the first, behind the second
    const float cast = Now();
    skill->UseSupportSkill(first);
    RunUntilCastEnds(*skill);
    EXPECT_EQ(skill->DashCount(), 2);
    EXPECT_NEAR(dasher->GetTransform()->Position().z, 0, 1e-3f);
    EXPECT_NEAR(dasher->GetTransform()->Forward().z, -1, 1e-4f);
    const auto at = HitTimes(both);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - cast, 0.2f, STEP + 1e-4f);
    // Each dash lands its hit about 0.2 s after it starts, with the turning wait between them. Two
    // frames of tolerance cover the rounding of both dashes.
    EXPECT_NEAR(at[1] - cast, 0.2f + Skill6840::TURN_WAIT + 0.2f, 2 * STEP);
    EXPECT_TRUE(HitTimes(first).empty());
    EXPECT_EQ(Layer(), Named("Support"));
}

// The missing rectangle is reported once, while the skill is built. Using the skill afterwards
// must neither start a cast nor report again, hence the same count of 1 at the end.
TEST_F(SupportDash, ARowWithoutItsRectangleIsOneErrorAndNoDash) {
    Rows({{6840, Row(6840, {{1}})}});
    auto* skill = Dasher(false);
    EXPECT_EQ(errors.size(), 1u);
    skill->UseSupportSkill(Enemy("Ahead", {0, 0, 3}, 1e6f));
    EXPECT_FALSE(skill->InCast());
    EXPECT_EQ(Layer(), Named("Support"));
    EXPECT_EQ(errors.size(), 1u);
}

class SupportHoverBall : public SupportCastFixture {
protected:
    void SetUp() override {
        SupportCastFixture::SetUp();
        Rows({{6890, Row(6890, {{1, 3.8f}})}, {6900, Row(6900, {{1.5f}})}});
    }
};

// Only the whole seconds of the row's 3.8 count: 3 plus the passive's 1.5 gives 4.5. Hits fall on
// full seconds, so an undisturbed ball strikes 4 times and is gone with the fourth at 4 s, not at
// 4.5 s.
TEST_F(SupportHoverBall, ItHoversForTheRowsWholeSecondsPlusThePassivesAndEndsWithItsTarget) {
    enum class End { Time, TargetDies, DriverGoes };
    struct Case {
        End end;
        std::size_t ticks;
        // Seconds from the cast until the skill holds no ball.
        float gone;
    };
    for (const Case c :
         {Case{End::Time, 4, 4}, Case{End::TargetDies, 2, 2}, Case{End::DriverGoes, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.end));
        hits.clear();
        roster.CurrentMonsters.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6890), SkillEntry(6900)});
        auto* skill = SkillOf<Skill6890>(*owner);
        EXPECT_FLOAT_EQ(skill->_duration, 4.5f);
        auto* target = Enemy("Target", {0, 0, 3}, 1e6f);
        const float cast = Now();
        skill->UseSupportSkill(target);
        ASSERT_EQ(skill->Balls().size(), 1u);
        EXPECT_EQ(skill->Balls()[0]->GetTransform()->Position(),
                  Vector3(0, target->PhysicsHeight + 2, 3));
        float gone = -1;
        // 180 frames are 6 s, longer than the longest ball; if it never goes, gone stays -1 and
        // the check below fails.
        for (int frame = 0; frame < 180 && gone < 0; ++frame) {
            Step();
            if (HitTimes(target).size() == 2 && c.end == End::TargetDies)
                target->SetIsDie(true);
            // The second hit stays the latest one for many frames, so the driver is tested for
            // first and not destroyed again once it has gone.
            if (HitTimes(target).size() == 2 && c.end == End::DriverGoes && owner->personAtk())
                platform::Component::Destroy(owner->personAtk());
            if (skill->Balls().empty())
                gone = Now() - cast;
        }
        EXPECT_EQ(HitTimes(target).size(), c.ticks);
        EXPECT_NEAR(gone, c.gone, 1.0f / 30 + 1e-3f);
        skill->SkillDestroy();
        Steps(1);
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
