// The stage, map style, battle requirement, boss fight and floor ranking tables: look-ups by the keys
// their rows carry, their error texts, preparation failures and the boss codes.
#include <string>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "data/idle/IdleTestSupport.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/SystemLimitTable.h"
#include "data/modes/BattleRequirementTable.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/BossRankingListTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/modes/StageTable.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;

class ModeTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ModeLimitSources::Install(); }
    IdleTest::TableSet tables;
};

// Floors 1 to 3 stored under keys 1, 2 and 7; floor 3 has no level entries.
constexpr const char* kStages = R"({"Contents":{
  "1":{"Floor":1,"Map":5,"LevelEvents":[{"LevelRequirement":1},{"LevelRequirement":2}]},
  "2":{"Floor":2,"Map":6,"LevelEvents":[{"LevelRequirement":21}]},
  "7":{"Floor":3}}})";

TEST_F(ModeTablesTest, StagesAreFoundByTheirFloorAndLevelEntry) {
    auto stages = tables.Load<StageTable>(kStages);
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->GetStageByFloor(1).map(), 5u);
    EXPECT_EQ(stages->GetStageByFloor(3).floor(), 3);  // stored under key 7
    EXPECT_EQ(ErrorOf([&] { stages->GetStageByFloor(-1); }), "找不到第-1楼的配置");
    EXPECT_EQ(ErrorOf([&] { stages->GetStageByFloor(4); }), "找不到第4楼的配置");
    EXPECT_EQ(ErrorOf([&] { stages->GetStageByFloor(7); }), "找不到第7楼的配置");

    const OneStage& first = stages->GetStageByFloor(1);
    EXPECT_EQ(StageTable::GetStageConfigByLevel(first, 1).levelrequirement(), 1u);
    EXPECT_EQ(StageTable::GetStageConfigByLevel(first, 2).levelrequirement(),
              2u);  // level = count: the last
    EXPECT_EQ(ErrorOf([&] { StageTable::GetStageConfigByLevel(first, 0); }),
              "没有阶段为0的stage配置");
    EXPECT_EQ(ErrorOf([&] { StageTable::GetStageConfigByLevel(first, 3); }),
              "没有阶段为3的stage配置");
    EXPECT_EQ(ErrorOf([&] { StageTable::GetStageConfigByLevel(stages->GetStageByFloor(3), 1); }),
              "没有阶段为1的stage配置");

    // The map name goes through the map style table.
    EXPECT_THROW(StageTable::GetMapName(first), std::logic_error);
    tables.Load<MapStyleConfigTable>(R"({"Contents":{"5":{"Scene":"Map_Ice"}}})");
    EXPECT_EQ(StageTable::GetMapName(first), "Map_Ice");
    EXPECT_EQ(ErrorOf([&] { StageTable::GetMapName(stages->GetStageByFloor(2)); }),
              "没有id为6的场景配置");
}

TEST_F(ModeTablesTest, TheHighestFloorIsTheLimitOrElseTheHighestStageKey) {
    EXPECT_EQ(StageTable::GetMaxFloor(), 0u);  // neither table
    tables.Load<StageTable>(kStages);
    EXPECT_EQ(StageTable::GetMaxFloor(), 7u);  // the key counts, not the Floor
    tables.Load<SystemLimitTable>(R"({"Contents":{"1":{"MaxFloor":2}}})");
    EXPECT_EQ(StageTable::GetMaxFloor(), 2u);
}

