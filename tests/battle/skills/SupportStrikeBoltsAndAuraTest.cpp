// The strike with its critical follow-up, the homing bolts with their delayed blasts and the
// blasts' hurt around, and the aura's ticks.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SupportCastFixture.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/Skill6710.h"
#include "battle/skills/support/Skill6730.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

using SupportStrikeBolts = SupportCastFixture;

// Follows casts over time by the hits the fixture records, with their moments and damage, and
// checks delays to within one frame of 1/30 s. Critical decisions are fixed by the test, so the
// follow-up strike does not depend on chance. The blast status is only requested here and never
// runs; its explosion message is published by hand to reach the passive that listens for it.
// Rounds in a loop dispose of the old owner's skills and step once before the next owner is made.
TEST_F(SupportStrikeBolts, OnlyACriticalFirstStrikeThatLeavesItsTargetAliveIsFollowedUp) {
    Rows({{6710, Row(6710, {{1}})}, {6720, Row(6720, {{2}})}});
    struct Case {
        bool critical;
        float hp;
        std::size_t strikes;
    };
    // The third enemy has 1 HP and dies from the first strike, so even a critical one gets no
    // follow-up.
    for (const Case c : {Case{true, 1e6f, 2}, Case{false, 1e6f, 1}, Case{true, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.critical) + " " + std::to_string(c.hp));
        hits.clear();
        played.clear();
        roster.CurrentMonsters.clear();
        auto [owner, support] = Supporter("Owner", {SkillEntry(6710), SkillEntry(6720)});
        DecideCriticals(*owner, c.critical);
        auto* enemy = Enemy("Enemy", {1, 0, 3}, c.hp);
        const float cast = Now();
        SkillOf<Skill6710>(*owner)->UseSupportSkill(enemy);
        float secondLook = -1;
        // 1.5 s in all; the second strike is due about 1 s after the cast, 0.3 s and then 0.7 s.
        for (int frame = 0; frame < 45; ++frame) {
            Step();
            if (secondLook < 0 && PlayedCount(Skill6710::SECOND_EFFECT) > 0)
                secondLook = Now() - cast;
        }
        const auto at = HitTimes(enemy);
        ASSERT_EQ(at.size(), c.strikes);
        // A delay is noticed on the first frame after it has passed, hence one frame of tolerance
        // and a little for rounding.
        EXPECT_NEAR(at[0] - cast, 0.3f, 1.0f / 30 + 1e-3f);
        if (c.strikes == 1) {
            EXPECT_LT(secondLook, 0);
        } else {
            // The second look starts 0.4 s after the first strike, so it runs for about 0.3 s
            // before its damage lands.
            EXPECT_NEAR(secondLook - (at[0] - cast), 0.4f, 1.0f / 30 + 1e-3f);
            EXPECT_NEAR(at[1] - at[0], 0.7f, 1.0f / 30 + 1e-3f);
            EXPECT_NEAR(hits[1].damage / hits[0].damage, 2, 0.01f);  // the passive's ratio
            const auto& look = played.back();
            EXPECT_EQ(look.name, Skill6710::SECOND_EFFECT);
            EXPECT_EQ(look.at, Vector3(1, 0, 3));
        }
        owner->personSkill()->Dispose();
        Steps(1);
    }
}

TEST_F(SupportStrikeBolts, APassiveLinkWithoutItsRatioIsOneErrorAndNoFollowUp) {
    Rows({{6710, Row(6710, {{1}})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6710)});
    // Sends the link by hand with empty lists, as no entry for the passive was given. The missing
    // ratio must be reported once and leave SecondAttr null.
    HeroRuneLink::Publish(owner, Skill6710::PASSIVE_ID, {}, {});
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(SkillOf<Skill6710>(*owner)->SecondAttr(), nullptr);
}

TEST_F(SupportStrikeBolts, BoltsGoOnlyStrictlyWithinTwentyAndLeaveTheSevenValueBlast) {
    Rows({{6730, Row(6730, {{1, 2.5f}}, {}, {2910})}, {6740, Row(6740, {{0.5f}}, {}, {}, 3)}});
    for (const bool passive : {false, true}) {
        SCOPED_TRACE(passive);
        statusRequests.clear();
        roster.CurrentMonsters.clear();
        auto [owner, support] = passive ? Supporter("Owner", {SkillEntry(6730), SkillEntry(6740)})
                                        : Supporter("Owner", {SkillEntry(6730)});
        // Exactly at the limit and so left out, while Near at 19.99 gets the one bolt counted
        // below.
        Enemy("AtTwenty", {0, 0, 20});
        auto* near = Enemy("Near", {0, 0, 19.99f});
        auto* skill = SkillOf<Skill6730>(*owner);
        skill->UseSupportSkill(near);
        EXPECT_EQ(skill->BoltsInFlight(), 1u);
        Steps(14);  // 0.47 s: landed
        EXPECT_EQ(skill->BoltsInFlight(), 0u);
        const auto blasts = Requests(2910);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0].person, near);
        const auto& p = blasts[0].param;
        // The count guards the indexes below, and each any_cast throws unless the stored type
        // matches exactly, so the types are checked together with the values.
        ASSERT_EQ(p.size(), 7u);
        EXPECT_FLOAT_EQ(std::any_cast<float>(p[0]), 2.5f);
        EXPECT_NE(std::any_cast<std::shared_ptr<const SkillAttribute>>(p[1]), nullptr);
        EXPECT_EQ(std::any_cast<Person*>(p[2]), owner);
        EXPECT_EQ(std::any_cast<std::uint32_t>(p[3]), 6730u);
        EXPECT_EQ(std::any_cast<std::string>(p[5]), Skill6730::EXPLODE_EFFECT_NAME);
        // The last value tells the blast whether passive 6740 is there to hurt the enemies around.
        EXPECT_EQ(std::any_cast<bool>(p[6]), passive);
        owner->personSkill()->Dispose();
        Steps(1);
    }
}

