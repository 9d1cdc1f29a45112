// Combat power of a whole character, worked out by hand, and the buff sources one by one:
// equipment, gems, blessings, hero level and promotion, artifacts, guild, fashion.
#include <gtest/gtest.h>

#include "battle_point_fixture.h"

namespace Orvex::Config::BattlePointTest {
namespace {

using R = BattlePointRules;
using Map = std::map<std::uint32_t, float>;

class BattlePointCharacterTest : public BattlePointWorld {
protected:
    void SetUp() override { LoadWorld(); }
    void TearDown() override {
        R::SetGuildSkillsSource(nullptr);
        BattlePointWorld::TearDown();
    }

    // One piece of equipment (instance 1: equipment 11, level 3, upgrade level 4), one gem, one
    // skill with a rune, artifact 7 current, supporter 1001 in the line-up.
    static Character Hero() {
        Character c;
        c.equips[0] = 1;
        c.upgrades[0] = 4;
        c.owned[1] = {11, 3, 1};
        c.gems[0] = 400102;
        c.skills.push_back(std::make_shared<Skill>(501, 2, 9));
        c.current = std::make_shared<Artifact>(7, 1);
        c.artifacts.push_back(c.current);
        c.team[0] = 1001;
        OwnedSupporter s;
        s.rank = 2;
        s.passives = {801, 802};
        c.supporters[1001] = s;
        return c;
    }
};

TEST_F(BattlePointCharacterTest, HandComputedCharacter) {
    // Hero: 100 = 120 (own attribute at level 3) + 10 (artifact base buff); 105 = 10 (upgrade: 4 × 5
    // ÷ 2) + 2 (gem) + 7 (promotion skill); 110 = 7 (the one special of a rank-2 piece) + 10
    // (artifact attribute). Valued 130 + 19 × 2 + 17 ÷ 2 = 176.5 -> 176.
    // Skill 501 at level 2: 60, × 1.25 for the rune = 75.
    // Supporter 1001 (rank 2, skill level 1): 100 = 20 × 2 + 5 (passive 801; 802 is above 500);
    // 105 = 2 + 2 × 0.5 (crit scaled by the life factor); 110 = 100 × 0.5. Valued 45 + 6 + 25 = 76.
    // Artifact 7 is current: + 5000.
    Character c = Hero();
    Buffs buffs;
    EXPECT_EQ(R::CalculateBattlePoint(c, &buffs), 176u + 75u + 76u + 5000u);
    EXPECT_EQ(Sorted(buffs),
              (Map{{100, 130.0f}, {101, 0.1f}, {105, 19.0f}, {110, 17.0f}, {2001, 1.0f}}));
    EXPECT_EQ(R::CalculateSkill(c, 1), 75u);
    EXPECT_EQ(R::CalculateSupporter(c, 1), 76u);

    struct Case {
        const char* what;
        void (*change)(Character&);
        std::uint32_t expected;
    } cases[] = {
        {"no rune", [](Character& h) { h.skills[0] = std::make_shared<Skill>(501, 2, 0); },
         176 + 60 + 76 + 5000},
        {"current artifact 1000",
         [](Character& h) {
             h.current = std::make_shared<Artifact>(1000, 1);
             h.artifacts = {h.current};
         },
         176 + 75 + 76},
        {"no artifact",
         [](Character& h) {
             h.current = nullptr;
             h.artifacts.clear();
         },
         161 + 75 + 76},  // 120 + 19 × 2 + 7 ÷ 2 = 161.5
        {"no dictionary handed in", [](Character&) {}, 176 + 75 + 76 + 5000},
    };
    for (const Case& k : cases) {
        Character h = Hero();
        k.change(h);
        EXPECT_EQ(R::CalculateBattlePoint(h, nullptr), k.expected) << k.what;
    }

    // A caller's dictionary is added to, not cleared.
    Buffs held{{100, 5.0f}};
    EXPECT_EQ(R::CalculateBattlePoint(c, &held), 181u + 75u + 76u + 5000u);
    EXPECT_EQ(R::GetValue(&held, 100), 135.0f);
}

TEST_F(BattlePointCharacterTest, EquipmentAttributes) {
    struct Case {
        const char* what;
        OwnedEquip piece;
        std::uint32_t upgrade;
        Map expected;
    } cases[] = {
        {"rank 2: one special", {11, 3, 1}, 4, {{105, 10.0f}, {100, 120.0f}, {110, 7.0f}}},
        {"upgrade level 0: no upgrade attributes", {11, 3, 1}, 0, {{100, 120.0f}, {110, 7.0f}}},
        {"rank 1: no special", {13, 1, 1}, 0, {{100, 100.0f}}},
        {"rank 5: the specials there are", {14, 2, 1}, 0, {{100, 110.0f}, {110, 1007.0f}}},
        {"an equipment id the table lacks adds nothing", {99, 3, 1}, 0, {}},
        {"a drop level the table lacks adds nothing", {11, 3, 7}, 0, {}},
    };
    for (const Case& k : cases) {
        Character c;
        c.equips[0] = 1;
        c.upgrades[0] = k.upgrade;
        c.owned[1] = k.piece;
        Buffs buffs;
        R::AddEquipBuffs(c, buffs);
        EXPECT_EQ(Sorted(buffs), k.expected) << k.what;
    }

    // A broken attribute (denominator 0) has no growth and counts its Constant instead of an infinite
    // value; the piece's other attribute still counts.
    Character c;
    c.equips[1] = 2;
    c.owned[2] = {15, 1, 1};
    Buffs buffs;
    R::AddEquipBuffs(c, buffs);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 1.0f}, {105, 4.0f}}));

    // One piece alone, at the promotion level: 120 + 7 ÷ 2.
    Character hero = Hero();
    EXPECT_EQ(R::CalculateEquipBattlePoint(hero, 1), 123u);
    EXPECT_EQ(R::CalculateEquipBattlePoint(hero, 0), 0u);
    EXPECT_EQ(R::CalculateEquipBattlePoint(hero, 5), 0u);  // not owned

    // The same piece as a stored record holds it (what the server compares by) values the same;
    // a drop level of 0 counts at the promotion level; a broken piece counts 0 and never throws.
    const struct {
        R::EquipPiece piece;
        std::uint32_t expected;
    } pieces[] = {{{11, 3, 1}, 123}, {{11, 3, 0}, 123}, {{11, 3, 7}, 0}, {{99, 3, 1}, 0}};
    for (const auto& p : pieces) {
        EXPECT_EQ(R::CalculateEquipBattlePoint(p.piece, 1), p.expected)
            << p.piece.Eid << " " << p.piece.DropLevel;
        hero.owned[1] = {p.piece.Eid, p.piece.Level, p.piece.DropLevel};
        EXPECT_EQ(R::CalculateEquipBattlePoint(hero, 1), p.expected) << p.piece.Eid;
    }
}

