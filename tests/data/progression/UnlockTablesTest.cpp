// Unlock conditions and system flags, growth lines, hero growth and task types, daily tasks with
// activity rewards, missions and menu routes.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "../../support/FakeCharacter.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsPlayer.h"
#include "data/core/FlintRandom.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/MenuRouteTable.h"
#include "data/progression/MissionTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "platform/base/OverflowException.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;

// The character answers the conditions read that the shared fake leaves neutral.
struct Character final : TestSupport::FakeCharacter {
    // Packed as a count in the bits from 16 up and a floor in bits 8 to 15: (3 << 16) + 0x200 is
    // count 3, floor 2. The tests below set it to either side of floor 2.
    std::int32_t trial = 0;
    std::int64_t gems = 0;
    std::uint32_t castle = 0;
    std::map<std::uint32_t, std::int32_t> growthRewards;
    std::set<std::uint32_t> skillsLearned;
    std::int32_t GetTrialProgress() const override { return trial; }
    std::int64_t GetGemCountByLevel(std::uint32_t) const override { return gems; }
    // Building 3 is the one whose level the tests vary; other ids answer 0, so a table that asked
    // for a different building would see no level.
    std::uint32_t GetBuildingLevelByID(std::uint32_t id) const override {
        return id == 3 ? castle : 0;
    }
    // Looks the line up with find because operator[] is not available on a const map; a line with
    // no entry counts as 0 rewards claimed.
    std::int32_t GetGrowthTaskReward(std::uint32_t id) const override {
        auto it = growthRewards.find(id);
        return it == growthRewards.end() ? 0 : it->second;
    }
    Ids GetSkills() const override { return Ids(skillsLearned.begin(), skillsLearned.end()); }
};

class UnlockTablesTest : public ::testing::Test {
protected:
    // SpIds is static and outlives a test, so it is emptied both before and after. Without that,
    // supporters loaded by one test would fill the slots another expects to be unconfigured.
    void SetUp() override {
        InstallProgressionSources();
        UnlockConditionsTable::SpIds.clear();
    }
    void TearDown() override { UnlockConditionsTable::SpIds.clear(); }

    // Takes the rows as bare "id":{...} pairs joined by commas and adds the enclosing JSON. The
    // load also makes the table reachable for static lookups, so a caller may drop the returned
    // pointer.
    std::shared_ptr<const UnlockConditionsTable> Conditions(const std::string& rows) {
        return tables.Load<UnlockConditionsTable>(R"({"Contents":{)" + rows + "}}");
    }
    IdleTest::TableSet tables;
    Character c;
};

struct Outcome {
    bool met;
    std::uint32_t current, total;
};

Outcome Probe(const UnlockConditionsTable& table, const Data::ICharacterData& c, std::uint32_t id,
              Data::UnlockParam param = std::nullopt) {
    // Both counters start at 99, a value no expectation uses, so an expected 0 proves that
    // CanUnlock wrote it.
    Outcome o{false, 99, 99};
    o.met = table.CanUnlock(c, id, o.current, o.total, param);
    return o;
}

// Uses EXPECT rather than ASSERT so that one wrong case still reports all three values, with the
// text naming the case.
void Expect(const Outcome& o, bool met, std::uint32_t current, std::uint32_t total,
            const std::string& what) {
    EXPECT_EQ(o.met, met) << what;
    EXPECT_EQ(o.current, current) << what;
    EXPECT_EQ(o.total, total) << what;
}

