// The move rules around the controlled hero in the forest map's big room: the farthest rule's
// opening retreat, the move-often rule's retreat limit, and the run-away rule's HP threshold.
#include "MonsterFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/MoveRules.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;
using Rule = Monster::MoveRule;

class MoveRulesTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        LoadMap("Map_Forest");
        hero = ControlledHero(Middle);
        // The hero picks no target: every monster here is out of its attention.
        hero->person()->personAtk()->SetEnabled(false);
    }

    // A monster `d` east of the hero whose reach is `range`.
    Monster* Placed(Rule rule, float d, float range) {
        return Spawn(101, Middle + Vector3{d, 0, 0}, rule, 0, Monster::MonsterType::normal,
                     [range](Monster& m) {
                         m.AttackDisPos.Get(m.GetGameObject())->SetLocalPosition({0, 0, range});
                     });
    }

    static constexpr Vector3 Middle{0, 0, 16};
    Player* hero = nullptr;
};

TEST_F(MoveRulesTest, TheFarthestRuleBacksOffToItsRangeOnceAtMostThree) {
    flow.started = false;  // asleep: only the opening retreat moves it
    struct Case {
        float d, range, moved;
    };
    for (const Case c : {Case{1, 6, 3}, Case{5, 6, 1}, Case{7, 6, 0}}) {
        auto* monster = Placed(Rule::farest, c.d, c.range);
        ASSERT_FLOAT_EQ(monster->AttackRange(), c.range);
        auto* rule = dynamic_cast<MoveRuleFarest*>(monster->MoveRuleObject());
        EXPECT_EQ(rule->initMoveFinish, c.moved == 0) << c.d;
        Steps(60);
        EXPECT_TRUE(rule->initMoveFinish);
        EXPECT_NEAR(monster->GetTransform()->Position().x - c.d, c.moved, 0.12f) << c.d;
        manager->KillAllMonster();
    }
}

TEST_F(MoveRulesTest, MoveOftenRetreatsEveryFiveSecondsForAtMostItsRunAwayDistance) {
    flow.started = false;
    auto* monster = Placed(Rule::moveOften, 5, 30);
    auto* rule = dynamic_cast<MoveRuleMoveOften*>(monster->MoveRuleObject());
    Steps(5 * 30 + 3);
    EXPECT_FALSE(rule->moveFinish);  // away after the first 5 s
    EXPECT_FALSE(monster->PesonAtk()->IsStartAttack());
    Steps(195);  // 6.5 s: 20 / speed is 6.67 s
    EXPECT_FALSE(rule->moveFinish);
    Steps(9);
    EXPECT_TRUE(rule->moveFinish);  // 25 / speed would run to 8.33 s
    EXPECT_TRUE(monster->PesonAtk()->IsStartAttack());

    // While the hero attacks it, it stays.
    manager->KillAllMonster();
    auto* watched = Placed(Rule::moveOften, 5, 30);
    hero->person()->personAtk()->SetTargetPerson(watched->person());
    const auto at = watched->GetTransform()->Position();
    Steps(11 * 30);
    EXPECT_TRUE(dynamic_cast<MoveRuleMoveOften*>(watched->MoveRuleObject())->moveFinish);
    EXPECT_EQ(watched->GetTransform()->Position(), at);
}

TEST_F(MoveRulesTest, RunAwayRetreatsAtTwentyPercentAndAttacksAgainAfterwards) {
    auto* monster = Placed(Rule::runAway, 1, 2);
    auto* person = monster->person();
    const float maxHp = person->PersonAttr()->MaxHp;
    ASSERT_GT(maxHp, 0);
    auto* rule = dynamic_cast<MoveRuleRunAway*>(monster->MoveRuleObject());
    Steps(10);  // active and attacking
    ASSERT_TRUE(monster->isAcitive());
    person->SetHP(0.21f * maxHp);
    EXPECT_TRUE(rule->moveFinish);
    EXPECT_TRUE(monster->PesonAtk()->IsStartAttack());
    person->SetHP(0.2f * maxHp);
    EXPECT_FALSE(rule->moveFinish);
    EXPECT_FALSE(monster->PesonAtk()->IsStartAttack());
    Steps(12);  // (range - d) / speed = 0.33 s
    EXPECT_TRUE(rule->moveFinish);
    EXPECT_TRUE(monster->PesonAtk()->IsStartAttack());
    Steps(3);
    EXPECT_EQ(person->state(), Person::PersonState::Attacking);
    EXPECT_FALSE(monster->AutoMove()->MoveEnabled());  // it stands while it attacks
}

}  // namespace
}  // namespace Orvex::Data::Test
