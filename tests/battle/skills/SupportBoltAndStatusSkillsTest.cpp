// The supporter skills that shoot or put one status: fireball, frost and fire bolts, the shield
// on a wounded ally, and the heal, attack and ratio statuses of the field and assist versions.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/PersonAttribute.h"
#include "battle/skills/support/Skill6000.h"
#include "battle/skills/SupportSkillFixture.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

class SupportBolts : public SupportSkillFixture {};

// The row holds the shield ratio, the share of health and the seconds. With a share of 0.5 and a
// full health of 1000 the border lies at 500, which still counts, while 501 does not. An ally at 0
// is refused although it is below the share.
TEST_F(SupportBolts, ShieldGoesToAnAllyAtOrBelowItsShareAndIsAtLeastOne) {
    Rows({{6020, Row(6020, {{0, 0.5f, 4}}, {400})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6020)});
    auto* skill = SkillOf<SkillBaseSupport>(*owner);
    ASSERT_NE(skill, nullptr);
    auto* ally = Ally("Ally");
    struct Case {
        float hp;
        bool use;
    };
    for (const Case c : {Case{500, true}, Case{501, false}, Case{0, false}, Case{100, true}}) {
        SCOPED_TRACE(c.hp);
        ally->SetHP(c.hp);
        EXPECT_EQ(skill->CanUse(ally), c.use);
    }
    // A ratio of 0 works the shield out at 0: the status gets 1.
    skill->UseSupportSkill(ally);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, ally);
    EXPECT_EQ(statusRequests[0].id, 400u);
    // Each any_cast throws if the stored type differs, so these lines fix the types and the order
    // of the parameters as well as their values.
    const auto& p = statusRequests[0].param;
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), 1);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[1]), 4);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[2]), 0);
    EXPECT_EQ(std::any_cast<std::string>(p[3]), "");
}

TEST_F(SupportBolts, AssistShieldWaitsForTheAssistedFighterToBeWounded) {
    // The ratio is 1 here and not 0, so the amount checked at the end must come out above the
    // minimum of 1.
    Rows({{6021, Row(6021, {{1, 0.5f, 4}}, {400}, {}, 0, {}, 3)}});
    auto* hero = Ally("Hero");
    auto [helper, assister] = Assister("Helper", {SkillEntry(6021)}, hero);
    hero->SetHP(600);
    // More than two seconds at 600 of 1000, above the share of 0.5, give the assister time to cast
    // if it did not look at the health first.
    Steps(70);
    EXPECT_TRUE(statusRequests.empty());
    hero->SetHP(400);
    Steps(31);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, hero);
    EXPECT_GT(std::any_cast<float>(statusRequests[0].param[0]), 1);
    // More than 2 s left means that the cooldown began with this use. Had it started at the
    // beginning of the test, over 3 s would have run off it by now.
    EXPECT_GT(helper->personSkill()->CurrentCd(0)->CD.Value(), 2);
}

