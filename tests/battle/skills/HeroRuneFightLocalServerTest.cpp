// Heroes with rune containers of the running local server's rows, built from their learned skills
// as the player's are, fight sample goblins on the stepped clock. One hero (500 with 1001, 502 with
// 1011, 505 with 1027): the rune's fan strikes, the extra charge is spent, the guard reflects the
// goblins' blows. Another (507 with 1037, 510 with 1050, 508): blocked blows stack attack speed that
// falls 3 s after the last, the whirl pulses and ends, the strike breaks a goblin's interruptible
// cast. The same seed gives the same trace.
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "HeroRuneFightFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/SkillCD.h"

namespace Orvex::Data::Test {
namespace {

constexpr std::uint32_t RUNE_CASTER =
    9901;  // the goblin's interruptible test skill, a key left free

struct GuardOutcome {
    std::string trace;
    int fanHits = 0;           // goblins struck by the strike of 500
    bool chargeSpent = false;  // 502 used twice without waiting
    int reflections = 0;       // real damage dealt back during the guard
    int guardReflections = 0;
};

class HeroRuneFight : public RuneFightBase {
protected:
    GuardOutcome Fight(std::int32_t seed) {
        Begin(seed);
        GuardOutcome out;
        auto* hero = SpawnHero({{500u, 1301u}, {502u, 1311u}, {505u, 1327u}});
        auto goblins = SpawnGoblins({{3.5f, 0, -7.5f}, {2.5f, 0, -8}, {4.5f, 0, -8}});
        TraceHits();
        bool guarding = false;
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([&](const PersonAttackArgs& a) {
                if (a.Type() == DamageType::RealHurt && a.owner() == hero) {
                    ++out.reflections;
                    out.guardReflections += guarding ? 1 : 0;
                }
            })
            .AddTo(subscriptions);
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSkillEffectFinish>()
            .Subscribe([&](const MessageParamSkillEffectFinish& m) {
                log << " finish " << m.skillId;
                if (m.skillId == 505)
                    guarding = false;
            })
            .AddTo(subscriptions);

        Frames(30);
        // The guard first, while the goblins close in.
        guarding = hero->TryUseSkill(2);
        Frames(2);
        // The fan strike of the rune (radius 4, 140 degrees) on the goblins in front.
        std::vector<float> before;
        for (auto* g : goblins)
            before.push_back(g->HP());
        if (hero->TryUseSkill(0)) {
            for (const char* m : {"AnimMsgSkilingBegine", "AnimMsgPlaySound",
                                  "AnimMsgEnableSkillDamage", "AnimMsgSkilExit"})
                hero->GetGameObject()->SendMessage(m);
        }
        for (std::size_t i = 0; i < goblins.size(); ++i)
            out.fanHits += goblins[i]->HP() < before[i] ? 1 : 0;
        Frames(2);
        // Two blasts back to back (a cast of 1.2 s, then 0.6 s): the second spends the rune's
        // charge.
        const bool first = hero->TryUseSkill(1);
        Frames(60);
        const bool second = hero->TryUseSkill(1);
        Frames(40);
        out.chargeSpent =
            first && second && hero->personSkill()->CurrentCd(1)->CurrentSaveCount.Value() == 0;
        Frames(60);
        out.trace = log.str();
        return out;
    }
};

TEST_F(HeroRuneFight, RuneContainersOfTheLocalServerFightGoblins) {
    const GuardOutcome first = Fight(7);
    EXPECT_EQ(first.fanHits, 3);
    EXPECT_TRUE(first.chargeSpent);
    EXPECT_GT(first.guardReflections, 0);
    EXPECT_EQ(first.reflections, first.guardReflections);
    EXPECT_EQ(Fight(7).trace, first.trace);
}

struct ShieldOutcome {
    std::string trace;
    int blocked = 0;            // blows the shield turned into misses
    float topSpeedGain = 0;     // the highest attack speed ratio above the start
    float speedFellAfter = -1;  // seconds from the last blocked blow to the speed's return
    int whirlPulses = 0;        // frames in which the whirl struck
    float whirlLasted = -1;     // seconds from the whirl's use to its finish
    bool broke = false;         // the strike interrupted the goblin's cast
    bool struck = false;        // the strike's state sent its damage moment
};

class HeroShieldWhirlFight : public RuneFightBase {
protected:
    // The local server's skill rows and the goblin's interruptible test skill.
    void SetUp() override {
        RuneFightBase::SetUp();
        session.ReadTablesFromBundle([](const std::string& table, std::string& bytes) {
            if (table != Config::SkillTable::TableName())
                return;
            Config::Skill rows;
            rows.ParseFromString(bytes);
            auto* entry = rows.add_contents();
            entry->set_key(RUNE_CASTER);
            *entry->mutable_value() = SkillRow(RUNE_CASTER, 30);
            entry->mutable_value()->set_interruptable(1);
            bytes = rows.SerializeAsString();
        });
        Config::SkillTable::ReloadConfigStatic();
    }

