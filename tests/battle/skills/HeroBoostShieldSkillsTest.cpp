// Hero skills 506 (timed boost) and 507 (hit-blocking shield) with the runes 1030-1032 and
// 1035-1037: the boost's bonuses and their exact return, its recast and reset; the shield's
// blocked normal hits, its bonuses, the rune's signal, recast, reset and destruction; the attack
// speed stacks that blocked hits build.
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>

#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/common/Skill100000.h"
#include "battle/skills/hero/Skill1037.h"
#include "battle/skills/hero/Skill507.h"

namespace Orvex::Data::Test {
namespace {

// Checks the timed boost and the hit-blocking shield by comparing a hero's buff values before,
// during and after a cast. BOOSTED fixes the order in which a Values array is read and compared,
// so bases and expected changes have to follow the same five places. Tests take a snapshot, cast
// slot 0, advance frames of 1/30 s and expect the snapshot back, bit for bit in most cases. Taking
// back too little, too much or twice would all show in that comparison.
constexpr std::array<std::uint32_t, 5> BOOSTED{150, 152, 113, 159, 120};
using Values = std::array<float, 5>;

class HeroBoostShieldSkills : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        // Values a float holds exactly, so that a return is bit for bit.
        auto boost = HeroRow(506, 20, {0.25f, 0.5f, 2}, 32);
        boost.add_statusonself(111);
        // Blocks 3 normal hits, stands for 8 s and adds 40 to buff 150 meanwhile.
        auto shield = HeroRow(507, 18, {3, 8}, 40);
        auto spent = HeroRow(507, 18, {0.5f, 8}, 40);
        // The keys 9506 and 9507 carry the row ids 506 and 507, so the same skills run with other
        // values. 9337 joins 1035 to 1037 because the shield's own 3 blocked hits could not go
        // past the limit of 4 stacks.
        Rows({{506, boost},
              {9506, HeroRow(506, 20, {0.25f, 0.5f, 2}, 32)},
              {507, shield},
              {9507, spent},
              {1030, HeroRow(1030, 0, {0.125f})},
              {1031, HeroRow(1031, 0, {0.25f})},
              {1032, HeroRow(1032, 0, {0.375f})},
              {1035, HeroRow(1035, 0, {5.9f})},
              {1036, HeroRow(1036, 0, {0.25f})},
              {1037, HeroRow(1037, 0, {0.05f, 3, 4})},
              {1330, Container(506, {1030})},
              {1331, Container(506, {1031})},
              {1332, Container(506, {1032})},
              {1335, Container(507, {1035})},
              {1336, Container(507, {1036})},
              {1337, Container(507, {1037})},
              {9337, Container(507, {1035, 1037})}});
    }
    // A hero with a slot and bases other than 0 in every boosted buff.
    Person* Boosted(const std::shared_ptr<PersonSkillData>& entry, const std::string& name) {
        auto* hero = Hero({entry}, name);
        // With bases of 0, a skill that cleared a buff instead of subtracting its bonus would pass
        // unnoticed.
        const Values bases{7, 3, 0.125f, 1, 0.5f};
        for (std::size_t i = 0; i < BOOSTED.size(); ++i)
            hero->PersonAttr()->AddBuffValue(BOOSTED[i], bases[i]);
        return hero;
    }
    static Values Now(const Person& p) {
        Values v{};
        for (std::size_t i = 0; i < BOOSTED.size(); ++i)
            v[i] = p.PersonAttr()->BuffValue(BOOSTED[i]);
        return v;
    }
    // Takes the snapshot by value, so the caller's copy stays as it was and can still be compared
    // after the boost.
    static Values Plus(Values v, const Values& delta) {
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] += delta[i];
        return v;
    }
    static float Buff(const Person& p, std::uint32_t id) { return p.PersonAttr()->BuffValue(id); }
    // Clears the cool-down and nothing else, so a cast that is still running keeps its bonuses and
    // timers. That is what makes a recast during the effect possible.
    static void Again(Person& hero) { hero.personSkill()->CurrentCd(0)->Reset(); }
    // Returns the damage taken, which is 0 both for a blocked hit and for a dodged one.
    static float Normal(Person& hero, Person& attacker) {
        return hero.TakeDamage(50, &attacker, false, false, true);
    }
    // Slot 0 holds the container, and the rune is one of its passives. With a plain skill in the
    // slot the cast gives null, the loop is not entered and the result is null.
    static Skill1037* Rune1037(Person& hero) {
        auto* container = dynamic_cast<Skill100000*>(hero.personSkill()->SkillAt(0));
        for (std::size_t i = 0; container != nullptr && i < container->PassiveCount(); ++i) {
            if (auto* rune = dynamic_cast<Skill1037*>(container->PassiveAt(i)))
                return rune;
        }
        return nullptr;
    }
};