TEST_F(SupportBolts, FireballReachingNoOneBurstsFifteenUnitsOnAfterOneSecond) {
    Rows({{6000, Row(6000, {{1}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6000)});
    // At 40 the enemy is far beyond the end of the flight at about 16.6, so the ball ends by its
    // time and not by a hit.
    auto* far = Enemy("Far", {0, 0, 40});
    auto* skill = SkillOf<Skill6000>(*owner);
    ASSERT_NE(skill, nullptr);
    skill->UseSupportSkill(far);
    // 29 steps stop just short of the full second and the next two go just past it, which pins the
    // burst to 1 s within a frame or so.
    Steps(29);
    EXPECT_EQ(PlayedCount(Skill6000::_fireBallDestroyEffect), 0);
    Steps(2);
    ASSERT_EQ(PlayedCount(Skill6000::_fireBallDestroyEffect), 1);
    // The burst look is the last one played, so its place is where the flight ended. 15 units in 1
    // s are 0.5 a frame, and the tolerance of 0.6 for z covers one frame more or less.
    const Vector3 burst = played.back().at;
    // Started 1.64 ahead of the owner and 2.28 up, it flew 15 along its facing.
    EXPECT_NEAR(burst.z, 1.64f + 15, 0.6f);
    EXPECT_NEAR(burst.y, 2.28f, 0.01f);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Client/Characters/skilleffect_6000"}));
    EXPECT_FLOAT_EQ(far->HP(), 1000);
}

TEST_F(SupportBolts, FireBulletOfAMagicSupporterBurnsWithTheMagicValueAndDealsNothing) {
    Rows({{6040, Row(6040, {{1.5f, 0.2f, 3}}, {}, {2300})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6040)}, SkillAttackType::Magic);
    auto* target = Enemy("Target", {0, 0, 3});
    auto* skill = SkillOf<SkillBaseSupport>(*owner);
    skill->UseSupportSkill(target);
    Steps(15);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, target);
    EXPECT_EQ(statusRequests[0].id, 2300u);
    // The order differs from the row's {ratio, burn ratio, seconds}: the seconds come second and
    // the burn ratio last, with the caster and a flag between them.
    const auto& p = statusRequests[0].param;
    ASSERT_EQ(p.size(), 5u);
    // The expected burn is worked out by the same SkillAttribute the skills use, with the row's
    // 1.5, so the test holds whatever the attack of the fixture's owner is.
    SkillAttribute expected;
    expected.Init(0, 1.5f, owner->PersonAttr(), 0);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), expected.SkillAttack);
    // If the magic and the physical value were equal, the check above could not tell which one the
    // skill took.
    EXPECT_NE(expected.SkillAttack, expected.SkillAttackPhysical);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[1]), 3);
    EXPECT_EQ(std::any_cast<Person*>(p[2]), owner);
    EXPECT_FALSE(std::any_cast<bool>(p[3]));
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[4]), 0.2f);
    // The health is untouched after the bolt has landed, so the damage is left wholly to the burn
    // status. The frost bolt in the next test does hurt on landing.
    EXPECT_FLOAT_EQ(target->HP(), 1000);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6040_fire"), 1);
}

TEST_F(SupportBolts, FrostBoltHitsAndSlowsWithItsRatioTwice) {
    Rows({{6030, Row(6030, {{1, 0.3f, 2}}, {}, {2100})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6030)});
    auto* target = Enemy("Target", {0, 0, 3});
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
    Steps(15);
    EXPECT_LT(target->HP(), 1000);
    ASSERT_EQ(statusRequests.size(), 1u);
    // One slow ratio of the row, 0.3, fills the first two parameters, and the 2 s follow as the
    // third. Reading the seconds from the second place would give 0.3.
    const auto& p = statusRequests[0].param;
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), 0.3f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[1]), 0.3f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(p[2]), 2);
    EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6030_2"), 1);
}

class SupportStatuses : public SupportSkillFixture {};

TEST_F(SupportStatuses, TeamAttackReachesEveryLivingFriendAndTheAssistOneOnlyItsFighter) {
    Rows({{6060, Row(6060, {{1, 5}}, {104})}, {6061, Row(6061, {{1, 5}}, {104}, {}, 0, {}, 3)}});
    auto* hero = Ally("Hero");
    auto* other = Ally("Other");
    auto* dead = Ally("Dead");
    // Death is set by the flag alone while the ally stays in the roster, so it is the skill that
    // has to leave it out.
    dead->SetIsDie(true);
    auto [owner, support] = Supporter("Owner", {SkillEntry(6060)});
    // The roster keeps the address of this local, so the player must stay in scope for the cast
    // and for the steps further down.
    RosterPlayer player;
    player.person = hero;
    player.Supports = {other, dead, owner};
    roster.AllPlayers = {&player};
    roster.ControllPlayer = &player;

    // No target is passed: the team version takes its people from the controlled player in the
    // roster.
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(nullptr);
    std::vector<Person*> reached;
    for (const auto& r : statusRequests) {
        reached.push_back(r.person);
        ASSERT_EQ(r.param.size(), 4u);
        EXPECT_FLOAT_EQ(std::any_cast<float>(r.param[0]), 5);
        EXPECT_FALSE(std::any_cast<bool>(r.param[2]));
        EXPECT_EQ(std::any_cast<std::uint32_t>(r.param[3]), 6060u);
    }
    // The order is part of the check: first the player's own fighter, then the supports as listed,
    // with the dead one skipped and the caster included.
    EXPECT_EQ(reached, (std::vector<Person*>{hero, other, owner}));

    statusRequests.clear();
    Assister("Helper", {SkillEntry(6061)}, hero);
    // The assister casts by itself as time passes. A little over a second is enough for one cast,
    // and the row's 3 keeps a second one out.
    Steps(31);
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].person, hero);
}

