// The shields: what they absorb and announce as KeepOff, the break with its look and its delay,
// the heal at the end, the skill-only and the hit-counting forms, replacement, and a shield without
// a look that still lets go, heals and ends.
#include "StatusFixture.h"
#include "battle/statuses/Status400.h"
#include "battle/statuses/Status402.h"

namespace Orvex::Data::Test {
namespace {

class ShieldStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        // One kind, replacing by priority: 401 over 400, 402 over both.
        StatusRows({{400, 400, 90, 1, 1}, {401, 401, 90, 1, 2}, {402, 402, 90, 1, 3}});
    }
    static constexpr const char* LOOK = "Client/Characters/shield_look";
    static std::vector<std::any> Shield(float amount, float duration = 10, float restore = 0,
                                        std::string look = LOOK) {
        return {std::any(amount), std::any(duration), std::any(restore), std::any(look)};
    }
    // The KeepOff reports so far.
    std::vector<float> KeepOffs(const std::vector<PersonAttackArgs>& hits) const {
        std::vector<float> amounts;
        for (const auto& hit : hits) {
            if (hit.Type() == DamageType::KeepOff)
                amounts.push_back(hit.Damage());
        }
        return amounts;
    }
};

TEST_F(ShieldStatusesTest, AbsorbsThenBreaksAndEndsTwoSecondsLater) {
    auto* a = Actor("A");
    auto* hitter = Actor("Hitter");
    auto& hits = Record<PersonAttackArgs>();
    ASSERT_TRUE(a->TryAddEffect(400, Shield(100)));
    auto* shield = a->GetStatus<Status400>();
    ASSERT_NE(shield->effect(), nullptr);
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(30, hitter), 0);
    EXPECT_FLOAT_EQ(shield->DefendHp, 70);
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(90, hitter), 20);
    EXPECT_EQ(KeepOffs(hits), (std::vector<float>{30, 20}));
    EXPECT_EQ(hits.back().owner(), hitter);
    EXPECT_EQ(hits.back().target(), a);
    EXPECT_TRUE(shield->IsBreaking());
    EXPECT_TRUE(a->OnHurt.Empty());  // lets go at once
    Steps(59);
    EXPECT_EQ(a->StatusCount(), 1u);
    Steps(2);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_NE(std::find(ended.begin(), ended.end(), played.front().effect), ended.end());
}

TEST_F(ShieldStatusesTest, ExpiryHealsTheWholePartOfTheShareOfMaximumHp) {
    auto* a = Actor("A", {{105, 1234}});
    a->SetHP(100);
    ASSERT_TRUE(a->TryAddEffect(400, Shield(50, 0.1f, 0.1f)));
    Steps(4);  // expired: the heal runs over 0.5 s
    EXPECT_TRUE(a->GetStatus<Status400>()->IsBreaking());
    Steps(20);
    EXPECT_FLOAT_EQ(a->HP(), 223);
    Steps(60);
    EXPECT_EQ(a->StatusCount(), 0u);
}

TEST_F(ShieldStatusesTest, WithoutALookItStillLetsGoHealsAndEnds) {
    auto* a = Actor("A", {{105, 1000}});
    a->SetHP(100);
    ASSERT_TRUE(a->TryAddEffect(400, Shield(50, 10, 0.1f, "")));  // the row has no effect
    ASSERT_EQ(a->GetStatus<Status400>()->effect(), nullptr);
    EXPECT_FLOAT_EQ(*a->OnHurt.Invoke(80, nullptr), 30);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_TRUE(a->OnHurt.Empty());
    Steps(20);
    EXPECT_FLOAT_EQ(a->HP(), 200);
}

TEST_F(ShieldStatusesTest, SkillShieldIgnoresNormalHitsAndCountShieldBlocksOneMoreThanItsCount) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(401, Shield(100)));
    EXPECT_TRUE(a->OnHurt.Empty());
    EXPECT_TRUE(a->OnNormalHurt.Empty());
    EXPECT_FLOAT_EQ(*a->OnSkillHurt.Invoke(60, nullptr), 0);

    auto& hits = Record<PersonAttackArgs>();
    for (const std::any& count : {std::any(2), std::any(2.0f)}) {
        auto* b = Actor("B");
        ASSERT_TRUE(b->TryAddEffect(
            402, {count, std::any(10.0f), std::any(0.0f), std::any(std::string())}));
        std::vector<float> passed;
        for (float damage : {500.0f, 1.0f, 90.0f, 40.0f})
            passed.push_back(*b->OnHurt.Invoke(damage, nullptr));
        EXPECT_EQ(passed, (std::vector<float>{0, 0, 0, 40}));
        EXPECT_EQ(b->GetStatus<Status402>()->count, 3);
    }
    EXPECT_EQ(KeepOffs(hits), (std::vector<float>{500, 1, 90, 500, 1, 90}));
}

TEST_F(ShieldStatusesTest, AReplacedShieldAbsorbsNothing) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(400, Shield(100)));
    ASSERT_TRUE(a->TryAddEffect(401, Shield(100)));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{401}));
    EXPECT_TRUE(a->OnHurt.Empty());
    EXPECT_FLOAT_EQ(*a->OnSkillHurt.Invoke(30, nullptr), 0);
    // An end from outside while broken takes the look at once.
    EXPECT_FLOAT_EQ(*a->OnSkillHurt.Invoke(100, nullptr), 30);
    ended.clear();
    a->RemoveAllStatus();
    EXPECT_FALSE(ended.empty());
    Steps(70);
    EXPECT_TRUE(a->OnSkillHurt.Empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