    ShieldOutcome Fight(std::int32_t seed) {
        Begin(seed);
        ShieldOutcome out;
        auto* hero = SpawnHero({{507u, 1337u}, {510u, 1350u}, {508u, 0u}});
        // Four goblins hit hard: the hero outlives the whole fight.
        hero->PersonAttr()->AddBuffValue(105, 1e7f);
        hero->SetHP(hero->PersonAttr()->MaxHp);
        auto goblins =
            SpawnGoblins({{3.5f, 0, -7.5f}, {2.5f, 0, -8}, {4.5f, 0, -8}, {3.5f, 0, -6.5f}});
        goblins[0]->personSkill()->OnSkillChange(RUNE_CASTER, 1, 0, std::nullopt);
        auto* cast = dynamic_cast<TestSkill*>(goblins[0]->personSkill()->SkillAt(0));
        EXPECT_NE(cast, nullptr);
        if (cast != nullptr)
            cast->breakable = true;
        TraceHits();
        float whirlStart = -1, lastBlocked = -1;
        bool striking = false;
        int strikeFrame = -1;
        std::set<int> whirlFrames;
        // The strike's own state paces it: its damage moment is the frame the strike struck in.
        auto* skills = hero->personSkill();
        const std::function<void()> enableDamage = skills->OnSkillEnableDemage;
        skills->OnSkillEnableDemage = [&] {
            if (striking && strikeFrame < 0)
                strikeFrame = platform::Time::frameCount();
            if (enableDamage)
                enableDamage();
        };
        // Nothing else makes the goblins miss: every miss is a blow the shield blocked.
        const auto token = hero->OnHurtMiss.Subscribe([&](float damage, Person*) {
            ++out.blocked;
            lastBlocked = platform::Time::time();
            log << " blocked";
            return damage;
        });
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([&](const PersonAttackArgs& a) {
                const bool skill =
                    a.Type() == DamageType::Skill || a.Type() == DamageType::SkillCritical;
                if (skill && a.owner() == hero && whirlStart >= 0 && out.whirlLasted < 0)
                    whirlFrames.insert(platform::Time::frameCount());
            })
            .AddTo(subscriptions);
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSkillEffectFinish>()
            .Subscribe([&](const MessageParamSkillEffectFinish& m) {
                log << " finish " << m.skillId;
                if (m.skillId == 510 && whirlStart >= 0 && out.whirlLasted < 0)
                    out.whirlLasted = platform::Time::time() - whirlStart;
            })
            .AddTo(subscriptions);
        const float speed = hero->PersonAttr()->BuffValue(159);
        const auto watch = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Frames(1);
                const float gain = hero->PersonAttr()->BuffValue(159) - speed;
                out.topSpeedGain = std::max(out.topSpeedGain, gain);
                if (lastBlocked >= 0 && out.speedFellAfter < 0 && gain < 1e-5f &&
                    out.topSpeedGain > 0)
                    out.speedFellAfter = platform::Time::time() - lastBlocked;
            }
        };

