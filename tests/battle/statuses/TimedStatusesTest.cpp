// The timed attribute and stacking statuses: what each raises while it lasts and takes back once
// at its end, attack-part scales that multiply, the assisted share fixed when applied, replacement
// by itself, and stacks taken over up to their limits.
#include "StatusFixture.h"
#include "battle/statuses/Status103.h"
#include "battle/statuses/Status106.h"

namespace Orvex::Data::Test {
namespace {

class TimedStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        std::vector<StatusRowSpec> rows;
        // Every class under its own key, PriorityNo: a same-ID newcomer replaces.
        for (std::uint32_t id : {100u, 101u, 103u, 104u, 105u, 106u, 109u, 110u, 112u, 113u, 115u,
                                 116u, 117u, 118u, 119u, 120u})
            rows.push_back({id, id, static_cast<std::int32_t>(id), 3});
        // Two keys of 105 that do not compete (PriorityType of two Types); 103 and 106 beside
        // their own stacks.
        rows.push_back({1105, 105, 1, 1});
        rows.push_back({2105, 105, 2, 1});
        rows.push_back({1103, 103, 3, 1});
        rows.push_back({2103, 103, 4, 1});
        StatusRows(rows);
    }
    static std::vector<std::any> Timed(float amount, float duration = 1) {
        return {std::any(amount), std::any(duration)};
    }
    static std::vector<std::any> Crit(float chance, float damage, std::int32_t limit) {
        return {std::any(chance), std::any(damage), std::any(1.0f), std::any(limit)};
    }
};

TEST_F(TimedStatusesTest, EachRaisesItsBuffsWhileItLasts) {
    struct Case {
        std::uint32_t key;
        std::vector<std::uint32_t> buffs;
    };
    const Case cases[] = {
        {100, {112}}, {101, {133}}, {104, {101}},      {105, {159}}, {113, {157}}, {115, {159}},
        {116, {112}}, {117, {159}}, {118, {101, 112}}, {119, {113}}, {120, {116}},
    };
    for (const auto& c : cases) {
        auto* a = Actor("A", {{101, 0.5f},
                              {112, 0.5f},
                              {113, 0.5f},
                              {116, 0.5f},
                              {133, 0.5f},
                              {157, 0.5f},
                              {159, 0.5f}});
        ASSERT_TRUE(a->TryAddEffect(c.key, Timed(0.2f))) << c.key;
        for (std::uint32_t buff : {101u, 112u, 113u, 116u, 133u, 157u, 159u}) {
            const bool raised = std::find(c.buffs.begin(), c.buffs.end(), buff) != c.buffs.end();
            EXPECT_FLOAT_EQ(Buff(a, buff), raised ? 0.7f : 0.5f) << c.key << " buff " << buff;
        }
        Steps(35);
        EXPECT_EQ(a->StatusCount(), 0u) << c.key;
        for (std::uint32_t buff : {101u, 112u, 113u, 116u, 133u, 157u, 159u})
            EXPECT_FLOAT_EQ(Buff(a, buff), 0.5f) << c.key << " buff " << buff;
    }
}

TEST_F(TimedStatusesTest, KeysThatDoNotCompeteAddAndFallBackInTurn) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(1105, Timed(0.1f, 1)));
    ASSERT_TRUE(a->TryAddEffect(2105, Timed(0.2f, 2)));
    EXPECT_FLOAT_EQ(Buff(a, 159), 0.3f);
    Steps(35);
    EXPECT_FLOAT_EQ(Buff(a, 159), 0.2f);
    Steps(30);
    EXPECT_NEAR(Buff(a, 159), 0, 1e-6);  // float sums leave a trace
}

TEST_F(TimedStatusesTest, AttackPartScalesMultiply) {
    auto* a = Actor("A", {{110, 100}});
    auto* attr = a->PersonAttr();
    const float attack = attr->AttackValuePartC.Value(),
                skill = attr->SkillAttackValuePartC.Value();
    ASSERT_TRUE(a->TryAddEffect(109, Timed(0.5f)));
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack * 1.5f);
    ASSERT_TRUE(a->TryAddEffect(1105, Timed(0.5f)));  // an unrelated change between
    ASSERT_TRUE(a->TryAddEffect(110, Timed(0.5f)));
    EXPECT_FLOAT_EQ(attr->SkillAttackValuePartC.Value(), skill * 1.5f);
    Steps(35);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack);
    EXPECT_FLOAT_EQ(attr->SkillAttackValuePartC.Value(), skill);

    // Two of them on one actor (the second under a key of its own Type).
    StatusRows({{109, 109, 1, 1}, {1109, 109, 2, 1}});
    ASSERT_TRUE(a->TryAddEffect(109, Timed(0.5f)));
    ASSERT_TRUE(a->TryAddEffect(1109, Timed(0.5f)));
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack * 2.25f);
    Steps(35);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), attack);
}

