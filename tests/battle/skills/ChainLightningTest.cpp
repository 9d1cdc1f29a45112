// Chain lightning: the first hit after 0.3 s, jumps every 0.2 s to the first fresh enemy in list
// order within 4 units (height counted), the passive that raises later jumps, and the ends of a
// chain.
#include <gtest/gtest.h>

#include <vector>

#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6080.h"
#include "battle/skills/support/Skill6081.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Runs skill 6080 against enemies placed at chosen distances and reads the chain's path from the
// HP they lost. Chain builds the owner with the skill, Enemy adds targets in the order the skill
// searches them, and Steps advances 1/30 s frames past the hits due at 0.3, 0.5 and 0.7 s. Lost
// and Hit both take 1000 as an enemy's starting HP.
class ChainLightning : public SupportSkillFixture {
protected:
    // The row takes maxHits when it is built here, so changing the field in a test body has no
    // effect; the reach test sets _maxHitCount on the skill instead.
    void SetUp() override {
        SupportSkillFixture::SetUp();
        Rows({{6080, Row(6080, {{1, 1, maxHits}})}, {6081, Row(6081, {{0.1f}})}});
    }

    Skill6080* Chain(const std::string& name = "Owner") {
        auto [owner, support] = Supporter(name, {SkillEntry(6080)});
        // Criticals are decided before any hit because the passive test compares damage from
        // separate runs, once for exact equality.
        DecideCriticals(*owner);
        return SkillOf<Skill6080>(*owner);
    }
    // The HP each enemy lost.
    static std::vector<float> Lost(const std::vector<Person*>& enemies) {
        std::vector<float> lost;
        for (auto* e : enemies)
            lost.push_back(1000 - e->HP());
        return lost;
    }
    static std::vector<bool> Hit(const std::vector<Person*>& enemies) {
        std::vector<bool> hit;
        for (auto* e : enemies)
            hit.push_back(e->HP() < 1000);
        return hit;
    }

    float maxHits = 5;
};

// The enemies stand 3 units apart, so C, 6 from A, can only be reached through B. A is in reach of
// B again but no longer fresh, so the chain ends at 3 hits although the row allows 5.
TEST_F(ChainLightning, JumpsToFreshEnemiesInReachThenEnds) {
    auto* chain = Chain();
    auto* a = Enemy("A", {3, 0, 0});
    auto* b = Enemy("B", {6, 0, 0});
    auto* c = Enemy("C", {9, 0, 0});
    chain->UseSupportSkill(a);
    Steps(9);  // 0.3 s: not yet
    EXPECT_EQ(Hit({a, b, c}), (std::vector<bool>{false, false, false}));
    Steps(2);
    EXPECT_EQ(Hit({a, b, c}), (std::vector<bool>{true, false, false}));
    // Frame 17 is about 0.57 s: past the jump due at 0.5 s, before the one at 0.7 s.
    Steps(6);
    EXPECT_EQ(Hit({a, b, c}), (std::vector<bool>{true, true, false}));
    Steps(30);
    EXPECT_EQ(Hit({a, b, c}), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(chain->currentCount, 3);
    EXPECT_EQ(PlayedCount(Skill6080::HIT_EFFECT), 3);
    // One trail for each jump; the first hit has none.
    EXPECT_EQ(PlayedCount(Skill6080::TRAIL_EFFECT), 2);
}

TEST_F(ChainLightning, ReachIsFourUnitsInAllThreeAxesAndListOrderBeatsNearness) {
    struct Case {
        const char* name;
        Vector3 second, third;  // the first stands at (3, 0, 0)
        std::vector<bool> hit;
    };
    // In the height case the enemies are 2.5 apart on the ground but about 4.06 in space (6.25 +
    // 10.24 = 16.49, above 16). In the list order case Second is 3.5 away and Third only 1, yet
    // Second is hit.
    const Case cases[] = {
        {"exactly 4", {7, 0, 0}, {40, 0, 0}, {true, true, false}},
        {"4.01", {7.01f, 0, 0}, {40, 0, 0}, {true, false, false}},
        {"height", {5.5f, 3.2f, 0}, {40, 0, 0}, {true, false, false}},
        {"list order", {6.5f, 0, 0}, {4, 0, 0}, {true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Enemies left from the previous case would come first in the list and take the jump.
        roster.CurrentMonsters.clear();
        auto* chain = Chain();
        // With two hits there is one jump, so the enemy hit second is the one chosen; a longer
        // chain could reach Third as well and hide the order.
        chain->_maxHitCount = 2;
        auto* first = Enemy("First", {3, 0, 0});
        auto* second = Enemy("Second", c.second);
        auto* third = Enemy("Third", c.third);
        chain->UseSupportSkill(first);
        Steps(40);
        EXPECT_EQ(Hit({first, second, third}), c.hit);
    }
}

TEST_F(ChainLightning, PassiveRaisesLaterJumpsOfItsOwnActorOnly) {
    auto run = [&](bool withPassive, bool ownPassive) {
        roster.CurrentMonsters.clear();
        auto* chain = Chain();
        if (withPassive) {
            auto [other, s] = Supporter("Other", {});
            // The passive sits either on the chain owner's object or on a second actor's, where it
            // must leave the chain unchanged.
            auto* host = ownPassive ? chain->GetGameObject() : other->GetGameObject();
            auto* passive = host->AddComponent<Skill6081>();
            passive->Init(ownPassive ? chain->GetComponent<Person>() : other,
                          std::make_shared<Config::OneSkill>(Row(6081, {{0.1f}})),
                          SkillEntry(6081));
        }
        std::vector<Person*> enemies{Enemy("A", {3, 0, 0}), Enemy("B", {6, 0, 0}),
                                     Enemy("C", {9, 0, 0})};
        chain->UseSupportSkill(enemies[0]);
        Steps(45);
        return Lost(enemies);
    };
    const auto plain = run(false, false);
    // With no damage on the jump, the ratio checks below would pass as 0 against 0.
    ASSERT_GT(plain[1], 0);
    const auto raised = run(true, true);
    EXPECT_FLOAT_EQ(raised[0], plain[0]);
    EXPECT_NEAR(raised[1], plain[1] * 1.1f, 0.01f);
    // The raise adds up per jump, 1 + 2 * 0.1 = 1.2, and doesn't compound to 1.21.
    EXPECT_NEAR(raised[2], plain[2] * 1.2f, 0.01f);
    EXPECT_EQ(run(true, false), plain);
}

TEST_F(ChainLightning, ADeadFirstTargetOrADestroyedSkillEndsTheChain) {
    auto* chain = Chain();
    auto* a = Enemy("A", {3, 0, 0});
    auto* b = Enemy("B", {6, 0, 0});
    chain->UseSupportSkill(a);
    // Frame 5 is before the first hit at 0.3 s, so the target dies while the chain is still
    // waiting.
    Steps(5);
    a->SetIsDie(true);
    Steps(40);
    EXPECT_EQ(Hit({a, b}), (std::vector<bool>{false, false}));

    // The same skill object is used again, so the chain cut short above must not block a new one.
    a->SetIsDie(false);
    chain->UseSupportSkill(a);
    Steps(11);  // the first hit landed, the jump to B is flying
    ASSERT_EQ(Hit({a, b}), (std::vector<bool>{true, false}));
    chain->SkillDestroy();
    Steps(40);
    EXPECT_FLOAT_EQ(b->HP(), 1000);
}

}  // namespace
}  // namespace Orvex::Data::Test
