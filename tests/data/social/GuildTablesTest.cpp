// The guild tables: levels by activity and their skills, boss steps, difficulties and rank rewards,
// mission draws, supporter ratings and reward tiers.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/core/FlintRandom.h"
#include "data/core/SystemLimitManager.h"
#include "data/core/SystemLimitSources.h"
#include "data/gear/SupportTable.h"
#include "data/hero/GuildSkills.h"
#include "data/idle/IdleTestSupport.h"
#include "data/social/GuildBossRewardTable.h"
#include "data/social/GuildBossTable.h"
#include "data/social/GuildMissionRewardTable.h"
#include "data/social/GuildMissionTable.h"
#include "data/social/SocialSources.h"
#include "data/social/SociatyTable.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "data/core/ISupporterData.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using Skills = std::vector<std::uint32_t>;

// Each test loads small JSON tables through the fixture's table set and checks the look-ups at
// their edges: thresholds, gaps, unordered rows, empty tables and unknown keys. Loading a table
// also makes it the one that static and free look-ups read, so the order of loads within a test
// matters. The social sources are installed before each test, because some look-ups reach the
// tables only through them.
class GuildTablesTest : public ::testing::Test {
protected:
    void SetUp() override { SocialSources::Install(); }
    // The key source is static and outlives the fixture, so it is cleared to keep one test's
    // source from reaching the next.
    void TearDown() override { SystemLimitSources::GuildBossKeys = nullptr; }
    IdleTest::TableSet tables;
};

TEST_F(GuildTablesTest, LevelsFollowActivityAndBringTheSkillsOfTheRowsUpToThem) {
    auto levels = tables.Load<SociatyTable>(R"({"Contents":{"1":{"Active":0,"Skill":11},
        "2":{"Active":100,"Skill":12},"3":{"Active":300,"Skill":13}}})");
    // The level is that of the last threshold reached: 99 stays at level 1 and 100 gives level 2.
    // Activity past the last threshold keeps level 3, and a negative value counts like 0.
    for (auto [active, level] :
         {std::pair{-5, 1u}, {0, 1u}, {99, 1u}, {100, 2u}, {300, 3u}, {10000, 3u}}) {
        EXPECT_EQ(levels->GetLevelByActive(active), level) << active;
    }
    EXPECT_EQ(levels->GetSkillsByLevel(0), Skills{});
    EXPECT_EQ(levels->GetSkillsByLevel(2), (Skills{11, 12}));
    EXPECT_EQ(levels->GetSkillsByLevel(7), (Skills{11, 12, 13}));
    EXPECT_EQ(GuildSkillsByLevel(1), Skills{11});  // the installed source
    // Unlike the skill list, which accepts level 7 of a three-row table, the config look-up throws
    // for a level without a row.
    EXPECT_EQ(ErrorOf([&] { levels->GetGuildConfigByLevel(99); }), "没有等级为99的公会配置");

    // Activity 10 is below the first threshold of 50, so the answer is 0, meaning no level at all.
    EXPECT_EQ(tables.Load<SociatyTable>(R"({"Contents":{"1":{"Active":50},"2":{"Active":100}}})")
                  ->GetLevelByActive(10),
              0u);
    // Lists follow table order; below the first row's key nothing counts.
    auto shuffled = tables.Load<SociatyTable>(
        R"({"Contents":{"2":{"Skill":12},"1":{"Skill":11},"3":{"Skill":13}}})");
    EXPECT_EQ(shuffled->GetSkillsByLevel(1), Skills{});
    // Rows 2 and 1 are taken in the order listed and the list ends before row 3, hence 12 ahead of
    // 11.
    EXPECT_EQ(shuffled->GetSkillsByLevel(2), (Skills{12, 11}));
    auto gap = tables.Load<SociatyTable>(
        R"({"Contents":{"1":{"Skill":11},"2":{"Skill":12},"4":{"Skill":14}}})");
    EXPECT_EQ(gap->GetSkillsByLevel(3), (Skills{11, 12, 14}));  // level 4's, the last row
    EXPECT_EQ(tables.Load<SociatyTable>(R"({"Contents":{}})")->GetSkillsByLevel(5), Skills{});
    tables.Drop<SociatyTable>();
    // With the table dropped, the free function answers with an empty list instead of failing.
    EXPECT_EQ(GuildSkillsByLevel(1), Skills{});
}

