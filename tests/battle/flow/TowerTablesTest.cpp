// What the tower reads of its tables: the extra buffs of its monsters and bosses take the floor as
// the buff level (a floor past the last level keeps the last value), and a floor's monster
// resources list melee, ranged and boss monsters once each, first seen first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/modes/IMonsterTowerUlmarch.h"
#include "data/hero/BuffData.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/TowerMonsterTable.h"
#include "data/idle/TowerStageTable.h"
#include "support/TableRows.h"

namespace Orvex::Data {
namespace {

class TowerTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        rows.Load<Config::BuffsPropertyTable>(R"({"Contents":{
            "1":{"BuffId":100,"BuffValue":[{"Lv":1,"Value":20},{"Lv":2,"Value":32},{"Lv":3,"Value":44}]},
            "2":{"BuffId":105,"BuffValue":[{"Lv":1,"Value":200},{"Lv":2,"Value":320}]}}})");
        rows.Load<Config::TowerMonsterTable>(
            R"({"Contents":{"1":{"MonsterProperty":[1],"BossProperty":[1,2]}}})");
        rows.LoadSample<Config::MonsterPropertyTable>();
        rows.Load<Config::TowerStageTable>(R"({"Contents":{
            "1":{"Floor":1,"Map":1,"Wave":2,"Monsters":{"MeleeMonsterPool":[101,103,101],
                 "RangedMonsterPool":[102,103]},"Boss":{"BossID":0}},
            "2":{"Floor":2,"Map":1,"Wave":0,"Monsters":{"MeleeMonsterPool":[101]},
                 "Boss":{"BossID":201}}}})");
    }
    TestSupport::TableRows rows;
};

TEST_F(TowerTablesTest, ExtraBuffsUseTheFloorAsLevelAndKeepTheLastValuePastIt) {
    struct Case {
        std::uint32_t floor;
        float monster, bossSecond;
    };
    for (const Case c : {Case{1, 20, 200}, Case{2, 32, 320}, Case{3, 44, 320}, Case{40, 44, 320}}) {
        const auto monster = IMonsterTowerUlmarch::GetMonsterExBuffs(c.floor);
        ASSERT_EQ(monster.size(), 1u);
        EXPECT_EQ(monster[0].ID, 100u);
        EXPECT_FLOAT_EQ(monster[0].ActualValue(), c.monster) << "floor " << c.floor;
        const auto boss = IMonsterTowerUlmarch::GetBossExBuffs(c.floor);
        ASSERT_EQ(boss.size(), 2u);
        EXPECT_EQ(boss[1].ID, 105u);
        EXPECT_FLOAT_EQ(boss[1].ActualValue(), c.bossSecond) << "floor " << c.floor;
    }
}

TEST_F(TowerTablesTest, AFloorsMonsterResourcesAreListedOnceInTheOrderSeen) {
    EXPECT_EQ(IGameModeProTowerUlmarch::GetMonstersByFloor(1),
              (std::vector<std::string>{"Goblin_Melee", "Skeleton_Warrior", "Goblin_Archer"}));
    EXPECT_EQ(IGameModeProTowerUlmarch::GetMonstersByFloor(2),
              (std::vector<std::string>{"Goblin_Melee", "Goblin_King"}));
    EXPECT_TRUE(IGameModeProTowerUlmarch::GetMonstersByFloor(3).empty());
}

}  // namespace
}  // namespace Orvex::Data