TEST_F(ModeTablesTest, DuplicateKeysFailTheLoadAndKeepThePublishedTable) {
    auto stages = tables.Load<StageTable>(kStages);
    EXPECT_THROW(tables.Load<StageTable>(R"({"Contents":{"1":{"Floor":4},"2":{"Floor":4}}})"),
                 platform::ArgumentException);
    EXPECT_EQ(StageTable::Instance(), stages);

    const struct {
        const char* name;
        std::function<void()> load;
    } cases[] = {
        {"BattleRequirement Level",
         [&] {
             tables.Load<BattleRequirementTable>(
                 R"({"Contents":{"1":{"RankBattlePoint":[{"Level":2},{"Level":2}]}}})");
         }},
        {"BossFightConfig Lv",
         [&] {
             tables.Load<BossFightConfigTable>(
                 R"({"Contents":{"1":{"Boss":[{"Lv":1},{"Lv":1}]}}})");
         }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.load(), platform::ArgumentException) << c.name;
}

TEST_F(ModeTablesTest, MapStyleColoursAndBossEnvironments) {
    auto styles = tables.Load<MapStyleConfigTable>(R"({"Contents":{
    "1":{"Scene":"Map_Forest","Light":{"Color":"FF000080"}},
    "130000":{"Scene":"Map_Forest","Name":"forest_boss"}}})");
    EXPECT_EQ(ErrorOf([&] { styles->GetScene(0); }), "没有id为0的场景配置");
    using Color = ConfigsExtensions::Color;
    const auto colour = [](const char* text) {
        OneMapStyleConfig row;
        row.mutable_light()->set_color(text);
        return ConfigsExtensions::GetColor(
            row, [](const OneMapStyleConfig& r) { return r.light().color(); });
    };
    EXPECT_EQ(colour("FF000080"), (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(colour("FF0000"), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(colour("FF-00-00-80"), colour("FF000080"));
    EXPECT_EQ(ConfigsExtensions::GetBossFightEnvironment(*styles, styles->GetScene(1)).name(),
              "forest_boss");
}

TEST_F(ModeTablesTest, BattleRequirementsMatchExactLevels) {
    auto table = tables.Load<BattleRequirementTable>(R"({"Contents":{
    "3":{"RankBattlePoint":[{"Level":1,"RecommandBattlePoint":100},{"Level":5,"RecommandBattlePoint":500}]},
    "4":{}}})");
    const auto& row = table->GetBattleRequirementConfigByLevel(3);
    EXPECT_EQ(table->GetLevel(row), 3u);
    EXPECT_EQ(table->GetBattlePoint(row, 5), 500u);
    EXPECT_EQ(ErrorOf([&] { table->GetBattlePoint(row, 3); }),
              "没有晋升等级为3, 人物等级为3的默认匹配战力配置");
    EXPECT_THROW(table->GetBattlePoint(table->GetBattleRequirementConfigByLevel(4), 1),
                 std::runtime_error);
    EXPECT_EQ(ErrorOf([&] { table->GetBattleRequirementConfigByLevel(5); }),
              "没有晋升等级为5的配置");
    const OneLevelBattleRequirement copy = row;
    EXPECT_THROW(table->GetBattlePoint(copy, 5), std::logic_error);
}

