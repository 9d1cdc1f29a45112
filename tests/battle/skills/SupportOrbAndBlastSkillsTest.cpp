// The orb volley with its last shot and assist buff, the three timed blasts with their burning
// ground, the turning sweeps and their status passive.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6630.h"
#include "data/hero/SkillTable.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Drives an orb volley with its last shot, three timed blasts that leave burning ground, and
// turning sweeps, then runs whole kits on sample tables. Most tests set rows, build an owner and
// an enemy, cast, and step past the expected moments while effects, draws, status requests and hit
// points are recorded by the fixture. Exact times matter, so the frame counts lie just before and
// just after each event. Several tests also compare the number of running coroutines with the
// count before the cast, to see that a finished or broken-off cast leaves none behind.
constexpr const char* ORB = "Client/Characters/skilleffect_6630_ball";

// Keeps the volley's rows and effect recording in one place, so that tests can follow the orb from
// its creation to its removal by the names of played and destroyed effects.
class SupportOrb : public SupportSkillFixture {
protected:
    int Destroyed(const std::string& name) const {
        return static_cast<int>(std::count(destroyed.begin(), destroyed.end(), name));
    }
    // An owner of the volley (V[1] bolts, circle 4 around the orb), with the last shot when asked,
    // and an enemy below the orb's top point that it aims at.
    std::pair<Person*, Person*> Volley(int bolts, bool lastShot) {
        // With 0 bolts the volley fires nothing, which lets the tests time the orb and its last
        // shot alone. The enemy stands 5 units away, inside the attack distance of 8 set here.
        auto volley = Row(6630, {{0.5f, static_cast<float>(bolts)}}, {}, {}, 4);
        Rows({{6630, volley}, {6640, Row(6640, {{1.5f}})}});
        auto [owner, support] = lastShot ? Supporter("Owner", {SkillEntry(6630), SkillEntry(6640)})
                                         : Supporter("Owner", {SkillEntry(6630)});
        auto* enemy = Enemy("Enemy", {0, 0, 5});
        owner->personAtk()->AttackDis = 8;
        return {owner, enemy};
    }
    void SetUp() override {
        SupportSkillFixture::SetUp();
        // Works on a copy of the installed services and replaces one function, so the other effect
        // calls keep behaving as before.
        auto effects = BattleServices::InstalledEffects();
        effects.PlayEffectAtPosOffset = [this](const std::string& name, platform::Transform* at,
                                               float, const Vector3& offset, float) {
            // Records the final place, anchor plus offset. The null result means that callers get
            // no object for this look.
            played.push_back({name, at->Position() + offset});
            return static_cast<platform::GameObject*>(nullptr);
        };
        BattleServices::InstallEffects(effects);
    }
};

// The end at 0.8 s is bracketed by frames: the orb is still there after 22, at 0.73 s, and
// destroyed once after 26, at 0.87 s.
TEST_F(SupportOrb, AnEmptyVolleyEndsAfterPointEightSecondsAndDestroysTheOrbWithoutALastShot) {
    auto [owner, enemy] = Volley(0, false);
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(enemy);
    Steps(22);  // 0.73 s
    EXPECT_EQ(Destroyed(ORB), 0);
    Steps(4);
    EXPECT_EQ(Destroyed(ORB), 1);
    EXPECT_EQ(SkillOf<Skill6630>(*owner)->BallCount(), 0u);
    EXPECT_FLOAT_EQ(enemy->HP(), 1000);
}

TEST_F(SupportOrb, TheLastShotWaitsASecondThenFliesAtTheTargetInRangeOrEnds) {
    for (const bool inRange : {true, false}) {
        SCOPED_TRACE(inRange);
        destroyed.clear();
        played.clear();
        auto [owner, enemy] = Volley(0, true);
        // The enemy is 5 units off, so a distance of 8 has it in range and 1 does not. Out of
        // range the orb still has to go, but no shot is played and no damage done.
        owner->personAtk()->AttackDis = inRange ? 8 : 1;
        owner->personAtk()->SetTargetPerson(enemy);
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(enemy);
        Steps(26);  // the volley is over
        EXPECT_EQ(Destroyed(ORB), 0);
        Steps(25);  // 0.83 s later: still waiting
        EXPECT_EQ(Destroyed(ORB), 0);
        // 74 frames, 2.47 s in all, cover the 0.8 s of the volley, the second of waiting and the
        // flight.
        Steps(23);  // waited, and flown for 0.4 s
        EXPECT_EQ(Destroyed(ORB), 1);
        EXPECT_EQ(enemy->HP() < 1000, inRange);
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6640"), inRange ? 1 : 0);
        owner->personSkill()->Dispose();
        roster.CurrentMonsters.clear();
    }
}

