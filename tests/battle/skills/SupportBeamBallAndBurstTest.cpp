// The channelled beam and its wide ray, the rolling ball with its stun and its end on a tower
// floor change, and the blinding burst.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SupportCastFixture.h"
#include "battle/skills/support/Skill6760.h"
#include "battle/skills/support/Skill6780.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// The tests call BeamRows before Beamer, so that the rows are loaded when the supporter with the
// skill is made, and then drive time themselves with RunFor or Step.
class SupportBeam : public SupportCastFixture {
protected:
    // The beam of `duration` with a rectangle 2 across and 8 ahead, and its ray passive of 2.
    void BeamRows(float duration) {
        auto beam = Row(6760, {{1, duration}});
        auto* area = beam.add_area();
        area->add_shapevalue(2);
        area->add_shapevalue(8);
        Rows({{6760, beam}, {6770, Row(6770, {{2}})}});
    }
    // The passive is switched on just by being in the owner's skill list: with 6770 beside 6760
    // the same Skill6760 reports IsRay() as true. The call also fills stand, so the move lock can
    // be read only after it.
    Skill6760* Beamer(bool ray) {
        auto [owner, support] = ray ? Supporter("Owner", {SkillEntry(6760), SkillEntry(6770)})
                                    : Supporter("Owner", {SkillEntry(6760)});
        stand = support;
        return SkillOf<Skill6760>(*owner);
    }
    // Steps of `dt` until `seconds` have passed since the cast.
    void RunFor(float seconds, float dt = 1.0f / 30) {
        // The end is counted from this call, so two calls in a row add up: 1.5 and then 3 end 4.5
        // s after the first began. The slack of 1e-4 keeps rounding from adding a frame: thirty
        // steps of 1/30 may sum to just under 1. When dt does not divide the time, the run ends up
        // to one step late.
        const float until = Now() + seconds;
        while (Now() < until - 1e-4f)
            Step(dt);
    }

    // Null until Beamer sets it, and replaced each time Beamer is called, so it belongs to the
    // latest owner.
    SupporterStandIn* stand = nullptr;
};

TEST_F(SupportBeam, HitsFallInTheFirstFrameOfEachWholeSecondWhileTheBeamLasts) {
    struct Case {
        float duration, dt;
        std::size_t hits;
    };
    // A frame that ends exactly at 3 s gives a fourth hit to a beam of 3 s.
    for (const Case c : {Case{3.5f, 1.0f / 30, 4}, Case{3, 0.32f, 3}, Case{3, 0.25f, 4}}) {
        SCOPED_TRACE(std::to_string(c.duration) + " " + std::to_string(c.dt));
        // The rounds share one fixture, so hits and enemies of the round before have to go, or
        // they would be counted again or struck by the new beam.
        hits.clear();
        roster.CurrentMonsters.clear();
        BeamRows(c.duration);
        auto* skill = Beamer(false);
        // The huge health keeps the target alive through all hits. A target that died would send
        // the beam to someone else and break the count.
        auto* target = Enemy("Target", {0, 0, 6}, 1e6f);
        const float cast = Now();
        skill->UseSupportSkill(target);
        EXPECT_TRUE(stand->moveLocked);
        // Running a second past the end lets a hit that came too late show up in the count.
        RunFor(c.duration + 1, c.dt);
        const auto at = HitTimes(target);
        ASSERT_EQ(at.size(), c.hits);
        for (std::size_t i = 0; i < at.size(); ++i) {
            // Hit i falls in the first frame at or after second i, so it is late by less than one
            // frame. With frames of 0.32 the hits come at 0, 1.28 and 2.24; the frame for second 3
            // would end at 3.2, after a beam of 3 s is over, which leaves three.
            EXPECT_GE(at[i] - cast, static_cast<float>(i) - 1e-4f);
            EXPECT_LT(at[i] - cast, static_cast<float>(i) + c.dt + 1e-4f);
        }
        EXPECT_FALSE(stand->moveLocked);
        EXPECT_FALSE(skill->Channelling());
        EXPECT_TRUE(skill->Beams().empty());
        skill->SkillDestroy();
        Steps(1);
    }
}

