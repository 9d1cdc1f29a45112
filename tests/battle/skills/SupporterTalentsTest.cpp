// The supporter talents: fixed bonuses that add up and go back one by one, damage changes decided
// per hit (strict HP tests, the handler added last decides, a target without maximum HP counts as
// empty), bonuses following HP or a turn to a new monster group, and the reactions to hits and to
// a killing blow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Talents.h"
#include "data/hero/SkillTable.h"
#include "data/idle/MonsterType.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using Kind = Config::MonsterType;

// Fixture for the talents. Most tests fire the owner's events directly and read the answer, so a
// talent is checked without playing out a whole attack.
class SupporterTalents : public SupportSkillFixture {
protected:
    // A monster with its configured kind and spawn group.
    Person* Grouped(const std::string& name, int group, Kind kind = Kind::Normal,
                    const platform::Vector3& at = {0, 0, 2}) {
        auto* enemy = Enemy(name, at);
        // Kind and group are read from the Monster component. A plain Enemy has none, which some
        // tests use as a case of its own.
        auto* monster = enemy->GetGameObject()->AddComponent<Monster>();
        monster->CfgType = kind;
        monster->SetGroupId(group);
        return enemy;
    }
    // A target on the owner's side, no monster at all.
    Person* Companion(const std::string& name) {
        auto* ally = Ally(name);
        ally->IsMonster = false;
        return ally;
    }
    static float Buff(const Person& person, std::uint32_t id) {
        return person.PersonAttr()->BuffValue(id);
    }
    static float SkillDealt(Person& owner, float damage, Person* target) {
        // The event answers with an optional value. When no handler is subscribed there is none,
        // and the damage stays as it was.
        return owner.OnChangeSkillDamage.Invoke(damage, target).value_or(damage);
    }
    static float NormalDealt(Person& owner, float damage, Person* target) {
        return owner.OnChangeNormalDamage.Invoke(damage, target).value_or(damage);
    }
    static void Destroy(Person& person, int slot) {
        // The slot is the position in the list of entries given to Supporter, starting at 0.
        person.personSkill()->SkillAt(slot)->SkillDestroy();
    }
    // A target choice of the owner, its own driver stopped so that it picks none itself.
    static void Select(Person& owner, Person* target) {
        // With the driver still enabled, it could choose a target of its own during the steps and
        // so change the group the talent sees.
        owner.personAtk()->SetEnabled(false);
        owner.personAtk()->OnAttackTargetSelected.Invoke(target);
    }
};

// --- fixed bonuses ------------------------------------------------------------------------------

TEST_F(SupporterTalents, FixedBonusesAddUpAnnounceAtAttackStartAndEachTakesBackItsOwn) {
    // Talents 10650 and 10651 share attribute 121, so their values must add up to 0.1 + 0.25 =
    // 0.35. The other two each have an attribute to themselves.
    Rows({{10650, Row(10650, {{0.1f}})},
          {10651, Row(10651, {{0.25f}})},
          {10660, Row(10660, {{0.2f}})},
          {10750, Row(10750, {{0.3f}})}});
    auto& notices = Record<MessageParamShowSkillTalent>();
    auto [owner, support] = Supporter(
        "Owner", {SkillEntry(10650), SkillEntry(10651), SkillEntry(10660), SkillEntry(10750)});
    EXPECT_FLOAT_EQ(Buff(*owner, 121), 0.35f);
    EXPECT_FLOAT_EQ(Buff(*owner, 122), 0.2f);
    EXPECT_FLOAT_EQ(Buff(*owner, 104), 0.3f);
    // Building the talents applies the bonuses but announces nothing. The four notices come with
    // the start of an attack.
    EXPECT_TRUE(notices.empty());
    support->inAttack.Invoke(true);
    EXPECT_EQ(notices.size(), 4u);

    // Only the first talent's 0.1 goes and 0.25 stays. Resetting the attribute to zero would take
    // the second talent's share as well.
    Destroy(*owner, 0);
    EXPECT_FLOAT_EQ(Buff(*owner, 121), 0.25f);
    Destroy(*owner, 1);
    Destroy(*owner, 2);
    Destroy(*owner, 3);
    // Adding and subtracting floats may leave a tiny remainder, so zero is tested with a
    // tolerance.
    EXPECT_NEAR(Buff(*owner, 121), 0, 1e-6f);
    EXPECT_NEAR(Buff(*owner, 122), 0, 1e-6f);
    EXPECT_NEAR(Buff(*owner, 104), 0, 1e-6f);

    // On an actor that is no supporter: the bonus holds, and nothing ever announces it.
    notices.clear();
    auto* plain = Actor("Plain", {SkillEntry(10650)});
    EXPECT_FLOAT_EQ(Buff(*plain, 121), 0.1f);
    platform::rx::MessageBroker::Default().Publish(MessageParamSpawnNewMonsters{});
    // The first supporter's talents are all destroyed by now, so its attack start must be silent
    // too.
    support->inAttack.Invoke(true);
    EXPECT_TRUE(notices.empty());
}

