// Statuses in a sample fight on the running local server's tables: the sample hero duels the
// melee goblin on the sample floor while a stack of five, a replacement, a refusal and the freeze
// are put and lifted; the hero's attributes end at their base, and the status events and hits
// repeat exactly for the seed.
#include <sstream>

#include "../actors/LocalServerBattle.h"
#include "StatusFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/statuses/Status1.h"
#include "battle/statuses/Status103.h"
#include "battle/statuses/Status2000.h"
#include "battle/statuses/Status2203.h"
#include "battle/statuses/Status2404.h"
#include "battle/statuses/Status400.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/statuses/StatusEventLog.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"

namespace Orvex::Data::Test {
namespace {

class StatusBattle : public LocalServerBattle {
protected:
    // Holds plain copies and no pointers to actors, so an outcome can still be compared after its
    // fight's roster has been dropped.
    struct Outcome {
        std::string log;
        std::vector<float> heroBuffsAtStart, heroBuffsAtEnd;
        std::int32_t topStack = 0;
        bool goblinDead = false;
        bool frozeAttack = false;
    };

    void SetUp() override {
        LocalServerBattle::SetUp();
        Config::StatusTable::ReloadConfigStatic();
        Config::EffectTable::ReloadConfigStatic();
    }
    // The sink set during a fight refers to that function's local variables. Clearing it before
    // the base tears down keeps later status events from writing to variables that are gone.
    void TearDown() override {
        StatusEventLog::SetSink({});
        LocalServerBattle::TearDown();
    }

    // Values follow the order of ALL_BUFF_ID, so the same index in two snapshots means the same
    // buff.
    static std::vector<float> Buffs(const Person& p) {
        std::vector<float> values;
        for (std::uint32_t id : BuffData::ALL_BUFF_ID)
            values.push_back(p.PersonAttr()->BuffValue(id));
        return values;
    }