TEST_F(GuildTablesTest, BossesStepDifficultiesAndRankRewards) {
    auto bosses = tables.Load<GuildBossTable>(R"({"Contents":{"1":{},"2":{},
        "3":{"StageLevel":[{"Level":1},{"Level":2}],"Boss":[{"BossId":5},{"BossId":6}]}}})");
    // The step after the last boss wraps to 1, while an id outside the table is just increased by
    // one, so 7 gives 8.
    for (auto [id, next] : {std::pair{1u, 2u}, {2u, 3u}, {3u, 1u}, {7u, 8u}})
        EXPECT_EQ(bosses->GetNextID(id), next) << id;
    const auto& row = bosses->GetBossConfigByID(3);
    EXPECT_EQ(bosses->GetId(row), 3u);
    // Difficulties are zero-based indexes, so 1 picks the second entry, BossId 6. The error texts
    // count from one, so index 2 is reported as difficulty 3.
    EXPECT_EQ(GuildBossTable::GetBossDifficultyConfig(row, 1).bossid(), 6u);
    EXPECT_EQ(ErrorOf([&] { GuildBossTable::GetBossDifficultyConfig(row, 2); }),
              "没有难度为3的boss配置");
    EXPECT_EQ(ErrorOf([&] { GuildBossTable::GetDifficultyConfig(row, 2); }), "没有难度为3的配置");
    EXPECT_THROW(GuildBossTable::GetDifficultyConfig(row, -1),
                 platform::ArgumentOutOfRangeException);
    EXPECT_THROW(GuildBossTable::GetBossDifficultyConfig(row, -1),
                 platform::ArgumentOutOfRangeException);
    EXPECT_EQ(ErrorOf([&] { bosses->GetBossConfigByID(9); }), "没有ID为9的公会boss");
    EXPECT_EQ(GuildBossTable::MaxBossId(), 3u);  // the highest key without a limit table

    auto shuffled = tables.Load<GuildBossTable>(R"({"Contents":{"3":{},"1":{},"2":{}}})");
    // With row 3 listed first, the step from 3 gives 3 and not 1, so the wrap depends on table
    // order.
    EXPECT_EQ(shuffled->GetNextID(3), 3u);
    EXPECT_EQ(shuffled->GetNextID(1), 2u);
    EXPECT_EQ(tables.Load<GuildBossTable>(R"({"Contents":{}})")->GetNextID(0), 0u);

    auto rewards = tables.Load<GuildBossRewardTable>(
        R"({"Contents":{"1":{"Rank":1},"2":{"Rank":2},"3":{"Rank":3}}})");
    EXPECT_EQ(rewards->GetRewardConfigByRank(1)->rank(), 1);
    // Rank 3 has its own row; 4, 0 and -1 have none and fall back to the row with the highest key.
    for (int rank : {3, 4, 0, -1})
        EXPECT_EQ(rewards->GetRewardConfigByRank(rank)->rank(), 3) << rank;
    auto sparse =
        tables.Load<GuildBossRewardTable>(R"({"Contents":{"2":{"Rank":20},"1":{"Rank":10}}})");
    // Keys and ranks are separate: rank 1 matches no Rank value, although a row has key 1, so key
    // 2's row with rank 20 answers.
    EXPECT_EQ(sparse->GetRewardConfigByRank(1)->rank(), 20);  // the highest key
    EXPECT_EQ(sparse->GetRewardConfigByRank(10)->rank(), 10);
    // Ranks must be unique, and a duplicate makes the whole load throw.
    EXPECT_THROW(
        tables.Load<GuildBossRewardTable>(R"({"Contents":{"1":{"Rank":4},"2":{"Rank":4}}})"),
        platform::ArgumentException);
    EXPECT_EQ(GuildBossRewardTable::Instance(), sparse);  // the old table stays
    // An empty table has no row to fall back on, so callers must expect null.
    EXPECT_EQ(tables.Load<GuildBossRewardTable>(R"({"Contents":{}})")->GetRewardConfigByRank(1),
              nullptr);
}