TEST_F(SupporterTalents, TheUnlistedFixedTalentsChangeTheirAttributeAndUndoIt) {
    // These seven ids are entered in the registry by the test, and the entries are held until its
    // end because every Supporter below builds from them.
    const auto scope =
        SkillRegistry::TestEntries({{10500, "Skill10500", &MakeSkillComponent<Skill10500>},
                                    {10510, "Skill10510", &MakeSkillComponent<Skill10510>},
                                    {10520, "Skill10520", &MakeSkillComponent<Skill10520>},
                                    {10530, "Skill10530", &MakeSkillComponent<Skill10530>},
                                    {10540, "Skill10540", &MakeSkillComponent<Skill10540>},
                                    {10550, "Skill10550", &MakeSkillComponent<Skill10550>},
                                    {10560, "Skill10560", &MakeSkillComponent<Skill10560>}});
    std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
    for (std::uint32_t id = 10500; id <= 10560; id += 10)
        rows.push_back({id, Row(id, {{0.5f}})});
    Rows(rows);
    // Five of the seven talents add to a buff attribute, listed here by id. The remaining two,
    // 10500 and 10510, multiply instead and are tested apart.
    const std::pair<std::uint32_t, std::uint32_t> buffs[] = {
        {10520, 113}, {10530, 116}, {10540, 201}, {10550, 202}, {10560, 155}};
    for (const auto& [id, buff] : buffs) {
        SCOPED_TRACE(id);
        auto [owner, support] = Supporter("Owner", {SkillEntry(id)});
        EXPECT_NEAR(Buff(*owner, buff), 0.5f, 1e-6f);
        Destroy(*owner, 0);
        EXPECT_NEAR(Buff(*owner, buff), 0, 1e-6f);
    }
    // The C terms of both attack values are multiplied by 1.5 and divided back.
    auto [plain, plainSupport] = Supporter("Plain", {});
    const float attack = plain->PersonAttr()->AttackValuePartC.Value();
    const float skill = plain->PersonAttr()->SkillAttackValuePartC.Value();
    // An attack of zero would stay zero when multiplied, and the comparisons below would pass
    // without showing anything.
    ASSERT_GT(attack, 0);
    auto [owner, support] = Supporter("PartC", {SkillEntry(10500), SkillEntry(10510)});
    // The row's 0.5 is an increase, so the factor is 1 + 0.5. Destroying the talent must divide by
    // the same factor, not subtract.
    EXPECT_FLOAT_EQ(owner->PersonAttr()->AttackValuePartC.Value(), attack * 1.5f);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->SkillAttackValuePartC.Value(), skill * 1.5f);
    Destroy(*owner, 0);
    Destroy(*owner, 1);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->AttackValuePartC.Value(), attack);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->SkillAttackValuePartC.Value(), skill);
}