TEST_F(SupportStrikeBolts, BoltsInFlightWhenTheSkillEndsPutNoBlast) {
    Rows({{6730, Row(6730, {{1, 2}}, {}, {2910})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6730)});
    auto* enemy = Enemy("Enemy", {0, 0, 5});
    auto* skill = SkillOf<Skill6730>(*owner);
    skill->UseSupportSkill(enemy);
    // A tenth of a second, too short for the bolt to cover the 5 units.
    Steps(3);
    skill->SkillDestroy();
    // Runs past the moment the bolt would have landed, so that a late blast request would be seen.
    Steps(15);
    EXPECT_TRUE(Requests(2910).empty());
    EXPECT_EQ(DestroyedCount(Skill6730::FLY_EFFECT_NAME), 1);
}

TEST_F(SupportStrikeBolts, EachAnnouncedBlastOfItsOwnHurtsTheEnemiesAroundTheBlastedOnce) {
    Rows({{6730, Row(6730, {{1, 2}}, {}, {2910})}, {6740, Row(6740, {{0.5f}}, {}, {}, 3)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6730), SkillEntry(6740)});
    auto [other, otherSupport] = Supporter("Other", {SkillEntry(6730)});
    auto* blasted = Enemy("Blasted", {0, 0, 5});
    auto* beside = Enemy("Beside", {2, 0, 5});
    auto* away = Enemy("Away", {9, 0, 5});
    auto& bus = platform::rx::MessageBroker::Default();
    // The blasted enemy is hurt as well as the one 2 units beside it; the one 9 units away is
    // outside the radius of 3.
    bus.Publish(MessageParamStatus2910Explode{owner, blasted});
    EXPECT_EQ(HitTimes(blasted).size(), 1u);
    EXPECT_EQ(HitTimes(beside).size(), 1u);
    EXPECT_TRUE(HitTimes(away).empty());
    // Now the circle is around Away, 7 units from Beside, whose count therefore stays at one.
    bus.Publish(MessageParamStatus2910Explode{owner, away});  // the circle follows the blast
    EXPECT_EQ(HitTimes(away).size(), 1u);
    EXPECT_EQ(HitTimes(beside).size(), 1u);
    const auto before = hits.size();
    // A blast without an enemy must be ignored and not followed to a null person.
    bus.Publish(MessageParamStatus2910Explode{owner, nullptr});
    bus.Publish(MessageParamStatus2910Explode{other, blasted});  // not its actor's blast
    EXPECT_EQ(hits.size(), before);
}

TEST_F(SupportStrikeBolts, TheAuraTicksForItsWholeSecondsAndThenGoes) {
    struct Case {
        float duration;
        std::vector<float> ticks;
    };
    // Only full seconds tick: 2.9 s holds two, at 0 and 1, and 0.5 s holds none.
    for (const Case& c : {Case{2.9f, {0, 1}}, Case{0.5f, {}}}) {
        SCOPED_TRACE(c.duration);
        hits.clear();
        destroyed.clear();
        played.clear();
        roster.CurrentMonsters.clear();
        Rows({{6750, Row(6750, {{1, c.duration}}, {}, {}, 3)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6750)});
        auto* enemy = Enemy("Enemy", {0, 0, 2}, 1e6f);
        const float cast = Now();
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(enemy);
        // 3.3 s, longer than both durations, so a tick too many and the effect's end would both
        // show.
        Steps(100);
        const auto at = HitTimes(enemy);
        ASSERT_EQ(at.size(), c.ticks.size());
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i] - cast, c.ticks[i], 1.0f / 30 + 1e-3f);
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6750"), 1);
        // The look is played and removed once in each case, even when the aura never ticks.
        EXPECT_EQ(DestroyedCount("Client/Characters/skilleffect_6750"), 1);
        owner->personSkill()->Dispose();
        Steps(1);
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
