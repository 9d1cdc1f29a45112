// The healing field and its passives, with the lasting state and its cancel on slot 3.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtifactSkillFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/Status115.h"
#include "battle/statuses/Status119.h"

namespace Orvex::Data::Test {

namespace {

// Exercises a field skill in slot 3 that pulses for a few seconds, striking the hero's target and
// healing an ally, together with the passives that change it. A test sets up the skill rows,
// builds the hero, uses the slot and steps time, then counts effects, status requests and begin
// and end messages. The charge is spent at the start but the cool-down runs from the field's end,
// so the way a field ends decides when the skill is ready again. Some tests publish broker
// messages directly, for a use of another slot or a passive's announcement.
constexpr const char* HIT = "Client/Characters/skilleffect_4250_3";
constexpr const char* HEAL = "Client/Characters/skilleffect_4250_2";
constexpr std::uint32_t HEAL_STATUS = 121;

}  // namespace

class ArtifactFieldSkills : public ArtifactSkillFixture {
protected:
    // Pulses every `interval` s for 3 s, radius 2 around the centre 3 units ahead; cool-down 8 s.
    void Field(float interval = 1, std::vector<std::uint32_t> passives = {4251, 4252, 4253, 4254}) {
        // The first value is the interval and the fourth the field's length in seconds.
        auto field = HeroRow(4250, 8, {interval, 2, 1.5f, 3}, 10, 2, {2});
        // The two values are split between the statuses: 115 is requested with 0.2 and 119 with
        // 0.1.
        auto speedAndCritical = HeroRow(4252, 0, {0.2f, 0.1f});
        speedAndCritical.add_statusonself(115);
        speedAndCritical.add_statusonself(119);
        auto cancel = HeroRow(4253, 0, {0.3f, 4});
        cancel.add_statusonself(HEAL_STATUS);
        auto after = HeroRow(4254, 0, {0.05f, 6});
        after.add_statusonself(113);
        // Rows exist for all four passives whatever the test asks for; the hero carries just those
        // in the passives list.
        Group({{4250, field},
               {4251, HeroRow(4251, 0, {1})},
               {4252, speedAndCritical},
               {4253, cancel},
               {4254, after}},
              4250, passives);
        _children = {4250};
        _children.insert(_children.end(), passives.begin(), passives.end());
    }
    // Call Field first: it fills _children, and without it the list handed to the hero is empty.
    Person* FieldHero() { return Carrier(_children); }

    std::vector<std::uint32_t> _children;
};

TEST_F(ArtifactFieldSkills, PulsesStrikeTheTargetAnywhereAndHealTheFirstWeakestAllyInside) {
    Field(1, {});
    // The centre is at (0, 0, 3), so the first two allies stand 1 unit from it, inside the radius
    // of 2. The third has the lowest HP but is 7 units away. The target is 27 units away and still
    // gets struck.
    auto* first = Ally({0, 0, 4}, 3000);
    auto* second = Ally({1, 0, 3}, 3000);
    auto* outside = Ally({0, 0, 10}, 1000);
    auto* hero = FieldHero();
    auto* target = Monster({0, 0, 30});
    hero->personAtk()->SetTargetPerson(target);
    auto& durations = Record<MessageParamSkillDuration>();

    ASSERT_TRUE(hero->TryUseSkill(3));
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 0);
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), Cd(*hero).MaxCD);
    // One pulse has come by now. Both allies inside had 3000, and the tie goes to the first.
    StepFor(0.6f);
    EXPECT_GT(first->HP(), 3000);
    EXPECT_FLOAT_EQ(second->HP(), 3000);
    StepFor(2.9f);
    EXPECT_GT(second->HP(), 3000);  // the lowest at the second pulse
    EXPECT_EQ(Count(HIT), 3u);
    EXPECT_EQ(Count(HEAL), 3u);
    EXPECT_GT(Lost(*target), 0);
    EXPECT_FLOAT_EQ(outside->HP(), 1000);
    ASSERT_EQ(durations.size(), 2u);
    EXPECT_TRUE(durations[0].isBegin);
    EXPECT_FALSE(durations[1].isBegin);
    EXPECT_EQ(durations[1].ID, 4250);
    // The cool-down runs from the end; the charge comes back with it.
    EXPECT_TRUE(Cd(*hero).isRunningCount());
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 0);
    StepFor(8.2f);
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 1);
}

TEST_F(ArtifactFieldSkills, WithoutATargetOnlyHealsAndWithNobodyInsideOnlyStrikes) {
    Field(1, {});
    auto* hero = FieldHero();
    hero->SetHP(500);  // the hero itself stands 3 units behind the centre, outside
    ASSERT_TRUE(hero->TryUseSkill(3));
    Step();
    EXPECT_EQ(Count(HIT), 0u);
    EXPECT_EQ(Count(HEAL), 0u);

    // The ally joins while the field is up and the next pulse finds it. The hero has less HP, 500
    // against 1000, but being outside rules it out.
    auto* ally = Ally({0, 0, 3}, 1000);
    StepFor(1.0f);
    EXPECT_EQ(Count(HIT), 0u);
    EXPECT_EQ(Count(HEAL), 1u);
    EXPECT_FLOAT_EQ(hero->HP(), 500);
    EXPECT_GT(ally->HP(), 1000);
}

