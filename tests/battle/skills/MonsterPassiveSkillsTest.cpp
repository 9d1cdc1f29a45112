// The monster passives: stat bonuses taken back exactly, hit-lessness against the counter masks,
// the fury line, the set-up status, the shield's cycle, thorns, regeneration, the damage aura and
// the on-hit status.
#include <any>

#include "MonsterSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/team/PlayerSupport.h"

namespace Orvex::Data::Test {
namespace {

// Each test builds an owner carrying one passive, pushes it through HP changes, hits or simulated
// time, and reads the outcome from buff values, HP, recorded messages and shown effects.
// WithPassive appends to the shared row list and publishes the whole list before the owner is
// made, so rows have to be in place first and a test that reuses the helper clears them. Time
// moves only through Steps. Hits go either through the owner's damage intake or straight into its
// OnHurt hook, which leaves the intake's own arithmetic out of the result.
class MonsterPassiveSkillsTest : public MonsterSkillFixture {
protected:
    // The owner with one passive of class `id` (row key `id`) built from V[0] and the area.
    Person* WithPassive(std::uint32_t id, std::vector<float> values, std::vector<float> area = {},
                        float hp = 1000) {
        // Shape 2 goes with a radius as the single area number, as in the aura's {3}; without an
        // area the shape stays 0.
        const std::int32_t shape = area.empty() ? 0 : 2;
        auto row = HeroRow(id, 0, std::move(values), 0, shape, std::move(area));
        rows.push_back({id, row});
        Rows(rows);
        return Owner({SkillEntry(id)}, {}, {}, hp);
    }
    static Skill* Only(Person& owner) { return owner.personSkill()->SkillAt(0); }
    // Thirty steps make one second. The added half rounds to the nearest step, so 1.1 s gives 33
    // steps even if the float product falls just short.
    static void Seconds(float s) { Steps(static_cast<int>(s * 30 + 0.5f)); }