TEST_F(HeroBoostShieldSkills, BoostRaisesItsFourBonusesForItsTimeAndReturnsThemExactly) {
    auto* hero = Boosted(SkillEntry(506), "Hero");
    const Values before = Now(*hero);
    ASSERT_TRUE(hero->TryUseSkill(0));
    // Compared before any frame has run: the bonuses are there as soon as the use returns.
    EXPECT_EQ(Now(*hero), Plus(before, {32, 32, 0.25f, 0.5f, 0}));
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].id, 111u);
    EXPECT_EQ(std::any_cast<float>(statusRequests[0].param.at(0)), 2);
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_506"});
    Step();
    EXPECT_FALSE(hero->isInSkill);
    // With the step before, 56 frames or 1.87 s have passed and the boost of 2 s still holds. Ten
    // more make 2.2 s, and everything is taken back.
    Steps(55);
    EXPECT_EQ(Now(*hero), Plus(before, {32, 32, 0.25f, 0.5f, 0}));
    Steps(10);
    EXPECT_EQ(Now(*hero), before);
    EXPECT_TRUE(shown[0].ended);

    // A row without a self status asks for status 0, which is refused; the bonuses still come.
    statusRequests.clear();
    auto* bare = Boosted(SkillEntry(9506), "Bare");
    ASSERT_TRUE(bare->TryUseSkill(0));
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].id, 0u);
    // The snapshot of the first hero serves here too, since both were built from the same bases.
    EXPECT_EQ(Now(*bare)[0], before[0] + 32);
}

TEST_F(HeroBoostShieldSkills, BoostRunesChangeWhatTheHeroGets) {
    struct Case {
        std::uint32_t container;
        Values delta;
    };
    // 1031 alone: the hero's own share is whole; a hero without supporters passes nothing on.
    for (const Case& c : {Case{1330, {32, 32, 0.25f, 0.5f, 0.125f}},
                          Case{1331, {32, 32, 0.25f, 0.5f, 0}}, Case{1332, {0, 0, 0.375f, 0, 0}}}) {
        // The rune's id is the container's key less 300, so 1330 gives 1030.
        auto* hero = Boosted(ContainerEntry(c.container, {506, c.container - 300}),
                             "H" + std::to_string(c.container));
        const Values before = Now(*hero);
        ASSERT_TRUE(hero->TryUseSkill(0)) << c.container;
        EXPECT_EQ(Now(*hero), Plus(before, c.delta)) << c.container;
        Steps(65);
        EXPECT_EQ(Now(*hero), before) << c.container;
    }
}

TEST_F(HeroBoostShieldSkills, BoostRecastAddsNothingAndEndsWithTheFirstCast) {
    auto* hero = Boosted(SkillEntry(506), "Hero");
    const Values before = Now(*hero);
    const Values boosted = Plus(before, {32, 32, 0.25f, 0.5f, 0});
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(30);
    Again(*hero);
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(Now(*hero), boosted);
    // The recast asks for no second status and shows no second look; the ones of the first cast go
    // on.
    EXPECT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(shown.size(), 1u);
    // 65 frames or 2.17 s after the first cast but just 1.17 s after the second: the end has not
    // moved with the recast.
    Steps(35);
    EXPECT_EQ(Now(*hero), before);
    Steps(35);  // the second timer finds nothing to take back
    EXPECT_EQ(Now(*hero), before);
}

TEST_F(HeroBoostShieldSkills, BoostResetOrDestroyTakesTheBonusesBackAtOnceAndOnce) {
    for (const bool destroy : {false, true}) {
        auto* hero = Boosted(SkillEntry(506), destroy ? "Gone" : "Reset");
        const Values before = Now(*hero);
        ASSERT_TRUE(hero->TryUseSkill(0));
        // Half a second into the boost, so its timer is still pending when the reset or the
        // destruction comes.
        Steps(15);
        auto* skill = hero->personSkill()->SkillAt(0);
        if (destroy)
            skill->SkillDestroy();
        else
            hero->personSkill()->ResetAllSkill();
        EXPECT_EQ(Now(*hero), before) << destroy;
        EXPECT_TRUE(shown.back().ended) << destroy;
        // Runs past the moment the timer was due. A second subtraction there would push the buffs
        // below the snapshot.
        Steps(70);
        EXPECT_EQ(Now(*hero), before) << destroy;
    }
}

