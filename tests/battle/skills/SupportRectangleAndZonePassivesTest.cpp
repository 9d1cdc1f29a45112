// The piercing strike's fall-off and its damage passive, the zone with the hit-rate passive that
// marks who stands in it, and the rectangle strike with the percentage blast; links of the wrong
// shape and areas without a size.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/statuses/Status2103.h"
#include "battle/statuses/StatusAdmission.h"
#include "data/hero/StatusTable.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Runs support skills and the passives linked to them on a simulated battlefield, then compares HP
// loss, status requests, played looks and logged errors with expected values. Each test writes its
// config rows first, because creating the supporter is what reads them and reports bad ones. A use
// of the skill then strikes, and the linked passive adds its marks or blast to what was struck.
// The zone tests go on frame by frame, since ticks and marks depend on game time. Recorders such
// as errors, draws and destroyed live in the shared fixture, so loops clear the ones they count.
class SupportRectangles : public SupportSkillFixture {
protected:
    static Config::OneSkill Rectangle(std::uint32_t id, float length, float width) {
        auto row = Row(id, {{1}});
        auto* area = row.add_area();
        area->add_shapevalue(length);
        area->add_shapevalue(width);
        return row;
    }
};

TEST_F(SupportRectangles, SevenInALineAreHitNearestFirstAtFallingRatiosAndAllGetThePassive) {
    Rows({{6410, Rectangle(6410, 2, 20)}, {6420, Row(6420, {{0.5f, 4, 1}}, {}, {2206})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6410), SkillEntry(6420)});
    // A chance critical on one enemy would spoil the ratios compared below, so criticals are
    // decided beforehand.
    DecideCriticals(*owner);
    // Each new enemy goes to the front, so line[0] is E1 at z = 2 and line[6] is E7 at z = 14. Of
    // the row's two sizes it must be the 20 that runs along this line, as 2 could not span it.
    std::vector<Person*> line;
    // Listed far to near, so the order of the hits is the sort's.
    for (int i = 7; i >= 1; --i)
        line.insert(line.begin(), Enemy("E" + std::to_string(i), {0, 0, 2.0f * i}, 1e6f));
    auto* skill = SkillOf<SkillBaseSupport>(*owner);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        // HP is read anew for each use, because the second strike starts from what the first one
        // left.
        std::vector<float> before;
        for (auto* e : line)
            before.push_back(e->HP());
        // Without clearing, the second use would count 14 draws and 14 requests instead of its own
        // seven.
        draws.clear();
        statusRequests.clear();
        skill->UseSupportSkill(line[0]);
        const float first = before[0] - line[0]->HP();
        ASSERT_GT(first, 0);
        // The share drops by 0.15 for each enemy and stops at 0.40: the fifth gets 1 - 4 x 0.15 =
        // 0.40, and the sixth stays there instead of falling to 0.25.
        const float shares[] = {1.0f, 0.85f, 0.70f, 0.55f, 0.40f, 0.40f, 0.40f};
        for (std::size_t i = 0; i < line.size(); ++i)
            EXPECT_NEAR((before[i] - line[i]->HP()) / first, shares[i], 0.01f) << i;
        ASSERT_EQ(draws.size(), 7u);  // one critical draw each
        EXPECT_EQ(draws[0].target, line[0]);
        EXPECT_EQ(draws[6].target, line[6]);
        const auto marks = Requests(2206);
        ASSERT_EQ(marks.size(), 7u);
        // The expected mark value is worked out from row 6420's 0.5 and the owner's attributes.
        // The row's 4 and 1 must arrive unchanged as parameters 1 and 3, with the owner between
        // them.
        SkillAttribute attr;
        attr.Init(10, 0.5f, owner->PersonAttr(), 0);
        EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[0]), attr.SkillAttack);
        EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[1]), 4);
        EXPECT_EQ(std::any_cast<Person*>(marks[0].param[2]), owner);
        EXPECT_FLOAT_EQ(std::any_cast<float>(marks[0].param[3]), 1);
    }
}

