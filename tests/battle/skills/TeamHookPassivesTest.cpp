// The passives that work through an actor's hooks and flags: statuses on critical hits, damage
// raised against elements, the fixed buff 136, the counter passives against the monster passives
// 2013 and 2004, and the race passives; the last handler on a hook decides, and rows without their
// values leave a passive inert after one error.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SupportSkillFixture.h"
#include "data/hero/SkillTable.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"
#include "data/idle/MonsterRacial.h"

namespace Orvex::Data::Test {
namespace {

using Element = Config::ElementType;

// Holds two helpers for tests that call an actor's hooks directly, so most results come from the
// return value of a hook and not from a fight that has to be stepped through.
class TeamHookPassives : public SupportSkillFixture {
protected:
    // What the owner's outgoing damage hooks make of 100 against `target`, skill and normal.
    static std::pair<float, float> Dealt(Person& owner, Person* target) {
        // A hook returns an optional value. With no answer the damage stays at 100, so 100 can
        // mean either that no handler is attached or that the handler declined this target. The
        // first member of the pair is skill damage, the second normal damage.
        return {owner.OnChangeSkillDamage.Invoke(100, target).value_or(100),
                owner.OnChangeNormalDamage.Invoke(100, target).value_or(100)};
    }
    // Creates a new enemy on every call, so one target's element or race cannot leak into the next
    // check. Leaving out the race gives None.
    Person* Target(const std::string& name, Element element,
                   MonsterRacial racial = MonsterRacial::None) {
        auto* target = Enemy(name, {0, 0, 2});
        target->SetElement(element);
        target->Racial = racial;
        return target;
    }
};

TEST_F(TeamHookPassives, CriticalHitsMarkTheTargetNormalAndSkillAlike) {
    Rows({{9190, Row(9190, {{0.1f, 4}}, {}, {2202})}, {9340, Row(9340, {{0.2f, 5}}, {}, {2204})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9190), SkillEntry(9340)});
    auto* target = Enemy("Target", {0, 0, 2});
    // The hook is handed the critical result worked out so far and gives it back. A hit that is
    // not critical must come through as false and request no status.
    EXPECT_EQ(owner->personAtk()->OnCalcCritcal.Invoke(target, false), false);
    EXPECT_EQ(owner->personSkill()->OnCalcCritcal.Invoke(target, false, 6010), false);
    EXPECT_TRUE(statusRequests.empty());

    EXPECT_EQ(owner->personAtk()->OnCalcCritcal.Invoke(target, true), true);
    EXPECT_EQ(owner->personSkill()->OnCalcCritcal.Invoke(target, true, 6010), true);
    // Two critical calls with two passives on the owner give two requests in all, not four, in the
    // order 2202 then 2204.
    ASSERT_EQ(statusRequests.size(), 2u);
    EXPECT_EQ(statusRequests[0].id, 2202u);
    EXPECT_EQ(statusRequests[1].id, 2204u);
    for (const auto& r : statusRequests)
        EXPECT_EQ(r.person, target);
    // The request carries the row's values in row order, 0.2 and then 5. The any_cast needs the
    // stored type to be exactly float; a double or an int there would throw.
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param[0]), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(statusRequests[1].param[1]), 5);

    // Gone with their skills.
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    // Relies on the slots keeping their places: after slot 0 is destroyed, the second skill is
    // still found at index 1.
    owner->personSkill()->SkillAt(1)->SkillDestroy();
    statusRequests.clear();
    owner->personAtk()->OnCalcCritcal.Invoke(target, true);
    owner->personSkill()->OnCalcCritcal.Invoke(target, true, 6010);
    EXPECT_TRUE(statusRequests.empty());
}