TEST_F(SupportBeam, TheBeamFacesItsTargetAndEndsItsLineShortOfIt) {
    BeamRows(2);
    auto* skill = Beamer(false);
    auto* target = Enemy("Target", {6, 0, 0}, 1e6f);
    skill->UseSupportSkill(target);
    ASSERT_EQ(skill->Beams().size(), 1u);
    auto* line = skill->Beams()[0]->GetComponent<platform::LineRenderer>();
    // The target stands 6 away along x, yet the length is read from z: the points are relative to
    // the supporter, who has turned so that its own z axis runs to the target.
    EXPECT_NEAR(line->GetPosition(1).z, 6 - 0.5f - Skill6760::BEAM_AHEAD, 1e-4f);
    const auto self = skill->GetGameObject()->GetTransform();
    EXPECT_NEAR(self->Forward().x, 1, 1e-4f);
    target->GetTransform()->SetPosition({0, 0, 9});
    // The beam follows its target once a frame, so the new place has no effect until this step.
    // The line checked afterwards is the same object as before, stretched from a target at 6 to
    // one at 9.
    Step();
    EXPECT_NEAR(self->Forward().z, 1, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).z, 9 - 0.5f - Skill6760::BEAM_AHEAD, 1e-4f);
}

TEST_F(SupportBeam, ANewWaveEndsTheBeamAtTheNextFrame) {
    BeamRows(3.5f);
    auto* skill = Beamer(false);
    auto* target = Enemy("Target", {0, 0, 6}, 1e6f);
    skill->UseSupportSkill(target);
    RunFor(1.5f);
    platform::rx::MessageBroker::Default().Publish(MessageParamSpawnNewMonsters{});
    // Publishing does not end the beam inside the call: the supporter is still locked here and is
    // freed by the step that follows.
    EXPECT_TRUE(stand->moveLocked);
    Step();
    EXPECT_FALSE(stand->moveLocked);
    EXPECT_TRUE(skill->Beams().empty());
    // The clock reaches about 4.5 s, past the full 3.5 s of the row, so hits at 2 and 3 would be
    // seen if the beam had gone on.
    RunFor(3);
    EXPECT_EQ(HitTimes(target).size(), 2u);  // at 0 and 1
}

TEST_F(SupportBeam, TheRayHitsWhenAnEnemyEntersItsRectangleAndThenAtTheNextWholeSecond) {
    BeamRows(2.5f);
    auto* skill = Beamer(true);
    ASSERT_TRUE(skill->IsRay());
    auto* target = Enemy("Target", {0, 0, 20}, 1e6f);  // beyond the 8 ahead
    const float cast = Now();
    skill->UseSupportSkill(target);
    // The ray look is the last one the cast plays, which is why the back of the list is read.
    EXPECT_EQ(played.back().name, Skill6760::RAY_EFFECT);
    RunFor(0.7f);
    EXPECT_TRUE(HitTimes(target).empty());
    // Now inside the rectangle: 4 is less than 8 ahead, and 0.5 to the side is within the half
    // width of 1.
    target->GetTransform()->SetPosition({0.5f, 0, 4});
    RunFor(2.5f);
    const auto at = HitTimes(target);
    ASSERT_EQ(at.size(), 3u);
    // Entering at 0.7 s gives a hit at once, but the whole seconds still run from the cast and not
    // from the entry. The second hit therefore comes about 0.3 s later, at 1 and not at 1.7.
    EXPECT_NEAR(at[0] - cast, 0.7f, 1.0f / 30 + 1e-3f);
    EXPECT_NEAR(at[1] - cast, 1, 1.0f / 30 + 1e-3f);
    EXPECT_NEAR(at[2] - cast, 2, 1.0f / 30 + 1e-3f);
    ASSERT_TRUE(skill->Beams().empty());
}