TEST_F(SupporterTalents, CertainResistanceResistsEveryControlAndAnnouncesEachTime) {
    // A ratio of 1 makes both resistances certain, so the result needs no seed.
    Rows({{10610, Row(10610, {{1}})}, {10631, Row(10631, {{1}})}});
    auto& notices = Record<MessageParamShowSkillTalent>();
    auto [owner, support] = Supporter("Owner", {SkillEntry(10610), SkillEntry(10631)});
    auto* attr = owner->PersonAttr();
    support->inAttack.Invoke(true);  // these announce when they act, not at attack start
    EXPECT_TRUE(notices.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(attr->BeControlled(99));
    EXPECT_TRUE(attr->NotColddown());
    // Three resisted controls and one cool-down spared make four notices. The check is an
    // assertion because notices[3] is read next.
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(notices[0].SkillId, 10610u);
    EXPECT_EQ(notices[3].SkillId, 10631u);

    Destroy(*owner, 0);
    Destroy(*owner, 1);
    EXPECT_NEAR(attr->AntiControlRation, 0, 1e-6f);
    EXPECT_NEAR(attr->SkillNotColddownRation, 0, 1e-6f);
    // With the talent gone the answer is no again, and the count of notices stays at four.
    EXPECT_FALSE(attr->NotColddown());
    EXPECT_EQ(notices.size(), 4u);
}

// --- damage changes -----------------------------------------------------------------------------

TEST_F(SupporterTalents, HpTestsAreStrictAndATargetWithoutMaximumHpCountsAsEmpty) {
    // Talent 10590 adds 0.2 above half of the maximum HP, and 10600 adds 0.5 below 0.3 of it.
    Rows({{10590, Row(10590, {{0.5f, 0.2f}})}, {10600, Row(10600, {{0.3f, 0.5f}})}});
    auto [healthy, s1] = Supporter("Healthy", {SkillEntry(10590)});
    auto [weak, s2] = Supporter("Weak", {SkillEntry(10600)});
    struct Case {
        float hp;
        float againstHealthy;  // 10590, skill and normal alike
        float againstWeak;     // 10600
    };
    // With 1000 as the maximum, 500 is exactly half and gets no bonus while 500.1 does. Likewise
    // 300 is exactly 0.3 and gets none while 299 does.
    const Case cases[] = {{1000, 120, 100}, {500.1f, 120, 100}, {500, 100, 100},
                          {300, 100, 100},  {299, 100, 150},    {1, 100, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        auto* target = Enemy("Target", {0, 0, 2});
        target->SetHP(c.hp);
        EXPECT_FLOAT_EQ(SkillDealt(*healthy, 100, target), c.againstHealthy);
        EXPECT_FLOAT_EQ(NormalDealt(*healthy, 100, target), c.againstHealthy);
        EXPECT_FLOAT_EQ(SkillDealt(*weak, 100, target), c.againstWeak);
        EXPECT_FLOAT_EQ(NormalDealt(*weak, 100, target), c.againstWeak);
    }
    // HP left but no maximum: an empty target, never an endlessly healthy one.
    auto* broken = Enemy("Broken", {0, 0, 2});
    broken->SetHP(500);
    broken->PersonAttr()->MaxHp = 0;
    // Dividing 500 by 0 would give infinity, which lies above every threshold. The fraction is set
    // to 0 instead, so the healthy-target talent stays out and the weak-target talent applies.
    EXPECT_FLOAT_EQ(Talents::HpFraction(*broken), 0);
    EXPECT_FLOAT_EQ(SkillDealt(*healthy, 100, broken), 100);
    EXPECT_FLOAT_EQ(SkillDealt(*weak, 100, broken), 150);
}

// The announcement follows the change of target and not the hit, whereas the damage bonus applies
// to each hit.
TEST_F(SupporterTalents, TheWeakTargetTalentAnnouncesOncePerNewTarget) {
    Rows({{10600, Row(10600, {{0.3f, 0.5f}})}});
    auto& notices = Record<MessageParamShowSkillTalent>();
    auto [owner, support] = Supporter("Owner", {SkillEntry(10600)});
    support->inAttack.Invoke(true);
    EXPECT_TRUE(notices.empty());
    auto* a = Enemy("A", {0, 0, 2});
    auto* b = Enemy("B", {0, 0, 3});
    auto* strong = Enemy("Strong", {0, 0, 4});
    // 100 of 1000 is 0.1, below the threshold of 0.3. Strong keeps its full HP and must not cause
    // a notice.
    a->SetHP(100);
    b->SetHP(100);
    for (int i = 0; i < 3; ++i)
        NormalDealt(*owner, 100, a);
    NormalDealt(*owner, 100, strong);
    EXPECT_EQ(notices.size(), 1u);
    SkillDealt(*owner, 100, b);
    // A was announced before, but B came between, so it counts as new again: A, B, A make three.
    SkillDealt(*owner, 100, a);
    EXPECT_EQ(notices.size(), 3u);
}

TEST_F(SupporterTalents, TheFlatShareGoesOnNormalHitsOnlyAlsoOnesBroughtToNothing) {
    Rows({{10620, Row(10620, {{0.5f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10620)});
    // Half of an attack value of 40 is a flat 20, added to the hit whatever its size: 100 becomes
    // 120 and 0 becomes 20.
    owner->PersonAttr()->AttackValue = 40;
    auto* target = Enemy("Target", {0, 0, 2});
    EXPECT_FLOAT_EQ(NormalDealt(*owner, 100, target), 120);
    EXPECT_FLOAT_EQ(NormalDealt(*owner, 0, target), 20);
    // The share depends on the owner alone, so the handler must also cope with no target.
    EXPECT_FLOAT_EQ(NormalDealt(*owner, 0, nullptr), 20);
    EXPECT_FLOAT_EQ(SkillDealt(*owner, 100, target), 100);
    Destroy(*owner, 0);
    EXPECT_FLOAT_EQ(NormalDealt(*owner, 0, target), 0);
}

// Talent 10710 favours Boss and Lord, and 10730 favours Normal only, so an Elite gains from
// neither.
TEST_F(SupporterTalents, MonsterKindTalentsFavourTheirKindsAndNeverOtherTargets) {
    Rows({{10710, Row(10710, {{0.5f}})}, {10730, Row(10730, {{0.5f}})}});
    auto [bossHunter, s1] = Supporter("BossHunter", {SkillEntry(10710)});
    auto [crowdHunter, s2] = Supporter("CrowdHunter", {SkillEntry(10730)});
    struct Case {
        const char* name;
        Person* target;
        float boss;
        float crowd;
    };
    // Without the Monster component there is no kind to read. The talents must take that as no
    // match and not as the first kind of the list.
    auto* bare = Enemy("NoMonsterPart", {0, 0, 2});
    const Case cases[] = {{"normal", Grouped("Normal", 1, Kind::Normal), 100, 150},
                          {"elite", Grouped("Elite", 1, Kind::Elite), 100, 100},
                          {"boss", Grouped("Boss", 1, Kind::Boss), 150, 100},
                          {"lord", Grouped("Lord", 1, Kind::Lord), 150, 100},
                          {"ally", Companion("Ally"), 100, 100},
                          {"no monster part", bare, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(SkillDealt(*bossHunter, 100, c.target), c.boss);
        EXPECT_FLOAT_EQ(NormalDealt(*crowdHunter, 100, c.target), c.crowd);
    }
}

// Each handler starts from the original damage and its answer replaces the one before, so two
// bonuses never multiply.
TEST_F(SupporterTalents, OfTwoDamageTalentsTheOneAddedLastDecides) {
    Rows({{10590, Row(10590, {{0.5f, 0.2f}})},
          {10710, Row(10710, {{0.5f}})},
          {10690, Row(10690, {{0.4f, 0.25f}})}});
    auto* normal = Grouped("Normal", 1, Kind::Normal);
    auto* boss = Grouped("Boss", 1, Kind::Boss);
    auto [owner, support] = Supporter("Owner", {SkillEntry(10590), SkillEntry(10710)});
    // The later talent has no bonus for a normal monster and answers with 100 unchanged, which
    // still overrides the earlier 120.
    EXPECT_FLOAT_EQ(SkillDealt(*owner, 100, normal), 100);  // 10590 would give 120
    EXPECT_FLOAT_EQ(NormalDealt(*owner, 100, boss), 150);   // never 180
    // Once the later handler has gone, the earlier talent decides again.
    Destroy(*owner, 1);
    EXPECT_FLOAT_EQ(SkillDealt(*owner, 100, normal), 120);

    // 10690: less damage for shorter control, both gone with it.
    auto [calm, calmSupport] = Supporter("Calm", {SkillEntry(10690)});
    // The damage falls by the second value, 100 * (1 - 0.25) = 75, and the control time by the
    // first, 10 * (1 - 0.4) = 6.
    EXPECT_FLOAT_EQ(NormalDealt(*calm, 100, boss), 75);
    EXPECT_FLOAT_EQ(calm->PersonAttr()->ControllTime(10), 6);
    Destroy(*calm, 0);
    EXPECT_FLOAT_EQ(NormalDealt(*calm, 100, boss), 100);
    EXPECT_FLOAT_EQ(calm->PersonAttr()->ControllTime(10), 10);
}

// --- conditional and timed bonuses --------------------------------------------------------------

TEST_F(SupporterTalents, TheHpLossBonusCountsInSinglePrecisionAndFollowsHealing) {
    Rows({{10570, Row(10570, {{0.1f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10570)});
    ASSERT_FLOAT_EQ(owner->PersonAttr()->MaxHp, 1000);
    // Attribute 2 may hold something before the talent adds to it, so only the difference from
    // this start is compared.
    const float base = Buff(*owner, 2);
    struct Case {
        float hp;
        // The cases count one share of 0.1 for each full 4 % of maximum HP lost: 700 is 30 % lost,
        // 30 / 4 = 7.5, so 7. At 720 exact arithmetic would give 7, but the float quotient falls
        // just short and gives 6.
        int count;
    };
    // 920 and 720 lie on boundaries that the single-precision quotient misses.
    const Case cases[] = {{960, 1}, {920, 1}, {720, 6}, {700, 7}, {900, 2}, {1000, 0}, {719, 7}};
    // The HP goes down and up again between cases, so the bonus must be set to the new count each
    // time and not merely grow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        owner->SetHP(c.hp);
        EXPECT_NEAR(Buff(*owner, 2) - base, 0.1f * c.count, 1e-5f);
        EXPECT_NEAR(Buff(*owner, 3), 0.1f * c.count, 1e-5f);
    }
    Destroy(*owner, 0);
    EXPECT_NEAR(Buff(*owner, 2), base, 1e-5f);
    EXPECT_NEAR(Buff(*owner, 3), 0, 1e-5f);
    // After the talent is destroyed, a further loss of HP must not bring the bonus back.
    owner->SetHP(500);
    EXPECT_NEAR(Buff(*owner, 3), 0, 1e-5f);
}

TEST_F(SupporterTalents, TimedGroupBonusesRefreshOnlyOnANewGroupAndOutliveAReset) {
    // Both talents hold a bonus of 0.3 for 2 s and differ only in the attribute they raise, so one
    // script serves both.
    Rows({{10580, Row(10580, {{2, 0.3f}})}, {10670, Row(10670, {{2, 0.3f}})}});
    struct Case {
        std::uint32_t id;
        std::uint32_t buff;
    };
    for (const Case c : {Case{10580, 3}, Case{10670, 158}}) {
        SCOPED_TRACE(c.id);
        auto [owner, support] = Supporter("Owner", {SkillEntry(c.id)});
        // The owner comes from a structured binding, which older language rules don't let a lambda
        // capture, hence the named copy of the pointer.
        auto on = [&, owner = owner] { return Buff(*owner, c.buff) > 0.29f; };
        auto* a = Grouped("A", 1);
        auto* b = Grouped("B", 1);
        auto* other = Grouped("C", 2);
        auto* ally = Companion("Ally");

        Select(*owner, a);
        EXPECT_NEAR(Buff(*owner, c.buff), 0.3f, 1e-6f);
        Steps(30);
        Select(*owner, b);  // same group: no refresh
        // 62 steps after A are 2.07 s, so the bonus has run out. Had B refreshed it after 1 s, it
        // would still be on.
        Steps(32);
        EXPECT_FALSE(on());

        Select(*owner, other);
        Steps(45);
        Select(*owner, a);  // group 1 again after 2 counts as new: refreshed, not doubled
        EXPECT_NEAR(Buff(*owner, c.buff), 0.3f, 1e-6f);
        owner->personSkill()->SkillAt(0)->Reset();  // the countdown is not the skill's
        // Three seconds after the bonus began with C and 1.5 s after the refresh. Without the
        // refresh, or if Reset had ended it, it would be off.
        Steps(45);
        EXPECT_TRUE(on());
        // 65 steps after the refresh, or 2.17 s, the bonus must have ended in spite of the Reset.
        Steps(20);
        EXPECT_FALSE(on());

        // A non-monster target: once, until a monster comes between.
        Select(*owner, ally);
        EXPECT_TRUE(on());
        Steps(62);
        Select(*owner, ally);
        EXPECT_FALSE(on());
        Select(*owner, a);
        EXPECT_FALSE(on());  // group 1 is still the last group
        Select(*owner, ally);
        EXPECT_TRUE(on());

        // Destroyed while the bonus is still running, so the talent must take it back itself.
        Destroy(*owner, 0);
        EXPECT_NEAR(Buff(*owner, c.buff), 0, 1e-6f);
        // Longer than the 2 s countdown. If that still fired, the bonus would be subtracted a
        // second time and read -0.3.
        Steps(70);
        EXPECT_NEAR(Buff(*owner, c.buff), 0, 1e-6f);
    }
}

TEST_F(SupporterTalents, TheLowHpBonusSwitchesAtTheThresholdAndAnnouncesEachAddition) {
    // Below 0.5 of the maximum HP the talent adds 0.2 to attribute 127, 0.1 to attribute 104 and
    // full resistance to control.
    Rows({{10700, Row(10700, {{0.5f, 0.2f, 0.1f}})}});
    auto& notices = Record<MessageParamShowSkillTalent>();
    auto [owner, support] = Supporter("Owner", {SkillEntry(10700)});
    auto* attr = owner->PersonAttr();
    const float speed = Buff(*owner, 104);
    struct Case {
        float hp;
        bool on;
        std::size_t notices;
    };
    // Exactly 500 of 1000 isn't below the threshold and switches the bonus off. Going from 400 to
    // 450 stays below it, so nothing is added or announced again, whereas 300 after 500 counts as
    // a new addition.
    const Case cases[] = {{600, false, 0}, {400, true, 1}, {450, true, 1},
                          {500, false, 1}, {300, true, 2}, {700, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        owner->SetHP(c.hp);
        EXPECT_NEAR(Buff(*owner, 127), c.on ? 0.2f : 0, 1e-6f);
        EXPECT_NEAR(Buff(*owner, 104) - speed, c.on ? 0.1f : 0, 1e-6f);
        EXPECT_NEAR(attr->AntiControlRation, c.on ? 1 : 0, 1e-6f);
        EXPECT_EQ(notices.size(), c.notices);
    }
    owner->SetHP(100);
    EXPECT_FALSE(attr->BeControlled(99));
    // Destroyed while the HP is low, so the bonus is on and has to be taken back at this moment.
    Destroy(*owner, 0);
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-6f);
    EXPECT_NEAR(attr->AntiControlRation, 0, 1e-6f);
}

TEST_F(SupporterTalents, TheGrowingBonusHoldsASharePerSecondOnOneGroupAndDropsOnTheNext) {
    Rows({{10720, Row(10720, {{0.05f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10720)});
    auto* a = Grouped("A", 1);
    auto* b = Grouped("B", 1);
    auto* other = Grouped("C", 2);
    Select(*owner, a);
    // 92 steps are 3.07 s, which makes three full seconds and 3 * 0.05 = 0.15. The two extra steps
    // keep the check clear of the boundary.
    Steps(92);
    EXPECT_NEAR(Buff(*owner, 127), 0.15f, 1e-5f);
    // The same group goes on growing: 122 steps in all are four full seconds, hence 0.2 and not a
    // fresh 0.05.
    Select(*owner, b);
    Steps(30);
    EXPECT_NEAR(Buff(*owner, 127), 0.2f, 1e-5f);
    Select(*owner, other);
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-5f);
    Steps(62);
    EXPECT_NEAR(Buff(*owner, 127), 0.1f, 1e-5f);
    // Here Reset drops the bonus and also stops the growth, so the next two seconds add nothing
    // until a target is chosen again.
    owner->personSkill()->SkillAt(0)->Reset();
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-5f);
    Steps(62);
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-5f);

    Select(*owner, a);
    Steps(32);
    // One share has been gained by now. It must go with the talent, and no later second may add
    // another.
    Destroy(*owner, 0);
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-5f);
    Steps(62);
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-5f);
}

// --- reactions ------------------------------------------------------------------------------------

TEST_F(SupporterTalents, ReturnedDamageIsRealHurtThatNeverBouncesAndSparesTheUntouchable) {
    Rows({{10640, Row(10640, {{0.5f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10640)});
    auto [mirror, mirrorSupport] = Supporter("Mirror", {SkillEntry(10640)});
    auto* attacker = Enemy("Attacker", {0, 0, 2});
    // The hurt results are fired by hand, so the owner itself loses nothing. Half of 100 and half
    // of 40 come back on the attacker: 1000 - 50 - 20 = 930.
    owner->OnNormalHurtResult.Invoke(false, 100, attacker);
    owner->OnSkillHurtResult.Invoke(true, 40, attacker);  // also when the hit killed
    EXPECT_FLOAT_EQ(attacker->HP(), 930);

    // Two carriers: the returned hurt fires no hurt results, so nothing comes back.
    owner->OnNormalHurtResult.Invoke(false, 100, mirror);
    EXPECT_FLOAT_EQ(mirror->HP(), 950);
    EXPECT_FLOAT_EQ(owner->HP(), 1000);

    auto& hits = Record<PersonAttackArgs>();
    // From here the attacker can't be hit. The returned damage must leave its HP alone and also
    // publish no hit.
    attacker->AddHitLess(1);
    owner->OnNormalHurtResult.Invoke(false, 100, attacker);
    EXPECT_FLOAT_EQ(attacker->HP(), 930);
    EXPECT_TRUE(hits.empty());
}

TEST_F(SupporterTalents, TheDeathSaveLeavesOneHpOnceAndTheLastDyingHandlerDecides) {
    Rows({{10680, Row(10680, {{3}})}});
    auto& notices = Record<MessageParamShowSkillTalent>();
    auto [owner, support] = Supporter("Owner", {SkillEntry(10680)});
    auto* attacker = Enemy("Attacker", {0, 0, 2});
    support->inAttack.Invoke(true);
    EXPECT_TRUE(notices.empty());

    // 5000 is far above the owner's HP, so surviving with exactly 1 can only come from the talent.
    owner->TakeRealHurt(5000, attacker);
    EXPECT_FLOAT_EQ(owner->HP(), 1);
    EXPECT_FALSE(owner->isDie());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].SkillId, 10680u);
    // 80 steps are 2.67 s, still inside the 3 s of protection. The next twelve bring it to 3.07 s,
    // and then the same blow kills because the save is spent.
    Steps(80);
    owner->TakeRealHurt(5000, attacker);
    EXPECT_FLOAT_EQ(owner->HP(), 1);  // untouchable for 3 s
    Steps(12);
    owner->TakeRealHurt(5000, attacker);
    EXPECT_TRUE(owner->isDie());
    EXPECT_EQ(notices.size(), 1u);

    // A dying handler added after the talent overrules it.
    auto [other, otherSupport] = Supporter("Other", {SkillEntry(10680)});
    // This handler returns the full damage. Its answer replaces the talent's, so the actor dies
    // although its save was never used.
    other->OnDying.Subscribe([](float damage, Person*) { return damage; });
    other->TakeRealHurt(5000, attacker);
    EXPECT_TRUE(other->isDie());
}

TEST_F(SupporterTalents, SplashHitsTheTargetsNeighboursOnMissesTooAndGoesWithItsRange) {
    Rows({{10740, Row(10740, {{0.5f}}, {}, {}, 3)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10740)});
    owner->PersonAttr()->AttackValueSkill = 200;
    // The target stands 10 units from the owner, beyond the radius of 3, so the splash circle must
    // lie around the target and not around the owner.
    auto* target = Enemy("Target", {0, 0, 10});
    auto* far = Enemy("Far", {0, 0, 20});
    auto* attack = owner->personAtk();
    int heard = 0;
    // Counts each hit event, both those the test fires and those the splash itself sends out.
    attack->OnHitEnemyNormal.Subscribe([&](Person*, float) { ++heard; });

    attack->OnHitEnemyNormal.Invoke(target, 50);  // alone: no splash
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(target->HP(), 1000);
    EXPECT_FLOAT_EQ(far->HP(), 1000);

    // Near is 1 unit and NearToo 2 units from the target, inside the radius of 3, while Far at 10
    // units stays outside.
    auto* near = Enemy("Near", {1, 0, 10});
    auto* nearToo = Enemy("NearToo", {0, 0, 12});
    heard = 0;
    attack->OnHitEnemyNormal.Invoke(target, 0);  // a miss splashes as well
    // A splash hit that splashed again would raise this count beyond three.
    EXPECT_EQ(heard, 3);                         // the main target and each splashed enemy, once
    EXPECT_LT(near->HP(), 1000);
    EXPECT_LT(nearToo->HP(), 1000);
    // The event alone costs no HP, so an unchanged target shows that the splash leaves out the one
    // it started from.
    EXPECT_FLOAT_EQ(target->HP(), 1000);
    EXPECT_FLOAT_EQ(far->HP(), 1000);

    // Destroyed: the circle goes with the skill and nothing splashes any more.
    ASSERT_NE(owner->GetComponent<SkillRangeCircle>(), nullptr);
    Destroy(*owner, 0);
    Step();
    EXPECT_EQ(owner->GetComponent<SkillRangeCircle>(), nullptr);
    const float nearHp = near->HP();
    attack->OnHitEnemyNormal.Invoke(target, 0);
    EXPECT_FLOAT_EQ(near->HP(), nearHp);
}

TEST_F(SupporterTalents, RowsWithoutTheirValuesLeaveTheTalentInertAfterOneError) {
    // Two rows have no values at all, and 10590 has its threshold but lacks its bonus. Each must
    // report once and then do nothing.
    Rows({{10650, Row(10650, {{}})}, {10590, Row(10590, {{0.5f}})}, {10700, Row(10700, {{}})}});
    auto [owner, support] =
        Supporter("Owner", {SkillEntry(10650), SkillEntry(10590), SkillEntry(10700)});
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_NEAR(Buff(*owner, 121), 0, 1e-6f);
    EXPECT_FLOAT_EQ(SkillDealt(*owner, 100, Enemy("Target", {0, 0, 2})), 100);
    // Low HP would switch 10700 on if it had started with missing values read as something else.
    owner->SetHP(100);
    EXPECT_NEAR(Buff(*owner, 127), 0, 1e-6f);
    // A talent that added nothing must also take nothing back, or the attribute would end below
    // zero.
    for (int slot = 0; slot < 3; ++slot)
        Destroy(*owner, slot);
    EXPECT_NEAR(Buff(*owner, 121), 0, 1e-6f);
}

}  // namespace
}  // namespace Orvex::Data::Test
