// The heal over time with its attack gain (and the assister's heal), and the delayed strike.
#include <gtest/gtest.h>

#include <string>

#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportCastFixture.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/Skill6810.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Checks a heal that ticks once a second, the attack gain its passive lends to the healed actor,
// the assister's version of the heal, and a strike that lands some time after its cast. Rows are
// set first, then Healer() builds the owner and keeps it for the helpers that work out expected
// amounts. The tests step past each tick or end and compare hit points, the buff value and the
// skill's own counts of looks and gains, which must all return to where they began.
class SupportHealOverTime : public SupportCastFixture {
protected:
    // The heal of ratio 0.5 lasting `seconds`, and its passive of share 0.2.
    void HealRows(float seconds) {
        Rows({{6810, Row(6810, {{0.5f, seconds}})},
              {6811, Row(6811, {{0.5f, seconds}})},
              {6820, Row(6820, {{0.2f}})}});
    }
    // Builds the healer with or without the gain passive. The rows must be in place by then, and
    // healer must be set before Heal() is called.
    Skill6810* Healer(bool gain) {
        auto [owner, support] = Supporter(
            "Healer",
            gain ? std::vector{SkillEntry(6810), SkillEntry(6820)} : std::vector{SkillEntry(6810)},
            SkillAttackType::Physical, {{105, 1000}, {100, 1000}, {110, 20}, {102, 1}, {103, 1}});
        healer = owner;
        return SkillOf<Skill6810>(*owner);
    }
    // Amount of one tick, worked out from the healer's attributes with the same ratio of 0.5 that
    // HealRows() writes; the two must be changed together.
    float Heal() const {
        SkillAttribute attr;
        attr.Init(1, 0.5f, healer->PersonAttr(), 0);
        return attr.SkillRestoreHpPhysical;
    }
    // Reads the buff entry itself rather than total attack, so a gain applied twice or taken back
    // twice shows as a wrong number.
    static float Gain(const Person& person) {
        return person.PersonAttr()->BuffValue(Skill6810::ATTACK_BUFF);
    }

    Person* healer = nullptr;
};

// Fractions of a second are dropped: 3.9 s gives 3 ticks, 1.5 s gives 1, and 0.5 s gives none.
// Even the heal without a tick plays its look once and removes it once.
TEST_F(SupportHealOverTime, TheHealTicksForItsWholeSecondsAndItsLookGoesAtTheEnd) {
    struct Case {
        float seconds;
        int ticks;
    };
    for (const Case c : {Case{3.9f, 3}, Case{1.5f, 1}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.seconds);
        destroyed.clear();
        HealRows(c.seconds);
        auto* skill = Healer(false);
        auto* ally = Fighter("Ally", {{105, 1e6f}, {100, 10}, {102, 1}, {103, 1}});
        ally->SetHP(100);
        skill->UseSupportSkill(ally);
        EXPECT_EQ(PlayedCount(skill->effectPrefab()), 1);
        // Stops three frames before the last tick; for 3 ticks that is 87 frames, 2.9 s, when the
        // look must still be there.
        Steps(c.ticks * 30 - 3);
        EXPECT_EQ(skill->HealLooks(), c.ticks > 0 ? 1u : 0u);
        Steps(40);
        EXPECT_EQ(skill->HealLooks(), 0u);
        EXPECT_EQ(DestroyedCount(skill->effectPrefab()), 1);
        // The tolerance grows with the ticks, leaving room for rounding in each of them.
        EXPECT_NEAR(ally->HP() - 100, c.ticks * Heal(), 0.5f + c.ticks);
        healer->personSkill()->Dispose();
        played.clear();
        Steps(1);
    }
}

TEST_F(SupportHealOverTime, WithItsPassiveTheHealedActorGainsItsShareOfAttackUntilTheHealEnds) {
    HealRows(3.9f);
    auto* skill = Healer(true);
    // The gain is a share of the healer's attack, not of the healed actor's own.
    const float gain = 0.2f * healer->PersonAttr()->AttackValue;
    EXPECT_FLOAT_EQ(skill->AddAttack(), gain);
    auto* ally = Ally("Ally");
    const float attack = ally->PersonAttr()->AttackValue;
    skill->UseSupportSkill(ally);
    EXPECT_EQ(PlayedCount(Skill6810::GAIN_EFFECT), 1);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6810_2"), 0);
    EXPECT_FLOAT_EQ(Gain(*ally), gain);
    EXPECT_GT(ally->PersonAttr()->AttackValue, attack);
    skill->UseSupportSkill(ally);  // a second heal adds no second gain
    EXPECT_FLOAT_EQ(Gain(*ally), gain);
    // The gain lasts for the 3 whole seconds of 3.9: it is still there after 88 frames and gone
    // after 92, at 3.07 s.
    Steps(88);  // 2.93 s
    EXPECT_FLOAT_EQ(Gain(*ally), gain);
    Steps(4);
    EXPECT_FLOAT_EQ(Gain(*ally), 0);
    EXPECT_FLOAT_EQ(ally->PersonAttr()->AttackValue, attack);
    Steps(10);  // the second heal's end takes nothing more
    EXPECT_FLOAT_EQ(Gain(*ally), 0);
    EXPECT_EQ(skill->GainCount(), 0u);
}