TEST_F(SupportBeam, ADeadTargetGivesWayToTheAttackTargetInReachOrToNoHit) {
    for (const float otherAt : {8.0f, 12.0f}) {  // reach 10
        SCOPED_TRACE(otherAt);
        hits.clear();
        roster.CurrentMonsters.clear();
        BeamRows(2.5f);
        auto* skill = Beamer(false);
        auto* owner = skill->GetGameObject()->GetComponent<Person>();
        // With 1 health the target dies from the hit at second 0, which falls inside the cast
        // itself. The hits at 1 and 2 are left for whoever replaces it.
        auto* target = Enemy("Target", {0, 0, 3}, 1);
        auto* other = Enemy("Other", {otherAt, 0, 0}, 1e6f);
        // The replacement is the owner's current attack target, so it has to be set before the
        // first hit kills the one aimed at.
        owner->personAtk()->SetTargetPerson(other);
        skill->UseSupportSkill(target);
        ASSERT_TRUE(target->isDie());
        RunFor(3);
        // At 8 the other enemy is within the reach of 10 and takes the hits at 1 and 2. At 12 the
        // beam finds no one, and those seconds pass without a hit.
        EXPECT_EQ(HitTimes(other).size(), otherAt < 10 ? 2u : 0u);
        skill->SkillDestroy();
        Steps(1);
    }
}

TEST_F(SupportBeam, EndingOrResettingTheSkillMidBeamFreesTheSupporter) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        BeamRows(3);
        auto* skill = Beamer(false);
        skill->UseSupportSkill(Enemy("Target", {0, 0, 6}, 1e6f));
        // Ten steps are far less than the 3 s of the row, so the beam is still on when the skill
        // is ended.
        Steps(10);
        if (reset)
            skill->Reset();
        else
            skill->SkillDestroy();
        EXPECT_FALSE(stand->moveLocked);
        // The list of destroyed looks is not cleared between rounds, so the count grows: 1 after
        // SkillDestroy in the first round, 2 after Reset in the second.
        EXPECT_EQ(DestroyedCount(skill->effectPrefab()), reset ? 2 : 1);
        Steps(1);
    }
}

class SupportBall : public SupportCastFixture {
protected:
    void SetUp() override {
        SupportCastFixture::SetUp();
        // The 3.5 s are cut to whole seconds by the skill, which gives a ball of 3 s. The 1.5 of
        // row 6790 is the length of the stun and matters only to owners who have that passive.
        Rows({{6780, Row(6780, {{1, 3.5f}}, {}, {}, 1)}, {6790, Row(6790, {{1.5f}})}});
    }
    void TearDown() override {
        // The instance is global, so the tower of the floor test would otherwise reach later
        // tests. Clearing it here also covers a test that stops at a failed ASSERT.
        TowerUserData::SetInstance(nullptr);
        SupportCastFixture::TearDown();
    }
};

// The numbers are picked for a roll of 8 units: from z 1.23 to 9.73 - 0.5 = 9.23. At 4 a second
// that takes 2 s, so the ball lies still for its last second and goes on ticking there.
TEST_F(SupportBall, TheBallRollsToItsFixedEndAtFourASecondAndTicksForItsWholeSeconds) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6780)});
    auto* target = Enemy("Target", {0.314f, 0, 9.73f}, 1e6f);
    auto* rider = Enemy("Rider", {0.314f, 0, 1.23f}, 1e6f);  // kept under the ball
    auto* skill = SkillOf<Skill6780>(*owner);
    const float cast = Now();
    skill->UseSupportSkill(target);
    ASSERT_EQ(skill->Balls().size(), 1u);
    auto* ball = skill->Balls()[0]->GetTransform();
    const Vector3 start = ball->Position();
    EXPECT_NEAR(start.z, 1.23f, 1e-4f);
    target->GetTransform()->SetPosition({5, 0, 0});  // the end stays where it was fixed
    float arrived = -1;
    Vector3 last = start;
    while (Now() - cast < 3.5f) {
        // The rider is put back under the ball before each step, so whichever frame holds a tick
        // finds it in range. A missing hit then means a missing tick.
        rider->GetTransform()->SetPosition({ball->Position().x, 0, ball->Position().z});
        Step();
        // Once the ball has left the list its transform may no longer be read, so the loop stops
        // before the lines below touch it. The last place is already saved in last.
        if (skill->Balls().empty())
            break;
        // Arrival is noticed in the first frame that moves the ball no further, which is one frame
        // after it got there. That is why the check on arrived allows two frames.
        if (arrived < 0 && ball->Position() == last)
            arrived = Now() - cast;
        last = ball->Position();
    }
    EXPECT_NEAR(last.z, 9.73f - 0.5f, 1e-3f);
    EXPECT_NEAR(last.y, start.y, 1e-4f);
    EXPECT_NEAR(arrived, 8.0f / Skill6780::BALL_MOVE_SPEED, 2.0f / 30);
    EXPECT_NEAR(Now() - cast, 3, 1.0f / 30 + 1e-3f);  // the ball went at 3 s
    const auto at = HitTimes(rider);
    ASSERT_EQ(at.size(), 3u);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - cast, static_cast<float>(i), 1.0f / 30 + 1e-3f);
    EXPECT_TRUE(Requests(Skill6780::STUN_STATUS).empty());
}

