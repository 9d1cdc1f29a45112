// Hero skill 510 (whirl) with the runes 1050-1052: the pulses every 0.5 s and the end, the one
// critical decision, the speed-ups ended and the statuses given, the rune's duration, radius and
// look, the replaced ratio, one kill message at the end, and the end's sound and finish on a reset.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "Configs/Status.pb.h"
#include "HeroSkillFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/common/Skill100000.h"
#include "battle/skills/hero/Skill510.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

// Casts the whirl in real frames and judges it by what it leaves behind: lost HP, recorded
// messages, status requests, shown effects and played clips. SetUp stores the rows first, and each
// test then builds heroes whose slot 0 holds either the bare skill or a container pairing it with
// one rune. The first pulse runs inside TryUseSkill, so several tests check their result without
// stepping a frame. Later pulses and the end need Steps, where 30 frames make one second.
class HeroWhirlSkill : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        // The order of the five values matters to the tests: 0.5 is the damage ratio, 0.2, 0.3 and
        // 1.5 reappear as the parameters of status 2100, and 2.4 is the duration in seconds. The 3
        // in the last list is the radius, which rune 1050 replaces by 5.
        auto whirl = HeroRow(510, 15, {0.5f, 0.2f, 0.3f, 1.5f, 2.4f}, 0, 2, {3});
        whirl.add_statusonenemy(2100);
        // Copied after the status is added, so 9510 differs from 510 in its duration alone.
        auto brief = whirl;
        // 0.4 s holds no whole pulse of 0.5 s, which is the case of a whirl that ends at once.
        brief.mutable_properties(0)->mutable_skillvalue(0)->set_value(4, 0.4f);
        auto hurt = HeroRow(1052, 0, {0.15f});
        hurt.add_statusonenemy(2201);
        Rows({{510, whirl},
              {9510, brief},
              {1050, HeroRow(1050, 0, {1.2f}, 0, 2, {5})},
              {1051, HeroRow(1051, 0, {2})},
              {1052, hurt},
              {1350, Container(510, {1050})},
              {1351, Container(510, {1051})},
              {1352, Container(510, {1052})}});
    }
    // Returns the whirl in slot 0 whether it was equipped bare or inside a container, whose first
    // active skill is then taken. The result is null if another kind of skill is found, so callers
    // check it before use.
    static Skill510* Whirl(Person& hero) {
        Skill* slot = hero.personSkill()->SkillAt(0);
        if (auto* container = dynamic_cast<Skill100000*>(slot))
            slot = container->ActiveAt(0);
        return dynamic_cast<Skill510*>(slot);
    }
    // Puts a bare status with a row of `type` on `person`.
    static std::shared_ptr<StatusBase> Give(Person& person, std::int32_t type) {
        // The id follows from the type, so type 10 gives 910, and two calls with the same type put
        // two separate statuses with equal ids on the person.
        auto row = std::make_shared<Config::OneStatus>();
        row->set_id(static_cast<std::uint32_t>(900 + type));
        row->set_type(type);
        auto status = std::make_shared<StatusBase>();
        status->Init(row, &person, {});
        person.AddStatus(status);
        // The caller shares ownership, so IsDestroyed can still be read after the person has let
        // go of the status.
        return status;
    }
    // Counts the requests recorded for this person and id, not the statuses the person carries. A
    // status asked for twice counts as 2.
    int StatusesOn(const Person* p, std::uint32_t id) const {
        int n = 0;
        for (const auto& r : statusRequests)
            n += r.person == p && r.id == id ? 1 : 0;
        return n;
    }
};

// Pulse times are found by watching the target's HP from frame to frame: any drop marks a pulse at
// the time of that frame.
TEST_F(HeroWhirlSkill, PulsesEveryHalfSecondAndEndsAfterTheWholePulses) {
    auto& finished = Record<MessageParamSkillEffectFinish>();
    auto* hero = Hero({SkillEntry(510)});
    auto* target = Monster({0, 0, 2}, 100000);
    const float start = platform::Time::time();
    std::vector<float> hits;
    float hp = target->HP();
    float ended = -1;
    ASSERT_TRUE(hero->TryUseSkill(0));
    // The pulse at time 0 has to be caught here, before the first Step, or the loop would blur it
    // into the first frame.
    if (target->HP() < hp)
        hits.push_back(0);
    hp = target->HP();
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_510"});
    // 90 frames are 3 s, one second beyond the expected end, so a pulse too many or a second
    // finish would show up.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // The hero is free again after one frame while the whirl goes on pulsing by itself.
        if (frame == 0) {
            EXPECT_FALSE(hero->isInSkill);
        }
        if (target->HP() < hp)
            hits.push_back(platform::Time::time() - start);
        hp = target->HP();
        if (ended < 0 && !finished.empty())
            ended = platform::Time::time() - start;
    }
    // 2.4 s hold four whole pulses of 0.5 s (2.4 / 0.5 = 4.8), at 0, 0.5, 1 and 1.5 s. The end
    // comes at 4 * 0.5 = 2 s and not at 2.4 s. The tolerance of 0.04 is a little over one frame.
    ASSERT_EQ(hits.size(), 4u);
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i], 0.5f * static_cast<float>(i), 0.04f);
    EXPECT_NEAR(ended, 2.0f, 0.04f);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(shown[0].ended);

    // Under one pulse: no hit, the end in the cast's own frame.
    finished.clear();
    auto* brief = Hero({SkillEntry(9510)}, "Brief");
    // Read again because the first whirl has already taken its share of this target's HP.
    hp = target->HP();
    ASSERT_TRUE(brief->TryUseSkill(0));
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(shown.back().ended);
    Steps(30);
    EXPECT_EQ(target->HP(), hp);
}