// The companion shares its player's hit points, so the tick of the 1.5 s heal must reach the
// player while the companion stays at 100. The attack gain is not passed on and remains with the
// companion.
TEST_F(SupportHealOverTime, AHealedSupporterSharingItsPlayersHpPassesTheHealOnAndKeepsTheGain) {
    HealRows(1.5f);
    auto* skill = Healer(true);
    auto* hero = Ally("Hero");
    hero->SetHP(100);
    auto [mate, mateSupport] = Supporter("Mate", {});
    mate->personAtk()->SetIsSupport(true);
    mate->SetHP(100);
    sharingCompanion = mate;
    sharedPlayer = hero;
    skill->UseSupportSkill(mate);
    EXPECT_GT(Gain(*mate), 0);
    EXPECT_FLOAT_EQ(Gain(*hero), 0);
    Steps(40);
    EXPECT_NEAR(hero->HP() - 100, Heal(), 1.5f);
    EXPECT_FLOAT_EQ(mate->HP(), 100);
}

TEST_F(SupportHealOverTime, TheSkillsEndOrResetMidHealTakesTheGainBackAtOnce) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        HealRows(3.9f);
        auto* skill = Healer(true);
        auto* ally = Ally("Ally");
        skill->UseSupportSkill(ally);
        Steps(30);
        ASSERT_GT(Gain(*ally), 0);
        if (reset)
            skill->Reset();
        else
            skill->SkillDestroy();
        EXPECT_FLOAT_EQ(Gain(*ally), 0);
        EXPECT_EQ(skill->HealLooks(), 0u);
        // Runs past the natural end of the heal, where a leftover timer would take the gain off a
        // second time and make it negative.
        Steps(100);
        EXPECT_FLOAT_EQ(Gain(*ally), 0);
    }
}

// Two actors are healed and one is destroyed after a second. Its record must still be dropped at
// the end, without disturbing the other's gain or raising an error when the skill is destroyed.
TEST_F(SupportHealOverTime, AHealedActorDestroyedMidHealLeavesNoRecord) {
    HealRows(3.9f);
    auto* skill = Healer(true);
    auto* ally = Ally("Ally");
    auto* other = Ally("Other");
    skill->UseSupportSkill(ally);
    skill->UseSupportSkill(other);
    Steps(30);
    EXPECT_EQ(skill->GainCount(), 2u);
    platform::GameObject::Destroy(ally->GetGameObject());
    Steps(80);
    EXPECT_EQ(skill->GainCount(), 0u);
    EXPECT_FLOAT_EQ(Gain(*other), 0);
    skill->SkillDestroy();
    Steps(1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SupportHealOverTime, ALinkWithoutItsShareIsOneErrorAndNoGain) {
    HealRows(3.9f);
    auto* skill = Healer(false);
    // The link names the passive but carries no values, so there is no share to read; the skill
    // has to report that and keep a gain of 0.
    HeroRuneLink::Publish(healer, Skill6810::PASSIVE_ID, {}, {});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FLOAT_EQ(skill->AddAttack(), 0);
}

TEST_F(SupportHealOverTime, TheAssisterHealsTheActorItAssistsWithoutAGain) {
    HealRows(2.5f);
    auto* ally = Ally("Ally");
    ally->SetHP(100);
    auto [helper, assister] = Assister("Helper", {SkillEntry(6811)}, ally);
    SkillOf<SkillBaseAssister>(*helper)->UseSupportSkill(ally);
    Steps(100);
    SkillAttribute attr;
    // Worked out from the helper, because Heal() relies on the healer, which this test never
    // builds. The heal of 2.5 s gives 2 ticks.
    attr.Init(1, 0.5f, helper->PersonAttr(), 0);
    EXPECT_NEAR(ally->HP() - 100, 2 * attr.SkillRestoreHpPhysical, 2.5f);
    EXPECT_FLOAT_EQ(Gain(*ally), 0);
}

TEST_F(SupportHealOverTime, TheDelayedStrikeShowsWhereItsTargetStoodAndHitsItWhereverItWent) {
    Rows({{6830, Row(6830, {{1.5f}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6830)});
    auto* enemy = Enemy("Enemy", {0, 0, 4}, 1e6f);
    const float cast = Now();
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(enemy);
    Step();
    // Moved after one frame, so the place of the cast and the place of the hit differ: the look
    // must appear at z 4 although the enemy is struck at its new position 0.9 s after the cast.
    enemy->GetTransform()->SetPosition({6, 0, 6});
    Steps(40);
    ASSERT_EQ(PlayedCount("Client/Characters/skilleffect_6830_2"), 1);
    for (const auto& p : played) {
        if (p.name == "Client/Characters/skilleffect_6830_2") {
            EXPECT_EQ(p.at, Vector3(0, 0, 4));
        }
    }
    const auto at = HitTimes(enemy);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0] - cast, 0.9f, 1.0f / 30 + 1e-3f);
}

}  // namespace
}  // namespace Orvex::Data::Test
