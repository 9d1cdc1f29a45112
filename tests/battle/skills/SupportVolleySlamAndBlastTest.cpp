// The arrow volley and its quarter-damage mark, the triple slam with its slow and knock-up, the
// burning bullet, the magic damage over time, the blast zones that outlive their skill, and the
// cool-down passive of the heals.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6090.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Fixture for skill 6350. Loss turns the damage mark into a number the test can compare, and
// WatchArrows keeps the arrow objects themselves, since their heading can't be read from effect
// names alone.
class SupportVolley : public SupportSkillFixture {
protected:
    // The fan's angle is appended behind the shape values Row has already put into area 0. That
    // area must exist, because mutable_area(0) reaches an element and doesn't add one.
    static Config::OneSkill Fan(float degree) {
        auto row = Row(6350, {{1}}, {}, {}, 6);
        row.mutable_area(0)->add_shapevalue(degree);
        return row;
    }
    // The HP a skill damage of 100 from `owner` costs `target`.
    static float Loss(Person& owner, Person& target) {
        // The result is a difference of two floats. At 1e6 HP neighbouring floats lie 0.0625
        // apart, so a loss carries a rounding error, and the callers compare with a tolerance of
        // 1.
        const float before = target.HP();
        bool isDie = false;
        target.TakeSkillDamage(100, &owner, isDie, false, true, true);
        return before - target.HP();
    }
    // The arrows, as objects, in the order they were loosed.
    std::vector<platform::GameObject*> arrows;
    // Wraps the installed effect function instead of replacing it. The old function is copied
    // first and still makes the object, and the wrapper only keeps the pointer. Call it before the
    // skill is used, or the arrows of that use are missed.
    void WatchArrows() {
        auto effects = BattleServices::InstalledEffects();
        auto inner = effects.PlayEffectAtPos;
        effects.PlayEffectAtPos = [this, inner](const std::string& name, platform::Transform* at,
                                                float life, float scale, bool scaled) {
            auto* made = inner(name, at, life, scale, scaled);
            if (name == "Client/Characters/skilleffect_6350")
                arrows.push_back(made);
            return made;
        };
        BattleServices::InstallEffects(effects);
    }
};

// Front is marked by the volley's own hit and Behind by the first skill damage it takes later, so
// the two ways of getting the mark are told apart.
TEST_F(SupportVolley, AStruckEnemyTakesAQuarterOfLaterSkillDamageUntilTheNextVolley) {
    Rows({{6350, Fan(60)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6350)});
    auto* front = Enemy("Front", {0, 0, 3}, 1e6f);
    auto* behind = Enemy("Behind", {0, 0, -3}, 1e6f);
    auto* skill = SkillOf<SkillBaseSupport>(*owner);
    skill->UseSupportSkill(front);
    // Seven steps of a thirtieth of a second are 0.23 s, just past the hit at 0.2 s. Behind stands
    // at 180 degrees, outside the fan of 60, and must still be unhurt.
    Steps(7);
    EXPECT_FLOAT_EQ(behind->HP(), 1e6f);
    ASSERT_LT(front->HP(), 1e6f);              // the volley's own hit, 0.2 s after the use
    const float full = Loss(*owner, *behind);  // its first skill damage marks it
    EXPECT_GT(full, 0);
    // Front's first measured loss is already a quarter because the volley has marked it. Behind's
    // next one is a quarter because the measurement of the full value marked it.
    EXPECT_NEAR(Loss(*owner, *front), full * 0.25f, 1);
    EXPECT_NEAR(Loss(*owner, *behind), full * 0.25f, 1);
    // The next volley forgets who was struck.
    skill->UseSupportSkill(front);
    // Measured without a step in between, so the marks must be cleared by the use itself and not
    // by the arrows landing. This measurement also marks Behind again.
    EXPECT_NEAR(Loss(*owner, *behind), full, 1);
    // Behind carries a fresh mark here. If the damage hook were still in place, the loss measured
    // after this would be a quarter and not the full value.
    skill->SkillDestroy();
    Steps(1);
    EXPECT_NEAR(Loss(*owner, *behind), full, 1);  // the hook left with the skill
}