// A pulse that finds nobody must not settle the critical question. The flag is raised only after
// such a pulse and lowered again after the first hit, so all later hits can be critical only
// through the kept decision.
TEST_F(HeroWhirlSkill, CriticalIsDecidedAtTheFirstPulseWithTargetsAndKept) {
    auto& hurts = Record<PersonAttackArgs>();
    auto* hero = Hero({SkillEntry(510)});
    auto* first = Monster({0, 0, 8}, 100000);  // outside the circle at the first pulse
    ASSERT_TRUE(hero->TryUseSkill(0));
    EXPECT_TRUE(hurts.empty());
    first->GetTransform()->SetPosition({0, 0, 2});
    hero->PersonAttr()->AllwaysCritcal = true;
    // 17 frames are about 0.57 s and take in just the pulse at 0.5 s.
    Steps(17);
    hero->PersonAttr()->AllwaysCritcal = false;
    Monster({1, 0, 0}, 100000);  // a later target takes the same decision
    Steps(45);
    std::vector<DamageType> types;
    for (const auto& h : hurts)
        types.push_back(h.Type());
    // One hit at 0.5 s, then two targets at 1 s and at 1.5 s: 1 + 2 + 2 = 5 hits.
    EXPECT_EQ(types, (std::vector<DamageType>{DamageType::SkillCritical, DamageType::SkillCritical,
                                              DamageType::SkillCritical, DamageType::SkillCritical,
                                              DamageType::SkillCritical}));
}

TEST_F(HeroWhirlSkill, TargetsLoseSpeedUpsAndOnlyControllableOnesAreWeakened) {
    auto* hero = Hero({ContainerEntry(1352, {510, 1052})});
    auto* weak = Monster({0, 0, 2}, 100000);
    auto* resister = Monster({0, 0, -2}, 100000);
    // This level keeps the weakening 2100 off the resister, while damage, the loss of speed-ups
    // and the rune's 2201 still reach it.
    resister->PersonAttr()->AntiControlLevel = 5;
    std::vector<std::shared_ptr<StatusBase>> speedUps, others;
    for (Person* m : {weak, resister}) {
        // Two of type 10 on each target, since a whirl that ended only the first one it found
        // would pass with one. Type 11 is the counter-example that must survive.
        speedUps.push_back(Give(*m, 10));
        speedUps.push_back(Give(*m, 10));
        others.push_back(Give(*m, 11));
    }
    ASSERT_TRUE(hero->TryUseSkill(0));
    for (const auto& s : speedUps)
        EXPECT_TRUE(s->IsDestroyed());
    for (const auto& s : others)
        EXPECT_FALSE(s->IsDestroyed());
    EXPECT_GT(Lost(*resister, 100000), 0);
    EXPECT_EQ(StatusesOn(weak, 2100), 1);
    EXPECT_EQ(StatusesOn(resister, 2100), 0);
    for (Person* m : {weak, resister})
        EXPECT_EQ(StatusesOn(m, 2201), 1);
    // The reads below go by the order of the requests: the weakening comes first and the rune's
    // status second.
    const auto& weakening = statusRequests[0].param;
    ASSERT_EQ(weakening.size(), 3u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(weakening[0]), 0.2f);
    EXPECT_FLOAT_EQ(std::any_cast<float>(weakening[1]), 0.3f);
    // The time of the weakening goes through the target's own ControllTime, whereas the rune's
    // status is compared with the plain 1.5 further down.
    EXPECT_FLOAT_EQ(std::any_cast<float>(weakening[2]), weak->PersonAttr()->ControllTime(1.5f));
    const auto& hurt = statusRequests[1].param;
    EXPECT_FLOAT_EQ(std::any_cast<float>(hurt.at(0)), 0.15f);
    // The rune's row holds only 0.15, so the 1.5 has to come from the whirl's row.
    EXPECT_FLOAT_EQ(std::any_cast<float>(hurt.at(1)), 1.5f);
}