TEST_F(SupportStatuses, StatusLayoutsOfTheOneTargetSkills) {
    Rows({{6050, Row(6050, {{1, 6}, {2, 9}}, {121})},
          {6070, Row(6070, {{0.35f, 4}}, {121})},
          {6110, Row(6110, {{1, 3.9f, 8}}, {200})},
          {6120, Row(6120, {{2.5f}}, {111})}});
    auto* ally = Ally("Ally");
    auto [owner, support] = Supporter(
        "Owner", {SkillEntry(6050, 0), SkillEntry(6070), SkillEntry(6110), SkillEntry(6120)});
    SkillAttribute heal;
    heal.Init(0, 1, owner->PersonAttr(), 0);
    // The magic and the physical heal must differ, or the cases below would pass with either of
    // them.
    ASSERT_NE(heal.SkillRestoreHp, heal.SkillRestoreHpPhysical);
    struct Expect {
        int slot;
        std::vector<std::any> param;
    };
    // The third case shows two conversions: the ratio of 1 becomes the heal value, and 3.9 becomes
    // the whole number 3 as an int32. In the second case a 0 that is not in the row is added at
    // the end.
    const std::vector<Expect> cases = {
        // Level 0 reads the first row; a physical supporter still heals with the magic value.
        {0, {6.0f, heal.SkillRestoreHp}},
        {1, {0.35f, 4.0f, 0.0f}},
        {2, {heal.SkillRestoreHp, std::int32_t{3}, 8.0f}},
        {3, {2.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        statusRequests.clear();
        SkillOf<SkillBaseSupport>(*owner, c.slot)->UseSupportSkill(ally);
        ASSERT_EQ(statusRequests.size(), 1u);
        const auto& got = statusRequests[0].param;
        ASSERT_EQ(got.size(), c.param.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The pointer form of any_cast gives null instead of throwing when the expected value
            // is not a float, and so picks the branch. The value form used on the skill's
            // parameter throws if the skill sent another type.
            if (const auto* f = std::any_cast<float>(&c.param[i]))
                EXPECT_FLOAT_EQ(std::any_cast<float>(got[i]), *f) << i;
            else
                EXPECT_EQ(std::any_cast<std::int32_t>(got[i]),
                          std::any_cast<std::int32_t>(c.param[i]));
        }
    }
}

TEST_F(SupportStatuses, ARowWithoutItsStatusNamesTheSkillAndSlotAndPutsNothing) {
    Rows({{6050, Row(6050, {{1, 6}}, {})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6050)});
    auto* ally = Ally("Ally");
    // Drops whatever was logged while the supporter was being made, so that the count below is of
    // the cast alone.
    errors.clear();
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(ally);
    // The skill does not stop at the missing entry: it logs the error and still sends a request,
    // with id 0.
    ASSERT_EQ(statusRequests.size(), 1u);
    EXPECT_EQ(statusRequests[0].id, 0u);  // refused by admission
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("skill 6050 has no StatusOnSelf[0]"), std::string::npos);
}

}  // namespace
}  // namespace Orvex::Data::Test