TEST_F(ArtifactFieldSkills, ALongFrameGivesOnePulseAndTheMissedOnesFollowOnePerFrame) {
    Field(0.1f, {});
    auto* hero = FieldHero();
    hero->personAtk()->SetTargetPerson(Monster({0, 0, 5}));
    ASSERT_TRUE(hero->TryUseSkill(3));
    Step();
    EXPECT_EQ(Count(HIT), 1u);
    // Two pulses fall due within this frame but one is given. The backlog is paid off one a frame,
    // until the last step finds nothing due.
    Step(0.25f);  // two and a half intervals
    EXPECT_EQ(Count(HIT), 2u);
    Step();
    EXPECT_EQ(Count(HIT), 3u);
    Step();
    EXPECT_EQ(Count(HIT), 4u);
    Step();
    EXPECT_EQ(Count(HIT), 4u);
}

TEST_F(ArtifactFieldSkills, ARefusedSlot3UseAfterTheFirstSecondEndsTheFieldNextFrame) {
    Field();
    auto* ally = Ally({0, 0, 3}, 1000);
    auto* hero = FieldHero();
    auto& durations = Record<MessageParamSkillDuration>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(0.5f);
    EXPECT_GT(Cd(*hero).BoradCD.Value(), 0.7f);
    EXPECT_LT(Cd(*hero).BoradCD.Value(), 1);
    EXPECT_FALSE(hero->TryUseSkill(3));  // no charge while the field is up; too early to cancel
    Step();
    EXPECT_EQ(durations.size(), 1u);

    StepFor(1.0f);
    // The use still returns false: the refusal is itself the cancel signal. The end message waits
    // for the next step, so the count is checked on both sides of it.
    EXPECT_FALSE(hero->TryUseSkill(3));
    EXPECT_EQ(durations.size(), 1u);
    Step();
    ASSERT_EQ(durations.size(), 2u);
    EXPECT_FALSE(durations[1].isBegin);
    EXPECT_FLOAT_EQ(Cd(*hero).BoradCD.Value(), 0);
    EXPECT_TRUE(Cd(*hero).isRunningCount());
    // The heals carried 4253's status; after the end, nothing pulses.
    const auto heals = Requests(HEAL_STATUS);
    ASSERT_EQ(heals.size(), 2u);
    EXPECT_EQ(heals[0]->person, ally);
    EXPECT_FLOAT_EQ(At<float>(*heals[0], 0), 0.3f);
    EXPECT_FLOAT_EQ(At<float>(*heals[0], 1), 4);
    StepFor(2);
    EXPECT_EQ(Count(HEAL), 2u);
}

TEST_F(ArtifactFieldSkills, WithoutTheCancelPassiveRefusalsChangeNothing) {
    Field(1, {4251});
    auto* hero = FieldHero();
    auto& durations = Record<MessageParamSkillDuration>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(1.5f);
    Refuse(*hero);
    Step();
    EXPECT_EQ(durations.size(), 1u);
    EXPECT_FLOAT_EQ(Cd(*hero).BoradCD.Value(), 0);
    StepFor(2);
    EXPECT_EQ(durations.size(), 2u);
}

TEST_F(ArtifactFieldSkills, OtherSlotsUsedWhileTheFieldIsUpPulseInFrontOfTheOwner) {
    // The interval of 10 s exceeds the field's 3 s, so the field pulses once by itself and further
    // hits must come from 4251.
    Field(10, {4251});
    auto* hero = FieldHero();
    hero->personAtk()->SetTargetPerson(Monster({0, 0, 5}));
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamUseSkillSuccess{hero, 0});
    EXPECT_EQ(Count(HIT), 0u);  // no field yet
    ASSERT_TRUE(hero->TryUseSkill(3));
    Step();
    EXPECT_EQ(Count(HIT), 1u);
    // Slot 3 is the field's own slot, so its use adds no pulse; slot 4 does, at once and without a
    // step.
    broker.Publish(MessageParamUseSkillSuccess{hero, 3});
    EXPECT_EQ(Count(HIT), 1u);
    broker.Publish(MessageParamUseSkillSuccess{hero, 4});
    EXPECT_EQ(Count(HIT), 2u);
    EXPECT_EQ(Count("Client/Characters/skilleffect_4251"), 1u);
    StepFor(3.2f);
    broker.Publish(MessageParamUseSkillSuccess{hero, 0});
    EXPECT_EQ(Count(HIT), 2u);
}

TEST_F(ArtifactFieldSkills, ANoCoolDownRollAtTheEndLeavesTheSkillReady) {
    Field(1, {});
    auto* hero = FieldHero();
    hero->PersonAttr()->SkillNotColddownRation = 2;
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(3.2f);
    EXPECT_FLOAT_EQ(Cd(*hero).CD.Value(), 0);
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 1);
    EXPECT_TRUE(hero->TryUseSkill(3));
}