// Relation 4 passes when the measured value is at least the parameter: 2 against 2 and 3 against 2
// are met, 0 against 1 is not. The cases share one character, so values set early, such as rank
// 12, still count in later lines.
TEST_F(UnlockTablesTest, ConditionsMeasureTheCharacterAndCompareByTheRowsRelation) {
    auto table =
        Conditions(R"("1022":{},"1181":{"Relation":1},"2101":{"Relation":4},"1090":{"Relation":4},
      "1110":{"Relation":4},"2012":{"Relation":4},"1400":{"Relation":0},"1401":{"Relation":4},"1000":{"Relation":6},
      "1161":{"Relation":4},"1500":{"Relation":4})");
    // Id 0 has no row here and is still met, so it stands for no condition at all; another id
    // without a row raises an error.
    Expect(Probe(*table, c, 0, 5), true, 0, 0, "0");
    Expect(Probe(*table, c, 1181), true, 1, 1, "1181");
    // The goal is promotion 3 at stage 2. At promotion 3 the progress counts stages (1 of 2); at
    // other promotions it counts promotions, so stage 5 at promotion 2 still shows 2 of 3.
    for (auto [promotion, stage, met, current, total] : {std::tuple{3u, 1u, false, 1u, 2u},
                                                         {3u, 2u, true, 2u, 2u},
                                                         {4u, 0u, true, 4u, 3u},
                                                         {2u, 5u, false, 2u, 3u}}) {
        c.promotion = promotion;
        c.stage = stage;
        Expect(Probe(*table, c, 1022), met, current, total,
               "1022 at " + std::to_string(promotion) + "," + std::to_string(stage));
    }
    // Condition 2101 compares rank only while the promotion is exactly 2. Later promotions are met
    // with 0 of 0, and earlier ones show the promotion against 2 and ignore the parameter 10.
    c.promotion = 3;
    Expect(Probe(*table, c, 2101, 10), true, 0, 0, "2101 past its stage");
    c.promotion = 1;
    Expect(Probe(*table, c, 2101, 10), false, 1, 2, "2101 before its stage");
    c.promotion = 2;
    c.rank = 12;
    Expect(Probe(*table, c, 2101, 10), true, 12, 10, "2101 at its stage");
    // These two rows have the same relation, yet a missing parameter leaves 1090 unmet and 1110
    // met, so the answer depends on the condition id.
    Expect(Probe(*table, c, 1090), false, 0, 0, "1090 without parameter");
    Expect(Probe(*table, c, 1110), true, 0, 0, "1110 without parameter");
    // Count 3 at floor 1 has not reached floor 2, so it measures as 2; at floor 2 the same count
    // measures as 3.
    c.trial = (3 << 16) + 0x100;
    Expect(Probe(*table, c, 2012, 2), true, 2, 2, "2012 below the run");
    c.trial = (3 << 16) + 0x200;
    Expect(Probe(*table, c, 2012, 2), true, 3, 2, "2012 in the run");
    // The 12 is the rank set above. It exceeds the parameter 1, but a relation without a
    // comparison gives unmet rather than met.
    Expect(Probe(*table, c, 1000, 1), false, 12, 1, "relation 6 has no verdict");
    c.floor = 0;
    // Relation 4 would accept 0 against 0. The result is unmet because the comparison sees the
    // negative value, while the reported progress is raised to 0.
    Expect(Probe(*table, c, 1161, 0), false, 0, 0, "a measured value below zero is unmet");
    // No SupportTable is loaded in this test, so SpIds is empty and the condition has no supporter
    // to read.
    Expect(Probe(*table, c, 1500, 1), false, 0, 1, "unconfigured supporter slots are unmet");

    // The skill table is loaded empty and the character has learned nothing, so both conditions
    // below compare 0 with 1 and differ only in their relation.
    tables.Load<SkillUnlockTable>(R"({"Contents":{}})");
    Expect(Probe(*table, c, 1400), true, 0, 1, "1400 falls back to the library's skills");
    Expect(Probe(*table, c, 1401), false, 0, 1, "1401 compares 0 with 1");

    EXPECT_EQ(ErrorOf([&] { Probe(*table, c, 7); }), "没有Id为7的解锁条件");
    // One below and one above the unsigned 32-bit range. A plain cast would turn 4294967296 into 0
    // and quietly test the wrong parameter, so the conversion has to throw.
    for (std::int64_t bad : {-1LL, 4294967296LL}) {
        EXPECT_THROW(Probe(*table, c, 1110, bad), platform::OverflowException) << bad;
    }
}

