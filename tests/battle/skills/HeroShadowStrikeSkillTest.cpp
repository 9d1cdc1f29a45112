// Hero skill 512 (shadow strike) with its runes 1060-1062, the path answers scripted per spot: the
// landing spot and the spots searched, the fallback dash, a target dying on the way, the rune's
// ratio while one enemy is left, a reset mid-approach, the status offered to the struck target and
// the miss spell after the exit.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>

#include "HeroVanishFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/hero/Skill512.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/NavPath.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// The status id that row 1060 puts on an enemy; the mark test counts it on the struck target.
constexpr std::uint32_t MARK = 2500;

// How the path finder answers for one spot.
enum class Answer { Reached, Error, NoPoints, Short };

// Striker must run before Run, because it sets the mover that Run answers through. The script
// position is the size of `searched`, which carries over from one Run to the next, so a test
// clears `searched` before each new use of the skill.
class HeroShadowStrike : public HeroVanishFixture {
protected:
    void SetUp() override {
        HeroVanishFixture::SetUp();
        auto mark = HeroRow(1060, 0, {0.2f, 3});
        mark.add_statusonenemy(MARK);
        // Row 512 has a cool-down of 10 s and a range of 6: a monster at z = 3 can be struck, one
        // at z = 30 or 40 cannot. Each container pairs 512 with exactly one rune, so a test sees
        // one rune's effect at a time.
        Rows({{512, HeroRow(512, 10, {1}, 0, 0, {}, 6)},
              {1060, mark},
              {1061, HeroRow(1061, 0, {3})},
              {1062, HeroRow(1062, 0, {2})},
              {1360, Container(512, {1060})},
              {1361, Container(512, {1061})},
              {1362, Container(512, {1062})}});
    }
    // A viewed hero at the origin facing +z with a mover that only answers what the test scripts.
    Person* Striker(const std::shared_ptr<PersonSkillData>& entry,
                    const std::string& name = "Hero") {
        auto* hero = ViewedHero({entry}, name);
        mover = hero->GetGameObject()->AddComponent<AutoMoveHero>();
        mover->canSearch = false;
        return hero;
    }
    // Steps `frames` frames; after each, a spot the strike waits on is answered by `script` (by
    // the order of the spots searched) and noted.
    void Run(Person& hero, int frames, const std::vector<Answer>& script) {
        auto* skill = Active<Skill512>(hero);
        for (int i = 0; i < frames; ++i) {
            Step();
            if (!skill->AwaitingPath())
                continue;
            // Copied before the answer is handed over, since a refused spot can send the marker on
            // to the next one.
            const Vector3 spot = skill->Marker()->GetTransform()->Position();
            searched.push_back(spot);
            const std::size_t k = searched.size() - 1;
            // Past the end of the script each spot is refused, so an empty script means that no
            // spot can be reached.
            const Answer a = k < script.size() ? script[k] : Answer::Error;
            platform::NavPath path;
            path.error = a == Answer::Error;
            // The path's last point lies 0.29 or 0.31 off the spot, just either side of the
            // distance at which the strike still counts it as reached. NoPoints leaves the path
            // empty without an error.
            if (a == Answer::Reached || a == Answer::Short)
                path.vectorPath = {hero.GetTransform()->Position(),
                                   spot + Vector3(a == Answer::Short ? 0.31f : 0.29f, 0, 0)};
            mover->OnPathComplete(path);
        }
    }
    // Drops the height, so that distances are compared on the ground only.
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

    AutoMoveHero* mover = nullptr;
    std::vector<Vector3> searched;
};

