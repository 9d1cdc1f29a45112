// The raid series tables: codes, the difficulty rows they name, the unlock tests for the player and
// for a summary, the hardest open row, the wave index; and the raid reward draws.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "data/core/SystemLimitTable.h"
#include "data/hero/IUnlockConditions.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/RaidRewardDraws.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "data/modes/TeamWorkTable.h"
#include "platform/base/ArgumentException.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;

// Conditions that hold for the ids listed, and record every question.
class ListedConditions final : public Data::IUnlockConditions {
public:
    // Left empty, it refuses every id except 0.
    std::set<std::uint32_t> holding;
    // Mutable because CanUnlock is const and still has to record.
    mutable std::vector<std::pair<std::uint32_t, std::int64_t>> asked;
    bool CanUnlock(const Data::ICharacterData&, std::uint32_t id,
                   Data::UnlockParam param) const override {
        // The question is stored before it is answered, so refused ids show up too. A missing
        // param is stored as -1, which keeps it apart from the real param 0 of row 0.
        asked.emplace_back(id, param.value_or(-1));
        return id == 0 || holding.count(id) > 0;
    }
};

// Series 1 with nine rows (levels 2 to 4); row i unlocks with condition 100 + i, rank param i.
std::string Series() {
    std::string rows;
    // Three rows make a level: row i belongs to level i / 3 + 2 with difficulty i % 3, so row 4 is
    // level 3, difficulty 1. Each row has waves 1 and 4, and only wave 4 has a boss.
    for (int i = 0; i < 9; ++i) {
        rows += (i ? "," : "") +
                ("{\"Unlock\":{\"UnlockId\":" + std::to_string(100 + i) +
                 ",\"Param\":" + std::to_string(i) + "},\"MonsterRank\":" + std::to_string(i) +
                 ",\"Monsters\":[{\"GroupId\":1},{\"GroupId\":4,\"BossId\":9}]}");
    }
    // Series 1 and 3 hold equal rows, so a test can tell whether a row is traced to its own
    // series. Series 5 has a single row, for asking past the end.
    return R"({"Contents":{"1":{"Map":2,"MapName":"raid_1","Degree":[)" + rows +
           R"(]},"3":{"Degree":[)" + rows + R"(]},"5":{"Degree":[{"MonsterRank":50}]}}})";
}

// GoogleTest builds a new fixture for each test, so each test starts with its own table set.
class RaidTablesTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