TEST_F(UnlockTablesTest, SupporterConditionsReadTheFirstSixteenSupportersInIdOrder) {
    // The last two digits choose the supporter slot counted from 0: 1501 reads slot 1, 1700 slot 0
    // and 1915 slot 15.
    auto table = Conditions(R"("1501":{"Relation":4},"1700":{"Relation":4},"1915":{"Relation":4})");
    // Seventeen supporters, in file order not by id: 3002 and 2005 lead the file.
    std::string rows = R"("3002":{},"2005":{})";
    // Adds fifteen ids to the two above. The leading comma works because rows already holds
    // entries.
    for (std::uint32_t id = 1001; id <= 1015; ++id)
        rows += ",\"" + std::to_string(id) + "\":{}";
    // Loading this table is what fills SpIds, so it must come before the probes.
    tables.Load<SupportTable>(R"({"Contents":{)" + rows + "}}");
    // An ASSERT, because the lines below index up to slot 15 and must not run on a shorter list.
    ASSERT_EQ(UnlockConditionsTable::SpIds.size(), 16u);
    EXPECT_EQ(UnlockConditionsTable::SpIds[1], 1002u);
    EXPECT_EQ(UnlockConditionsTable::SpIds[15], 2005u);  // 3002 is the seventeenth
    c.supporters[1002].level = 4;
    c.supporters[2005].rank = 2;
    Expect(Probe(*table, c, 1501, 3), true, 4, 3, "1501 reads the second supporter");
    Expect(Probe(*table, c, 1915, 2), true, 2, 2, "1915 reads the sixteenth");
    // The parameter is 0, so a missing supporter measured as level 0 would pass relation 4. Not
    // owning the supporter has to fail before any comparison.
    Expect(Probe(*table, c, 1700, 0), false, 0, 0, "the first, 1001, is not owned");
}

TEST_F(UnlockTablesTest, DescriptionsFillTheParameterSafely) {
    auto table = Conditions(
        R"("1000":{"Description":"rank {0}"},"1010":{"Description":"{0} {1}"},"2000":{"Description":"plain"})");
    EXPECT_EQ(table->GetUnlockDescription(1000, 12), "rank 12");
    // Without a parameter the placeholder stays in the text; it is not replaced by 0 or removed.
    EXPECT_EQ(table->GetUnlockDescription(1000), "rank {0}");
    EXPECT_EQ(table->GetUnlockDescription(1010, 3), "3 {1}");  // more placeholders than arguments
    EXPECT_EQ(table->GetUnlockDescriptionWithoutTranslation(2000, 1), "plain");
    EXPECT_EQ(ErrorOf([&] { table->GetGuideMenuId(9); }), "没有Id为9的解锁条件");
    // The item and supporter conditions name their table when it is missing instead of crashing.
    table = Conditions(R"("3000":{"Description":"{0}"},"3001":{"Description":"item"})");
    EXPECT_EQ(ErrorOf([&] { table->GetUnlockDescription(3000, 1); }),
              "the supporter table Support is not loaded");
    // The description of 3001 has no placeholder and the call still fails, so the item lookup
    // happens before the text is filled.
    EXPECT_EQ(ErrorOf([&] { table->GetUnlockDescription(3001, 1); }),
              "the item table Item is not loaded");
}