        watch(20);
        // The shield while the goblins close in, then the whirl among them.
        hero->TryUseSkill(0);
        watch(40);
        whirlStart = platform::Time::time();
        hero->TryUseSkill(1);
        watch(60);
        // The goblin starts its cast; the strike breaks it.
        goblins[0]->TryUseSkill(0);
        watch(1);
        striking = hero->TryUseSkill(2);
        watch(300);
        skills->OnSkillEnableDemage = enableDamage;
        out.broke = std::count(casts.begin(), casts.end(), "9901 break") == 1;
        hero->OnHurtMiss.Unsubscribe(token);
        out.struck = strikeFrame >= 0;
        whirlFrames.erase(strikeFrame);
        out.whirlPulses = static_cast<int>(whirlFrames.size());
        out.trace = log.str();
        return out;
    }

    SkillRegistry::TestEntries caster = TestSkillFor({RUNE_CASTER});
};

TEST_F(HeroShieldWhirlFight, ShieldWhirlAndStrikeOfTheLocalServerFightFourGoblins) {
    const ShieldOutcome first = Fight(11);
    // The row blocks three blows; its rune stacks 0.05 for each.
    EXPECT_EQ(first.blocked, 3);
    EXPECT_NEAR(first.topSpeedGain, 0.15f, 1e-4);
    EXPECT_NEAR(first.speedFellAfter, 3, 0.1);
    // The rune's whirl: 6 s, a pulse every 0.5 s.
    EXPECT_EQ(first.whirlPulses, 12);
    EXPECT_NEAR(first.whirlLasted, 6, 0.1);
    EXPECT_TRUE(first.struck);
    EXPECT_TRUE(first.broke);
    EXPECT_EQ(Fight(11).trace, first.trace);
}

// Each hero skill's cast is paced by its own state in the hero's controller: a strike deals its
// damage moment once and lets the hero go well before the 5 s exit fallback; the aura of 503 is
// paced by its own clock, so its state adds no damage moment and no early exit.
class HeroSkillStates : public RuneFightBase {};

TEST_F(HeroSkillStates, EachHeroSkillsStateSendsItsDamageMomentsAndLetsGo) {
    struct Case {
        std::uint32_t skill;
        int damageMoments;
        float finishBefore;  // seconds after the use
        float finishAfter;
    };
    const Case cases[] = {{500, 1, 1.0f, 0.3f},
                          {503, 6, 3.3f, 3.0f},
                          {508, 1, 1.0f, 0.3f},
                          {509, 1, 1.1f, 0.3f},
                          {511, 1, 1.0f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        Begin(1);
        auto* hero = SpawnHero({{c.skill, 0u}}, false);
        SpawnGoblins({{3.5f, 0, -7.5f}, {3, 0, -8}}, false);
        int moments = 0;
        auto* skills = hero->personSkill();
        const std::function<void()> enableDamage = skills->OnSkillEnableDemage;
        skills->OnSkillEnableDemage = [&] {
            ++moments;
            if (enableDamage)
                enableDamage();
        };
        float finished = -1;
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSkillEffectFinish>()
            .Subscribe([&](const MessageParamSkillEffectFinish& m) {
                if (m.skillId == c.skill && finished < 0)
                    finished = platform::Time::time();
            })
            .AddTo(subscriptions);
        Frames(2);
        ASSERT_TRUE(hero->TryUseSkill(0));
        const float used = platform::Time::time();
        while (platform::Time::time() < used + 6)
            Frames(1);
        skills->OnSkillEnableDemage = enableDamage;
        EXPECT_EQ(moments, c.damageMoments);
        EXPECT_FALSE(hero->isInSkill);
        ASSERT_GE(finished, 0);
        EXPECT_LT(finished - used, c.finishBefore);
        EXPECT_GT(finished - used, c.finishAfter);
        subscriptions.Clear();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