// A code is series * 65536 + level * 256 + difficulty: 1, 2, 0 gives 65536 + 512 = 66048. The row
// index is (level - 2) * 3 + difficulty.
TEST_F(RaidTablesTest, CodesNameSeriesAndDifficultyRows) {
    auto raids = tables.Load<TeamWorkTable>(Series());
    using R = TeamWorkTable;
    EXPECT_EQ(R::GetCode(1, 2, 0), 66048);
    EXPECT_EQ(R::ParseMapId(66048), 1u);
    EXPECT_EQ(R::ParseIndex(66048), 0);
    EXPECT_EQ(R::GetCode(3, 4, 2), 197634);
    // 197634 is 3 * 65536 + 4 * 256 + 2, so the index is (4 - 2) * 3 + 2 = 8, the last row. Level
    // and difficulty are then worked back from the row's place.
    const DifficultyConfig& row = raids->GetDifficultyConfigByCode(197634);
    EXPECT_EQ(raids->Index(row), 8);
    EXPECT_EQ(raids->RequireLevel(row), 4u);
    EXPECT_EQ(raids->Difficulty(row), 2);
    EXPECT_EQ(raids->SeriesId(row), 3u);
    EXPECT_EQ(R::ParseIndex(R::GetCode(2, 3, 1)), 4);
    // Level 1 lies below the first row: (1 - 2) * 3 = -3. The message counts rows from one and so
    // names -2.
    EXPECT_EQ(ErrorOf([&] { raids->GetDifficultyConfigByCode(R::GetCode(1, 1, 0)); }),
              "没有难度为-2的配置信息");
    EXPECT_EQ(raids->Index(raids->GetDifficultyConfigByCode(R::GetCode(1, 2, 3))),
              3);  // level 3, difficulty 0
    // Series 32768 reaches the sign bit of the 32-bit code. Shifting back gives -32768, which
    // reads as 4294934528 when unsigned, and the lookup then reports that id as missing.
    EXPECT_EQ(R::ParseMapId(R::GetCode(32768, 2, 0)), 4294934528u);
    EXPECT_EQ(ErrorOf([&] { raids->GetDifficultyConfigByCode(R::GetCode(32768, 2, 0)); }),
              "没有ID为4294934528的配置");
    EXPECT_EQ(ErrorOf([&] { R::GetMonsterConfigByDifficulty(raids->GetRaidStageConfig(5), 1); }),
              "没有难度为2的配置信息");

    // Waves are found by GroupId, not by position: wave 4 is the second entry of the row, and wave
    // 2 is an error although the row has two entries.
    EXPECT_TRUE(IsBoss(raids->GetMonstersCountConfig(row, 4)));
    EXPECT_FALSE(IsBoss(raids->GetMonstersCountConfig(row, 1)));
    EXPECT_EQ(ErrorOf([&] { raids->GetMonstersCountConfig(row, 2); }), "没有第2波怪物配置");

    // The solo table resolves the group table's codes in its own rows.
    auto solo = tables.Load<TeamWorkSoloTable>(
        R"({"Contents":{"3":{"Degree":[{},{},{"MonsterRank":77}]}}})");
    EXPECT_EQ(solo->GetDifficultyConfigByCode(R::GetCode(3, 2, 2)).monsterrank(), 77u);
    // Index knows a row by the object inside the table, not by its contents. An equal copy is
    // refused, so callers must hold on to the reference they got.
    const DifficultyConfig copy = row;
    EXPECT_THROW(raids->Index(copy), std::logic_error);
}

// A row below the player's level is open at once, a row at that level is decided by its condition,
// and a row above it is closed. With promotion 3 these are rows 0 to 2, 3 to 5 and 6 to 8.
TEST_F(RaidTablesTest, UnlockByLevelThenCondition) {
    auto raids = tables.Load<TeamWorkTable>(Series());
    const OneRaidStageConfig& series = raids->GetRaidStageConfig(1);
    TestSupport::FakeCharacter player;
    player.promotion = 3;
    ListedConditions conditions;
    conditions.holding = {104};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(TeamWorkTable::CanUnlock(series, i, player, conditions)) << i;
    EXPECT_TRUE(conditions.asked.empty());  // level 2 passes untested
    EXPECT_FALSE(TeamWorkTable::CanUnlock(series, 3, player, conditions));
    EXPECT_TRUE(TeamWorkTable::CanUnlock(series, 4, player, conditions));
    EXPECT_FALSE(TeamWorkTable::CanUnlock(series, 5, player, conditions));
    // Each tested row asks once, passing its own UnlockId and Param, and the refused rows 103 and
    // 105 are recorded as well.
    EXPECT_EQ(conditions.asked,
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{103, 3}, {104, 4}, {105, 5}}));
    // Rows 6 and 8 need level 4, and their conditions do not hold either. 9 and -1 lie outside the
    // nine rows and must answer false instead of throwing.
    for (int i : {6, 8, 9, -1})
        EXPECT_FALSE(TeamWorkTable::CanUnlock(series, i, player, conditions)) << i;

    // This overload takes no conditions object: the summary's rank is compared with the row's
    // Param, and UnlockId plays no part in the call.
    Data::SimpleUserData summary;
    summary.set_level(3);
    summary.set_rank(4);
    EXPECT_TRUE(TeamWorkTable::CanUnlock(series, 4, summary));   // Rank = Param
    EXPECT_FALSE(TeamWorkTable::CanUnlock(series, 5, summary));  // one less
    EXPECT_TRUE(TeamWorkTable::CanUnlock(series, 2, summary));
    EXPECT_FALSE(TeamWorkTable::CanUnlock(series, 6, summary));

    // A row without Unlock reads as condition 0.
    auto bare = tables.Load<TeamWorkTable>(R"({"Contents":{"1":{"Degree":[{}]}}})");
    // Level 2 now equals the row's level, so the condition does get asked, and ListedConditions
    // accepts id 0.
    player.promotion = 2;
    EXPECT_TRUE(TeamWorkTable::CanUnlock(bare->GetRaidStageConfig(1), 0, player, conditions));
}