TEST_F(SupportVolley, FiveArrowsFanOutByAQuarterOfTheFanAndFlyOneWayAtZero) {
    WatchArrows();
    struct Case {
        float degree;
        std::vector<float> turns;
    };
    // With a fan of 60 a quarter is 15 degrees: the first arrow flies straight, then come 15 and
    // 30 degrees to each side, the positive side first. With 0 the five headings coincide, but
    // five arrows are still loosed.
    for (const Case& c : {Case{60, {0, 15, -15, 30, -30}}, Case{0, {0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.degree);
        arrows.clear();
        Rows({{6350, Fan(c.degree)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6350)});
        // The target stands straight ahead on z, so the middle heading is 0 degrees. At 30 units
        // it is beyond the arrows' 15, so each arrow ends by its range and not by a hit.
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(Enemy("Target", {0, 0, 30}));
        ASSERT_EQ(arrows.size(), 5u);
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            const Vector3 f = arrows[i]->GetTransform()->Forward();
            // atan2(x, z) gives the turn away from the z axis, positive towards x, and 57.29578
            // makes degrees of it. A forward of (0.259, 0, 0.966) reads as 15.
            EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, c.turns[i], 0.01f) << i;
            EXPECT_NEAR(arrows[i]->GetTransform()->Position().y, 2, 1e-4f);
        }
        Steps(30);  // flown their 15 units
        EXPECT_EQ(destroyed.size(), 5u);
        // Emptied for the next case, whose count of five must not include these arrows.
        destroyed.clear();
        roster.CurrentMonsters.clear();
    }
}

// Fixture for skill 6360, with one row shared by its tests.
class SupportSlam : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        // The base set-up runs before the row is put in. The values 1, 2 and 3 are the ratios of
        // the three hits. The other three, 0.3, 0.4 and 2, reach status 2100 unchanged as its
        // parameters.
        Rows({{6360, Row(6360, {{1, 2, 3, 0.3f, 0.4f, 2}}, {}, {2100}, 2)}});
    }
};

// Runs the same slam twice from the same random seed, with C's resistance as the only difference.
// The order of hits and statuses is checked in each run, and the number of random draws is
// compared at the end.
TEST_F(SupportSlam, ThreeHitsWithTheirRatiosAndTheLastSlowsAndKnocksUpWhoFailsTheTest) {
    // How many draws of the battle stream (seed 7) were used before the next one.
    const auto drawsUsed = [] {
        // Takes the next value, restarts the stream and looks for that value's position. If two
        // draws were used, the next value is the third, found at k = 2. The exact comparison works
        // because the same seed repeats the same values. The call restarts the stream, so it
        // belongs after the run.
        const double next = BattleServices::GameRandomStream().NextDouble();
        BattleServices::BeginBattle(7);
        for (int k = 0; k < 100; ++k)
            if (BattleServices::GameRandomStream().NextDouble() == next)
                return k;
        // Reached when the value isn't among the first hundred, so more draws than that can't be
        // counted.
        return -1;
    };
    std::vector<int> used;
    for (const bool resists : {false, true}) {
        SCOPED_TRACE(resists);
        statusRequests.clear();
        // The first enemy's knock-up is refused (no class for the key): the others go on.
        Person* refused = nullptr;
        // This takes the place of the function that serves status requests, so it must record them
        // itself for Requests to find them. The refused person is captured by reference because A
        // doesn't exist yet at this point.
        BattleServices::InstallTryAddEffect(
            [this, &refused](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                statusRequests.push_back({&person, id, param});
                return !(id == 38 && &person == refused);
            });
        auto [owner, support] = Supporter("Owner", {SkillEntry(6360)});
        // The losses are compared as 1 to 2 to 3, hit against hit, which a chance critical on one
        // of them would upset.
        DecideCriticals(*owner);
        auto* a = Enemy("A", {0, 0, 1}, 1e6f);
        auto* b = Enemy("B", {1, 0, 0}, 1e6f);
        auto* c = Enemy("C", {0, 0, -1}, 1e6f);
        refused = a;
        // A ratio of 1 makes resistance certain and 0 rules it out, so the outcome never depends
        // on the seed.
        c->PersonAttr()->AntiControlRation = resists ? 1 : 0;
        // Seeded after the actors are made and right before the use, so draws made while building
        // them don't enter the count.
        BattleServices::BeginBattle(7);
        const float start = platform::Time::time();
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(a);
        // The first hit lands inside the use itself. It is therefore entered by hand at time 0,
        // and the loop only finds the second and third.
        std::vector<float> losses{1e6f - a->HP()}, at{0};
        float last = a->HP();
        // Fifty steps are 1.67 s, well past the last hit at 1.3 s, so a fourth hit soon after
        // would show up in the size check too.
        for (int i = 0; i < 50; ++i) {
            Step();
            if (a->HP() < last) {
                losses.push_back(last - a->HP());
                at.push_back(platform::Time::time() - start);
            }
            last = a->HP();
        }
        used.push_back(drawsUsed());
        ASSERT_EQ(losses.size(), 3u);
        EXPECT_NEAR(losses[1] / losses[0], 2, 0.01f);
        EXPECT_NEAR(losses[2] / losses[0], 3, 0.01f);
        // The tolerance of 0.04 s is a little more than one step of 0.033 s, since a hit can only
        // land on a step.
        EXPECT_NEAR(at[1], 0.4f, 0.04f);
        EXPECT_NEAR(at[2], 1.3f, 0.04f);
        const auto slows = Requests(2100);
        ASSERT_EQ(slows.size(), 3u);  // the resisting one is slowed too
        // any_cast throws when the stored type differs, so these lines check that each parameter
        // is a float as well as its value.
        EXPECT_FLOAT_EQ(std::any_cast<float>(slows[0].param[0]), 0.3f);
        EXPECT_FLOAT_EQ(std::any_cast<float>(slows[0].param[1]), 0.4f);
        EXPECT_FLOAT_EQ(std::any_cast<float>(slows[0].param[2]), 2);
        std::vector<Person*> knocked;
        for (const auto& r : Requests(38)) {
            knocked.push_back(r.person);
            EXPECT_TRUE(r.param.empty());
        }
        // A is in the list although its request was refused, because requests are recorded before
        // the answer. B and C behind it show that the refusal doesn't end the round, and C drops
        // out only when it resists.
        EXPECT_EQ(knocked, (resists ? std::vector<Person*>{a, b} : std::vector<Person*>{a, b, c}));
        roster.CurrentMonsters.clear();
    }
    ASSERT_EQ(used.size(), 2u);
    // The equality also shows that a resistance of 0 costs no draw. If each target drew
    // regardless, both runs would have used the same number.
    EXPECT_EQ(used[1], used[0] + 1);  // the resist test drew once
}