TEST_F(HeroBoostShieldSkills, ShieldBlocksItsCountOfNormalHitsAndRaisesAttackForItsTime) {
    struct Case {
        std::shared_ptr<PersonSkillData> entry;
        int blocked;
    };
    // 9507 blocks below one hit: the first blocked hit already ends the blocking.
    for (const Case& c : {Case{SkillEntry(507), 3}, Case{SkillEntry(9507), 1},
                          Case{ContainerEntry(1335, {507, 1035}), 5}}) {
        auto& finished = Record<MessageParamSkillEffectFinish>();
        // Emptied for each case, so that the later size of 1 speaks of this case's shield alone.
        finished.clear();
        auto* hero = Boosted(c.entry, "H" + std::to_string(c.entry->ID));
        auto* attacker = Monster({0, 0, 1});
        const float attack = Buff(*hero, 150);
        ASSERT_TRUE(hero->TryUseSkill(0));
        EXPECT_EQ(Buff(*hero, 150), attack + 40);
        EXPECT_EQ(Buff(*hero, 122), 0);
        // Skill hits are never blocked.
        bool isDie = false;
        // Sent while every block is still unused. The full count of normal hits is blocked
        // afterwards, so the skill hit has not used one up.
        EXPECT_GT(hero->TakeSkillDamage(50, attacker, isDie, false, false, true), 0);
        for (int hit = 0; hit < c.blocked; ++hit)
            EXPECT_EQ(Normal(*hero, *attacker), 0) << c.entry->ID << " hit " << hit;
        // Blocking ends with its count and the attack bonus with the time: this hit lands although
        // the bonus lasts until 8 s.
        EXPECT_GT(Normal(*hero, *attacker), 0) << c.entry->ID;
        // 235 frames are 7.83 s and 245 are 8.17 s, either side of the shield's 8 s.
        Steps(235);
        EXPECT_EQ(Buff(*hero, 150), attack + 40);
        EXPECT_FALSE(shown.back().ended);
        Steps(10);
        EXPECT_EQ(Buff(*hero, 150), attack) << c.entry->ID;
        EXPECT_EQ(hero->NormalHurtMissMask, 0);
        EXPECT_TRUE(shown.back().ended);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].skillId, 507u);
    }
}

TEST_F(HeroBoostShieldSkills, ShieldRuneReductionAndSignalFollowEveryCastAndTheOneEnd) {
    auto* hero = Boosted(ContainerEntry(1336, {507, 1036}), "Hero");
    auto* other = Boosted(SkillEntry(507), "Other");
    // Rune messages of another actor change nothing here.
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSkillInterface{other, 1036, {0.5f}, {}});
    std::vector<bool> told;
    // Plays the part of rune 1037, which this hero does not have: the callback it hands over is
    // told true at a cast and false at the end.
    platform::rx::MessageBroker::Default().Publish(MessageParamSkillInterface{
        hero, 1037, {}, [&](const std::any& up) { told.push_back(std::any_cast<bool>(up)); }});
    const float attack = Buff(*hero, 150);
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(Buff(*hero, 122), 0.25f);
    Steps(60);
    // A recast restarts the shield and its end, adding the bonuses once in all.
    Again(*hero);
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_EQ(Buff(*hero, 150), attack + 40);
    EXPECT_EQ(Buff(*hero, 122), 0.25f);
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
    // The recast ends the first look and shows a new one, where the boost keeps its first.
    EXPECT_TRUE(shown[0].ended);
    EXPECT_FALSE(shown[1].ended);
    // 260 frames or 8.67 s after the first cast, so its end is already overdue, yet the shield
    // stands because the recast replaced that end. 45 frames later the second cast is 8.17 s old
    // and one end is told.
    Steps(200);
    EXPECT_EQ(Buff(*hero, 122), 0.25f);
    Steps(45);
    EXPECT_EQ(Buff(*hero, 150), attack);
    EXPECT_EQ(Buff(*hero, 122), 0);
    EXPECT_EQ(told, (std::vector<bool>{true, true, false}));
}