TEST_F(ArtifactFieldSkills, AResetMidFieldSkipsTheEndAndLeavesTheSkillReady) {
    Field();
    Ally({0, 0, 3}, 1000);
    auto* hero = FieldHero();
    auto& durations = Record<MessageParamSkillDuration>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(0.5f);
    hero->personSkill()->ResetAllSkill();
    // This runs past the moment the field would have ended, so the missing end message is due to
    // the reset and not to a short wait.
    StepFor(3);
    EXPECT_EQ(durations.size(), 1u);
    EXPECT_EQ(Count(HEAL), 1u);
    EXPECT_FALSE(Cd(*hero).isRunningCount());
    EXPECT_EQ(Cd(*hero).CurrentSaveCount.Value(), 1);
    EXPECT_TRUE(Requests(113).empty());  // 4254 gives nothing without an end
}

TEST_F(ArtifactFieldSkills, AllyBuffsFollowTheFieldAndTheEndTakesThemFromEveryAlly) {
    // The checks below ask whether a person still holds 115 or 119, so the statuses must really be
    // applied and not merely requested.
    RealStatuses();
    Field(1, {4252, 4254});
    // Standing 17 units from the centre, this ally shows that the buffs ignore the healing radius.
    auto* early = Ally({0, 0, 20});
    auto* hero = FieldHero();
    ASSERT_TRUE(hero->TryUseSkill(3));
    Step();
    for (std::uint32_t id : {115u, 119u}) {
        const auto given = Requests(id);
        ASSERT_EQ(given.size(), 2u) << id;  // the hero and the ally
        EXPECT_FLOAT_EQ(At<float>(*given[0], 1), 10);
    }
    EXPECT_FLOAT_EQ(At<float>(*Requests(115)[0], 0), 0.2f);
    EXPECT_FLOAT_EQ(At<float>(*Requests(119)[0], 0), 0.1f);
    auto* late = Ally({0, 0, 20});
    // This 119 does not come from the field and would last 30 s, so its absence after the end
    // shows that the status is removed whatever its source.
    ASSERT_TRUE(late->TryAddEffect(119, {std::any(0.5f), std::any(30.0f)}));
    // Recording starts after the begin message, so the first entry is the end and the loop stops
    // in that very frame.
    auto& durations = Record<MessageParamSkillDuration>();
    while (durations.empty())
        Step();
    for (Person* person : {hero, early, late}) {
        EXPECT_FALSE(person->IsStatusAdded<Status115>());
        EXPECT_FALSE(person->IsStatusAdded<Status119>());
    }
    // A frame after the end every ally then present takes 4254's status.
    EXPECT_TRUE(Requests(113).empty());
    Step();
    const auto after = Requests(113);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_FLOAT_EQ(At<float>(*after[0], 0), 0.05f);
    EXPECT_FLOAT_EQ(At<float>(*after[0], 1), 6);
}

TEST_F(ArtifactFieldSkills, AFieldWithoutAnIntervalStrikesWithTheDamageRatio) {
    auto field = HeroRow(4250, 8, {0, 2, 1.5f, 0.2f}, 10, 2, {2});
    Group({{4250, field}}, 4250, {});
    auto* hero = Carrier({4250});
    auto* target = Monster({0, 0, 5});
    hero->personAtk()->SetTargetPerson(target);
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(0.3f);
    EXPECT_GE(Count(HIT), 2u);  // one pulse a frame
    // An infinite loss would pass the greater-than check below, so a zero interval spoiling the
    // damage has to be caught here.
    EXPECT_TRUE(std::isfinite(target->HP()));
    EXPECT_GT(Lost(*target), 0);
}

TEST_F(ArtifactFieldSkills, AShortCancelAnnouncementIsLoggedAndIgnored) {
    Field(1, {});
    auto* hero = FieldHero();
    // The last list is empty, and the error naming both skills is logged at once. A later refusal
    // then leaves the field running, as if 4253 were not carried.
    platform::rx::MessageBroker::Default().Publish(
        MessageParamSkillInterface{hero, 4253, {0.3f, 4}, {}});
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("4250"), std::string::npos);
    EXPECT_NE(errors.back().find("4253"), std::string::npos);
    auto& durations = Record<MessageParamSkillDuration>();
    ASSERT_TRUE(hero->TryUseSkill(3));
    StepFor(1.5f);
    Refuse(*hero);
    Step();
    EXPECT_EQ(durations.size(), 1u);
}

TEST_F(ArtifactFieldSkills, Skill4251WithoutTheFieldLogsAndNeverPulses) {
    // The group has no 4250, so 4251 logs its error while the hero is being built, before any use
    // is published.
    Group({{4251, HeroRow(4251, 0, {1})}}, 0, {4251});
    auto* hero = Carrier({4251});
    EXPECT_NE(std::find_if(engineErrors.begin(), engineErrors.end(),
                           [](const std::string& line) {
                               return line.find("Hero skill 4251 need skill 4250!") !=
                                      std::string::npos;
                           }),
              engineErrors.end());
    platform::rx::MessageBroker::Default().Publish(MessageParamUseSkillSuccess{hero, 0});
    EXPECT_EQ(Count("Client/Characters/skilleffect_4251"), 0u);
}

}  // namespace Orvex::Data::Test