TEST_F(HeroShadowStrike, LandsOnTheFirstReachableSpotFacingTheTargetAndSearchesNoFurther) {
    struct Case {
        std::vector<Answer> script;
        Vector3 landing;  // from the target at (0, 0, 3), d = AttackDis 2 + radius 0.5
        std::size_t searches;
    };
    // With d = 2.5 the first spot is on the hero's side of the target, 3 - 2.5 = 0.5; the next two
    // are at x = 2.5 and x = -2.5, level with it. Each case refuses one spot more than the one
    // before.
    const Case cases[] = {
        {{Answer::Reached}, {0, 0, 0.5f}, 1},
        {{Answer::Error, Answer::Reached}, {2.5f, 0, 3}, 2},
        {{Answer::NoPoints, Answer::Short, Answer::Reached}, {-2.5f, 0, 3}, 3},
    };
    for (const auto& c : cases) {
        // Takes the previous case's monster out of the enemies, so that only the new one can be
        // chosen.
        roster.CurrentMonsters.clear();
        searched.clear();
        auto* hero = Striker(SkillEntry(512), "H" + std::to_string(c.searches));
        auto* target = Monster({0, 0, 3});
        target->PhysicsRadius = 0.5f;
        ASSERT_TRUE(hero->TryUseSkill(0));
        // A frame is 1/30 s, so this stops at about 0.27 s: after the landing, before the strike.
        // One spot is answered per frame, which leaves room for three searches.
        Run(*hero, 8, c.script);
        EXPECT_TRUE(Frozen(*target));
        EXPECT_NE(hero->HitLessMask & Skill512::HIT_LESS_BIT, 0);
        EXPECT_FALSE(Visible(*hero));
        Run(*hero, 8, c.script);  // the strike at 0.5 s
        EXPECT_EQ(searched.size(), c.searches);
        EXPECT_LT(Vector3::Distance(Flat(hero->GetTransform()->Position()), c.landing), 0.01f);
        // A dot product above 0.999 allows the hero to be less than 3 degrees off the target.
        const Vector3 facing = (Vector3(0, 0, 3) - c.landing).Normalized();
        EXPECT_GT(Vector3::Dot(hero->GetTransform()->Forward(), facing), 0.999f);
        EXPECT_GT(Lost(*target), 0);
        EXPECT_FALSE(Visible(*hero));  // shown at the exit at 0.7 s
        Run(*hero, 7, c.script);
        EXPECT_TRUE(Visible(*hero));
        EXPECT_TRUE(Frozen(*target));  // until 0.5 s after the strike
        Run(*hero, 10, c.script);
        EXPECT_FALSE(Frozen(*target));
        EXPECT_EQ(hero->HitLessMask, 0);
        // The marker stays the mover's goal.
        EXPECT_EQ(mover->target(), Active<Skill512>(*hero)->Marker()->GetTransform());
    }
}

TEST_F(HeroShadowStrike, DashesForwardWhenNoSpotIsReachedNoTargetIsNearOrTheTargetDies) {
    auto& finished = Record<MessageParamSkillEffectFinish>();
    struct Case {
        const char* name;
        Vector3 target;
        std::vector<Answer> script;
        bool dies;
    };
    // The three ways to have nothing to strike: four refused spots, a monster beyond the range,
    // and a target killed after its spot was accepted.
    const Case cases[] = {
        {"unreachable",
         {0, 0, 3},
         {Answer::Error, Answer::NoPoints, Answer::Short, Answer::Short},
         false},
        {"none near", {0, 0, 30}, {}, false},
        {"dies", {0, 0, 3}, {Answer::Reached}, true},
    };
    for (const auto& c : cases) {
        roster.CurrentMonsters.clear();
        searched.clear();
        finished.clear();
        auto* hero = Striker(SkillEntry(512), c.name);
        auto* target = Monster(c.target);
        ASSERT_TRUE(hero->TryUseSkill(0));
        Run(*hero, 6, c.script);
        // At 0.2 s the landing spot is already accepted but the strike at 0.5 s is still to come.
        if (c.dies)
            target->TakeRealHurt(1e6f, hero);
        Run(*hero, 24, c.script);  // 1 s: the dash of 0.4 s has landed
        // The dash follows the hero's facing, so x stays 0, and it ends well past the target's z
        // of 3.
        EXPECT_NEAR(hero->GetTransform()->Position().z, 8, 0.7f) << c.name;
        EXPECT_NEAR(hero->GetTransform()->Position().x, 0, 0.01f) << c.name;
        // The killed target lost its HP to the real hurt above, so its loss says nothing about the
        // strike.
        if (!c.dies) {
            EXPECT_EQ(Lost(*target), 0) << c.name;
        }
        EXPECT_TRUE(Visible(*hero)) << c.name;
        EXPECT_EQ(finished.size(), 1u) << c.name;
        EXPECT_EQ(hero->HitLessMask, 0) << c.name;
        EXPECT_EQ(platform::GameObject::FindInScenes("CloneTmpPerson"), nullptr) << c.name;
        Run(*hero, 6, c.script);
        EXPECT_EQ(finished.size(), 1u) << c.name;  // the timed exit finds it done
    }
}