// The later hits must be scheduled even when a hit strikes nobody, and each must look for its
// targets anew.
TEST_F(SupportSlam, AHitFindingNoOneStillLeadsToTheNext) {
    auto [owner, support] = Supporter("Owner", {SkillEntry(6360)});
    auto* late = Enemy("Late", {0, 0, 10}, 1e6f);
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(late);
    EXPECT_FLOAT_EQ(late->HP(), 1e6f);
    // Moved into reach only after the first hit has passed, so exactly the second and third can
    // strike. The slow comes once because it belongs to the last hit.
    late->GetTransform()->SetPosition({0, 0, 1});
    int hits = 0;
    float last = late->HP();
    for (int i = 0; i < 50; ++i) {
        Step();
        hits += late->HP() < last ? 1 : 0;
        last = late->HP();
    }
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(Requests(2100).size(), 1u);
}

class SupportBullets : public SupportSkillFixture {};

// The same shot is fired at a target that stays and at one that leaves after the release. The
// bullet must end in both cases, but only a target it reaches is hurt and burned.
TEST_F(SupportBullets, TheBulletBurnsTheTargetItReachesAndIsWastedOnOneThatRanOff) {
    Rows({{6370, Row(6370, {{2, 0.5f, 3}}, {}, {2401})}});
    for (const bool runs : {false, true}) {
        SCOPED_TRACE(runs);
        statusRequests.clear();
        destroyed.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6370)});
        auto* target = Enemy("Target", {0, 0, 5});
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
        // The list of played effects isn't emptied between the two passes, so the second pass
        // counts both shots.
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6370_fire"), runs ? 2 : 1);
        if (runs)
            target->GetTransform()->SetPosition({0, 0, 40});
        // The standing target at 5 units has been reached by now and its bullet is gone, while the
        // other bullet is still in the air.
        Steps(17);  // 0.57 s: short of its 15 units
        EXPECT_EQ(destroyed.empty(), runs);
        // Nineteen steps are 0.63 s, so the wasted bullet reaches its 15 units between the two
        // checks. For the standing target the count must still be one, as its bullet ends only
        // once.
        Steps(2);
        ASSERT_EQ(destroyed.size(), 1u);
        const auto burns = Requests(2401);
        if (runs) {
            EXPECT_TRUE(burns.empty());
            EXPECT_FLOAT_EQ(target->HP(), 1000);
        } else {
            ASSERT_EQ(burns.size(), 1u);
            SkillAttribute attr;
            // The expected burn is built from the same skill values with the hit's ratio of 2.
            // That ratio is divided out again before the burn's own 0.5 is applied: a hit value of
            // 200 gives 200 / 2 * 0.5 = 50.
            attr.Init(10, 2, owner->PersonAttr(), 0);
            EXPECT_FLOAT_EQ(std::any_cast<float>(burns[0].param[0]),
                            attr.SkillAttackPhysical / 2 * 0.5f);
            EXPECT_FLOAT_EQ(std::any_cast<float>(burns[0].param[1]), 3);
            EXPECT_EQ(std::any_cast<Person*>(burns[0].param[2]), owner);
            EXPECT_TRUE(std::any_cast<bool>(burns[0].param[3]));
            EXPECT_LT(target->HP(), 1000);
        }
        roster.CurrentMonsters.clear();
    }
}

