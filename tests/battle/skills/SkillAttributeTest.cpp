// A skill's values: the plain, flat-value and cool-down cases, which results each input's write
// recomputes, and a second Init rebinding rather than doubling its subscriptions.
#include <array>
#include <functional>

#include "SkillFixture.h"

namespace Orvex::Data::Test {
namespace {

// Binds a SkillAttribute to one owner and checks the numbers it derives. Each test builds the
// owner from attribute ids and values, calls Init with cool-down, ratio, owner and flat value,
// then writes buffs on the owner and reads the results again without another Init, because the
// values follow the owner through subscriptions. Read lays the results out in a fixed order, so a
// test can tell by position which of them moved.
class SkillAttributeTest : public SkillFixture {
protected:
    // Skill attack value 40, attack value 10.
    PersonAttribute* Owner() { return Attr({{110, 40}, {100, 10}, {102, 1}, {105, 100}}); }

    // The eight results in declaration order, the cool-down last.
    static std::array<float, 8> Read(const SkillAttribute& a) {
        // The positions match the enum A to CD in EachInputRecomputesOnlyTheResultsThatReadIt; a
        // change to one order must be made in the other too.
        return {a.SkillAttack,         a.SkillAttackCritical,
                a.SkillAttackPhysical, a.SkillAttackPhysicalCritical,
                a.SkillRestoreHp,      a.SkillRestoreHpPhysical,
                a.SkillDefendDamage,   a.SkillCD()};
    }
};

// With ratio 1 and no flat value, the skill results start from 40 and the physical ones from 10. A
// critical doubles them to 80 and 20, while healing and defending take the plain value.
TEST_F(SkillAttributeTest, WithoutBuffsTheValuesAreTheOwnersAttackValues) {
    auto* owner = Owner();
    // Checks first that ids 110 and 100 arrive in these two values; if they did not, the
    // expectations below would say nothing about the skill.
    ASSERT_FLOAT_EQ(owner->SkillAttackValuePartC.Value(), 40);
    ASSERT_FLOAT_EQ(owner->AttackValuePartC.Value(), 10);
    SkillAttribute attr;
    attr.Init(8, 1, owner, 0);
    EXPECT_FLOAT_EQ(attr.SkillAttack, 40);
    EXPECT_FLOAT_EQ(attr.SkillAttackCritical, 80);
    EXPECT_FLOAT_EQ(attr.SkillRestoreHp, 40);
    EXPECT_FLOAT_EQ(attr.SkillDefendDamage, 40);
    EXPECT_FLOAT_EQ(attr.SkillAttackPhysical, 10);
    EXPECT_FLOAT_EQ(attr.SkillAttackPhysicalCritical, 20);
    EXPECT_FLOAT_EQ(attr.SkillRestoreHpPhysical, 10);
    EXPECT_FLOAT_EQ(attr.SkillCD(), 8);
}

// Ratio 0 removes the owner's 40 and 10, so both attack kinds start from the flat 50. Attacks give
// 50 * (1 + 0.2 + 0.1) * 1.5 = 97.5 and heals 50 * 1.3 = 65 through 134, while defend damage takes
// no factor.
TEST_F(SkillAttributeTest, RatioZeroLeavesTheStaticValueUnderItsOwnFactors) {
    auto* owner = Owner();
    owner->AddBuffValue(127, 0.2f);  // DI
    owner->AddBuffValue(126, 0.1f);  // DIS
    owner->AddBuffValue(3, 0.5f);    // global skill attack
    owner->AddBuffValue(134, 0.3f);  // heal increase
    SkillAttribute attr;
    attr.Init(8, 0, owner, 50);
    EXPECT_FLOAT_EQ(attr.SkillDefendDamage, 50);
    EXPECT_FLOAT_EQ(attr.SkillAttack, 50 * 1.3f * 1.5f);
    EXPECT_FLOAT_EQ(attr.SkillAttackPhysical, 50 * 1.3f * 1.5f);
    EXPECT_FLOAT_EQ(attr.SkillRestoreHp, 50 * 1.3f);
    EXPECT_FLOAT_EQ(attr.SkillRestoreHpPhysical, 50 * 1.3f);
}

TEST_F(SkillAttributeTest, TheCoolDownHasNoFloor) {
    auto* owner = Owner();
    SkillAttribute attr;
    owner->AddBuffValue(132, 6);
    attr.Init(5, 1, owner, 0);
    // The flat 6 is taken from the base 5, and the result may go below zero.
    EXPECT_FLOAT_EQ(attr.SkillCD(), -1);
    owner->AddBuffValue(133, 1);
    owner->AddBuffValue(153, 2);
    // With 133 at 1 the base and the flat 6 drop out, so 5 and 30 both end at 0 - 2 = -2.
    for (float base : {5.0f, 30.0f}) {
        attr.Init(base, 1, owner, 0);
        EXPECT_FLOAT_EQ(attr.SkillCD(), -2) << base;
    }
}

TEST_F(SkillAttributeTest, EachInputRecomputesOnlyTheResultsThatReadIt) {
    // Indexes into the array that Read returns, in the same order.
    enum { A, C, P, PC, H, HP, S, CD };
    struct Case {
        const char* input;
        std::function<void(PersonAttribute&, SkillAttribute&)> write;
        std::vector<int> changed;
    };
    // Inputs 116 and 142 reach only the critical results, 127 raises damage but no heal, and the
    // ratio leaves the cool-down alone.
    const std::vector<Case> cases{
        {"ratio",
         [](PersonAttribute&, SkillAttribute& a) { a._SkillRatio.SetValue(2); },
         {A, C, P, PC, H, HP, S}},
        {"134", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(134, 0.5f); }, {H, HP}},
        {"attack value",
         [](PersonAttribute& o, SkillAttribute&) { o.AttackValuePartC.SetValue(30); },
         {P, PC, HP}},
        {"150", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(150, 5); }, {P, PC, HP}},
        {"116", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(116, 0.5f); }, {C, PC}},
        {"142", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(142, 7); }, {C, PC}},
        {"152", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(152, 5); }, {A, C, H, S}},
        {"127",
         [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(127, 0.5f); },
         {A, C, P, PC}},
        {"132", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(132, 1); }, {CD}},
        {"153", [](PersonAttribute& o, SkillAttribute&) { o.AddBuffValue(153, 1); }, {CD}},
    };
    for (const Case& c : cases) {
        // A new owner for each case, since buffs add up on the owner and would leak into the next
        // case.
        auto* owner = Owner();
        SkillAttribute attr;
        // The ratio must not be 0 here: the attack values would drop out and their writes would
        // change nothing.
        attr.Init(8, 1, owner, 3);
        const auto before = Read(attr);
        c.write(*owner, attr);
        const auto after = Read(attr);
        std::vector<int> changed;
        for (int i = A; i <= CD; ++i) {
            // An exact comparison is enough, because a result that does not read the input keeps
            // the very same float.
            if (before[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i)])
                changed.push_back(i);
        }
        EXPECT_EQ(changed, c.changed) << c.input;
    }
}

TEST_F(SkillAttributeTest, ASecondInitRebindsItsFifteenSubscriptions) {
    auto* first = Owner();
    auto* second = Attr({{110, 100}, {100, 10}, {102, 1}, {105, 100}});
    SkillAttribute attr;
    attr.Init(8, 1, first, 0);
    EXPECT_EQ(attr.SubscriptionCount(), 15u);
    attr.Init(8, 1, second, 0);  // the same numbers: the values still follow the new owner
    EXPECT_EQ(attr.SubscriptionCount(), 15u);
    EXPECT_FLOAT_EQ(attr.SkillAttack, 100);
    // The old owner must no longer reach the skill; a subscription left behind would move the
    // value here.
    first->AddBuffValue(127, 1);
    EXPECT_FLOAT_EQ(attr.SkillAttack, 100);
    // The new owner's 127 at 1 gives 100 * (1 + 1) = 200.
    second->AddBuffValue(127, 1);
    EXPECT_FLOAT_EQ(attr.SkillAttack, 200);
}

}  // namespace
}  // namespace Orvex::Data::Test
