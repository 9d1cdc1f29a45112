// Rage and heal on hit: the rage's steps on the battle's host and its one-step undo; the heal's
// half-second spacing, its count, its time, and an end that runs whether or not its effect showed.
#include "StatusFixture.h"
#include "battle/statuses/Status150.h"
#include "battle/statuses/Status200.h"

namespace Orvex::Data::Test {
namespace {

class RageAndHealStatusesTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        EffectRows({{4, 1, 1, 0, "Effects/Status/Heal"}});
        StatusRows({{150, 150, 1, 3}, {200, 200, 2, 3, 0, 0, 4}});
        Steps(20);  // the clock of the last heal starts at 0
    }
    static std::vector<std::any> Heal(float amount, std::int32_t count, float duration) {
        return {std::any(amount), std::any(count), std::any(duration)};
    }
    // `a` hurt by 10 once a frame for `frames` frames.
    void Hits(Person* a, int frames) {
        if (hitter == nullptr)
            hitter = Actor("Hitter");
        for (int i = 0; i < frames; ++i) {
            a->TakeRealHurt(10, hitter);
            Step();
        }
    }
    Person* hitter = nullptr;
};

TEST_F(RageAndHealStatusesTest, Status150StepsEverySecondAndTakesAllBackOnce) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(150, {std::any(0.05f), std::any(0.5f)}));
    Steps(105);  // 3.5 s
    EXPECT_EQ(First<Status150>(a)->Count(), 4);
    EXPECT_FLOAT_EQ(Buff(a, 127), 0.2f);
    auto keep = a->AllStatus()[0];
    EXPECT_TRUE(keep->Destroy());
    keep->Destroy();
    static_cast<Status150*>(keep.get())->RemoveEffect();
    EXPECT_NEAR(Buff(a, 127), 0, 1e-6);
    Steps(60);  // its steps stopped with it
    EXPECT_NEAR(Buff(a, 127), 0, 1e-6);
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
}

TEST_F(RageAndHealStatusesTest, Status200HealsTwiceASecondAndEndsOnItsLastHeal) {
    auto* a = Actor("A");
    a->SetHP(500);
    ASSERT_TRUE(a->TryAddEffect(200, Heal(30, 3, 10)));
    auto* status = First<Status200>(a);
    Hits(a, 30);  // one second, hit every frame
    EXPECT_EQ(status->HealCount(), 2);
    Hits(a, 16);  // the third heal half a second later ends it
    EXPECT_EQ(status->HealCount(), 3);
    EXPECT_TRUE(a->OnHurt.Empty());
    EXPECT_EQ(a->StatusCount(), 1u);  // its effect stays a second
    EXPECT_EQ(ended.size(), 0u);
    Steps(31);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(RageAndHealStatusesTest, Status200EndsByTimeHealingNothingInItsLastSecond) {
    struct Case {
        float heal;
        bool effectShown;
    };
    // restoreHp 0 never heals; a refused effect still ends.
    for (const Case c : {Case{30, true}, Case{0, true}, Case{30, false}}) {
        if (!c.effectShown)
            EffectRows({});
        auto* a = Actor("A");
        a->SetHP(500);
        ASSERT_TRUE(a->TryAddEffect(200, Heal(c.heal, 5, 1)));
        Steps(31);
        EXPECT_TRUE(a->OnHurt.Empty()) << c.heal;
        const float hp = a->HP();
        Hits(a, 20);
        EXPECT_FLOAT_EQ(a->HP(), hp - 200) << c.heal;
        Steps(15);
        EXPECT_EQ(a->StatusCount(), 0u) << c.heal << ' ' << c.effectShown;
    }
}

TEST_F(RageAndHealStatusesTest, Status200AtFullHpCountsTheHeal) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(200, Heal(30, 1, 10)));
    Hits(a, 1);  // 1000 of 1000 before the hit: a heal of 0
    EXPECT_FLOAT_EQ(a->HP(), 990);
    EXPECT_EQ(First<Status200>(a)->HealCount(), 1);
    EXPECT_TRUE(a->OnHurt.Empty());
    Steps(35);
    EXPECT_EQ(a->StatusCount(), 0u);
}

}  // namespace
}  // namespace Orvex::Data::Test
