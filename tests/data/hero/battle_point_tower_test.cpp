// Combat power of the tower hero: rank, artifact, passives, weekly buffs and tower supporters, all
// valued at promotion level 4.
#include <gtest/gtest.h>

#include "battle_point_fixture.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerPassiveSkillTable.h"
#include "data/idle/TowerSupporterTable.h"
#include "data/idle/TowerWeeklyBuffTable.h"

namespace Orvex::Config::BattlePointTest {
namespace {

using R = BattlePointRules;
using Map = std::map<std::uint32_t, float>;

class BattlePointTowerTest : public BattlePointWorld {
protected:
    void SetUp() override {
        LoadWorld();
        Load<TowerHeroUpgradeTable>(
            R"({"Contents":{"1":{"Properties":[1],"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":250}]}}})");
        Load<TowerPassiveSkillTable>(R"({"Contents":{"1":{"PassiveSkill":901,"Cost":[10,20]}}})");
        Load<TowerWeeklyBuffTable>(R"({"Contents":{"2":911,"5":911}})");
        Load<TowerSupporterTable>(R"({"Contents":{"3":{"Property":[2]},"4":{}}})");
    }

    static TowerCharacter Hero() {
        TowerCharacter t;
        t.rank = 10;
        t.artifactId = 7;
        t.artifactLevel = 1;
        t.passives = {{1, 2}, {5, 1}};  // 5: not a tower passive
        t.weeklyProgress = 3;
        t.supporters = {1001, 0, 1002};
        t.supporterRanks = {4, 0, 0};
        t.supporterSkillLevels = {1, 0, 3};
        return t;
    }
};

TEST_F(BattlePointTowerTest, HandComputedTowerHero) {
    // 100 = 100 (rank 10) + 10 (artifact base buff) + 4 (weekly buff of week 2); 105 = 2 (passive 1
    // at level 2); 110 = 10 (artifact attribute); the rank's 160 and 106; team buff 101 of 1001.
    // At promotion level 4: 114 × 10 + 2 × 2 + 10 ÷ 2 = 1149. Supporter 1001 at rank 4: 105 + 4
    // -> 8; 1002 at rank 0 adds nothing of its own.
    TowerCharacter t = Hero();
    Buffs buffs;
    EXPECT_EQ(R::CalculateTowerBattlePoint(t, &buffs), 1149u + 8u);
    EXPECT_EQ(Sorted(buffs), (Map{{100, 114.0f},
                                  {101, 0.1f},
                                  {105, 2.0f},
                                  {106, 10.0f * 0.05f},
                                  {110, 10.0f},
                                  {160, 10.0f * 0.05f}}));
    EXPECT_EQ(R::CalculateTowerSupporter(t), 8u);
    EXPECT_EQ(R::CalculateTowerBattlePoint(t, nullptr), 1157u);

    TowerCharacter early = Hero();
    early.weeklyProgress = 1;  // below every week of the table
    Buffs weekless;
    R::AddWeeklyTowerBuffs(early, weekless);
    EXPECT_TRUE(weekless.empty());
}

TEST_F(BattlePointTowerTest, TowerSupporters) {
    Buffs rank0;
    R::AddTowerSupporterBuffs(1001, 0, 5, &rank0);
    EXPECT_TRUE(rank0.empty());

    Buffs low, high;
    R::AddTowerSupporterBuffs(1001, 4, 1, &low);
    R::AddTowerSupporterBuffs(1001, 4, 5, &high);  // the skill level changes nothing
    EXPECT_EQ(Sorted(low), (Map{{105, 4.0f}, {106, 4.0f * 0.05f}, {160, 4.0f * 0.05f}}));
    EXPECT_EQ(Sorted(high), Sorted(low));
    R::AddTowerSupporterBuffs(1002, 4, 1, nullptr);

    // Quality 4 has an empty list: only ratio and speed (130, 131) and the rank's shares.
    Buffs magic;
    R::AddTowerSupporterBuffs(1002, 2, 1, &magic);
    EXPECT_EQ(Sorted(magic),
              (Map{{106, 2.0f * 0.05f}, {130, 1000.0f}, {131, 2000.0f}, {160, 2.0f * 0.05f}}));

    // Team buffs come from the skill levels, whatever the ranks.
    TowerCharacter t = Hero();
    t.supporterRanks = {0, 0, 0};
    Buffs team;
    R::AddTowerTeamBuff(t, &team);
    EXPECT_EQ(Sorted(team), (Map{{101, 0.1f}}));
    R::AddTowerTeamBuff(t, nullptr);
}

TEST_F(BattlePointTowerTest, Failures) {
    TowerCharacter unknown = Hero();
    unknown.artifactId = 8;
    EXPECT_THAT([&] { R::CalculateTowerBattlePoint(unknown, nullptr); }, Fails("没有id为8的神器"));
    TowerCharacter high = Hero();
    high.rank = 11;  // the tower hero's buff entry lists levels 1 to 10 only
    EXPECT_THAT([&] { R::CalculateTowerBattlePoint(high, nullptr); },
                Fails("Id为1,BuffId为100的buff没有等级为11的buff信息"));
    TowerCharacter stranger = Hero();
    stranger.supporters = {4242, 0, 0};
    stranger.supporterSkillLevels = {1, 0, 0};
    EXPECT_THAT([&] { R::CalculateTowerBattlePoint(stranger, nullptr); },
                Fails("为找到Id为4242的支援者信息。"));
}

}  // namespace
}  // namespace Orvex::Config::BattlePointTest