TEST_F(HeroBoostShieldSkills, ShieldResetTakesOnlyTheLookAndDestroyEndsItAtOnce) {
    auto& finished = Record<MessageParamSkillEffectFinish>();
    auto* hero = Boosted(SkillEntry(507), "Hero");
    auto* attacker = Monster({0, 0, 1});
    const float attack = Buff(*hero, 150);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(30);
    // The reset removes the look but leaves blocking, bonus and timer alone. They run on to 8 s
    // after the cast: nothing is told at 230 frames, one finish at 245.
    hero->personSkill()->ResetAllSkill();
    EXPECT_TRUE(shown.back().ended);
    EXPECT_EQ(Normal(*hero, *attacker), 0);
    EXPECT_EQ(Buff(*hero, 150), attack + 40);
    Steps(200);
    EXPECT_TRUE(finished.empty());
    Steps(15);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(Buff(*hero, 150), attack);

    auto* gone = Boosted(SkillEntry(507), "Gone");
    ASSERT_TRUE(gone->TryUseSkill(0));
    // Destruction does what the timer would have done: it tells the finish, returns the bonus and
    // stops the blocking. The 250 frames below pass the old end and must not bring a second
    // finish.
    gone->personSkill()->SkillAt(0)->SkillDestroy();
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_EQ(Buff(*gone, 150), attack);
    EXPECT_GT(Normal(*gone, *attacker), 0);
    Steps(250);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(HeroBoostShieldSkills, BlockedHitsStackAttackSpeedThatFallsAfterTheLastOne) {
    auto* hero = Boosted(ContainerEntry(9337, {507, 1035, 1037}), "Hero");
    auto* attacker = Monster({0, 0, 1});
    auto* rune = Rune1037(*hero);
    ASSERT_NE(rune, nullptr);
    const float speed = Buff(*hero, 159);
    ASSERT_TRUE(hero->TryUseSkill(0));
    // Five blocked hits 0.4 s apart give 4 stacks, the limit, so the speed rises by 4 * 0.05 =
    // 0.2. The gaps are far below the 3 s the stacks last.
    for (int hit = 0; hit < 5; ++hit) {
        EXPECT_EQ(Normal(*hero, *attacker), 0);
        Steps(12);
    }
    EXPECT_EQ(rune->Stacks(), 4);
    EXPECT_NEAR(Buff(*hero, 159), speed + 0.2f, 1e-5);
    // The 12 frames after the last hit count too: 12 + 75 = 87 frames or 2.9 s. Six more reach 3.1
    // s, and the four stacks fall together, not one by one.
    Steps(75);  // 2.9 s after the last blocked hit
    EXPECT_NEAR(Buff(*hero, 159), speed + 0.2f, 1e-5);
    Steps(6);
    EXPECT_NEAR(Buff(*hero, 159), speed, 1e-5);
    EXPECT_EQ(rune->Stacks(), 0);

    // The hero dodges every blow from here on: a miss by the hit roll stacks while the shield
    // stands (its blocking is spent) and adds nothing once the shield is down.
    hero->PersonAttr()->AddBuffValue(119, 1);
    // 141 frames or 4.7 s after the cast the shield is still up, so the dodge earns one stack of
    // 0.05.
    EXPECT_EQ(Normal(*hero, *attacker), 0);
    EXPECT_NEAR(Buff(*hero, 159), speed + 0.05f, 1e-5);
    // Passes both the 3 s of that stack and the 8 s of the shield, so the next dodge finds no
    // shield and earns nothing.
    Steps(150);
    EXPECT_EQ(rune->Stacks(), 0);
    EXPECT_EQ(Normal(*hero, *attacker), 0);
    EXPECT_EQ(rune->Stacks(), 0);
    EXPECT_NEAR(Buff(*hero, 159), speed, 1e-5);

    // A reset of the hero's skills takes held stacks off at once.
    Again(*hero);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Normal(*hero, *attacker);
    Normal(*hero, *attacker);
    ASSERT_EQ(rune->Stacks(), 2);
    // Stacks differ from the shield's attack bonus here, which a reset leaves in place until its
    // time is over.
    hero->personSkill()->ResetAllSkill();
    EXPECT_EQ(rune->Stacks(), 0);
    EXPECT_NEAR(Buff(*hero, 159), speed, 1e-5);
}

}  // namespace
}  // namespace Orvex::Data::Test