TEST_F(HeroShadowStrike, RuneRatioOnlyAgainstTheLastEnemyAndRestoredAfterTheHit) {
    auto* hero = Striker(ContainerEntry(1361, {512, 1061}));
    // Enough HP to outlive all three strikes, as a dead target could not be compared.
    auto* target = Monster({0, 0, 3}, 100000);
    // Each strike starts from the same state: script from its first answer, hero back at the
    // origin, and afterwards the cool-down cleared so the next use is not refused.
    const auto strike = [&] {
        searched.clear();
        hero->GetTransform()->SetPosition({0, 0, 0});
        const float hp = target->HP();
        EXPECT_TRUE(hero->TryUseSkill(0));
        Run(*hero, 40, {Answer::Reached});
        Active<Skill512>(*hero)->CurrentCd()->Reset();
        return hp - target->HP();
    };
    const float alone = strike();
    // Too far to be struck, yet it counts as a second enemy and so turns the rune's ratio off.
    Monster({0, 0, 40}, 100000);
    const float own = strike();
    EXPECT_GT(alone, 2 * own);
    roster.CurrentMonsters.pop_back();
    // Equal damage again shows that the ratio neither stays on the skill nor adds up over uses.
    EXPECT_FLOAT_EQ(strike(), alone);
}

TEST_F(HeroShadowStrike, ResetMidApproachReleasesTheEnemiesShowsTheHeroAndStopsListening) {
    auto* hero = Striker(SkillEntry(512));
    auto* target = Monster({0, 0, 3});
    // Out of range, but frozen as well: the freeze is not limited to the target.
    auto* other = Monster({0, 0, 30});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Run(*hero, 5, {Answer::Error});
    ASSERT_TRUE(Frozen(*target) && Frozen(*other));
    hero->personSkill()->ResetAllSkill();
    EXPECT_FALSE(Frozen(*target));
    EXPECT_FALSE(Frozen(*other));
    EXPECT_TRUE(Visible(*hero));
    EXPECT_EQ(hero->HitLessMask, 0);
    // A usable path that arrives after the reset must not revive the strike; the 40 steps run well
    // past 0.5 s, when it would have landed.
    platform::NavPath late;
    late.vectorPath = {Vector3::Zero(), {0, 0, 0.5f}};
    mover->OnPathComplete(late);
    Steps(40);
    EXPECT_EQ(Lost(*target), 0);
    EXPECT_FALSE(Frozen(*target));
}

TEST_F(HeroShadowStrike, MarkRuneOffersItsStatusToTheStruckTargetEvenWhenKilled) {
    auto& said = Record<MessageParamSkillInterface>();
    auto* hero = Striker(ContainerEntry(1360, {512, 1060}));
    // With 1 HP the strike itself kills, so the status has to be offered to a target already dead.
    auto* target = Monster({0, 0, 3}, 1);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Run(*hero, 20, {Answer::Reached});
    ASSERT_TRUE(target->isDie());
    ASSERT_EQ(StatusesOn(target, MARK), 1);
    // The two values of row 1060 are passed on in their order.
    const auto& param = statusRequests.back().param;
    EXPECT_FLOAT_EQ(std::any_cast<float>(param.at(0)), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(param.at(1)), 3);
    // A callback with anything but an actor offers nothing.
    ASSERT_EQ(said.size(), 1u);
    // One `any` holds an int and the other is empty, so the callback has to check the type before
    // using it.
    const std::size_t before = statusRequests.size();
    said[0].CallBack(std::any(5));
    said[0].CallBack(std::any{});
    EXPECT_EQ(statusRequests.size(), before);
}

TEST_F(HeroShadowStrike, MissRuneSpellLastsFromItsCallAndEndsOnAReset) {
    auto* hero = Striker(ContainerEntry(1362, {512, 1062}));
    Monster({0, 0, 30});
    auto* cd = Active<Skill512>(*hero)->CurrentCd().get();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Run(*hero, 16, {});  // no target: the dash lands and exits at 0.5 s
    EXPECT_NE(hero->NormalHurtMissMask & 2, 0);
    ASSERT_NE(Last("Client/Characters/skilleffect_507_2"), nullptr);
    hero->personSkill()->ResetAllSkill();
    EXPECT_EQ(hero->NormalHurtMissMask, 0);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_507_2")->ended);

    // The cool-down of 10 s is still running from the first use and would refuse the second.
    cd->Reset();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Run(*hero, 16, {});
    const float start = platform::Time::time();
    EXPECT_NE(hero->NormalHurtMissMask & 2, 0);
    // The 5 s limit turns a spell that never ends into a failed check instead of an endless loop.
    // The expected 2 s is the value of row 1062, and the tolerance covers the frame or so between
    // the spell's call and `start`.
    while (hero->NormalHurtMissMask != 0 && platform::Time::time() - start < 5)
        Step();
    EXPECT_NEAR(platform::Time::time() - start, 2, 0.05f);
}

}  // namespace
}  // namespace Orvex::Data::Test