// Breaks off a volley of 20 bolts after one second in two ways. Either way the firing stops and
// both the orb and the attack look are destroyed exactly once.
TEST_F(SupportOrb, AVolleyEndsWithItsCleanUpWhenTheSkillOrTheAttackDriverGoes) {
    for (const bool skillEnds : {true, false}) {
        SCOPED_TRACE(skillEnds);
        destroyed.clear();
        played.clear();
        auto [owner, enemy] = Volley(20, false);
        auto* skill = SkillOf<Skill6630>(*owner);
        // The skill may be gone by the time it is checked; the weak reference lets the test ask
        // for it without touching a destroyed object.
        const platform::WeakRef<Skill6630> alive =
            skill;  // a destroyed skill goes at a frame's end
        const int routines = skill->RunningCoroutineCount();  // its automatic use
        skill->UseSupportSkill(enemy);
        Steps(30);  // the volley has begun firing
        const int bolts = PlayedCount(Skill6630::BALL_SHOT_GO);
        EXPECT_GT(bolts, 0);
        if (skillEnds)
            skill->SkillDestroy();
        else
            platform::Component::Destroy(owner->personAtk());
        Steps(30);
        // The driver goes at the frame's end: one more tick may fire.
        EXPECT_LE(PlayedCount(Skill6630::BALL_SHOT_GO), skillEnds ? bolts : bolts + 1);
        EXPECT_EQ(Destroyed(ORB), 1);
        EXPECT_EQ(Destroyed(Skill6630::BALL_ATK), 1);
        if (skillEnds)
            EXPECT_TRUE(alive.Get() == nullptr || alive->RunningCoroutineCount() == 0);
        else
            EXPECT_EQ(skill->RunningCoroutineCount(), routines);
        roster.CurrentMonsters.clear();
    }
}

// The three row values reach the status request in their own order, 0.2, 0.1 and 5, followed by a
// false flag.
TEST_F(SupportOrb, TheAssistPutsItsBuffOnTheAssistedActor) {
    Rows({{6631, Row(6631, {{0.2f, 0.1f, 5}}, {112})}});
    auto* ally = Ally("Ally");
    auto [helper, assister] = Assister("Helper", {SkillEntry(6631)}, ally);
    SkillOf<SkillBaseAssister>(*helper)->UseSupportSkill(ally);
    const auto buffs = Requests(112);
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].person, ally);
    EXPECT_FLOAT_EQ(std::any_cast<float>(buffs[0].param[0]), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(buffs[0].param[1]), 0.1f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(buffs[0].param[2]), 5);
    EXPECT_FALSE(std::any_cast<bool>(buffs[0].param[3]));
}

class SupportBlast : public SupportSkillFixture {
protected:
    // Game time and damage of every hit `enemy` takes while stepping `frames` frames of `dt`.
    std::vector<std::pair<float, float>> Hits(Person& enemy, int frames, float dt = 1.0f / 30) {
        std::vector<std::pair<float, float>> hits;
        for (int f = 0; f < frames; ++f) {
            const float hp = enemy.HP();
            Step(dt);
            if (enemy.HP() < hp)
                hits.emplace_back(platform::Time::time() - start, hp - enemy.HP());
        }
        return hits;
    }
    float start = 0;
};