TEST_F(SupportRectangles, TheStrikeBlastsAfterEveryUseForAShareOfHpAndBossesForAHit) {
    Rows({{6450, Rectangle(6450, 2, 4)}, {6460, Row(6460, {{0.1f, 2}}, {}, {}, 3)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6450), SkillEntry(6460)});
    DecideCriticals(*owner);
    auto* behind = Enemy("Behind", {0, 0, -2}, 1000);  // outside the rectangle, inside the blast
    auto* boss = Enemy("Boss", {1, 0, -2}, 1e6f);
    // The boss type switches this enemy from the HP share to a hit scaled by the row's second
    // value. A tenth of its 1,000,000 HP would be 100,000.
    boss->GetGameObject()->AddComponent<Monster>()->type = Monster::MonsterType::boss;
    auto* twin = Enemy("Twin", {0, 0, 40}, 1e6f);  // takes the expected hits by hand
    // Measures what a raw value really takes off a person, so the expectations include the same
    // damage reduction as the blast. The owner gets an init-capture because a structured binding
    // cannot be captured by plain name before C++20.
    const auto cost = [twin, owner = owner](float value) {
        const float before = twin->HP();
        bool isDie = false;
        twin->TakeSkillDamage(value, owner, isDie, false, true, false);
        return before - twin->HP();
    };
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(behind);
    // 10 % of 1,000 HP as a magic skill damage, not critical.
    EXPECT_NEAR(1000 - behind->HP(), cost(100), 0.5f);
    SkillAttribute attr;
    attr.Init(1, 2, owner->PersonAttr(), 0);
    EXPECT_NEAR(1e6f - boss->HP(), cost(attr.SkillAttack), 0.5f);
    // Two enemies were hit, yet the blast shows one look per use.
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6460"), 1);
}

TEST_F(SupportRectangles, AreasWithoutASizeFindNoOneWithOneError) {
    struct Case {
        std::uint32_t id;
        Config::OneSkill row;
    };
    // One case each for a zero first size, a negative second size and an area whose single value
    // is zero.
    const Case cases[] = {
        {6410, Rectangle(6410, 0, 4)},
        {6450, Rectangle(6450, 2, -1)},
        {6360, Row(6360, {{1, 1, 1, 0, 0, 1}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto row = c.row;
        // Row gives 6360 no sized area, so one is added here, on a copy because the cases are
        // const.
        if (c.id == 6360)
            row.add_area()->add_shapevalue(0);
        Rows({{c.id, row}});
        // Cleared after the rows are set and before the supporter exists, so the one error counted
        // comes from creating the skill.
        errors.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(c.id)});
        EXPECT_EQ(errors.size(), 1u);
        auto* enemy = Enemy("Enemy", {0, 0, 0.5f});
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(enemy);
        Steps(45);
        EXPECT_FLOAT_EQ(enemy->HP(), 1000);
        // The next case must find its own enemy alone, so this one leaves the roster.
        roster.CurrentMonsters.clear();
    }
}

// These tests ask the persons themselves whether Status2103 is on them, so the status table and
// the admission have to be in place before a skill requests it.
class SupportZone : public SupportSkillFixture {
protected:
    void SetUp() override {
        SupportSkillFixture::SetUp();
        tables.LoadSample<Config::StatusTable>();
        StatusAdmission::Install();
    }
};

TEST_F(SupportZone, TicksMarkWhoIsInsideAndTheEndLiftsEveryMark) {
    Rows({{6430, Row(6430, {{0.1f, 3.5f}}, {}, {}, 2)}, {6440, Row(6440, {{0.2f}}, {}, {2103})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6430), SkillEntry(6440)});
    auto* target = Enemy("Target", {0, 0, 4}, 1e6f);
    auto* walker = Enemy("Walker", {1, 0, 4}, 1e6f);
    auto* comer = Enemy("Comer", {0, 0, 12}, 1e6f);
    const float start = platform::Time::time();
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
    // The target stays in the zone throughout, so each drop of its HP stands for one tick.
    std::vector<float> ticks;
    float last = target->HP();
    // Both start as the opposite of what is expected, so a second tick that fails to come cannot
    // pass the checks.
    bool walkerMarkedAtTwo = true, comerMarkedAtTwo = false;
    // Ticks at 1, 2 and 3 seconds fit into the row's 3.5. Watching until 5 would reveal a fourth.
    while (platform::Time::time() - start < 5) {
        Step();
        const float t = platform::Time::time() - start;
        if (target->HP() < last)
            ticks.push_back(t);
        last = target->HP();
        // Moving the walker to x = 8 makes this condition false, so the block runs in one frame
        // only.
        if (ticks.size() == 1 && walker->GetTransform()->Position().x < 5) {
            // Between the first and the second tick one walks out and one walks in.
            EXPECT_TRUE(walker->IsStatusAdded<Status2103>());
            EXPECT_FALSE(comer->IsStatusAdded<Status2103>());
            walker->GetTransform()->SetPosition({8, 0, 4});
            comer->GetTransform()->SetPosition({0, 0, 5});
        }
        if (ticks.size() == 2) {
            walkerMarkedAtTwo = walker->IsStatusAdded<Status2103>();
            comerMarkedAtTwo = comer->IsStatusAdded<Status2103>();
        }
        // Stops at 3.4 seconds, shortly before the zone ends and the marks are lifted.
        if (ticks.size() == 3 && t < 3.4f) {
            EXPECT_TRUE(target->IsStatusAdded<Status2103>());
        }
    }
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], 1.0f + static_cast<float>(i), 0.05f) << i;
    EXPECT_FALSE(walkerMarkedAtTwo);
    EXPECT_TRUE(comerMarkedAtTwo);
    // The zone's end lifted the marks of those still inside.
    EXPECT_FALSE(target->IsStatusAdded<Status2103>());
    EXPECT_FALSE(comer->IsStatusAdded<Status2103>());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Client/Characters/skilleffect_6430"}));
}