TEST_F(BattlePointCharacterTest, Gems) {
    Character c;
    c.gems[3] = 400103;  // 105 and 100 at gem level 3
    c.gems[9] = 400102;
    Buffs buffs;
    R::AddGemBuffs(c, buffs);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 30.0f}, {105, 5.0f}}));
    c.gems[0] = 499999;
    EXPECT_THROW(R::AddGemBuffs(c, buffs), std::exception);
}

TEST_F(BattlePointCharacterTest, BlessingTiersAndBuffs) {
    struct Case {
        int rank4, others;
        std::int32_t tiers;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 0, 2},
                 {7, 0, 2}, {8, 0, 3}, {3, 3, 1}, {1, 3, 1}};
    for (const Case& k : cases) {
        Character c;
        c.blessId = 2;
        int slot = 0;
        for (int i = 1; i <= k.rank4; ++i)
            c.blessSuits[slot++] = 700200 + i;
        for (int i = 1; i <= k.others; ++i)
            c.blessSuits[slot++] = 700210 + i;
        EXPECT_EQ(R::CalculateBlessTierCount(c), k.tiers) << k.rank4 << " + " << k.others;
    }
    Character none;
    none.blessId = 3;  // a blessing the table lacks
    none.blessSuits[0] = 700201;
    none.blessSuits[1] = 700202;
    EXPECT_EQ(R::CalculateBlessTierCount(none), 0);

    // Blessing 1 passed: its suit entry (100 + 10) and both tiers (105 + 1, 101 + 0.1). Four worn
    // rank-4 pieces: 105 + 1 each, and two tiers of blessing 2: 105 + 1 each.
    Character c;
    c.blessId = 2;
    for (int i = 0; i < 4; ++i)
        c.blessSuits[i] = 700201 + i;
    Buffs buffs;
    R::AddBlessBuffs(c, buffs);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 10.0f}, {101, 0.1f}, {105, 7.0f}}));

    // A worn piece the suit table lacks ends the step; what came before stays, nothing is thrown.
    c.blessSuits[5] = 123;
    Buffs broken;
    EXPECT_NO_THROW(R::AddBlessBuffs(c, broken));
    EXPECT_EQ(Sorted(broken), (Map{{100, 10.0f}, {101, 0.1f}, {105, 5.0f}}));
}