// The first case has rising ratios of 1, 2 and 3 and expects rising damage. The second has equal
// ratios and a static 200, so the first hit must exceed the others, which match each other.
TEST_F(SupportBlast, ThreeBlastsAtTheirTimesWithTheirRatiosAndTheStaticValueOnTheFirst) {
    struct Case {
        std::vector<float> values;
        float staticValue;
    };
    const Case cases[] = {{{1, 2, 3, 0, 0}, 0}, {{1, 1, 1, 0, 0}, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.staticValue);
        statusRequests.clear();
        auto row = Row(6650, {c.values}, {}, {2700}, 2.5f);
        row.mutable_properties(0)->mutable_skillvalue(0)->set_staticvalue(0, c.staticValue);
        Rows({{6650, row}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6650)});
        auto* enemy = Enemy("Enemy", {0, 0, 2}, 1e6f);
        // The damages are compared with each other, so a chance critical on one of them would
        // spoil the order.
        DecideCriticals(*owner);
        start = platform::Time::time();
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkillPre(enemy);
        const auto hits = Hits(*enemy, 60);
        ASSERT_EQ(hits.size(), 3u);
        // Seconds after the cast; each hit may show up to one frame away from its time.
        const float times[] = {0.32f, 0.92f, 1.61f};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(hits[i].first, times[i], 1.0f / 30 + 1e-3f) << i;
        if (c.staticValue == 0) {
            EXPECT_LT(hits[0].second, hits[1].second);
            EXPECT_LT(hits[1].second, hits[2].second);
        } else {
            EXPECT_GT(hits[0].second, hits[1].second);
            EXPECT_NEAR(hits[1].second, hits[2].second, 1e-2f);
        }
        // Only the third tried the control (with no parameters) and made the ground.
        ASSERT_EQ(Requests(2700).size(), 1u);
        EXPECT_TRUE(Requests(2700)[0].param.empty());
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6650_2"), 1);
        roster.CurrentMonsters.clear();
        played.clear();
    }
}