TEST_F(UnlockTablesTest, SystemFlagsAndTheirConditions) {
    // The flag is 1 shifted left by the id in 64 bits, with two special cases: id 0 gives no flag,
    // and the shift count wraps at 64, so 65 gives the same flag as 1.
    for (auto [id, flag] : {std::pair{0LL, 0LL},
                            {1LL, 2LL},
                            {31LL, 2147483648LL},
                            {47LL, 140737488355328LL},
                            {65LL, 2LL}}) {
        EXPECT_EQ(static_cast<std::int64_t>(SystemUnlockConfigTable::IdToUnlockType(id)), flag)
            << id;
    }
    // The mask 6 is 2 + 4, and Library is the 4.
    EXPECT_TRUE(SystemUnlockConfigTable::IsSystemUnlocked(6, SystemUnlockType::Library));
    EXPECT_FALSE(SystemUnlockConfigTable::IsSystemUnlocked(6, SystemUnlockType::Vault));
    // With every bit set in the mask, Default still counts as locked.
    EXPECT_FALSE(SystemUnlockConfigTable::IsSystemUnlocked(-1, SystemUnlockType::Default));
    // Flags are combined with OR, so naming Library twice is harmless: 2 | 4 | 4 is 6, where
    // adding would give 10.
    EXPECT_EQ(SystemUnlockConfigTable::UnlockSystem(
                  2, {SystemUnlockType::Library, SystemUnlockType::Library}),
              6);
    EXPECT_EQ(SystemUnlockConfigTable::LockSystem(6, {SystemUnlockType::Library}), 2);
    // Locking a system that is already locked must leave the mask alone; toggling the bit would
    // switch it on and give 6.
    EXPECT_EQ(SystemUnlockConfigTable::LockSystem(2, {SystemUnlockType::Library}), 2);

    // CanUnlockSystem is static and takes just a system and a character, so the conditions must be
    // loaded before it is called.
    Conditions(R"("1010":{"Relation":4},"1000":{"Relation":4})");
    auto systems =
        tables.Load<SystemUnlockConfigTable>(R"({"Contents":{"5":{"Unlock":[{"Id":1010,"Param":2}]},
      "9":{"Unlock":[{"Id":1010,"Param":1},{"Id":1000,"Param":3}]},"2":{}}})");
    // Inverts the rows: each condition id is paired with the systems that use it. 1010 comes ahead
    // of 1000, so the result is not sorted by condition id.
    const auto kinds = systems->GetAllKindsOfCondition();
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0], (std::pair<std::uint32_t, std::vector<std::uint32_t>>{1010, {5, 9}}));
    EXPECT_TRUE(
        SystemUnlockConfigTable::CanUnlockSystem(SystemUnlockType::Library, c));  // no conditions
    // System 5 needs promotion 2 and has it. System 9 passes promotion (2 against 1) but fails
    // rank (2 against 3), which shows that one unmet condition keeps a system locked.
    c.promotion = 2;
    c.rank = 2;
    EXPECT_TRUE(SystemUnlockConfigTable::CanUnlockSystem(SystemUnlockType::Smithy, c));
    EXPECT_FALSE(SystemUnlockConfigTable::CanUnlockSystem(SystemUnlockType::Trial, c));
    EXPECT_EQ(ErrorOf([&] { systems->GetUnlockConditions(SystemUnlockType::Vault); }),
              "没有类型为Vault的系统解锁配置");
    // Ids 1 and 65 both map to flag 2, so the load rejects the pair instead of letting one row
    // hide the other.
    EXPECT_THROW(tables.Load<SystemUnlockConfigTable>(R"({"Contents":{"1":{},"65":{}}})"),
                 std::exception);
}