TEST_F(RaidTablesTest, TheHardestOpenRowStaysWithinTheGamesLevels) {
    auto raids = tables.Load<TeamWorkTable>(Series());
    const OneRaidStageConfig& series = raids->GetRaidStageConfig(1);
    TestSupport::FakeCharacter player;
    ListedConditions conditions;
    // All nine conditions hold, so only the levels can limit the result.
    conditions.holding = {100, 101, 102, 103, 104, 105, 106, 107, 108};
    player.promotion = 1;
    // Promotion 1 is below the first row's level 2, so no row is open and the answer is null,
    // which callers must expect.
    EXPECT_EQ(TeamWorkTable::GetMostDifficult(series, player, conditions), nullptr);
    player.promotion = 9;
    tables.Load<SystemLimitTable>(R"({"Contents":{"1":{"MaxLevel":3}}})");
    // Promotion 9 would open row 8, but MaxLevel 3 stops the search at level 3, whose last row is
    // (3 - 2) * 3 + 2 = 5. The result points into the series and is not a copy.
    EXPECT_EQ(TeamWorkTable::GetMostDifficult(series, player, conditions), &series.degree(5));
}

// A load that throws must leave the table loaded before it in place as the current instance.
TEST_F(RaidTablesTest, ADuplicateWaveFailsTheLoad) {
    auto raids = tables.Load<TeamWorkTable>(Series());
    EXPECT_THROW(
        tables.Load<TeamWorkTable>(
            R"({"Contents":{"1":{"Degree":[{"Monsters":[{"GroupId":2},{"GroupId":2}]}]}}})"),
        platform::ArgumentException);
    EXPECT_EQ(TeamWorkTable::Instance(), raids);
}

// Builds a row that belongs to no table, which is enough for the draws because they read only the
// row's own fields.
DifficultyConfig Row(const std::string& json) {
    return Data::SchemaCodec::ParseJson<DifficultyConfig>(json);
}