// A tick needs a full half second: 1.2 s holds ticks at 0.5 and 1.0, 0.4 s holds none. With the
// three blasts that makes 5 hits or 3, and the ground's look is removed once in both cases.
TEST_F(SupportBlast, TheBurningGroundTicksEveryHalfSecondOfItsDuration) {
    for (const auto& [duration, ticks] : {std::pair{1.2f, 2}, std::pair{0.4f, 0}}) {
        SCOPED_TRACE(duration);
        destroyed.clear();
        Rows({{6650, Row(6650, {{1, 1, 1, 0.5f, duration}}, {}, {2700}, 2.5f)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6650)});
        auto* enemy = Enemy("Enemy", {0, 0, 2}, 1e6f);
        start = platform::Time::time();
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkillPre(enemy);
        const auto hits = Hits(*enemy, 120);
        EXPECT_EQ(static_cast<int>(hits.size()), 3 + ticks);
        EXPECT_EQ(
            std::count(destroyed.begin(), destroyed.end(), "Client/Characters/skilleffect_6650_2"),
            1);
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportBlast, AFramePassingTwoHitTimesDealsBothInOrderAndTheTimingEnds) {
    Rows({{6650, Row(6650, {{1, 2, 3, 0, 0}}, {}, {2700}, 2.5f)}, {6660, [] {
                                                                       auto row = Row(6660, {{1}});
                                                                       auto* area = row.add_area();
                                                                       area->add_shapevalue(3);
                                                                       area->add_shapevalue(4);
                                                                       return row;
                                                                   }()}});
    const float longest = platform::Time::maximumDeltaTime();
    // The engine cuts long frames down to this limit, so it is raised above the 1.3 s frames used
    // here. The setting is global and is put back at the end.
    platform::Time::SetMaximumDeltaTime(2);
    for (const std::uint32_t id : {6650u, 6660u}) {
        SCOPED_TRACE(id);
        auto [owner, support] = Supporter("Owner", {SkillEntry(id)});
        auto* enemy = Enemy("Enemy", {0, 0, 2}, 1e6f);
        auto* skill = SkillOf<SkillBaseSupport>(*owner);
        DecideCriticals(*owner);
        draws.clear();
        const int routines = skill->RunningCoroutineCount();  // its automatic use
        skill->UseSupportSkillPre(enemy);
        Step(1.3f);  // past the first two hit times
        if (id == 6650) {
            // 1.3 s lies beyond 0.32 and 0.92 but short of 1.61, so exactly two blasts fall into
            // this one frame.
            EXPECT_EQ(draws.size(), 2u);
        }
        for (int frame = 0; frame < 6; ++frame)
            Step(1.3f);
        // Long frames must neither skip a hit nor repeat one: the total remains three however the
        // time is cut up.
        EXPECT_EQ(draws.size(), 3u);
        EXPECT_EQ(skill->RunningCoroutineCount(), routines);
        roster.CurrentMonsters.clear();
    }
    platform::Time::SetMaximumDeltaTime(longest);
}

// One enemy in the list makes the random choice certain. It stands 2 units to the side, so it is
// within the rectangle's length of 3 only after the owner has turned towards it.
TEST_F(SupportBlast, SweepsTurnToARandomEnemyAndStrikeOnlyTheRectangle) {
    auto sweep = Row(6660, {{1}});
    auto* area = sweep.add_area();
    area->add_shapevalue(2);
    area->add_shapevalue(3);
    Rows({{6660, sweep}, {6670, Row(6670, {{0.3f, 3}}, {}, {2407}, 2)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6660), SkillEntry(6670)});
    auto* beside = Enemy("Beside", {2, 0, 0}, 1e6f);
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkillPre(beside);
    Steps(70);
    // Turned to the one enemy before each sweep, which struck it three times.
    const auto forward = owner->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    const auto statuses = Requests(2407);
    ASSERT_EQ(statuses.size(), 3u);
    for (const auto& s : statuses) {
        EXPECT_EQ(s.person, beside);
        // The 3 is the second value of the passive's row, and the 2 checked below is that row's
        // last argument.
        EXPECT_FLOAT_EQ(std::any_cast<float>(s.param[1]), 3);
        EXPECT_EQ(std::any_cast<Person*>(s.param[2]), owner);
        EXPECT_TRUE(std::any_cast<bool>(s.param[3]));
        EXPECT_FLOAT_EQ(std::any_cast<float>(s.param[4]), 2);
    }

    // An enemy beyond the rectangle's reach is turned to but missed.
    statusRequests.clear();
    roster.CurrentMonsters.clear();
    // At 8 units it lies beyond the length of 3, which separates the turn, still made, from the
    // strike, which must miss and so ask for no status.
    auto* far = Enemy("Far", {0, 0, -8}, 1e6f);
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkillPre(far);
    Steps(70);
    EXPECT_NEAR(owner->GetTransform()->Forward().z, -1, 1e-3f);
    EXPECT_FLOAT_EQ(far->HP(), 1e6f);
    EXPECT_TRUE(statusRequests.empty());
}

using SupportRowsOfTheOrbAndBlasts = SupportSkillFixture;

TEST_F(SupportRowsOfTheOrbAndBlasts, TheLocalServerRowsBuildAndUseTheirSkillsAtEveryLevel) {
    tables.LoadSample<Config::SkillTable>();
    tables.LoadSample<Config::StatusTable>();
    tables.LoadSample<Config::EffectTable>();
    // The first id of each kit is the skill that gets cast; a second one is carried along with it
    // in the same owner.
    const std::vector<std::vector<std::uint32_t>> kits = {{6570, 6580}, {6590}, {6170, 6620},
                                                          {6630, 6640}, {6650}, {6660, 6670}};
    // One enemy serves all levels and kits, so it has enough hit points to outlast them.
    auto* enemy = Enemy("Enemy", {0, 0, 2}, 1e9f);
    for (std::int32_t level = 1; level <= 3; ++level) {
        for (const auto& kit : kits) {
            SCOPED_TRACE(std::to_string(kit[0]) + " level " + std::to_string(level));
            std::vector<std::shared_ptr<PersonSkillData>> entries;
            for (const auto id : kit)
                entries.push_back(SkillEntry(id, level));
            auto [owner, support] = Supporter("Owner", entries);
            owner->personAtk()->SetTargetPerson(enemy);
            auto* skill = SkillOf<SkillBaseSupport>(*owner);
            ASSERT_NE(skill, nullptr);
            // Both ways of starting a cast are called, one right after the other, so a missing
            // table entry behind either would be reported.
            skill->UseSupportSkillPre(enemy);
            skill->UseSupportSkill(enemy);
            Steps(90);
            skill->SkillDestroy();
            Steps(1);
            // The first error is read only when the check fails, which is when the list has one.
            EXPECT_TRUE(errors.empty()) << errors.front();
            // Cleared so that a failure in one kit is not blamed on the kits after it.
            errors.clear();
        }
        auto* ally = Ally("Ally");
        auto [helper, assister] = Assister("Helper", {SkillEntry(6631, level)}, ally);
        SkillOf<SkillBaseAssister>(*helper)->UseSupportSkill(ally);
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
    }
    // Guards against an empty success: at least one skill or assist must have asked for a status
    // along the way.
    EXPECT_FALSE(statusRequests.empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