struct Supporter final : Data::ISupporterData {
    Supporter(std::uint32_t id, std::uint32_t rank, std::uint32_t skill)
        : id(id), rank(rank), skill(skill) {}
    bool IsMainSupporter() const override { return false; }
    std::uint32_t ID() const override { return id; }
    void SetID(std::uint32_t value) override { id = value; }
    std::uint32_t GetArtifactBySlot(std::uint32_t) const override { return 0; }
    void SetArtifactBySlot(std::uint32_t, std::uint32_t) override {}
    std::uint32_t GetRank() const override { return rank; }
    std::uint32_t GetSkillLevel() const override { return skill; }
    std::uint32_t id, rank, skill;
};

TEST_F(GuildTablesTest, MissionsAreDrawnByWeightAndRateSupportersByCareer) {
    auto missions = tables.Load<GuildMissionTable>(R"({"Contents":{"1":{"Prob":10},
        "2":{"Prob":0},"3":{"Prob":30,"SkillType":3}}})");
    EXPECT_EQ(missions->TotalProb(), 40);
    std::map<std::uint32_t, int> drawn;
    // A fixed seed makes the 400 draws repeatable. With weights 10 and 30, about 100 and 300 are
    // expected, so the comparison below is no near tie.
    Data::FlintRandom::Seed(7);
    for (int i = 0; i < 400; ++i)
        ++drawn[missions->RandomMission()];
    EXPECT_EQ(drawn.count(2), 0u);
    EXPECT_GT(drawn[3], drawn[1]);
    // Without any weights the total is zero, and the first listed row, 5, is taken.
    EXPECT_EQ(tables.Load<GuildMissionTable>(R"({"Contents":{"5":{},"4":{}}})")->RandomMission(),
              5u);
    EXPECT_EQ(tables.Load<GuildMissionTable>(R"({"Contents":{}})")->RandomMission(), 0u);
    // The first table still answers from its own rows through this handle, though two later ones
    // were loaded since.
    EXPECT_EQ(missions->GetGuildMissionConfig(9), nullptr);

    // The rating finds a supporter's career by id in this table, so it must be loaded before
    // Calculate is called.
    tables.Load<SupportTable>(R"({"Contents":{"1001":{"Career":3},"1002":{"Career":1}}})");
    const OneGuildMission& mage = *missions->GetGuildMissionConfig(3);
    EXPECT_FLOAT_EQ(GuildMissionTable::Calculate(mage, Supporter(1001, 10, 5)), 30.3f);
    // Rank and skill equal those of the supporter above; only the career no longer matches the
    // mission's SkillType 3, which costs 20 points.
    EXPECT_FLOAT_EQ(GuildMissionTable::Calculate(mage, Supporter(1002, 10, 5)), 10.3f);
    EXPECT_EQ(ErrorOf([&] { GuildMissionTable::Calculate(mage, Supporter(7, 1, 1)); }),
              "为找到Id为7的支援者信息。");

    auto tiers = tables.Load<GuildMissionRewardTable>(R"({"Contents":{"30":{},"60":{},"100":{}}})");
    // A tier counts only once its points are fully reached: 29.9 earns none, and 99.5 still earns
    // the 60 tier.
    EXPECT_EQ(tiers->GetPeriod(29.9f), nullptr);
    EXPECT_EQ(tiers->NeededPoint(*tiers->GetPeriod(30.0f)), 30u);
    EXPECT_EQ(tiers->NeededPoint(*tiers->GetPeriod(99.5f)), 60u);
    EXPECT_EQ(tiers->HighestNeeded(), 100u);  // the end of the progress bar
    EXPECT_EQ(tiers->NeededPoint(*tiers->GetPeriod(250.0f)), 100u);
    auto listed = tables.Load<GuildMissionRewardTable>(R"({"Contents":{"60":{},"30":{}}})");
    // Both tiers are reached at 70 and the one listed last wins, so rows must be listed in rising
    // order to give the highest.
    EXPECT_EQ(listed->NeededPoint(*listed->GetPeriod(70.0f)), 30u);
}

TEST_F(GuildTablesTest, TheSampleRowsPrepare) {
    EXPECT_NE(tables.LoadSample<SociatyTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<GuildBossTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<GuildBossRewardTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<GuildMissionTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<GuildMissionRewardTable>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Config