    // Runs one scripted duel from a fresh start. The script is tied to frame numbers and the rest
    // to the seed, so two calls with the same seed must produce the same log.
    Outcome Fight(std::int32_t seed) {
        const auto [hero, goblin] = StartSampleDuel("Client/Monsters/Goblin_Melee", seed);
        StatusAdmission::Install();
        InstallEffectObjects();

        Outcome out;
        out.heroBuffsAtStart = Buffs(*hero);
        std::ostringstream log;
        // Declared outside the loop because the sink reads it by reference: each status event is
        // stamped with the frame that is current when it fires.
        int frame = 0;
        StatusEventLog::SetSink(
            [&](const StatusEvent& e) { log << frame << ' ' << e.ToString() << '\n'; });
        // Record hands back a list that keeps growing as messages arrive. The index seen marks how
        // far it has been logged, so a hit is written once, under the frame it happened in.
        auto& hits = Record<PersonAttackArgs>();
        auto& deaths = Record<MessageParamDie>();
        std::size_t seen = 0;
        const std::vector<std::any> stack{std::any(0.1f), std::any(6.0f)};
        const std::vector<std::any> timed{std::any(0.2f), std::any(3.0f)};
        // Ends at the first death or after 120 seconds at 30 frames each. The scripted steps come
        // before Step(), so a status put on in a frame already acts in that frame's step.
        for (frame = 1; frame <= 30 * 120 && deaths.empty(); ++frame) {
            // Fires on frames 2, 4, 6, 8 and 10, which makes five stacks. The look at frame 10
            // comes after the fifth was added, so it should read 5.
            if (frame <= 10 && frame % 2 == 0)
                hero->TryAddEffect(103, stack);
            if (frame == 10) {
                for (const auto& status : hero->AllStatus()) {
                    if (auto* stacked = dynamic_cast<Status103*>(status.get()))
                        out.topStack = stacked->count->Value();
                }
            }
            // Three rows on consecutive frames: 1104 goes in at frame 12, 1119 replaces it at 13,
            // and 1119 then refuses 1120 at 14.
            if (frame == 12)
                hero->TryAddEffect(1104, timed);
            if (frame == 13)
                hero->TryAddEffect(1119, timed);  // replaces 1104
            if (frame == 14)
                hero->TryAddEffect(1120, timed);  // refused by 1119
            if (frame == 16)
                goblin->TryAddEffect(StatusBase::STOP_STATUS_ID, {});
            // Looked at one frame later, when a full step has run under the freeze. The freeze is
            // lifted at frame 40, so it covers the steps of frames 16 to 39.
            if (frame == 17)
                out.frozeAttack = !goblin->personAtk()->IsStartAttack();
            if (frame == 40)
                goblin->DestroyStatus<Status1>();
            Step();
            for (; seen < hits.size(); ++seen) {
                const auto& hit = hits[seen];
                log << frame << " hit " << hit.owner()->Name() << ' ' << hit.Damage() << '\n';
            }
        }
        // Eight more seconds outlast the longest time given above, the 6 seconds of the stacks.
        // The same frame counter goes on, so events logged here continue the numbering.
        for (const int last = frame + 30 * 8; frame < last; ++frame)
            Step();  // every timed status runs out
        out.log = log.str();
        out.heroBuffsAtEnd = Buffs(*hero);
        out.goblinDead = goblin->isDie();
        EXPECT_EQ(hero->StatusCount(), 0u);
        EXPECT_EQ(goblin->StatusCount(), 0u);
        // The sink has to go before log and frame leave scope. What is wanted from the hero and
        // the goblin is read before the roster is replaced.
        StatusEventLog::SetSink({});
        roster = BattleRoster{};
        return out;
    }
};

TEST_F(StatusBattle, AStunABurnAndDefenceStacksOnTheGoblinRepeatForTheSeed) {
    // Frame counts and extremes are gathered while the fight runs, because the end state alone
    // could not show how long the stun held or how low the defence went.
    struct Controls {
        std::string log;
        int stunFrames = 0, expectedStunFrames = 0, hitsWhileStunned = 0;
        bool attacksAfter = false;
        int burnTicks = 0;
        std::int32_t topStack = 0;
        float defenceAtStart = 0, defenceAtEnd = 0, lowestDefence = 0;
    };
    const auto fight = [this](std::int32_t seed) {
        const auto [hero, goblin] = StartSampleDuel("Client/Monsters/Goblin_Melee", seed);
        StatusAdmission::Install();
        InstallEffectObjects();
        // Both last the whole fight.
        for (Person* p : {hero, goblin}) {
            p->PersonAttr()->AddBuffValue(4, 1e6f);
            // Raising the maximum is followed by filling HP up to it, so both fighters start at
            // full health.
            p->SetHP(p->PersonAttr()->MaxHp);
        }
        Controls out;
        std::ostringstream log;
        int frame = 0;
        StatusEventLog::SetSink(
            [&](const StatusEvent& e) { log << frame << ' ' << e.ToString() << '\n'; });
        auto& hits = Record<PersonAttackArgs>();
        out.defenceAtStart = goblin->PersonAttr()->BuffValue(137);
        out.lowestDefence = out.defenceAtStart;
        // The stun of every fifth hit, for the goblin's reduced control time.
        const float stunTime = goblin->PersonAttr()->ControllTime(1.0f);
        // Turns seconds into frames at 30 a second, rounded down: a control time of 0.5 would give
        // 15 frames.
        out.expectedStunFrames = static_cast<int>(stunTime * 30);
        // Stays at -1 until the first frame after the stun in which the goblin is free, so a later
        // control effect cannot move it.
        int stunEnd = -1;
        for (frame = 1; frame <= 30 * 12; ++frame) {
            if (frame == 30)
                goblin->TryAddEffect(10, {std::any(stunTime)});
            if (frame == 90)
                goblin->TryAddEffect(2102, {std::any(20.0f), std::any(0.0f), std::any(3.5f),
                                            std::any(hero), std::any(false)});
            // Fires on frames 200 to 210 in steps of two, six times in all. The stack is expected
            // to stop at 5, so the sixth also tests the cap.
            if (frame >= 200 && frame < 212 && frame % 2 == 0)
                goblin->TryAddEffect(2203, {std::any(0.05f), std::any(3.0f)});
            // Looks at the last listed status alone. The emptiness check comes first because
            // back() on an empty list is undefined.
            if (auto* stack = dynamic_cast<Status2203*>(
                    goblin->AllStatus().empty() ? nullptr : goblin->AllStatus().back().get()))
                out.topStack = std::max(out.topStack, stack->count->Value());
            const std::size_t hitsBefore = hits.size();
            Step();
            for (std::size_t i = hitsBefore; i < hits.size(); ++i) {
                // Hits made during the step are judged by the goblin's control state after it.
                if (goblin->IsControlled && hits[i].owner() == goblin)
                    ++out.hitsWhileStunned;
            }
            out.lowestDefence = std::min(out.lowestDefence, goblin->PersonAttr()->BuffValue(137));
            if (goblin->IsControlled)
                ++out.stunFrames;
            else if (stunEnd < 0 && out.stunFrames > 0)
                stunEnd = frame;
            if (stunEnd > 0 && frame == stunEnd + 1)
                out.attacksAfter = goblin->personAtk()->IsStartAttack() || goblin->isDie();
        }
        // A burn tick is told from the hero's own blows by the support flag, since both carry the
        // hero as owner.
        for (const auto& hit : hits) {
            if (hit.owner() == hero && hit.isAttackBySupport())
                ++out.burnTicks;
            log << "hit " << hit.owner()->Name() << ' ' << hit.Damage() << ' '
                << hit.isAttackBySupport() << '\n';
        }
        out.log = log.str();
        out.defenceAtEnd = goblin->PersonAttr()->BuffValue(137);
        StatusEventLog::SetSink({});
        roster = BattleRoster{};
        return out;
    };
    const auto first = fight(7);
    // One frame of slack covers the rounding down of the expected count and the frame in which the
    // time runs out.
    EXPECT_NEAR(first.stunFrames, first.expectedStunFrames, 1) << first.log;
    EXPECT_EQ(first.hitsWhileStunned, 0);
    EXPECT_TRUE(first.attacksAfter);
    EXPECT_EQ(first.burnTicks, 4) << first.log;
    EXPECT_EQ(first.topStack, 5);
    // Five stacks of 0.05 make 0.25. A sixth would have lowered it by 0.30 and failed here.
    EXPECT_NEAR(first.lowestDefence, first.defenceAtStart - 0.25f, 1e-5);
    EXPECT_NEAR(first.defenceAtEnd, first.defenceAtStart, 1e-5);
    // The log line starts with the frame number, so this pins the stun to frame 30 and row key 10
    // to status ID 2000.
    EXPECT_NE(first.log.find("30 status admit Goblin_Melee key 10 ID 2000"), std::string::npos)
        << first.log;
    const auto again = fight(7);
    EXPECT_EQ(again.log, first.log);
}

TEST_F(StatusBattle, StacksReplacementRefusalAndFreezeRepeatForTheSeedAndLeaveTheBase) {
    const auto first = Fight(7);
    EXPECT_TRUE(first.goblinDead) << first.log;
    EXPECT_EQ(first.topStack, 5);
    EXPECT_TRUE(first.frozeAttack);
    // Back to the base, but for the traces float sums leave.
    ASSERT_EQ(first.heroBuffsAtEnd.size(), first.heroBuffsAtStart.size());
    // This would catch a status that takes back a different amount from the one it added, on
    // whichever buff it happened.
    for (std::size_t i = 0; i < first.heroBuffsAtEnd.size(); ++i)
        EXPECT_NEAR(first.heroBuffsAtEnd[i], first.heroBuffsAtStart[i], 1e-6)
            << "buff " << BuffData::ALL_BUFF_ID[i];
    // Each line fixes frame, event, actor, row key and ID together. The refusal, for example,
    // names key 1120 with ID 120, the row that was turned away.
    for (const char* line :
         {"10 status admit Player key 103 ID 103", "13 status replace Player key 1104 ID 104",
          "14 status refuse Player key 1120 ID 120", "16 status admit Goblin_Melee key 1000 ID 1",
          "40 status end Goblin_Melee key 1000 ID 1"})
        EXPECT_NE(first.log.find(line), std::string::npos) << line << '\n' << first.log;
    const auto again = Fight(7);
    EXPECT_EQ(again.log, first.log);
}

TEST_F(StatusBattle, ShieldAndDamageOverTimeDuelReportsWhatItAbsorbedAndRepeatsForTheSeed) {
    struct Duel {
        std::vector<float> heroHp, goblinHp;
        int deathFrame = -1;
        float keptOff = 0, absorbed = 0;
        std::int32_t stacks = 0;
        bool knockedBack = false;
    };
    // Records both HP values after each step, so the repeat is compared frame by frame and not
    // just by its result.
    const auto fight = [this](std::int32_t seed) {
        const auto [hero, goblin] = StartSampleDuel("Client/Monsters/Goblin_Melee", seed);
        StatusAdmission::Install();
        InstallEffectObjects();
        // The goblin lasts past the shield and the knock-back.
        goblin->PersonAttr()->AddBuffValue(105, 600);
        // Fills HP up to the maximum raised in the line above.
        goblin->SetHP(goblin->PersonAttr()->MaxHp);
        Duel out;
        auto& hits = Record<PersonAttackArgs>();
        auto& deaths = Record<MessageParamDie>();
        constexpr float SHIELD = 200000;  // outlasts the goblin's hits for its time
        Status400* shield = nullptr;
        for (int frame = 1; frame <= 30 * 120 && deaths.empty(); ++frame) {
            if (frame == 1) {
                EXPECT_TRUE(goblin->TryAddEffect(
                    2401, {std::any(15.0f), std::any(6.0f), std::any(hero), std::any(false)}));
                for (int i = 0; i < 3; ++i) {
                    EXPECT_TRUE(
                        goblin->TryAddEffect(2404, {std::any(4.0f), std::any(8.0f), std::any(hero),
                                                    std::any(3), std::any(2.0f)}));
                }
                out.stacks = goblin->GetStatus<Status2404>()->count->Value();
                EXPECT_TRUE(hero->TryAddEffect(400, {std::any(SHIELD), std::any(6.0f),
                                                     std::any(0.0f), std::any(std::string())}));
                // Kept to recognise this very shield later. GetStatus returns null or another
                // object once it has ended.
                shield = hero->GetStatus<Status400>();
            }
            if (frame == 60) {
                EXPECT_TRUE(hero->TryAddEffect(
                    2600, {std::any(platform::Vector3{-2, 0, 0}), std::any(0.5f)}));
                // Read straight after admission and before the step, so it shows that the
                // knock-back takes control at once.
                out.knockedBack = hero->IsControlled;
            }
            // The pointer is compared with the listed shield before it is read, because it may no
            // longer be valid once the shield has ended. Until then the loss is the start value
            // minus what is left: 199990 remaining means 10 absorbed.
            if (shield != nullptr && hero->GetStatus<Status400>() == shield)
                out.absorbed = SHIELD - shield->DefendHp;
            Step();
            out.heroHp.push_back(hero->HP());
            out.goblinHp.push_back(goblin->HP());
            if (!deaths.empty())
                out.deathFrame = frame;
        }
        // Adds up the damage that was reported as kept off. This is a second count, independent of
        // the shield's own remaining value, and the two are compared below.
        for (const auto& hit : hits) {
            if (hit.Type() == DamageType::KeepOff)
                out.keptOff += hit.Damage();
        }
        roster = BattleRoster{};
        return out;
    };
    const auto first = fight(7);
    EXPECT_EQ(first.stacks, 3) << first.deathFrame << ' ' << first.heroHp.back() << ' '
                               << first.goblinHp.back();
    EXPECT_TRUE(first.knockedBack);
    EXPECT_GT(first.absorbed, 0);
    EXPECT_NEAR(first.keptOff, first.absorbed, 0.5f);  // float sums of a few hits
    // A death after frame 60 shows that the knock-back was really tried, and it also rules out the
    // initial -1 of a fight without a death.
    EXPECT_GT(first.deathFrame, 60);
    const auto again = fight(7);
    // The floats are compared exactly, without tolerance, since the same seed has to lead through
    // the same arithmetic in the same order.
    EXPECT_EQ(again.heroHp, first.heroHp);
    EXPECT_EQ(again.goblinHp, first.goblinHp);
    EXPECT_EQ(again.deathFrame, first.deathFrame);
}

}  // namespace
}  // namespace Orvex::Data::Test