TEST_F(TeamHookPassives, DamageRaisersAnswerOnlyForTheirTargetsBothHooksAlike) {
    Rows({{9290, Row(9290, {{0.5f}})}, {9300, Row(9300, {{0.25f}})}, {9350, Row(9350, {{0.2f}})}});
    struct Case {
        std::uint32_t id;
        Element target;
        float dealt;
    };
    // Dealt values for 100 damage from a Fire owner: 9290 with 0.5 gives 150 against Dark and
    // Light, 9300 with 0.25 gives 125 against Water and Wood, and 9350 with 0.2 gives 120 against
    // Wood. Every other pairing listed must stay at exactly 100.
    const Case cases[] = {{9290, Element::Dark, 150},  {9290, Element::Light, 150},
                          {9290, Element::None, 100},  {9290, Element::Fire, 100},
                          {9300, Element::Water, 125}, {9300, Element::Wood, 125},
                          {9300, Element::Dark, 100},  {9350, Element::Wood, 120},
                          {9350, Element::Water, 100}, {9350, Element::None, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " against " +
                     std::to_string(static_cast<int>(c.target)));
        // A new owner for each case keeps the handlers of earlier rows out of the result, since
        // the handler added last would otherwise answer for all of them.
        auto [owner, support] = Supporter("Owner", {SkillEntry(c.id)});
        owner->SetElement(Element::Fire);
        auto* target = Target("Target", c.target);
        const auto [skill, normal] = Dealt(*owner, target);
        EXPECT_FLOAT_EQ(skill, c.dealt);
        EXPECT_FLOAT_EQ(normal, c.dealt);
    }
}