TEST_F(UnlockTablesTest, GrowthLinesMeasureAndStep) {
    auto growth = tables.Load<GrowthTaskConfigTable>(R"({"Contents":{
      "2":{"GrowthTask":[{"Param":5}]},"6":{"GrowthTask":[{"Param":3},{"Param":4},{"Param":5}]},
      "7":{"GrowthTask":[{"Param":1},{"Param":2},{"Param":4}]},"8":{"GrowthTask":[{"Param":3}]},
      "20":{"GrowthTask":[{"Param":5,"Desc":"reach {0}"},{"Param":10},{"Param":20}]},"21":{"GrowthTask":[{"Param":10},{"Param":5}]}}})");
    std::int32_t total = 0;
    c.floor = 1;
    EXPECT_EQ(growth->GetCurrentGrowthTask(2, c, total), 0);
    c.growthRewards[6] = 3;
    EXPECT_EQ(growth->GetCurrentGrowthTask(6, c, total), 0);
    c.growthRewards[7] = 3;  // past the last step: the last is used
    EXPECT_EQ(growth->GetCurrentGrowthTask(7, c, total), 0);
    EXPECT_EQ(total, 1);
    c.trial = 12345;
    EXPECT_EQ(growth->GetCurrentGrowthTask(8, c, total), 12345);
    EXPECT_EQ(total, 197120);
    total = 7;
    EXPECT_EQ(growth->GetCurrentGrowthTask(11, c, total), 0);
    EXPECT_EQ(total, 7);

    const auto& line = growth->GetGrowthTaskConfig(20);
    // Maps a null step to -1, so the table below can state "no step" as a plain number.
    const auto param = [](const auto* step) { return step ? step->param() : -1; };
    // A step counts as reached when the value equals its Param: 4 is before the first step, 5 is
    // on it, and 25 is past the last, where no next step exists.
    for (auto [value, current, next] :
         {std::tuple{4, -1, 5}, {5, 5, 10}, {19, 10, 20}, {25, 20, -1}}) {
        EXPECT_EQ(param(growth->GetCurrentTask(line, value)), current) << value;
        EXPECT_EQ(param(growth->GetNextTask(line, value)), next) << value;
    }
    // Value 12 reaches both 10 and 5. The answer is the later one in stored order, not the one
    // with the larger Param.
    EXPECT_EQ(param(growth->GetCurrentTask(growth->GetGrowthTaskConfig(21), 12)), 5);
    EXPECT_EQ(growth->GetDescription(line.growthtask(0)), "reach 5");
    EXPECT_EQ(ErrorOf([&] { growth->GetGrowthTaskConfig(99); }), "没有id为99的成长任务");
    // What a cell and the achievement points compare: trial codes below floor 2 of the step's
    // trial count 0; lines 6 to 8 aim at 1; past the last step nothing is reachable.
    c.trial = 197119;
    EXPECT_EQ(growth->GetCurrentGrowth(8, c), 0);
    c.trial = 197120;
    EXPECT_EQ(growth->GetCurrentGrowth(8, c), 197120);
    for (auto [id, claimed, target] : {std::tuple{20u, 0, 5},
                                       {20u, 2, 20},
                                       {20u, 3, 2147483647},
                                       {6u, 0, 1},
                                       {7u, 2, 1},
                                       {6u, 3, 2147483647}}) {
        EXPECT_EQ(growth->GetGrowthTaskTarget(id, claimed), target) << id << " " << claimed;
    }
    EXPECT_THROW(tables.Load<GrowthTaskConfigTable>(
                     R"({"Contents":{"1":{"GrowthTask":[{"Param":10},{"Param":10}]}}})"),
                 std::exception);
}

TEST_F(UnlockTablesTest, HeroGrowthChainsAndTaskTypes) {
    auto lines = tables.Load<HeroGrowthConfigTable>(
        R"({"Contents":{"4":{"Tasks":[{"StoryId":30},{"StoryId":10},
      {"StoryId":20,"System":21,"Prob":37}]}}})");
    // Story id 0 answers null rather than raising an error, so callers have to check the pointer.
    EXPECT_EQ(lines->GetHeroGrowthTaskEntry(0), nullptr);
    // The chain follows rising StoryId and not stored order: 10 leads to 20, and 30, although
    // stored first, is the end.
    EXPECT_EQ(HeroGrowthConfigTable::GetNextEntry(*lines->GetHeroGrowthTaskEntry(10))->storyid(),
              20u);
    EXPECT_EQ(HeroGrowthConfigTable::GetNextEntry(*lines->GetHeroGrowthTaskEntry(30)), nullptr);
    EXPECT_EQ(lines->GetOneHeroGrowthTask(4).tasks(0).storyid(), 30u);  // stored order stays
    // System 21 goes through the same shift as the unlock flags: 1 << 21 is 2097152.
    EXPECT_EQ(static_cast<std::int64_t>(
                  HeroGrowthConfigTable::GetTargetSystem(*lines->GetHeroGrowthTaskEntry(20))),
              2097152);
    EXPECT_EQ(ErrorOf([&] { lines->GetOneHeroGrowthTask(5); }), "没有第5条支线");
    // Entries are looked up by StoryId alone, without a line number, so the same StoryId in two
    // lines is refused at load.
    EXPECT_THROW(
        tables.Load<HeroGrowthConfigTable>(
            R"({"Contents":{"1":{"Tasks":[{"StoryId":3}]},"2":{"Tasks":[{"StoryId":3}]}}})"),
        std::exception);

    HeroGrowthTaskEntry entry;
    // These chances have a certain outcome, including values outside 0 to 100. Repeating each draw
    // 20 times makes a wrong comparison at an edge likely to show.
    for (auto [prob, always] : {std::pair{0, false}, {100, true}, {-5, false}, {150, true}}) {
        entry.set_prob(prob);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(HeroGrowthConfigTable::CanDrop(entry), always) << prob;
    }

    EXPECT_EQ(HeroTaskConfigTable::SystemOf(1150), SystemUnlockType::Search);
    EXPECT_EQ(HeroTaskConfigTable::SystemOf(1001), SystemUnlockType::Default);
    // Ids that are not custom types give 0 instead of being cast through, as 1146, just above the
    // accepted 1145, shows.
    for (auto [id, custom] :
         {std::pair{1001u, 1001u}, {1145u, 1145u}, {1005u, 0u}, {1146u, 0u}, {0u, 0u}}) {
        EXPECT_EQ(static_cast<std::uint32_t>(HeroTaskConfigTable::CustomTypeOf(id)), custom) << id;
    }
    auto types = tables.Load<HeroTaskConfigTable>(R"({"Contents":{"1021":{}}})");
    // The row itself is empty, so its system can come only from its key, 1021.
    EXPECT_EQ(types->GetSystem(types->GetHeroTaskConfig(1021)), SystemUnlockType::Duel);
    EXPECT_EQ(ErrorOf([&] { types->GetHeroTaskConfig(7); }), "没有类型为7的英雄支线任务条件");
}