TEST_F(TimedStatusesTest, TheAssistedShareIsFixedWhenApplied) {
    for (bool assisted : {false, true}) {
        auto* a = Actor("A", {{150, 0.4f}});
        const float attack = a->PersonAttr()->AttackValuePartC.Value();
        ASSERT_TRUE(a->TryAddEffect(
            112, {std::any(0.3f), std::any(0.5f), std::any(1.0f), std::any(assisted)}));
        EXPECT_FLOAT_EQ(Buff(a, 159), 0.3f);
        EXPECT_FLOAT_EQ(a->PersonAttr()->AttackValuePartC.Value(), attack * 1.5f);
        EXPECT_FLOAT_EQ(Buff(a, 150), assisted ? 0.6f : 0.4f);
        a->PersonAttr()->AddBuffValue(150, 1);  // a later change is not what it takes back
        Steps(35);
        EXPECT_FLOAT_EQ(Buff(a, 150), 1.4f);
        EXPECT_FLOAT_EQ(Buff(a, 159), 0);
        EXPECT_FLOAT_EQ(a->PersonAttr()->AttackValuePartC.Value(), attack);
    }
}

TEST_F(TimedStatusesTest, ReplacedByItselfEndsAtBasePlusTheNewAmount) {
    auto* a = Actor("A", {{101, 0.5f}});
    auto seen = std::make_shared<std::vector<float>>();
    a->PersonAttr()
        ->Buff(101)
        .Subscribe([seen](float v) { seen->push_back(v); })
        .AddTo(subscriptions);
    seen->clear();
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f)));
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.3f)));
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.8f);
    // The newcomer applies before the old one takes back: the buff passes through the sum.
    ASSERT_EQ(seen->size(), 3u);
    EXPECT_FLOAT_EQ((*seen)[1], 1.0f);
}

TEST_F(TimedStatusesTest, Status103StacksToFive) {
    auto& shows = Record<MessageParamShowStatus>();
    auto* a = Actor("A");
    std::vector<std::int32_t> stacks;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(a->TryAddEffect(103, Timed(0.1f, 5)));
        stacks.push_back(First<Status103>(a)->count->Value());
    }
    EXPECT_EQ(stacks, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 5}));
    EXPECT_FLOAT_EQ(Buff(a, 112), 0.5f);
    EXPECT_EQ(a->StatusCount(), 1u);
    // The newcomer shows its stack number; the replaced one's icon goes after it.
    const auto& shown = shows[shows.size() - 2];
    EXPECT_TRUE(shown.isShow);
    EXPECT_EQ(shown.data.stackCount, First<Status103>(a)->count);
    EXPECT_TRUE(shown.data.isBuff);
    EXPECT_FALSE(shows.back().isShow);

    // A larger newcomer counts every stack at its own amount; the end takes all back at once.
    ASSERT_TRUE(a->TryAddEffect(103, Timed(0.2f, 5)));
    EXPECT_FLOAT_EQ(Buff(a, 112), 1.0f);
    a->RemoveAllStatus();
    EXPECT_NEAR(Buff(a, 112), 0, 1e-6);

    // Beside each other (rows that do not replace), two stacks of one.
    ASSERT_TRUE(a->TryAddEffect(1103, Timed(0.1f, 5)));
    ASSERT_TRUE(a->TryAddEffect(2103, Timed(0.1f, 5)));
    EXPECT_EQ(a->StatusCount(), 2u);
    EXPECT_NEAR(Buff(a, 112), 0.2f, 1e-6);
}

TEST_F(TimedStatusesTest, Status106StacksToItsLimit) {
    struct Case {
        std::int32_t limit;
        std::vector<std::int32_t> stacks;
    };
    const Case cases[] = {{3, {1, 2, 3, 3}}, {1, {1, 1, 1, 1}}};
    for (const auto& c : cases) {
        auto* a = Actor("A");
        std::vector<std::int32_t> stacks;
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(a->TryAddEffect(106, Crit(0.1f, 0.2f, c.limit)));
            stacks.push_back(First<Status106>(a)->count->Value());
        }
        EXPECT_EQ(stacks, c.stacks);
        EXPECT_FLOAT_EQ(Buff(a, 113), 0.1f * float(c.stacks.back()));
        EXPECT_FLOAT_EQ(Buff(a, 116), 0.2f * float(c.stacks.back()));
        Steps(35);
        EXPECT_NEAR(Buff(a, 113), 0, 1e-6);
        EXPECT_NEAR(Buff(a, 116), 0, 1e-6);
    }
    auto* b = Actor("B");
    EXPECT_FALSE(b->TryAddEffect(106, Crit(0.1f, 0.2f, 0)));
    EXPECT_TRUE(EndsWith(errors.back(),
                         "status key 106 (ID 106) refused: parameter 3: expected a stack limit of "
                         "at least 1, found 0"));
}

}  // namespace
}  // namespace Orvex::Data::Test
