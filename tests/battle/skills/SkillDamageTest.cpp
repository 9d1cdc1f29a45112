// Skill hits: one critical test per list, at most one critical and one kill message, the kill
// message switch of a single hit, a hit-less target still struck critically, and lists that are
// empty or hold gone entries.
#include "SkillFixture.h"
#include "battle/actors/BattleMessages.h"

namespace Orvex::Data::Test {
namespace {

// Drives SkillDamage's static functions directly, with no skill object in between: one attacker
// and one attribute block are built before each test, and targets are made as needed. Each call is
// judged by its return value, the targets' HP and the messages it sends. The vectors from Record
// are held by reference and grow during a test, so later size checks are cumulative and also prove
// that nothing was added.
class SkillDamageTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        owner = Actor("Owner", {}, {{105, 1000}, {110, 50}, {100, 10}, {102, 1}});
        // Cool-down 0, ratio 1 and static value 0; it reads the owner's attributes, so the owner
        // has to exist first.
        attr.Init(0, 1, owner->PersonAttr(), 0);
    }
    Person* Target(const std::string& name, float hp) {
        return Fighter(name, {{105, hp}, {100, 1}, {102, 1}, {103, 1}});
    }

    Person* owner = nullptr;
    SkillAttribute attr;
};

TEST_F(SkillDamageTest, AListTakesOneTestAndAnnouncesItsCriticalAndItsKillsOnce) {
    auto& criticals = Record<MessageParamSkillCritical>();
    auto& kills = Record<MessageParamKillCount>();
    // A and C die at 1 HP while B survives the same blow, hence one kill message with a count of
    // 2.
    const std::vector<Person*> weak{Target("A", 1), Target("B", 1000), Target("C", 1)};

    owner->PersonAttr()->AllwaysCritcal = true;
    EXPECT_TRUE(SkillDamage::TakeDamageList(owner, attr, weak, 7, false, false));
    // The count reads 1 after a critical list; the non-critical list below takes it to 2, one step
    // for three targets.
    EXPECT_EQ(owner->personSkill()->UnCritcalCount(), 1);
    ASSERT_EQ(criticals.size(), 1u);
    EXPECT_EQ(criticals[0].Skillowner, owner);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].owner, owner);
    EXPECT_EQ(kills[0].count, 2);
    EXPECT_EQ(kills[0].Type, DamageType::Skill);
    EXPECT_LT(weak[1]->HP(), 1000);

    // Not critical (no chance at all) and nobody dies: the streak moves once, nothing is said.
    owner->PersonAttr()->AllwaysCritcal = false;
    const std::vector<Person*> strong{Target("D", 1000), Target("E", 1000), Target("F", 1000)};
    EXPECT_FALSE(SkillDamage::TakeDamageList(owner, attr, strong, 7, false, false));
    EXPECT_EQ(owner->personSkill()->UnCritcalCount(), 2);
    EXPECT_EQ(criticals.size(), 1u);
    EXPECT_EQ(kills.size(), 1u);
    // Equal HP on identical targets shows that the list's single result applies to each of them.
    for (auto* target : strong)
        EXPECT_FLOAT_EQ(target->HP(), strong[0]->HP());
}

TEST_F(SkillDamageTest, ASingleHitReportsItsKillOnlyWhenAsked) {
    auto& kills = Record<MessageParamKillCount>();
    for (bool send : {false, true}) {
        bool isDie = false;
        // Each pass needs a fresh target, since the hit kills it.
        SkillDamage::TakeDamageOne(owner, attr, Target("A", 1), isDie, 7, send, false, false);
        EXPECT_TRUE(isDie);
        EXPECT_EQ(kills.size(), send ? 1u : 0u);
    }
    EXPECT_EQ(kills.back().count, 1);
}

TEST_F(SkillDamageTest, AHitLessTargetIsStillStruckCritically) {
    auto& criticals = Record<MessageParamSkillCritical>();
    owner->PersonAttr()->AllwaysCritcal = true;
    auto* target = Target("A", 1000);
    target->AddHitLessMagic(1);
    bool isDie = false;
    EXPECT_TRUE(SkillDamage::TakeDamageOne(owner, attr, target, isDie, 7, true, false, false));
    // Full HP shows the hit dealt nothing, yet the call returned true and the critical was
    // announced.
    EXPECT_FLOAT_EQ(target->HP(), 1000);
    EXPECT_EQ(criticals.size(), 1u);
}

TEST_F(SkillDamageTest, AnEmptyListOrAGoneFirstEntryDealsNothingAndLaterGoneEntriesAreSkipped) {
    auto& criticals = Record<MessageParamSkillCritical>();
    auto& kills = Record<MessageParamKillCount>();
    owner->PersonAttr()->AllwaysCritcal = true;
    auto* target = Target("A", 1);
    auto* gone = Target("Gone", 1);
    // The pointer stays non-null after Destroy, so this case differs from the nullptr entry.
    platform::GameObject::Destroy(gone->GetGameObject());
    std::int32_t dieCount = 0;
    for (const std::vector<Person*>& list :
         {std::vector<Person*>{}, std::vector<Person*>{nullptr, target},
          std::vector<Person*>{gone, target}}) {
        EXPECT_FALSE(SkillDamage::TakeDamageList(owner, attr, list, 7, false, false));
        EXPECT_FALSE(
            SkillDamage::TakeDamageListWithDieCount(owner, attr, list, 7, dieCount, false));
    }
    EXPECT_TRUE(criticals.empty());
    EXPECT_TRUE(kills.empty());
    // The live target stood second in two of the lists; its untouched 1 HP shows that a gone first
    // entry refuses the whole list.
    EXPECT_FLOAT_EQ(target->HP(), 1);
    EXPECT_EQ(owner->personSkill()->UnCritcalCount(), 1);

    // With a live first entry the gaps are passed over, and the two 1 HP targets around them give
    // a count of 2.
    const std::vector<Person*> holes{target, nullptr, gone, Target("B", 1)};
    EXPECT_TRUE(SkillDamage::TakeDamageListWithDieCount(owner, attr, holes, 7, dieCount, false));
    EXPECT_EQ(dieCount, 2);
    EXPECT_TRUE(kills.empty());  // counted, not announced
    EXPECT_EQ(criticals.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::Test