TEST_F(HeroWhirlSkill, StatusRunePreloadsNothing) {
    tables.LoadSample<Config::StatusTable>();
    tables.LoadSample<Config::EffectTable>();
    auto hurt = HeroRow(1052, 0, {0.15f});
    hurt.add_statusonenemy(1900);  // a status with an effect
    auto plain = HeroRow(1030, 0, {0.15f});
    plain.add_statusonenemy(1900);
    // The whirl's row carries no status here, so any difference in preloads comes from the rune.
    Rows({{510, HeroRow(510, 15, {0.5f, 0.2f, 0.3f, 1.5f, 2.4f}, 0, 2, {3})},
          {1052, hurt},
          {1030, plain},
          {1352, Container(510, {1052})},
          {1330, Container(510, {1030})}});
    Hero({SkillEntry(510)}, "Alone");
    // A copy, because the recorded list is cleared before the next hero is built.
    const auto alone = preloads;
    preloads.clear();
    Hero({ContainerEntry(1352, {510, 1052})}, "Hurt");
    EXPECT_EQ(preloads, alone);
    // A plain rune on the same status row preloads its effect.
    preloads.clear();
    // The counter-check: it shows that row 1900 does cause a preload with these tables, without
    // which the equality above would prove nothing.
    Hero({ContainerEntry(1330, {510, 1030})}, "Plain");
    EXPECT_GT(preloads.size(), alone.size());
}

TEST_F(HeroWhirlSkill, RunesSetDurationRadiusLookAndRatio) {
    auto* runed = Hero({ContainerEntry(1350, {510, 1050})}, "Runed");
    auto* whirl = Whirl(*runed);
    ASSERT_NE(whirl, nullptr);
    EXPECT_FLOAT_EQ(whirl->Circle()->Radius, 5);
    EXPECT_FLOAT_EQ(whirl->Duration(), 1.2f);
    auto& finished = Record<MessageParamSkillEffectFinish>();
    ASSERT_TRUE(runed->TryUseSkill(0));
    EXPECT_EQ(Played(), std::vector<std::string>{"Client/Characters/skilleffect_1050"});
    // A duration of 1.2 s holds two whole pulses, so the end is due at 1 s. 28 frames (0.93 s)
    // fall short of it and 32 (1.07 s) are past it.
    Steps(28);
    EXPECT_TRUE(finished.empty());
    Steps(4);
    EXPECT_EQ(finished.size(), 1u);

    // 1051's ratio (2 in place of 0.5) from the set-up on.
    roster.CurrentMonsters.clear();
    auto* plainTarget = Monster({0, 0, 2}, 100000);
    ASSERT_TRUE(Hero({SkillEntry(510)}, "Plain")->TryUseSkill(0));
    // Emptied before each cast, so that each whirl has exactly one target and the two losses can
    // be compared.
    roster.CurrentMonsters.clear();
    auto* ratioTarget = Monster({0, 0, 2}, 100000);
    ASSERT_TRUE(Hero({ContainerEntry(1351, {510, 1051})}, "Ratio")->TryUseSkill(0));
    // No frame passes after either cast, so each target has taken only the first pulse, and the
    // losses stand as 2 / 0.5 = 4.
    EXPECT_NEAR(Lost(*ratioTarget, 100000) / Lost(*plainTarget, 100000), 4, 0.01);
}

// Both monsters have 1 HP and die at the first pulse, yet nothing is reported at 1.5 s (45
// frames). The single message comes after the end at 2 s and carries the sum.
TEST_F(HeroWhirlSkill, KillsAreReportedOnceAtTheEnd) {
    auto& kills = Record<MessageParamKillCount>();
    auto* hero = Hero({SkillEntry(510)});
    Monster({0, 0, 2}, 1);
    Monster({0, 0, -2}, 1);
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(45);
    EXPECT_TRUE(kills.empty());
    Steps(20);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].count, 2);
    EXPECT_EQ(kills[0].Type, DamageType::Skill);
}

TEST_F(HeroWhirlSkill, EndSoundAndFinishAlsoOnAResetOfAnIdleWhirl) {
    Audio({"skill510_1", "skill510_2", "skill510_3"});
    auto& finished = Record<MessageParamSkillEffectFinish>();
    auto* hero = Hero({SkillEntry(510)});
    hero->PlaySoundEnable = true;
    // The whirl has not been cast yet. Its reset still sends the finish message and plays the end
    // sound, so a listener must expect a finish without a start.
    hero->personSkill()->ResetAllSkill();
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(platform::AudioPlayLog::Clips(), std::vector<std::string>{"skill510_3"});

    Steps(40);  // the end sound has played out
    platform::AudioPlayLog::Clear();
    ASSERT_TRUE(hero->TryUseSkill(0));
    Steps(10);
    // Reset after 10 frames, in the middle of a whirl that would run for 2 s.
    hero->personSkill()->ResetAllSkill();
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_TRUE(shown.back().ended);
    const auto played = platform::AudioPlayLog::Clips();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "skill510_1");
    EXPECT_EQ(played.back(), "skill510_3");
    // Two more seconds pass the moment at which the cast would have ended by itself. The count
    // stays at 2 only if the reset also cancelled that end.
    Steps(60);
    EXPECT_EQ(finished.size(), 2u);
}

}  // namespace
}  // namespace Orvex::Data::Test