TEST_F(ModeTablesTest, BossDifficultiesByLevelAndTheMaxProgress) {
    auto bosses = tables.Load<BossFightConfigTable>(R"({"Contents":{
    "4":{"BossDescription":"d4","Unlock":[{"UnlockId":1203,"UnlockData":1}],"Boss":[
      {"Lv":1,"BossGroup":[{"BossId":41},{"BossId":42},{"BossId":43,"BossExtraSkill":[7,8]}]},
      {"Lv":3,"BossGroup":[{"BossId":44}]},
      {"Lv":10,"BossGroup":[{},{},{}]}]},
    "5":{"Boss":[{"Lv":10,"BossGroup":[{},{},{}]},{"Lv":7}]},
    "6":{}}})");
    const OneBossConfig& row = bosses->GetBossConfigById(4);
    EXPECT_EQ(bosses->GetBossID(row), 4u);
    EXPECT_EQ(ErrorOf([&] { bosses->GetBossConfigById(0); }), "没有Id为0的boss信息");
    EXPECT_EQ(bosses->GetBossConfigByDifficulty(row, 3, 0).bossid(), 44u);
    EXPECT_EQ(bosses->GetBossConfigByDifficulty(row, 1, 2).bossid(), 43u);
    EXPECT_EQ(ErrorOf([&] { bosses->GetBossConfigByDifficulty(row, 2, 0); }),
              "Level2无法挑战boss4");
    EXPECT_EQ(ErrorOf([&] { bosses->GetBossConfigByDifficulty(row, 1, 3); }),
              "没有难度为3 id为4的boss信息");
    EXPECT_THROW(bosses->GetBossConfigByDifficulty(row, 1, -1),
                 platform::ArgumentOutOfRangeException);
    EXPECT_THROW(bosses->GetBossConfigByDifficulty(bosses->GetBossConfigById(6), 1, 0),
                 std::runtime_error);

    EXPECT_EQ(bosses->GetMaxProgressByLevel(10), 5);
    EXPECT_EQ(bosses->GetMaxProgressByLevel(1), 2);
    EXPECT_EQ(bosses->GetMaxProgressByLevel(7), -1);
    EXPECT_EQ(ErrorOf([&] { bosses->GetMaxProgressByLevel(2); }), "没有等级为2时可打的怪兽信息");

    EXPECT_EQ(bosses->GetUnlockConditions(row), (BossFightConfigTable::UnlockList{{1203, 1}}));
    EXPECT_TRUE(bosses->GetUnlockConditions(bosses->GetBossConfigById(6)).empty());
    auto skills =
        BossFightConfigTable::GetBossExtraSkill(bosses->GetBossConfigByDifficulty(row, 1, 2));
    skills.push_back(9);
    EXPECT_EQ(bosses->GetBossConfigByDifficulty(row, 1, 2).bossextraskill_size(), 2);
    const OneBossConfig copy = row;
    EXPECT_THROW(bosses->GetBossID(copy), std::logic_error);
}

TEST_F(ModeTablesTest, BossCodesAndTheDifficultyRecordInJson) {
    EXPECT_EQ(BossFightConfigTable::GetFightCode(3, 2), 8u);
    EXPECT_EQ(BossFightConfigTable::BossIdOfCode(8), 3u);
    EXPECT_EQ(BossFightConfigTable::DifficultyOfCode(8), 2u);
    EXPECT_EQ(BossFightConfigTable::ProgressStage(0x13), 1u);
    EXPECT_EQ(BossFightConfigTable::ProgressValue(0x13), 3);
    EXPECT_EQ(BossFightConfigTable::GetProgressCode(1, 3), 0x13);

    const std::string json =
        R"({"BossId":1,"BossLv":2,"BossRank":3,"BossExtraSkill":[4],)"
        R"("Reward":[{"ItemId":5,"Possibility":6,"MinCount":"7","MaxCount":"8"}],"BattlePoint":9,)"
        R"("HPRatio":1.5,"ATKRatio":2.5,"SPRatio":3.5,"LevelRequirement":10,"RankRequirement":11})";
    const auto config = Data::SchemaCodec::ParseJson<OneBossConfig::BossDifficultyConfig>(json);
    EXPECT_EQ(Data::SchemaCodec::ToJson(config), json);
}

TEST_F(ModeTablesTest, FloorRankingRowsKnowTheirFloor) {
    auto ranking = tables.Load<BossRankingListTable>(
        R"({"Contents":{"10":{"Skill1":1},"11":{"Artifact":7}}})");
    EXPECT_EQ(ranking->GetFloorRank(12), nullptr);
    ASSERT_NE(ranking->GetFloorRank(11), nullptr);
    EXPECT_EQ(ranking->GetFloor(*ranking->GetFloorRank(11)), 11u);
    EXPECT_EQ(ranking->GetFloor(OneFloorRank(*ranking->GetFloorRank(11))), 0u);
}

}  // namespace
}  // namespace Orvex::Config