TEST_F(SupportBall, WithItsPassiveEachTickStunsThoseItHits) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6780), SkillEntry(6790)});
    auto* target = Enemy("Target", {0.314f, 0, 2}, 1e6f);
    SkillOf<Skill6780>(*owner)->UseSupportSkill(target);
    EXPECT_EQ(played.back().name, Skill6780::STUN_BALL_EFFECT);
    // About 3.3 s, enough to outlast the ball, so that all of its ticks are in both lists compared
    // below.
    Steps(100);
    const auto stuns = Requests(Skill6780::STUN_STATUS);
    ASSERT_EQ(stuns.size(), HitTimes(target).size());
    // Without this, no hits and no stuns would pass as equal, and the first element read below
    // would not exist.
    ASSERT_FALSE(stuns.empty());
    EXPECT_FLOAT_EQ(std::any_cast<float>(stuns[0].param.at(0)), 1.5f);
}

TEST_F(SupportBall, ATowerFloorChangeTakesTheBallAwayAndStopsItsTicks) {
    auto tower = std::make_shared<TowerUserData>();
    // The tower is in place before the supporter and the ball are made, so the skill can find the
    // floor it has to watch.
    TowerUserData::SetInstance(tower);
    auto [owner, support] = Supporter("Owner", {SkillEntry(6780)});
    auto* target = Enemy("Target", {0.314f, 0, 2}, 1e6f);
    auto* skill = SkillOf<Skill6780>(*owner);
    skill->UseSupportSkill(target);
    // Half a second in, the tick at 0 has fallen and those at 1 and 2 are still to come. They are
    // the ones the floor change must stop.
    Steps(15);
    const auto before = HitTimes(target).size();
    // Setting the floor runs its listeners inside the call, so the ball is gone on the next line
    // without a step.
    tower->Floor()->SetValue(tower->Floor()->Value() + 1);
    EXPECT_TRUE(skill->Balls().empty());
    Steps(100);
    EXPECT_EQ(HitTimes(target).size(), before);
}

TEST_F(SupportBall, TheBurstBlindsTheEnemiesItHitsWithWholeMissesAndShowsWhileCasting) {
    Rows({{6800, Row(6800, {{1, 2.9f, 5}}, {}, {2106}, 4)}});
    for (const bool anyone : {true, false}) {
        SCOPED_TRACE(anyone);
        statusRequests.clear();
        played.clear();
        roster.CurrentMonsters.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6800)});
        // The row's range is 4, so 3 is inside it and 9 is outside. In the second round the skill
        // is still cast at this enemy, which shows that being the target is not enough to be hit.
        auto* enemy = Enemy("Enemy", {0, 0, anyone ? 3.0f : 9.0f}, 1e6f);
        Enemy("Far", {0, 0, 20}, 1e6f);
        auto* skill = SkillOf<SkillBaseSupport>(*owner);
        skill->UseSupportSkillPre(enemy);
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6800"), 1);
        skill->UseSupportSkill(enemy);
        const auto blinds = Requests(2106);
        ASSERT_EQ(blinds.size(), anyone ? 1u : 0u);
        EXPECT_EQ(HitTimes(enemy).size(), anyone ? 1u : 0u);
        if (anyone) {
            EXPECT_EQ(blinds[0].person, enemy);
            // The row says 2.9 misses and the status gets 2: the fraction is dropped, not rounded.
            // The cast to int32 also pins the type, since any_cast throws on any other.
            EXPECT_EQ(std::any_cast<std::int32_t>(blinds[0].param.at(0)), 2);
            EXPECT_FLOAT_EQ(std::any_cast<float>(blinds[0].param.at(1)), 5);
        }
        owner->personSkill()->Dispose();
        Steps(1);
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