TEST_F(UnlockTablesTest, DailyTasksAndActivityRewards) {
    auto daily = tables.Load<DailyTaskConfigTable>(
        R"({"Contents":{"12":{"Count":5,"Active":20,"TaskDescription":"win {0}",
      "Reward":[{"ItemId":1,"ItemCount":"2"},{"ItemId":1,"ItemCount":"3"}]}}})");
    const auto& task = daily->GetDailyTask(12);
    // The row's JSON carries no id, so the table recovers 12 from the row it handed out.
    EXPECT_EQ(daily->GetId(task), 12u);
    EXPECT_EQ(daily->GetDescription(task), "win 5");
    // Points are all or nothing: 4 of 5 wins earns 0, and going past the count earns no more than
    // 20.
    for (auto [progress, points] : {std::pair{4, 0u}, {5, 20u}, {9, 20u}, {-1, 0u}}) {
        EXPECT_EQ(DailyTaskConfigTable::GetActivePoint(task, progress), points) << progress;
    }
    // The reward names item 1 twice. The list keeps both entries, while the dictionary form throws
    // on the repeated key instead of adding 2 and 3.
    EXPECT_EQ(DailyTaskConfigTable::GetRewardsInList(task).size(), 2u);
    EXPECT_THROW(DailyTaskConfigTable::GetRewardsInDictionary(task), std::exception);
    EXPECT_EQ(ErrorOf([&] { daily->GetDailyTask(1); }), "没有id为1的日常任务");
    // The levels sit on both sides of the steps, such as 3 and 4 or 15 and 16. Level 21 lies past
    // the last band and falls back to 2.
    for (auto [castle, bag] : {std::pair{0u, 2},
                               {3u, 2},
                               {4u, 3},
                               {7u, 3},
                               {8u, 6},
                               {15u, 9},
                               {16u, 18},
                               {20u, 18},
                               {21u, 2}}) {
        c.castle = castle;
        EXPECT_EQ(DailyTaskConfigTable::GetGemBagCount(c), bag) << castle;
    }

    // The rows are stored out of order on purpose; the lookup must still return the highest
    // threshold that the points have reached.
    auto rewards = tables.Load<ActiveRewardTable>(
        R"({"Contents":{"2":{"Active":30},"1":{"Active":10},"3":{"Active":60}}})");
    const auto threshold = [&](std::uint32_t points) {
        const auto* row = rewards->GetRewardConfigByActivePoint(points);
        return row ? static_cast<int>(row->active()) : -1;
    };
    for (auto [points, reached] : {std::pair{0u, -1},
                                   {9u, -1},
                                   {10u, 10},
                                   {29u, 10},
                                   {30u, 30},
                                   {59u, 30},
                                   {60u, 60},
                                   {999u, 60}}) {
        EXPECT_EQ(threshold(points), reached) << points;
    }
    const OneActiveRewardConfig* next = nullptr;
    // The first argument is the last claimed row, so after row 1 the candidate is row 2, and 30
    // points exactly meet its 30.
    EXPECT_TRUE(rewards->CanGetReward(1, 30, next));
    EXPECT_EQ(next->active(), 30u);
    // Nothing follows row 3, so the result is false for any number of points and next is reset to
    // null, replacing the row left by the previous call.
    EXPECT_FALSE(rewards->CanGetReward(3, 999, next));
    EXPECT_EQ(next, nullptr);
    // Two rows with the same threshold would make the lookup by points ambiguous, so the load
    // throws.
    EXPECT_THROW(
        tables.Load<ActiveRewardTable>(R"({"Contents":{"1":{"Active":5},"2":{"Active":5}}})"),
        std::exception);
}

