// Combat power of supporters: a supporter's own buffs (ownership, skill level, artifacts, god word,
// passives), the attack-type filter, team buffs, and the line-up and assist terms.
#include <gtest/gtest.h>

#include "battle_point_fixture.h"

namespace Orvex::Config::BattlePointTest {
namespace {

using R = BattlePointRules;
using Map = std::map<std::uint32_t, float>;

class BattlePointSupporterTest : public BattlePointWorld {
protected:
    void SetUp() override { LoadWorld(); }
};

TEST_F(BattlePointSupporterTest, OwnBuffsOfOneSupporter) {
    Character c;
    OwnedSupporter s;
    s.rank = 2;
    s.artifacts[2] = std::make_shared<SupporterArtifact>(3001, 1);  // 105 + 1, 350 + 3
    s.passives = {801, 802};
    c.supporters[1002] = s;
    Buffs buffs;
    R::AddSupporterBuffs(c, 1002, &buffs);
    // Attack 20 × 1, ratio and speed entries (5: 130 + 1000, 6: 131 + 2000), skill power 2, life
    // 100, crit 2 × 1, then the artifact and passive 801.
    EXPECT_EQ(Sorted(buffs), (Map{{100, 25.0f},
                                  {105, 5.0f},
                                  {110, 100.0f},
                                  {130, 1000.0f},
                                  {131, 2000.0f},
                                  {350, 3.0f}}));

    struct Case {
        const char* what;
        std::int32_t level, rank;
        std::uint32_t skillLevel;
    } noStats[] = {{"skill level 0", 1, 2, 0}, {"no rank", 1, -1, 1}, {"no level", -1, 2, 1}};
    for (const Case& k : noStats) {
        Character d = c;
        d.supporters[1002].level = k.level;
        d.supporters[1002].rank = k.rank;
        d.supporters[1002].skillLevel = k.skillLevel;
        Buffs only;
        R::AddSupporterBuffs(d, 1002, &only);
        // No stat buffs; artifact and passives stay.
        EXPECT_EQ(Sorted(only), (Map{{100, 5.0f}, {105, 1.0f}, {350, 3.0f}})) << k.what;
    }

    // Passive skills count up to skill id 500.
    Character passive;
    OwnedSupporter p;
    p.skillLevel = 0;
    p.passives = {803, 802};
    passive.supporters[1002] = p;
    Buffs passives;
    R::AddSupporterBuffs(passive, 1002, &passives);
    EXPECT_EQ(Sorted(passives), (Map{{500, 9.0f}}));

    Character stranger;  // not owned: nothing at all
    Buffs none;
    R::AddSupporterBuffs(stranger, 1002, &none);
    EXPECT_TRUE(none.empty());
    R::AddSupporterBuffs(c, 1002, nullptr);
    Character unknown = c;  // owned, but missing from the supporter table
    unknown.supporters[1003] = s;
    EXPECT_THAT([&] { R::AddSupporterBuffs(unknown, 1003, &none); },
                Fails("为找到Id为1003的支援者信息。"));
}

TEST_F(BattlePointSupporterTest, GodWordLevelsAndInsertedParts) {
    struct Case {
        std::uint32_t level;
        std::array<bool, 6> inserted;
        Map expected;
    } cases[] = {
        // Suit property 105 + 1 always; level 1's parts inserted (slots 0 and 1): 100 + 10, 105 + 1.
        {1, {true, true, false, false, false, false}, {{100, 10.0f}, {105, 2.0f}}},
        {1, {false, true, false, false, false, false}, {{105, 2.0f}}},
        // Level 3: the level buffs of levels 1 and 2 (100 + 10, 105 + 1, 110 + 100), then level 3's
        // inserted slot 1 (105 + 1); its own level buffs do not count.
        {3, {false, true, false, false, false, false}, {{100, 10.0f}, {105, 3.0f}, {110, 100.0f}}},
    };
    for (const Case& k : cases) {
        GodWord godWord(1, k.level, k.inserted);
        Buffs buffs;
        R::AddSupporterGodWordBuff(&godWord, buffs);
        EXPECT_EQ(Sorted(buffs), k.expected) << "level " << k.level;
    }
    Buffs none;
    R::AddSupporterGodWordBuff(nullptr, none);
    R::AddSupporterArtifactBuff(nullptr, none);
    EXPECT_TRUE(none.empty());
    GodWord missing(1, 4, {});
    EXPECT_THAT([&] { R::AddSupporterGodWordBuff(&missing, none); },
                Fails("Id为1的神语没有第4级的配置"));
    GodWord unknown(2, 1, {});
    EXPECT_THAT([&] { R::AddSupporterGodWordBuff(&unknown, none); }, Fails("没有Id为2的神语"));
    SupporterArtifact artifact(3002, 1);
    EXPECT_THAT([&] { R::AddSupporterArtifactBuff(&artifact, none); },
                Fails("没有id为3002的支援者神器配置"));
}

TEST_F(BattlePointSupporterTest, AttackTypeFilter) {
    const Buffs all{{130, 1.0f}, {131, 1.0f}, {100, 1.0f}, {777, 1.0f}};
    Buffs physical = all;
    R::FilterBuffBySupport(physical, 1001);  // physical: magic rows go
    EXPECT_EQ(Sorted(physical), (Map{{100, 1.0f}, {131, 1.0f}, {777, 1.0f}}));
    Buffs magic = all;
    R::FilterBuffBySupport(magic, 1002);  // any other: physics rows go
    EXPECT_EQ(Sorted(magic), (Map{{100, 1.0f}, {130, 1.0f}, {777, 1.0f}}));
}

TEST_F(BattlePointSupporterTest, LineUpAndAssistTerms) {
    Character c;
    OwnedSupporter a;  // 1001: rank 1, skill level 1: team buff 101 + 0.1
    c.supporters[1001] = a;
    OwnedSupporter b;  // 1002, magic
    b.rank = 2;
    c.supporters[1002] = b;

    // Line-up: 1001 alone: 100 = 10 × 2, 105 = 1 + 1 × 0.5, 110 = 50 -> 20 + 3 + 25 = 48.
    c.team = {1001, 0, 0};
    EXPECT_EQ(R::CalculateSupporter(c, 1), 48u);
    Buffs team;
    R::AddTeamBuff(c, team);
    EXPECT_EQ(Sorted(team), (Map{{101, 0.1f}}));

    // 1002 in the line-up: its physics row 131 is dropped, its magic row 130 counts: 20 + 4 × 2 +
    // 100 ÷ 2 + 1000 = 1078.
    c.team = {1002, 0, 0};
    EXPECT_EQ(R::CalculateSupporter(c, 1), 1078u);

    // A supporter that is not owned adds nothing of its own, only the copied team buffs (101 from
    // the assisting 1001, which is not valued).
    Character e;
    e.supporters[1001] = a;
    e.team = {1002, 0, 0};
    e.assists = {1001, 0, 0, 0};
    EXPECT_EQ(R::CalculateSupporter(e, 1), 0u);

    c.team = {1001, 0, 0};

    // Assisting 1001 passes on 100, 105 and 110 finished with the team's 101: 20 × 1.1 = 22,
    // 105 = 1.5, 110 = 50 (valued 22 + 3 + 25 = 50).
    Buffs assist;
    R::AddAssistSupporterBuffs(c, 1001, &assist);
    EXPECT_EQ(Sorted(assist), (Map{{100, 20.0f * (1.0f + 0.1f)}, {105, 1.5f}, {110, 50.0f}}));

    struct Case {
        const char* what;
        std::array<std::uint32_t, 3> team;
        std::array<std::uint32_t, 4> assists;
        std::uint32_t expected;
    } cases[] = {
        {"assist slot 0 is never filtered", {0, 0, 0}, {1001, 0, 0, 0}, 50},
        {"assist slot 2 while line-up slot 1 is empty adds nothing",
         {1001, 0, 0},
         {0, 0, 1001, 0},
         0},
        // 1001 now gives its team buff twice (line-up and assist): 20 × 1.2 + 3 + 25.
        {"assist slot 1 belongs to line-up slot 0", {1001, 0, 0}, {0, 1001, 0, 0}, 52},
        {"empty slots add nothing", {1001, 1002, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        c.team = k.team;
        c.assists = k.assists;
        EXPECT_EQ(R::CalculateAssistSupporter(c, 1), k.expected) << k.what;
    }
}

TEST_F(BattlePointSupporterTest, BothTermsInTheHerosCombatPower) {
    Character c;
    c.supporters[1001] = OwnedSupporter{};
    c.team = {1001, 0, 0};
    c.assists = {1001, 0, 0, 0};
    // Hero: nothing but the team's 101 (unvalued) and level-1 promotion skill 601 (105 + 7 -> 14).
    // Line-up 48 (team buff counted twice now: 101 is unvalued); assist 20 × (1 + 0.2) = 24, + 3 +
    // 25 = 52.
    EXPECT_EQ(R::CalculateBattlePoint(c, nullptr), 14u + 48u + 52u);
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