// The supporter attacks physically, yet the status must carry the magic value. It is requested
// within the use, so no step is needed before reading it.
TEST_F(SupportBullets, TheDamageOverTimeIsValuedMagicForAPhysicalSupporter) {
    Rows({{6380, Row(6380, {{1.5f, 0.2f, 4}}, {}, {2102})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6380)}, SkillAttackType::Physical);
    auto* target = Enemy("Target", {0, 0, 3});
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
    const auto put = Requests(2102);
    ASSERT_EQ(put.size(), 1u);
    SkillAttribute attr;
    attr.Init(10, 1.5f, owner->PersonAttr(), 0);
    // If both values happened to be equal, the test couldn't tell which one the skill had taken,
    // so it stops here.
    ASSERT_NE(attr.SkillAttack, attr.SkillAttackPhysical);
    EXPECT_FLOAT_EQ(std::any_cast<float>(put[0].param[0]), attr.SkillAttack);
    EXPECT_FLOAT_EQ(std::any_cast<float>(put[0].param[1]), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(put[0].param[2]), 4);
    EXPECT_EQ(std::any_cast<Person*>(put[0].param[3]), owner);
    EXPECT_TRUE(std::any_cast<bool>(put[0].param[4]));
}

// Fixture for skill 6390, whose zone starts where its projectile strikes.
class SupportBlastZone : public SupportSkillFixture {
protected:
    // The game times after the strike at which `enemy` lost HP to the zone, and when the zone's
    // look went.
    struct Run {
        // Whole seconds after the strike, rounded, because a tick lands on a step and may read as
        // 0.97 or 1.03.
        std::vector<int> ticks;
        // Stays negative until the look is seen among the destroyed effects.
        float gone = -1;
    };
    // Steps the game and notes each step in which the enemy lost HP. It begins after the strike's
    // own frame, so a tick in that frame is the caller's to notice. The destroyed list must be
    // empty of earlier zones, or their look is taken for this one.
    Run Watch(Person& enemy, float struck, int frames, const std::function<void(int)>& each = {}) {
        Run run;
        float last = enemy.HP();
        for (int i = 0; i < frames; ++i) {
            // An empty std::function throws when called, so the default has to be tested for.
            if (each)
                each(i);
            Step();
            if (enemy.HP() < last)
                run.ticks.push_back(static_cast<int>(std::lround(platform::Time::time() - struck)));
            last = enemy.HP();
            // The whole list is searched after each step, but only the first sighting sets the
            // time.
            for (const auto& d : destroyed)
                if (run.gone < 0 && d == "Client/Characters/skilleffect_6390_1")
                    run.gone = platform::Time::time() - struck;
        }
        return run;
    }
};

