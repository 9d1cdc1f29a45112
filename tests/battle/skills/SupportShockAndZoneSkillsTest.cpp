// The supporter skills that shock, hold, volley, burst, strike five times and leave damage zones:
// control tests and times, the battle stream's chance per bolt, area hits timed by their routines,
// the burst's rescaled heal and the zones' lifetimes.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "battle/actors/BattleServices.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SupportSkillFixture.h"
#include "battle/skills/support/Skill6170.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/Time.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;

// Runs skills on rows written in the tests and judges them by their traces: the monsters' HP, the
// recorded status requests and the names of the effects played and destroyed. Each test lays down
// its rows before it builds the supporter whose skill entry refers to them, then calls
// UseSupportSkill directly. What a skill does inside that call can be checked at once; the rest
// needs frames to be stepped and is timed by the engine clock. Loops over cases empty or replace
// the roster between rounds, because earlier monsters would otherwise stay in it.
class SupportShock : public SupportSkillFixture {};

TEST_F(SupportShock, ShockHitsTheCircleAndControlsWhoFailsTheTestForTheReducedTime) {
    Rows({{6150, Row(6150, {{1, 2}}, {}, {2000}, 2)}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6150)});
    auto* target = Enemy("Target", {0, 0, 5});
    auto* boss = Enemy("Boss", {1, 0, 5});
    auto* slowed = Enemy("Slowed", {0, 0, 6});
    // Seven units from the target, so outside the circle of radius 2; Boss and Slowed stand one
    // unit from it.
    auto* far = Enemy("Far", {0, 0, 12});
    // Level 5 refuses the control but not the damage: Boss loses HP below and has no request 2000.
    boss->PersonAttr()->AntiControlLevel = 5;
    slowed->PersonAttr()->ControlReduceRation = 0.4f;
    SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
    for (auto* hit : {target, boss, slowed})
        EXPECT_LT(hit->HP(), 1000) << hit->Name();
    EXPECT_FLOAT_EQ(far->HP(), 1000);
    const auto stuns = Requests(2000);
    ASSERT_EQ(stuns.size(), 2u);
    EXPECT_EQ(stuns[0].person, target);
    EXPECT_FLOAT_EQ(std::any_cast<float>(stuns[0].param[0]), 2);
    EXPECT_EQ(stuns[1].person, slowed);
    // The row's 2 seconds shortened by the reduction of 0.4: 2 * (1 - 0.4) = 1.2.
    EXPECT_FLOAT_EQ(std::any_cast<float>(stuns[1].param[0]), 1.2f);
}

class SupportHold : public SupportSkillFixture {
protected:
    // The first draw of the battle stream on seed 7 (the stream starts again after).
    double FirstDraw() {
        // The draw is read ahead so that the cases can set their chances around it. This works
        // only while the hold's chance test takes the first draw after the restart.
        BattleServices::BeginBattle(7);
        const double draw = BattleServices::GameRandomStream().NextDouble();
        BattleServices::BeginBattle(7);
        return draw;
    }
};