TEST_F(UnlockTablesTest, MissionsPicksAndRoutes) {
    auto missions = tables.Load<MissionTable>(
        R"({"Contents":{"2":{"Cost":7,"Detail":[{"Id":101,"Skill":[{"Type":3,"Param":40},
      {"Type":5,"Param":25}]},{"Id":102},{"Id":103}],"Rewards1":[{"Item":1,"Prob":10},{"Item":2,"Prob":20}],
      "Rewards2":[{"Item":1,"Prob":3},{"Item":2,"Prob":0},{"Item":3,"Prob":4}]},"1":{"Detail":[{"Id":101}]}}})");
    const OneMission& m = missions->GetMissionById(101);
    EXPECT_EQ(missions->GetLevel(m), 2u);  // the level met first keeps the id
    EXPECT_EQ(missions->GetCost(m), 7);
    EXPECT_EQ(missions->GetMissionSkillDemands(m),
              (std::map<std::uint32_t, std::uint32_t>{{3, 40}, {5, 25}}));
    EXPECT_EQ(ErrorOf([&] { missions->GetMissionById(999); }), "找不到任务999");
    // Returns the first mission in stored order that is not excluded: 101 here, and 103 once 101
    // and 102 are both excluded.
    EXPECT_EQ(missions->GetANewMission(2, {102}).id(), 101u);
    EXPECT_EQ(missions->GetANewMission(2, {101, 102}).id(), 103u);
    EXPECT_EQ(ErrorOf([&] { missions->GetANewMission(2, {1, 2, 3}); }), "没有新任务了");

    // A fixed seed makes the 3000 draws below repeat on each run, so the frequency check cannot
    // fail by chance now and then.
    Data::FlintRandom::Seed(3);
    std::map<std::uint32_t, int> first, second;
    const OneMissionLevel& level = missions->GetMissionLevelCfg(2);
    for (int i = 0; i < 3000; ++i) {
        ++first[missions->GetRandomReward1(level).item()];
        ++second[missions->GetRandomReward2(level).item()];
    }
    // The weights add up to 30 and draws 0 to 10 go to the first item. The tolerance of 0.04 is
    // over four standard deviations for 3000 draws.
    EXPECT_NEAR(first[1] / 3000.0, 11.0 / 30,
                0.04);               // weight >= remaining: the first takes 11 of 30
    // Item 1 has weight 3 and takes draws 0 to 3. Any higher draw leaves at least 1, which item
    // 2's weight of 0 cannot cover.
    EXPECT_EQ(second.count(2), 0u);  // a later weight of 0 is never taken
    // Each call adds its pick to this map, and three calls on a level of three missions must fill
    // it, so missions already picked are not drawn again. The pointers refer to rows owned by the
    // table.
    std::map<std::uint32_t, const OneMission*> picked;
    for (int i = 0; i < 3; ++i)
        missions->GetARandomMissionByLevel(2, picked);
    EXPECT_EQ(picked.size(), 3u);

    // Row 3 leads back to 2 and then 1. Row 5 names a predecessor, 9, that has no row.
    tables.Load<MenuRouteTable>(
        R"({"Contents":{"3":{"Menu":"RoleMenu","State":4,"PreId":2,"PreBtn":"BtnRole","Param":-7},)"
        R"("2":{"PreId":1},"1":{},"5":{"PreId":9}}})");
    const auto routes = MenuRouteTable::Instance();
    const OneMenu* step = routes->GetMenuConfigById(3);
    EXPECT_EQ(std::tuple(MenuRouteTable::GetMenuName(*step), MenuRouteTable::GetMenuState(*step),
                         MenuRouteTable::GetPreButton(*step), MenuRouteTable::GetParam(*step)),
              std::tuple(std::string("RoleMenu"), 4u, std::string("BtnRole"), -7));
    std::vector<std::uint32_t> walked;
    // The walk ends because row 1 has no PreId, which reads as 0, and id 0 gives null. A cycle in
    // the rows would keep this loop running.
    while (step != nullptr) {
        walked.push_back(routes->ID(*step));
        step = MenuRouteTable::GetPreMenu(*step);
    }
    EXPECT_EQ(walked, (std::vector<std::uint32_t>{3, 2, 1}));
    // A predecessor that is missing from the table ends the route with null and raises no error.
    EXPECT_EQ(MenuRouteTable::GetPreMenu(*routes->GetMenuConfigById(5)), nullptr);
    EXPECT_EQ(routes->GetMenuConfigById(0), nullptr);
}