TEST_F(TeamHookPassives, OfTwoRaisersAndTwoRacePassivesTheOneAddedLastDecides) {
    Rows({{9290, Row(9290, {{0.5f}})},
          {9300, Row(9300, {{0.25f}})},
          {10050, Row(10050, {{0.2f}})},
          {10053, Row(10053, {{0.4f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(9290), SkillEntry(9300)});
    // 9290 alone would make this 150, but 9300 was added after it and answers 100 for a Dark
    // target. That answer replaces the raised one.
    EXPECT_FLOAT_EQ(Dealt(*owner, Target("Dark", Element::Dark)).first, 100);
    EXPECT_FLOAT_EQ(Dealt(*owner, Target("Wood", Element::Wood)).first, 125);

    auto [racer, racerSupport] = Supporter("Racer", {SkillEntry(10050), SkillEntry(10053)});
    // Both passives write the same field, so the later one, 10053, leaves its race there.
    EXPECT_EQ(racer->AttackRacial, MonsterRacial::Undead);
    auto* dragon = Target("Dragon", Element::None, MonsterRacial::Dragon);
    auto* undead = Target("Undead", Element::None, MonsterRacial::Undead);
    EXPECT_FLOAT_EQ(Dealt(*racer, dragon).second, 100);  // the bonuses never multiply
    EXPECT_FLOAT_EQ(Dealt(*racer, undead).second, 140);
    // Either going leaves no favoured race, though the other still raises its damage.
    racer->personSkill()->SkillAt(0)->SkillDestroy();
    // Slot 0 holds 10050, whose race was no longer the one in the field, yet its removal still
    // resets the field to None. The damage handler of 10053 is separate from that field and keeps
    // giving 140.
    EXPECT_EQ(racer->AttackRacial, MonsterRacial::None);
    EXPECT_FLOAT_EQ(Dealt(*racer, undead).first, 140);
}

TEST_F(TeamHookPassives, RacePassivesFavourTheirRaceAndNeverNone) {
    std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
    for (std::uint32_t id = 10050; id <= 10055; ++id)
        rows.push_back({id, Row(id, {{0.2f}, {0.3f}})});
    Rows(rows);
    auto* none = Target("None", Element::None);
    for (std::uint32_t id = 10050; id <= 10055; ++id) {
        SCOPED_TRACE(id);
        // Level 2 picks the second value of the row, 0.3, so a fitting target takes 130 and not
        // the 120 of level 1.
        auto [owner, support] = Supporter("Owner", {SkillEntry(id, 2)});
        // The ids map to the races in order: 10050 is race 1 and 10055 is race 6.
        const auto race = static_cast<MonsterRacial>(id - 10049);
        EXPECT_EQ(owner->AttackRacial, race);
        EXPECT_FLOAT_EQ(Dealt(*owner, Target("Fit", Element::None, race)).first, 130);
        // Takes the next race as the one that does not fit, wrapping at the end: 10050 is tried
        // against race 2, and 10055 against race 1.
        const auto other = static_cast<MonsterRacial>(id == 10055 ? 1 : id - 10048);
        EXPECT_FLOAT_EQ(Dealt(*owner, Target("Other", Element::None, other)).second, 100);
        EXPECT_FLOAT_EQ(Dealt(*owner, none).first, 100);
    }
}

TEST_F(TeamHookPassives, TheFixedBuffStaysAfterItsSkillGoes) {
    Rows({{136, Row(136, {{0.05f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(136)});
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(136), 0.05f);
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    // Gives a removal that is put off to a later frame the chance to happen before the value is
    // read again.
    Steps(2);
    EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(136), 0.05f);
}

TEST_F(TeamHookPassives, PhysicalHitsLandOnAHitLessCarrierAndTwoCountersShareTheirBit) {
    Rows({{2013, Row(2013, {{0}})}, {10001, Row(10001, {{0}})}, {10002, Row(10002, {{0}})}});
    auto* carrier = Actor("Carrier", {SkillEntry(2013)});
    auto [plain, plainSupport] = Supporter("Plain", {});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10001), SkillEntry(10001)});
    // The carrier's immunity is asked per attacker: the same carrier is hit-less to an attacker
    // without the counter and can be hit by one that has it.
    EXPECT_TRUE(carrier->IsHitLessPhysical(*plain));
    EXPECT_FALSE(carrier->IsHitLessPhysical(*owner));
    const float before = carrier->HP();
    EXPECT_GT(carrier->TakeDamage(50, owner, false, false, true), 0);
    EXPECT_LT(carrier->HP(), before);
    EXPECT_FLOAT_EQ(carrier->TakeDamage(50, plain, false, false, true), 0);

    // Both set the one bit: the first going takes it from both.
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    // Slot 1 still holds a second 10001, but the bit is not counted per skill, so the owner's hits
    // stop landing as soon as one of the two goes.
    EXPECT_TRUE(carrier->IsHitLessPhysical(*owner));

    auto [mage, mageSupport] = Supporter("Mage", {SkillEntry(10002)});
    // The physical and magic counters use separate masks, so 10002 must leave the physical one at
    // 0.
    EXPECT_EQ(mage->AntiHitLessMagicMask, 1);
    EXPECT_EQ(mage->AntiHitLessPhysicalMask, 0);
}

TEST_F(TeamHookPassives, EveryHitKeepsTheTargetsHealingBlockedAndABlockOutlivesItsSkill) {
    Rows({{10003, Row(10003, {{3}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(10003)});
    auto* target = Enemy("Target", {0, 0, 2});
    auto* idle = Enemy("Idle", {0, 0, 4});
    idle->GetGameObject()->SetActive(false);
    owner->personAtk()->OnHitEnemyNormal.Invoke(target, 10);
    owner->personAtk()->OnHitEnemyNormal.Invoke(idle, 10);
    EXPECT_TRUE(target->IsRestoreHpRestricted());
    EXPECT_FALSE(idle->IsRestoreHpRestricted());  // inactive and unrestricted: nothing
    Steps(60);                                    // 2 s of the 3
    owner->OnHitEnemySkill.Invoke(target, 10);    // back to the full 3 s
    // 2.5 s after the second hit and 4.5 s after the first. Had the second hit not restarted the 3
    // s, the block would have ended by now.
    Steps(75);
    EXPECT_TRUE(target->IsRestoreHpRestricted());
    target->SetHP(500);
    target->RestoreHpWithRestricted(100, 0.1f, target);
    Steps(6);
    EXPECT_FLOAT_EQ(target->HP(), 500);  // blocked heals stay blocked

    // 81 steps, or 2.7 s, have passed since the last hit, so the skill goes while the target's
    // block still has about 0.3 s to run.
    owner->personSkill()->SkillAt(0)->SkillDestroy();
    Steps(1);
    auto* later = Enemy("Later", {0, 0, 3});
    owner->OnHitEnemySkill.Invoke(later, 10);
    EXPECT_FALSE(later->IsRestoreHpRestricted());
    // Brings the time since the target's last hit to 102 steps, 3.4 s, which is past the 3 s of
    // the block.
    Steps(20);
    EXPECT_FALSE(target->IsRestoreHpRestricted());  // the running block ran out by itself
}

TEST_F(TeamHookPassives, RowsWithoutTheirValuesLeaveThePassivesInertAfterOneError) {
    // Builds a row whose single level has an empty value list. The status id is still filled in,
    // so the values are what is missing.
    auto bare = [](std::uint32_t id, std::vector<std::uint32_t> self = {},
                   std::vector<std::uint32_t> enemy = {}) { return Row(id, {{}}, self, enemy); };
    tables.LoadSample<Config::StatusTable>();
    const std::uint32_t ids[] = {136, 9190, 9290, 10003, 10050};
    std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows;
    for (std::uint32_t id : ids)
        rows.push_back({id, bare(id, {}, {2202})});
    Rows(rows);
    for (std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        errors.clear();
        statusRequests.clear();
        // The passive reads its row while the actor is being built, so the rows must be loaded
        // first and the error is already there when this call returns.
        auto [owner, support] = Supporter("Owner", {SkillEntry(id)});
        ASSERT_EQ(errors.size(), 1u) << errors.back();
        // Dark is an element that 9290 raises damage against, so the unchanged 100 below shows an
        // inert passive and not an unsuitable target.
        auto* target = Target("Dark", Element::Dark, MonsterRacial::Dragon);
        EXPECT_FLOAT_EQ(owner->PersonAttr()->BuffValue(136), 0);
        EXPECT_FLOAT_EQ(Dealt(*owner, target).first, 100);
        EXPECT_EQ(owner->AttackRacial, MonsterRacial::None);
        owner->personAtk()->OnCalcCritcal.Invoke(target, true);
        owner->personAtk()->OnHitEnemyNormal.Invoke(target, 10);
        EXPECT_TRUE(statusRequests.empty());
        EXPECT_FALSE(target->IsRestoreHpRestricted());
    }
}

// Runs every listed skill through building, use and removal at levels 1 to 3 on the sample tables,
// and expects no error from any of them.
TEST_F(TeamHookPassives, TheLocalRowsBuildEveryPassiveAndAssistAtEveryLevel) {
    tables.LoadSample<Config::SkillTable>();
    tables.LoadSample<Config::StatusTable>();  // the status looks are preloaded
    tables.LoadSample<Config::EffectTable>();
    const std::uint32_t passives[] = {136,   9020,  9030,  9070,  9080,  9090,  9120,  9130,  9140,
                                      9170,  9180,  9190,  9220,  9230,  9240,  9270,  9290,  9300,
                                      9310,  9320,  9330,  9340,  9350,  10001, 10002, 10003, 10004,
                                      10050, 10051, 10052, 10053, 10054, 10055};
    auto* ally = Ally("Ally");
    for (std::int32_t level = 1; level <= 3; ++level) {
        for (const std::uint32_t id : passives) {
            SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level));
            auto [owner, support] = Supporter("Owner", {SkillEntry(id, level)});
            ASSERT_NE(owner->personSkill()->SkillAt(0), nullptr);
            // Lets the passive run for a little over 2 s, so that errors from its timed work show
            // up as well as those from building it.
            Steps(70);
            owner->personSkill()->SkillAt(0)->SkillDestroy();
            Steps(1);
            EXPECT_TRUE(errors.empty()) << errors.front();
            // Clearing here ties an error to the id and level in the trace and keeps it from
            // failing the rounds that follow.
            errors.clear();
        }
        for (std::uint32_t id = 8000; id <= 8006; ++id) {
            SCOPED_TRACE(std::to_string(id) + " level " + std::to_string(level));
            auto [helper, assister] = Assister("Helper", {SkillEntry(id, level)}, ally);
            // Fetches the skill as an assister, because an assist acts when it is used on an ally
            // and would do nothing here by just being stepped.
            auto* skill = SkillOf<SkillBaseAssister>(*helper);
            ASSERT_NE(skill, nullptr);
            skill->UseSupportSkill(ally);
            skill->SkillDestroy();
            Steps(1);
            EXPECT_TRUE(errors.empty()) << errors.front();
            errors.clear();
        }
    }
    // The requests are not cleared between rounds as the errors are, so these counts cover all
    // three levels together.
    EXPECT_EQ(Requests(108).size(), 3u);
    EXPECT_EQ(Requests(601).size(), 3u);
}

}  // namespace
}  // namespace Orvex::Data::Test