TEST_F(SupportHold, TheBoltHoldsOnTheModesChanceAboveTheDrawAndTheControlTest) {
    const float draw = static_cast<float>(FirstDraw());
    struct Case {
        const char* name;
        GameMode mode;
        float pve, pvp;
        std::int32_t antiLevel;
        bool holds;
    };
    // The chance of the other mode is set to mislead: "at the draw" has a duel chance of 1 and
    // "duel chance 0" a normal chance of 1, so reading the wrong one would hold. A chance equal to
    // the draw does not hold, so the comparison is strict.
    const Case cases[] = {
        {"above the draw", GameMode::Ulmarch, draw + 0.01f, 0, 0, true},
        {"at the draw", GameMode::Ulmarch, draw, 1, 0, false},
        {"duel chance 0", GameMode::FightWithPlayer, 1, 0, 0, false},
        {"duel chance 1", GameMode::FightWithPlayer, 0, 1, 0, true},
        {"resists control", GameMode::Ulmarch, 1, 1, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        statusRequests.clear();
        flow.mode = c.mode;
        Rows({{6170, Row(6170, {{1, c.pve, 2, c.pvp}}, {}, {2002})}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6170)});
        auto* target = Enemy("Target", {0, 0, 3});
        target->PersonAttr()->AntiControlLevel = c.antiLevel;
        // Restarted after the actors are built, so that nothing drawn while building them can
        // shift the skill's draw.
        BattleServices::BeginBattle(7);
        SkillOf<Skill6170>(*owner)->UseSupportSkill(target);
        // Half a second at 30 frames a second; the bolt flies about 10 units a second and needs
        // some 0.3 s for the 3 units.
        Steps(15);
        EXPECT_LT(target->HP(), 1000);
        const auto holds = Requests(2002);
        // Fatal on a wrong count, because the first request is read right below.
        ASSERT_EQ(holds.size(), c.holds ? 1u : 0u);
        if (c.holds) {
            EXPECT_FLOAT_EQ(std::any_cast<float>(holds[0].param[0]), 2);
            // No passive 6620: the callback is none.
            EXPECT_FALSE(std::any_cast<std::function<void(const std::any&)>>(holds[0].param[1]));
        }
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportHold, ABoltReachingNoOneIsReturnedAfterFifteenUnitsWithoutABurst) {
    Rows({{6170, Row(6170, {{1, 0, 2, 0}}, {}, {2002})}});
    auto [owner, support] = Supporter("Owner", {SkillEntry(6170)});
    auto* far = Enemy("Far", {0, 0, 40});
    SkillOf<Skill6170>(*owner)->UseSupportSkill(far);
    // 44 frames are 1.47 s and 46 are 1.53 s, so the bolt must go at about 1.5 s, which is 15
    // units at 10 units a second.
    Steps(44);
    EXPECT_TRUE(destroyed.empty());
    Steps(2);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Client/Characters/skilleffect_6170_2"}));
    EXPECT_EQ(PlayedCount(Skill6000::_fireBallDestroyEffect), 0);
    EXPECT_FLOAT_EQ(far->HP(), 1000);
}

class SupportVolleys : public SupportSkillFixture {
protected:
    Config::OneSkill Rectangle(std::uint32_t id) {
        auto row = Row(id, {{1}}, {}, {}, 2);
        // The radius of 2 given to Row is what creates area 0; the 6 becomes its second shape
        // value.
        row.mutable_area(0)->add_shapevalue(6);
        return row;
    }
};

TEST_F(SupportVolleys, ThreeVolleysHitWhatIsInFrontUntilTheSkillGoes) {
    Rows({{6180, Rectangle(6180)}});
    {
        auto [owner, support] = Supporter("Owner", {SkillEntry(6180)});
        auto* behind = Enemy("Behind", {0, 0, -3});
        // The enemy behind is the one the skill is used on and still keeps its HP: the volleys
        // strike by facing, not by target.
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(behind);
        Steps(60);
        EXPECT_FLOAT_EQ(behind->HP(), 1000);
        EXPECT_EQ(PlayedCount("Client/Characters/skilleffect_6180"), 3);  // the arrows still fly
    }
    roster.CurrentMonsters.clear();
    auto [owner, support] = Supporter("Owner2", {SkillEntry(6180)});
    auto* front = Enemy("Front", {0, 0, 3});
    std::vector<float> hits;
    float last = front->HP();
    auto* skill = SkillOf<SkillBaseSupport>(*owner);
    skill->UseSupportSkill(front);
    for (int frame = 0; frame < 60; ++frame) {
        // Compared before the step, so a hit shows one pass later. The starting HP was taken
        // before the cast, so a hit inside the call would count too.
        if (front->HP() < last)
            hits.push_back(platform::Time::time());
        last = front->HP();
        if (frame == 10)  // after the first volley, before the second
            skill->SkillDestroy();
        Step();
    }
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(SupportVolleys, BurstHealsFriendsInTheCircleByTheRescaledHealAndNothingWithRatioZero) {
    for (const float sr : {2.0f, 0.0f}) {
        SCOPED_TRACE(sr);
        Rows({{6190, Row(6190, {{sr, 0.5f}}, {}, {}, 3)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6190)}, SkillAttackType::Magic);
        auto* near = Ally("Near");
        auto* away = Ally("Away");
        away->GetTransform()->SetPosition({0, 0, 20});
        auto* enemy = Enemy("Enemy", {0, 0, 2});
        RosterPlayer player;
        player.person = near;
        // Away belongs to the same player as Near, so that only its distance can keep it from
        // being healed.
        player.Supports = {away};
        roster.ControllPlayer = &player;
        roster.AllPlayers = {&player};
        near->SetHP(500);
        away->SetHP(500);
        auto* skill = SkillOf<SkillBaseSupport>(*owner);
        skill->UseSupportSkill(enemy);
        Steps(40);
        EXPECT_LT(enemy->HP(), 1000);
        if (sr > 0) {
            SkillAttribute attr;
            // SkillRestoreHp is worked out at ratio sr; dividing by sr brings it back to ratio 1
            // and 0.5 is the heal's own ratio. For sr 2 the heal is a quarter of SkillRestoreHp.
            // Ratio 0 cannot be divided out, and there the skill must heal nothing.
            attr.Init(0, sr, owner->PersonAttr(), 0);
            EXPECT_NEAR(near->HP(), 500 + attr.SkillRestoreHp / sr * 0.5f,
                        1);  // healed in whole HP
        } else {
            EXPECT_FLOAT_EQ(near->HP(), 500);
        }
        EXPECT_FLOAT_EQ(away->HP(), 500);
        // The roster points at `player`, which ends with this round, so it is replaced whole; the
        // new one needs its game manager set again.
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
    }
}

TEST_F(SupportVolleys, FiveHitsLandAtTheFirstFramesPastTheirMoments) {
    struct Case {
        float frame;
        std::vector<float> at;
    };
    // A frame gives at most one hit. In steps of 0.04 s the third hit shows at 0.32 s; in steps of
    // 0.2 s that moment has passed by 0.4 s, but the second hit takes that frame and the third
    // waits for 0.6 s.
    const Case cases[] = {{0.2f, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
                          {0.04f, {0.04f, 0.12f, 0.32f, 0.52f, 0.84f}}};
    Rows({{6200, Row(6200, {{1}})}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto [owner, support] = Supporter("Owner", {SkillEntry(6200)});
        auto* target = Enemy("Target", {0, 0, 2}, 1e6f);
        const float start = platform::Time::time();
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
        std::vector<float> at;
        float last = target->HP();
        // Gives 7 frames of 0.2 s or 37 of 0.04 s, both running well past the last expected hit so
        // that a sixth would be noticed.
        for (int i = 0; i < static_cast<int>(1.5f / c.frame); ++i) {
            Step(c.frame);
            if (target->HP() < last)
                at.push_back(platform::Time::time() - start);
            last = target->HP();
        }
        ASSERT_EQ(at.size(), c.at.size());
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.at[i], 0.005f) << i;
        roster.CurrentMonsters.clear();
    }
}

TEST_F(SupportVolleys, ZonesTickOnceASecondAndGoWithTheirTimeOrTheSkill) {
    // Both durations give the same three ticks and the same end at 3 s: a started second is served
    // in full, so 2.5 lasts as long as 3.
    for (const float duration : {3.0f, 2.5f}) {
        SCOPED_TRACE(duration);
        destroyed.clear();
        Rows({{6210, Row(6210, {{1, duration}}, {}, {}, 2)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6210)});
        auto* target = Enemy("Target", {0, 0, 4}, 1e6f);
        const float start = platform::Time::time();
        SkillOf<SkillBaseSupport>(*owner)->UseSupportSkill(target);
        std::vector<int> ticks;
        // The first tick falls inside the cast itself, before a frame has passed, so it is looked
        // for against the full HP.
        if (target->HP() < target->PersonAttr()->MaxHp)
            ticks.push_back(0);
        float last = target->HP();
        float gone = -1;
        for (int i = 0; i < 150; ++i) {
            Step();
            // Adding 0.5 before the cut rounds to the nearest second, so a tick a frame late still
            // counts for its own second.
            if (target->HP() < last)
                ticks.push_back(static_cast<int>(platform::Time::time() - start + 0.5f));
            last = target->HP();
            if (gone < 0 && !destroyed.empty())
                gone = platform::Time::time() - start;
        }
        EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2}));
        EXPECT_NEAR(gone, 3, 0.05f);
        roster.CurrentMonsters.clear();
    }
    // Two zones shown when the skill goes (and a reset does the same).
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        destroyed.clear();
        // Five seconds outlast the 5 frames stepped below, so the zones cannot have ended by
        // themselves.
        Rows({{6210, Row(6210, {{1, 5}}, {}, {}, 2)}});
        auto [owner, support] = Supporter("Owner", {SkillEntry(6210)});
        auto* a = Enemy("A", {0, 0, 4});
        auto* b = Enemy("B", {3, 0, 4});
        auto* skill = SkillOf<SkillBaseSupport>(*owner);
        skill->UseSupportSkill(a);
        skill->UseSupportSkill(b);
        Steps(5);
        if (reset)
            skill->Reset();
        else
            skill->SkillDestroy();
        // Two equal names: the second cast adds a zone without replacing the first, and ending the
        // skill removes both.
        EXPECT_EQ(destroyed, (std::vector<std::string>(2, "Client/Characters/skilleffect_6210")));
        roster.CurrentMonsters.clear();
    }
}

}  // namespace
}  // namespace Orvex::Data::Test