// The pick takes the first entry whose running weight sum reaches x. With weights 0 and 10, x = 0
// already picks item 1 and x = 1 picks item 2; with 10 and 10, x = 10 still picks item 1 and x =
// 11 picks item 2.
TEST_F(RaidTablesTest, CaptainDrawsTheChanceListThenOneWeightedPick) {
    const struct {
        const char* pool;
        std::int32_t total, x;
        std::uint32_t picked;
    } cases[] = {
        {R"([{"ItemId":1,"Possibility":0},{"ItemId":2,"Possibility":10}])", 10, 0, 1},
        {R"([{"ItemId":1,"Possibility":0},{"ItemId":2,"Possibility":10}])", 10, 1, 2},
        {R"([{"ItemId":1,"Possibility":10},{"ItemId":2,"Possibility":10}])", 20, 10, 1},
        {R"([{"ItemId":1,"Possibility":10},{"ItemId":2,"Possibility":10}])", 20, 11, 2},
    };
    for (const auto& c : cases) {
        const auto row = Row(
            std::string(R"({"Reward":[{"ItemId":7,"Possibility":50,"MinCount":3,"MaxCount":3}],)") +
            R"("RandomReward":)" + c.pool + "}");
        // x goes to the weighted pick and 49 to the chance roll, which hits because 49 is below
        // Possibility 50. MinCount equals MaxCount, so the count takes no number.
        ScriptedRandom random({c.x, 49});
        const auto rewards = RaidRewardDraws::GetRewards(row, random);
        // The pick is drawn first but listed last. Its count is 0 because the pool entries give no
        // Count.
        EXPECT_EQ(rewards, (RaidRewardDraws::Pairs{{7, 3}, {c.picked, 0}}))
            << c.pool << " at " << c.x;
        EXPECT_EQ(random.bounds,
                  (std::vector<std::int32_t>{c.total, 100}));  // the pick's number first
    }
    // A missed chance draws no count; an empty pool picks nothing.
    ScriptedRandom missed({0, 50});
    // The first number goes to the pick even though the pool is empty. The roll of 50 is not below
    // Possibility 50, so item 7 is missed.
    EXPECT_TRUE(
        RaidRewardDraws::GetRewards(Row(R"({"Reward":[{"ItemId":7,"Possibility":50}]})"), missed)
            .empty());
    EXPECT_TRUE(missed.Done());
    // An id drawn twice adds its counts in the dictionary.
    ScriptedRandom twice({0, 0});
    // The roll of 0 grants two of item 7, and the pool's only entry adds five more of it, so one
    // key holds 2 + 5 = 7.
    const auto merged = RaidRewardDraws::GetRewardsInDictionary(
        Row(R"({"Reward":[{"ItemId":7,"Possibility":100,"MinCount":2,"MaxCount":2}],"RandomReward":[{"ItemId":7,"Count":5}]})"),
        twice);
    EXPECT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged.at(7), 7);
}

TEST_F(RaidTablesTest, TopUpDrawsDifferentItemsByWeight) {
    // auto makes a copy of the reward list, so pool outlives the temporary row it was read from.
    const auto pool = Row(R"({"Reward":[{"ItemId":1,"Possibility":5,"MinCount":1,"MaxCount":1},
    {"ItemId":2,"Possibility":5,"MinCount":2,"MaxCount":2},{"ItemId":3,"Possibility":5,"MinCount":3,"MaxCount":3},
    {"ItemId":4,"Possibility":5,"MinCount":4,"MaxCount":4}]})")
                          .reward();
    std::vector<Data::ItemProto> current(1);
    current[0].set_id(2);
    ScriptedRandom random({0, 0});
    // 3 is the size to reach, not the number to add. Item 2 is held, so the first draw runs over 5
    // + 5 + 5 = 15; after item 1 is taken, the second runs over 10.
    RaidRewardDraws::ModifyReward(3, &current, pool, random);
    ASSERT_EQ(current.size(), 3u);
    EXPECT_EQ(current[1].id(), 1u);
    EXPECT_EQ(current[2].id(), 3u);  // item 1 left the pool; item 2 was held
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{15, 10}));

    // This source lists no numbers, since a full list and a null list must both return before
    // anything is drawn.
    ScriptedRandom none;
    RaidRewardDraws::ModifyReward(3, &current, {}, none);  // already full
    RaidRewardDraws::ModifyReward(3, nullptr, pool, none);
    std::vector<Data::ItemProto> held(1);
    held[0].set_id(1);
    ScriptedRandom empty({0});
    // The only item in the pool is already held, so nothing is left to choose. The temporary row
    // lives until the call ends, which keeps its reward list valid meanwhile.
    EXPECT_EQ(ErrorOf([&] {
                  RaidRewardDraws::ModifyReward(
                      2, &held, Row(R"({"Reward":[{"ItemId":1}]})").reward(), empty);
              }),
              "随机错误");
    // The failed top-up leaves the caller's list as it was.
    EXPECT_EQ(held.size(), 1u);
    // A negative total is the random source's error.
    std::vector<Data::ItemProto> fresh;
    EXPECT_THROW(RaidRewardDraws::ModifyReward(
                     1, &fresh, Row(R"({"Reward":[{"ItemId":1,"Possibility":-1}]})").reward(),
                     Data::RandomSource::Flint()),
                 std::exception);
}

}  // namespace
}  // namespace Orvex::Config