TEST_F(BattlePointCharacterTest, HeroLevelAndPromotion) {
    Character c;
    c.rank = 2;
    Buffs buffs;
    // Level 2, stage 2: buff entries at level 2 + 2 × 5 − 5 = 7, and stage 2's promotion skill.
    R::AddCharacterBuffs(c, buffs, 2, 2);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 70.0f}, {105, 14.0f}}));
    // Stage 1 of level 1 lists skill 601 twice: it counts once.
    Buffs once;
    R::AddCharacterBuffs(c, once, 1, 1);
    EXPECT_EQ(Sorted(once), (Map{{105, 7.0f}}));

    c.rank = 9;  // level 9 + 5 = 14: the strict look-up fails
    EXPECT_THAT([&] { R::AddCharacterBuffs(c, buffs, 2, 2); },
                Fails("Id为1,BuffId为100的buff没有等级为14的buff信息"));
    c.rank = 1;
    EXPECT_THROW(R::AddCharacterBuffs(c, buffs, 1, 0), std::out_of_range);
    EXPECT_THROW(R::AddCharacterBuffs(c, buffs, 1, 3), std::out_of_range);
    EXPECT_THAT([&] { R::AddCharacterBuffs(c, buffs, 5, 1); }, Fails("晋升等级不可为5"));
}

TEST_F(BattlePointCharacterTest, CurrentAndCarriedArtifacts) {
    // Current 7 in full (100 + 10, 110 + 10, skill 2001 at level 1); carried 9 passes on a third of
    // its 100, 105 and 110; 7 carries its extra attribute (101 + 0.1).
    Character c;
    c.current = std::make_shared<Artifact>(7, 1);
    c.artifacts = {std::make_shared<Artifact>(9, 1), nullptr, std::make_shared<Artifact>(0, 1),
                   c.current};
    c.extraAttribute = {7};
    Buffs buffs;
    R::AddArtifactBuffs(c, buffs);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 10.0f / 3.0f + 10.0f},
                                  {101, 0.1f},
                                  {105, 0.0f},
                                  {110, 10.0f / 3.0f + 10.0f},
                                  {2001, 1.0f}}));

    // The current artifact counts in full also when the list lacks it; a later stage level counts.
    Character missing;
    missing.current = std::make_shared<Artifact>(7, 4);  // row 1 at 2, row 2 at 2
    Buffs full;
    R::AddArtifactBuffs(missing, full);
    EXPECT_EQ(Sorted(full), (Map{{100, 10.0f}, {110, 20.0f}, {2001, 2.0f}}));

    Character unknown;
    unknown.current = std::make_shared<Artifact>(8, 1);
    EXPECT_THAT([&] { R::AddArtifactBuffs(unknown, buffs); }, Fails("没有id为8的神器"));
}

TEST_F(BattlePointCharacterTest, GuildFashionAndGoldExp) {
    Character c;
    c.guildLevel = 3;
    c.monthCard = true;
    c.fashions = {1, 0, 99, 2};  // 99 has no row; 2 names no buff entry
    Buffs buffs;
    R::AddGuildBuffs(c, buffs);  // no guild source: no guild skills
    EXPECT_TRUE(buffs.empty());
    std::vector<std::uint32_t> asked;
    R::SetGuildSkillsSource([&asked](std::uint32_t level) {
        asked.push_back(level);
        return std::vector<std::uint32_t>{601};
    });
    R::GetGoldExpBuffs(c, &buffs);
    EXPECT_EQ(Sorted(buffs), (Map{{105, 7.0f}, {300, 0.05f}, {301, 0.05f}}));
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{3}));
    R::GetGoldExpBuffs(c, nullptr);
    c.guildLevel = 0;
    Buffs noGuild;
    R::AddGuildBuffs(c, noGuild);
    EXPECT_TRUE(noGuild.empty());
    EXPECT_EQ(asked.size(), 2u);

    Buffs fashion;
    R::AddFashionBuffs(c, fashion);
    EXPECT_EQ(Sorted(fashion), (Map{{250, 2.0f}}));
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