TEST_F(SupportZone, OverlappingZonesKeepTheirOwnLooksAndAResetEndsThemAll) {
    Rows({{6430, Row(6430, {{0.1f, 5}}, {}, {}, 1)}, {6440, Row(6440, {{0.2f}}, {}, {2103})}});
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        // Each pass expects exactly two destroyed looks, one for each zone, so the list starts
        // empty.
        destroyed.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6430), SkillEntry(6440)});
        auto* a = Enemy("A", {0, 0, 4}, 1e6f);
        auto* b = Enemy("B", {6, 0, 4}, 1e6f);
        auto* skill = SkillOf<SkillBaseSupport>(*owner);
        skill->UseSupportSkill(a);
        Steps(10);
        skill->UseSupportSkill(b);
        Steps(30);  // the first zone's second tick, the second's first
        EXPECT_LT(a->HP(), 1e6f);
        EXPECT_LT(b->HP(), 1e6f);
        const float aHp = a->HP();
        Steps(20);
        EXPECT_LT(a->HP(), aHp);  // the older zone still hits around its own place
        if (reset)
            skill->Reset();
        else
            skill->SkillDestroy();
        EXPECT_EQ(destroyed, (std::vector<std::string>(2, "Client/Characters/skilleffect_6430")));
        EXPECT_FALSE(a->IsStatusAdded<Status2103>());
        EXPECT_FALSE(b->IsStatusAdded<Status2103>());
        Steps(1);
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportZone, APassiveCalledWithTheWrongShapeLogsOnceAndDoesNothing) {
    Rows({{6440, Row(6440, {{0.2f}}, {}, {2103})}, {6420, Row(6420, {{0.5f, 4, 1}}, {}, {2206})}});
    std::vector<RuneCallBack> callbacks;
    // The passives publish their callbacks while the supporter is being created, so a later
    // subscription would miss them. They arrive in the order of the entries: 6440 first, then
    // 6420.
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamSkillInterface>()
        .Subscribe(
            [&callbacks](const MessageParamSkillInterface& m) { callbacks.push_back(m.CallBack); })
        .AddTo(subscriptions);
    Supporter("Owner", {SkillEntry(6440), SkillEntry(6420)});
    ASSERT_EQ(callbacks.size(), 2u);
    auto* enemy = Enemy("Enemy", {0, 0, 2});
    for (auto& callback : callbacks) {
        // A bare enemy is neither the list 6420 needs nor a shape 6440 accepts, so each callback
        // logs one error of its own.
        errors.clear();
        callback(std::any(enemy));
        EXPECT_EQ(errors.size(), 1u);
    }
    errors.clear();
    callbacks[1](std::any());  // 6420 needs a list; 6440 takes nothing as the zone's end
    callbacks[0](std::any());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(enemy->StatusCount(), 0u);
}

}  // namespace
}  // namespace Orvex::Data::Test