    std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
};

// The second source is added while the passive is active. A passive that cleared the value or
// restored a saved one on destruction would wipe out that 0.5 and fail here. From a base of 0,
// 0.25 + 0.5 = 0.75 is recorded and 0.5 has to remain.
TEST_F(MonsterPassiveSkillsTest, StatPassivesAddToOtherSourcesAndTakeBackOnlyTheirOwn) {
    const struct {
        std::uint32_t id;
        std::vector<std::uint32_t> buffs;
    } cases[] = {{2000, {119}}, {2001, {122}}, {2011, {106}}, {2012, {101, 112}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // WithPassive appends, so without this the table would still hold the rows of the earlier
        // cases.
        rows.clear();
        auto* owner = WithPassive(c.id, {0.25f});
        auto* attr = owner->PersonAttr();
        std::vector<float> before;
        for (auto id : c.buffs) {
            attr->AddBuffValue(id, 0.5f);  // another source of the same value
            before.push_back(attr->BuffValue(id));
        }
        Only(*owner)->SkillDestroy();
        for (std::size_t i = 0; i < c.buffs.size(); ++i)
            EXPECT_FLOAT_EQ(attr->BuffValue(c.buffs[i]), before[i] - 0.25f);
    }
}

// The last argument of the damage calls tells a physical hit (true) from a magic one (false). The
// same 100 damage is tried as physical, as magic, and as physical from an attacker holding the
// counter.
TEST_F(MonsterPassiveSkillsTest, PhysicalHitlessnessYieldsOnlyToMagicAndTheCounterBit) {
    auto* owner = WithPassive(2013, {});
    auto* plain = Fighter("Plain", {{105, 1000}, {100, 100}, {110, 100}});
    auto* countered = Fighter("Countered", {{105, 1000}, {100, 100}, {110, 100}});
    countered->AddAgainstHitLessPhysical(1);
    bool isDie = false;
    EXPECT_EQ(owner->TakeDamage(100, plain, false, false, true), 0);
    EXPECT_EQ(owner->TakeSkillDamage(100, plain, isDie, false, false, true), 0);
    EXPECT_GT(owner->TakeSkillDamage(100, plain, isDie, false, false, false), 0);
    EXPECT_GT(owner->TakeSkillDamage(100, countered, isDie, false, false, true), 0);
    Only(*owner)->SkillDestroy();
    // A bit left in the mask would keep the owner immune after the passive is gone.
    EXPECT_EQ(owner->HitLessPhysicalMask, 0);
}

// Mirror of the physical case: here the hit with a last argument of false is the one reduced to 0.
TEST_F(MonsterPassiveSkillsTest, MagicHitlessnessBlocksMagicHitsOnly) {
    auto* owner = WithPassive(2014, {});
    auto* attacker = Fighter("A", {{105, 1000}, {100, 100}, {110, 100}});
    bool isDie = false;
    EXPECT_EQ(owner->TakeSkillDamage(100, attacker, isDie, false, false, false), 0);
    EXPECT_GT(owner->TakeSkillDamage(100, attacker, isDie, false, false, true), 0);
}

TEST_F(MonsterPassiveSkillsTest, FuryComesOnceAtTheLineAndGoesOnceAboveIt) {
    // The 0.5 is the bonus. The line itself lies at 30 % of maximum HP, so 300 of 1000.
    auto* owner = WithPassive(2009, {0.5f}, {}, 1000);
    auto& names = Record<MessageParamFloatingInfo>();
    auto* attr = owner->PersonAttr();
    const float attack = attr->BuffValue(101);
    // Equality counts as reaching the line; a strict comparison would leave the bonus off here.
    owner->SetHP(300);  // exactly 30 %
    EXPECT_FLOAT_EQ(attr->BuffValue(101), attack + 0.5f);
    // Compared against the starting value of 101, so the test relies on both buffs starting equal.
    EXPECT_FLOAT_EQ(attr->BuffValue(112), attack + 0.5f);
    ASSERT_NE(Last("Client/Characters/skilleffect_505"), nullptr);
    owner->SetHP(1000);
    names.clear();
    // 350 is above the line and adds nothing, 250 crosses it, 280 stays below and must not add a
    // second 0.5, and 400 takes the bonus away.
    const struct {
        float hp;
        float bonus;
    } steps[] = {{350, 0}, {250, 0.5f}, {280, 0.5f}, {400, 0}};
    for (const auto& s : steps) {
        owner->SetHP(s.hp);
        EXPECT_FLOAT_EQ(attr->BuffValue(101), attack + s.bonus) << s.hp;
    }
    // The list was emptied after the first rise, so this counts the crossing at 250 alone: neither
    // staying below nor leaving posts a name.
    EXPECT_EQ(names.size(), 1u);
    owner->SetHP(100);
    Only(*owner)->SkillDestroy();  // destroyed while furious: the bonus goes too
    EXPECT_FLOAT_EQ(attr->BuffValue(101), attack);
}

TEST_F(MonsterPassiveSkillsTest, TheSetUpStatusShowsNameAndRageOnlyWhenAdmitted) {
    // Recording starts before the owner exists because the passive asks for its status while being
    // set up.
    auto& names = Record<MessageParamFloatingInfo>();
    auto& rage = Record<MessageParamMonsterRage>();
    auto row = HeroRow(2050, 0, {0.3f, 0.2f});
    rows.push_back({2050, row});  // no self status: id 0, refused
    Rows(rows);
    Owner({SkillEntry(2050)});
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(rage.empty());

    row.add_statusonself(1300);
    // Replaced rather than appended, so the table does not hold two rows with id 2050.
    rows = {{2050, row}};
    Rows(rows);
    auto* owner = Owner({SkillEntry(2050)});
    ASSERT_EQ(rage.size(), 1u);
    EXPECT_EQ(rage[0].monster, owner);
    EXPECT_EQ(names.size(), 1u);
    ASSERT_FALSE(statusRequests.empty());
    // The request list is not cleared between the two owners, so the newest entry is the one to
    // read. The any_cast calls also check the stored types, as a mismatch throws.
    const auto& request = statusRequests.back();
    EXPECT_EQ(request.id, 1300u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(request.param.at(0)), 0.3f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(request.param.at(1)), 0.2f);
}

TEST_F(MonsterPassiveSkillsTest, TheShieldRisesAfterThreeSecondsBreaksOnItsCountAndComesBack) {
    // 0.4 is the share taken off a hit, 3 the hits the shield stands and 2 the seconds until it
    // returns. The first wait of three seconds is not the 3 given here: the shield with a count of
    // 0 waits just as long.
    auto* owner = WithPassive(2002, {0.4f, 3, 2}, {}, 1e6f);
    // Only the hooks count here: the owner takes the hurt step's result.
    const auto hit = [&] { return owner->OnHurt.Invoke(100.0f, nullptr).value_or(100.0f); };
    // The hits after one and two seconds pass in full and do not restart the wait, since the
    // shield is up at 3.1 s.
    Seconds(1);
    EXPECT_FLOAT_EQ(hit(), 100);
    Seconds(1);
    EXPECT_FLOAT_EQ(hit(), 100);
    Seconds(1.1f);
    const auto* raised = Last("Client/Characters/skilleffect_2002");
    ASSERT_NE(raised, nullptr);
    // 100 * (1 - 0.4) = 60 for each of the three hits; the fourth passes whole.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(hit(), 60) << i;
    EXPECT_FLOAT_EQ(hit(), 100);
    EXPECT_TRUE(Last("Client/Characters/skilleffect_2002")->ended);
    Seconds(2.1f);
    // Looked up by name again so that the newest showing is checked, not the one that ended.
    EXPECT_FALSE(Last("Client/Characters/skilleffect_2002")->ended);
    EXPECT_FLOAT_EQ(hit(), 60);
}

TEST_F(MonsterPassiveSkillsTest, AShieldOfNoHitsNeverBreaks) {
    auto* owner = WithPassive(2002, {0.4f, 0, 2}, {}, 1e6f);
    Seconds(3.1f);
    // The fallback of 0 makes sure the hook itself answers 100: a hook without an answer would
    // fail. With a count of 0 the raised shield lowers nothing and stays up.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(owner->OnHurt.Invoke(100.0f, nullptr).value_or(0), 100);
    EXPECT_FALSE(Last("Client/Characters/skilleffect_2002")->ended);
}

// The block is kept per attacker, so b is answered while a is still blocked.
TEST_F(MonsterPassiveSkillsTest, ThornsAnswerEachAttackerOnceInHalfASecond) {
    auto* owner = WithPassive(2015, {0.5f});
    auto* a = Fighter("A", {{105, 5000}});
    auto* b = Fighter("B", {{105, 5000}});
    const auto hurt = [&](Person* attacker) { owner->OnHurt.Invoke(10.0f, attacker); };
    hurt(a);
    const float once = Lost(*a);
    EXPECT_GT(once, 0);
    Seconds(0.2f);
    hurt(a);
    EXPECT_FLOAT_EQ(Lost(*a), once);
    hurt(b);
    EXPECT_GT(Lost(*b), 0);
    // 0.6 s after the first answer. The hit at 0.2 s must not have renewed the block, or it would
    // last until 0.7 s and this hit would go unanswered.
    Seconds(0.4f);
    hurt(a);  // the block has run out
    EXPECT_GT(Lost(*a), once);
}

TEST_F(MonsterPassiveSkillsTest, ThornsAnswerASharedSupporterThroughItsHeroAndSkipTheCounter) {
    auto* owner = WithPassive(2015, {0.5f});
    auto* hero = Fighter("Hero", {{105, 5000}});
    auto* support = Fighter("Support", {{105, 5000}});
    // The support flag sits on the attack component, so the fighter needs one before the passive
    // can recognise it as a supporter.
    support->GetGameObject()->AddComponent<PersonAttack>()->SetIsSupport(true);
    sharingCompanion = support;
    sharedPlayer = hero;
    owner->OnHurt.Invoke(10.0f, support);
    EXPECT_GT(Lost(*hero), 0);
    EXPECT_EQ(Lost(*support), 0);

    // Appended to the list that already holds 2015, so publishing it again keeps the owner's own
    // row in the table.
    rows.push_back({10004, HeroRow(10004, 0, {1})});
    Rows(rows);
    auto* countered = Actor("Countered", {SkillEntry(10004)});
    // Read after the actor is built, so anything its skill does to HP at set-up is not mistaken
    // for thorns.
    const float hp = countered->HP();
    owner->OnHurt.Invoke(10.0f, countered);
    EXPECT_EQ(countered->HP(), hp);
}

TEST_F(MonsterPassiveSkillsTest, RegenerationHealsEverySecondUnlessRestricted) {
    // 0.015 of a maximum of 1000 is 15 HP a tick. The first tick falls between 0.9 s and 1.1 s,
    // taking 500 to 515.
    auto* owner = WithPassive(2004, {0.015f}, {}, 1000);
    owner->SetHP(500);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(owner->HP(), 500);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(owner->HP(), 515);
    // Two ticks fall into the next two seconds and would bring HP to 545 without the restriction.
    owner->RestrictRestoreHp(3);
    Seconds(2);
    EXPECT_FLOAT_EQ(owner->HP(), 515);
    owner->SetHP(1000);
    Seconds(2);
    EXPECT_FLOAT_EQ(owner->HP(), 1000);  // full: nothing to add
}

TEST_F(MonsterPassiveSkillsTest, TheDamageAuraHitsAShareOfEachEnemysMaximumWithinItsRadius) {
    // The owner stands at the origin with radius 3. This enemy is exactly on the edge and counts
    // as inside, while 3.01 is out.
    auto* big = Enemy({0, 0, 3}, 1000);
    auto* small = Enemy({0, 0, 1}, 50);
    auto* ledge = Enemy({0, 2.5f, 2}, 1000);  // 3.2 away with its height
    auto* out = Enemy({0, 0, 3.01f}, 1000);
    WithPassive(2006, {0.015f}, {3});
    Seconds(1.1f);
    EXPECT_GT(Lost(*big, 1000), 0);
    // 0.75 truncates to a raw 0: no more than the intake's smallest hit, far below 15.
    EXPECT_LE(Lost(*small, 50), 1);
    // A tick is worth 1000 * 0.015 = 15 raw, so the loss must exceed the smallest hit that the 50
    // HP enemy may take.
    EXPECT_GT(Lost(*big, 1000), 1);
    // Its ground distance is just 2, so this fails if the aura ignores height: sqrt(2.5 * 2.5 + 2
    // * 2) is about 3.2.
    EXPECT_EQ(Lost(*ledge, 1000), 0);
    EXPECT_EQ(Lost(*out, 1000), 0);
}

TEST_F(MonsterPassiveSkillsTest, OnHitStatusFollowsEveryNormalHitThatDoesDamage) {
    auto row = HeroRow(2008, 0, {0.5f, 4, 3});
    row.add_statusonenemy(2403);
    rows.push_back({2008, row});
    Rows(rows);
    auto* owner = Owner({SkillEntry(2008)});
    auto* target = Enemy({0, 0, 1});
    Step();
    auto* attack = owner->personAtk();
    // A hit that did 0 damage asks for no status.
    attack->OnHitEnemyNormal.Invoke(target, 0);
    EXPECT_TRUE(statusRequests.empty());
    attack->OnHitEnemyNormal.Invoke(target, 12);
    // Two hits in the same frame give two requests, so there is no cooldown between them.
    attack->OnHitEnemyNormal.Invoke(target, 12);
    ASSERT_EQ(statusRequests.size(), 2u);
    const auto& p = statusRequests[0].param;
    EXPECT_EQ(statusRequests[0].person, target);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p.at(0)),
                    0.5f * owner->PersonAttr()->SkillAttackValuePartC.Value());
    EXPECT_FLOAT_EQ(std::any_cast<float>(p.at(1)), 4);
    // The row stores 3 as a float, but the status reads an int; any_cast would throw on a float
    // here.
    EXPECT_EQ(std::any_cast<int>(p.at(2)), 3);
    EXPECT_EQ(std::any_cast<Person*>(p.at(3)), owner);
}

}  // namespace
}  // namespace Orvex::Data::Test