TEST_F(SupportBlastZone, AZoneTicksOnceASecondForItsWholeSecondsAndEndsWithItsLook) {
    struct Case {
        float duration;
        std::vector<int> ticks;
        float gone;
    };
    // Only whole seconds count. A duration of 2.9 becomes 2, with ticks at 0 and 1 and the end at
    // 2, while 0.5 becomes 0, so the zone shows its look but never ticks.
    for (const Case& c : {Case{3, {0, 1, 2}, 3}, Case{2.9f, {0, 1}, 2}, Case{0.5f, {}, 0}}) {
        SCOPED_TRACE(c.duration);
        destroyed.clear();
        Rows({{6390, Row(6390, {{1, 0.5f, c.duration}}, {}, {}, 2)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6390)});
        auto* struck = Enemy("Struck", {0, 0, 4}, 1e6f);
        // Near stands 1.5 units beside the struck enemy, inside the zone's 2. The projectile
        // doesn't hit it, so whatever it loses comes from the zone.
        auto* near = Enemy("Near", {1.5f, 0, 4}, 1e6f);
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(struck);
        float hitAt = -1;
        float before = struck->HP();
        // The time limit ends the loop if the projectile never hits, and the assertion on hitAt
        // then fails instead of the test hanging.
        while (hitAt < 0 && platform::Time::time() < 100) {
            Step();
            if (struck->HP() < before)
                hitAt = platform::Time::time();
        }
        ASSERT_GT(hitAt, 0);
        // The projectile's own hit (ratio SR) and the first tick came in the one frame.
        const float nearAtStrike = near->HP();
        // Taking Near's loss from Struck's leaves the projectile's own hit. In the case of 0.5 s
        // Near has lost nothing, and all of Struck's loss is that hit.
        EXPECT_GT(before - struck->HP() - (1e6f - nearAtStrike), 0);
        const auto run = Watch(*near, hitAt, 150);
        std::vector<int> ticks = run.ticks;
        if (nearAtStrike < 1e6f)
            ticks.insert(ticks.begin(), 0);
        EXPECT_EQ(ticks, c.ticks);
        // Watch first looks one step after the strike, so a look that went at once is read as
        // about 0.033 s, within the tolerance of 0.05.
        EXPECT_NEAR(run.gone < 0 ? 0 : run.gone, c.gone, 0.05f);
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6390_1"), 1);
        owner->personSkill()->Dispose();
        roster.CurrentMonsters.clear();
        // Played effects are emptied as well, so that each case can expect exactly one look.
        played.clear();
    }
}

TEST_F(SupportBlastZone, AZoneOutlivesItsSkillAndPassesWithoutDamageOnceItsOwnerIsGone) {
    Rows({{6390, Row(6390, {{1, 0.5f, 4}}, {}, {}, 2)}});
    for (const bool ownerGoes : {false, true}) {
        SCOPED_TRACE(ownerGoes);
        destroyed.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6390)});
        auto* struck = Enemy("Struck", {0, 0, 4}, 1e6f);
        auto* near = Enemy("Near", {1.5f, 0, 4}, 1e6f);
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(struck);
        // Near is hurt only by the zone, so its first loss marks the first tick. That leaves the
        // ticks at 1, 2 and 3 of a 4 second zone for Watch.
        while (near->HP() == 1e6f && platform::Time::time() < 100)
            Step();
        const float start = platform::Time::time();
        // The skill goes after the first tick in both passes. Only the second also destroys the
        // owner, which shows that the zone depends on the owner and not on the skill.
        owner->personSkill()->Dispose();
        if (ownerGoes)
            platform::GameObject::Destroy(owner->GetGameObject());
        const auto run = Watch(*near, start, 120);
        EXPECT_EQ(run.ticks, (ownerGoes ? std::vector<int>{} : std::vector<int>{1, 2, 3}));
        // Without its owner the remaining ticks pass at the next one's turn.
        EXPECT_NEAR(run.gone, ownerGoes ? 1 : 4, 0.05f);
        roster.CurrentMonsters.clear();
    }
}

// The passive 6400 must find the heal 6090 on its own actor. Healer has both and gets 0.3, and
// Other, with the heal alone, must stay at 0 although Healer's passive exists.
TEST_F(SupportBlastZone, TheCoolDownPassiveReachesTheActorsHealOnly) {
    Rows({{6090, Row(6090, {{1}}, {}, {}, 0, {102})}, {6400, Row(6400, {{0.3f}})}});
    auto [healer, s1] = Supporter("Healer", {SkillEntry(6090), SkillEntry(6400)});
    auto [other, s2] = Supporter("Other", {SkillEntry(6090)});
    Supporter("Alone", {SkillEntry(6400)});  // its passive finds no heal to hand its share
    EXPECT_FLOAT_EQ(SkillOf<Skill6090>(*healer)->_cdReduceRatio, 0.3f);
    EXPECT_FLOAT_EQ(SkillOf<Skill6090>(*other)->_cdReduceRatio, 0);
    // The message after the check is only evaluated on failure, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Orvex::Data::Test