// The player as the hero-task check reads it: lines only.
struct HeroLines final : ConfigsExtensionsPlayer {
    // Not owned, and null until the test sets it. Character() dereferences it without a check, so
    // it must be set before the player is handed over.
    const Data::ICharacterData* character = nullptr;
    std::vector<HeroTask> lines;
    const Data::ICharacterData& Character() const override { return *character; }
    std::vector<HeroTask> HeroTasks() const override { return lines; }
    // This and the overrides below give empty answers, so the results depend on just the character
    // and the lines.
    platform::DateTime RegisterTime() const override { return {}; }
    std::optional<PointTask> GetPointTask(std::uint32_t) const override { return std::nullopt; }
    std::vector<std::uint32_t> GodWordLevels() const override { return {}; }
    std::optional<std::uint32_t> TowerBestFloor() const override { return std::nullopt; }
    std::vector<Buff> AllBuffs() const override { return {}; }
};

TEST_F(UnlockTablesTest, TheHeroTaskCheckReadsTheseTables) {
    tables.Load<HeroGrowthConfigTable>(
        R"({"Contents":{"1":{"Tasks":[{"StoryId":5,"Type":1021,"Count":3}]},
      "2":{"Tasks":[{"StoryId":7,"Type":1022,"Count":10}]}}})");
    // Gives the task types their rows; 1021 belongs to the Duel system, which the first check
    // relies on.
    tables.Load<HeroTaskConfigTable>(R"({"Contents":{"1021":{},"1022":{}}})");
    HeroLines player;
    player.character = &c;
    // The first number in each pair is a StoryId from the lines above, which links the player's
    // task to its Type and Count.
    player.lines = {{5, 1}, {7, 0}};
    // Registers the address of a local object, so it must be cleared before the test ends, or
    // later checks would read a destroyed player.
    ConfigsExtensions::SetPlayer(&player);
    // Story 5 has type 1021, whose system is Duel, so a Duel event concerns this player. No active
    // task belongs to Trial.
    EXPECT_TRUE(ConfigsExtensions::ShouldUpdateHeroTask(
        static_cast<std::int64_t>(SystemUnlockType::Duel), 0, 0));
    EXPECT_FALSE(ConfigsExtensions::ShouldUpdateHeroTask(
        static_cast<std::int64_t>(SystemUnlockType::Trial), 0, 0));
    EXPECT_TRUE(ConfigsExtensions::ShouldUpdateHeroTask(0, 1022, 9));  // rank 9 reaches rank 10
    // 11 is already past the Count of 10 in story 7, so there is nothing left to update.
    EXPECT_FALSE(ConfigsExtensions::ShouldUpdateHeroTask(0, 1022, 11));
    ConfigsExtensions::SetPlayer(nullptr);
}

}  // namespace
}  // namespace Orvex::Config
