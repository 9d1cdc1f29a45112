// Guide steps, dialogue lines, stories, branch tasks, the plot book with its goals, branch prices,
// the secretary's pages and the notification texts.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/FlintRandom.h"
#include "data/progression/BookTable.h"
#include "data/progression/BranchTaskUnlockTable.h"
#include "data/progression/DialogTextTable.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/PushConfigTable.h"
#include "data/progression/SecretaryTable.h"
#include "data/progression/StoryTable.h"
#include "data/progression/SublineTable.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;

// Tests in this fixture load only the tables they need. Many load one twice to see that a rejected
// load leaves the current instance in place, or that an older pointer still works after a newer
// table was loaded.
class StoryAndGuideTablesTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

TEST_F(StoryAndGuideTablesTest, GuideStepsAreFoundByTheirOwnIdAndChainsEndAtZero) {
    // The map keys 5, 6 and 9 differ from the ID fields 7, 8 and 0 so that the lookups below can
    // tell which is used. The word null in any mix of cases stands for no content.
    auto guides = tables.Load<GuideEntryConfigTable>(R"({"Contents":{
      "5":{"ID":7,"NextGuide":8,"Finger":{"MenuName":"nUlL"},"Mask":{"MenuName":"Main"},"Dialog":{"DialogContent":"NULL"}},
      "6":{"ID":8},"9":{"ID":0,"Dialog":{"DialogContent":"hi"}}}})");
    ASSERT_NE(guides->GetGuideEntryById(7), nullptr);
    EXPECT_EQ(guides->GetGuideEntryById(5), nullptr);
    // 0 is a valid ID for a lookup, although as a NextGuide it ends the chain.
    EXPECT_EQ(guides->GetGuideEntryById(0)->dialog().dialogcontent(), "hi");
    const OneGuideEntry& step = *guides->GetGuideEntryById(7);
    EXPECT_FALSE(GuideEntryConfigTable::HasFinger(step));
    EXPECT_TRUE(GuideEntryConfigTable::HasMask(step));
    EXPECT_FALSE(GuideEntryConfigTable::HasDialog(step));
    EXPECT_FALSE(
        GuideEntryConfigTable::HasFinger(*guides->GetGuideEntryById(8)));  // no message at all

    // Needed before the ConfigsExtensions call below, since this fixture has no SetUp that
    // installs the sources.
    InstallProgressionSources();
    // Step 7 leads to 8, and 8 has no NextGuide, which reads as 0. The walk ends at 8 even though
    // a step with ID 0 exists.
    EXPECT_EQ(ConfigsExtensions::GetEndGuideId(7), 8u);

    // The keys are distinct but both entries carry ID 3, so the load is refused.
    EXPECT_THROW(tables.Load<GuideEntryConfigTable>(R"({"Contents":{"1":{"ID":3},"2":{"ID":3}}})"),
                 std::exception);
    EXPECT_EQ(GuideEntryConfigTable::Instance(), guides);
}

TEST_F(StoryAndGuideTablesTest, DialogLinesAndStoriesByKey) {
    auto dialogs =
        tables.Load<DialogTextTable>(R"({"Contents":{"4":{"Dialog":"d","Speaker":"s"}}})");
    EXPECT_EQ(dialogs->GetDialog(4)->speaker(), "s");
    // A missing line gives null here, so callers must check, unlike the lookups in other tables
    // that throw.
    EXPECT_EQ(dialogs->GetDialog(5), nullptr);
    auto stories = tables.Load<StoryTable>(R"({"Contents":{"3":{"Dialogue":[{"Text":"a"}]}}})");
    // The id is the map key, which the story message itself does not hold.
    EXPECT_EQ(stories->ID(*stories->GetStory(3)), 3u);
    EXPECT_EQ(stories->ID(OneStory()), 0u);  // a copy is unprepared
}

TEST_F(StoryAndGuideTablesTest, BranchTasksAcrossGroups) {
    // The tasks sit in groups 1 and 9, but the lookup takes only the story id and searches all
    // groups.
    auto subline =
        tables.Load<SublineTable>(R"({"Contents":{"1":{"Tasks":[{"StoryId":11,"Type":0}]},
      "9":{"Tasks":[{"StoryId":12,"Type":12,"Story1":"0","Story2":"scene"}]}}})");
    const OneBranchTaskEntry& task = subline->GetBranchTaskEntryById(12);
    EXPECT_EQ(static_cast<std::uint32_t>(SublineTable::TaskType(task)), 12u);
    // The text "0" means no scene, just like a missing one.
    EXPECT_FALSE(SublineTable::HasScene(task.story1()));
    EXPECT_FALSE(SublineTable::HasScene(""));
    EXPECT_TRUE(SublineTable::HasScene(task.story2()));
    EXPECT_EQ(ErrorOf([&] { subline->GetBranchTaskEntryById(7); }), "无法找到id为7的支线任务");
    // A story id must be unique across the whole table: the first text repeats it inside one
    // group, the second in two different groups.
    for (const char* dup :
         {R"({"Contents":{"1":{"Tasks":[{"StoryId":3},{"StoryId":3}]}}})",
          R"({"Contents":{"1":{"Tasks":[{"StoryId":3}]},"2":{"Tasks":[{"StoryId":3}]}}})"}) {
        EXPECT_THROW(tables.Load<SublineTable>(dup), std::exception) << dup;
    }
    EXPECT_EQ(SublineTable::Instance(), subline);
}

TEST_F(StoryAndGuideTablesTest, PlotBookChaptersAndGoals) {
    // The keys are deliberately out of order, 5 before 2, and 61001 is a branch chapter that the
    // main chapter lookup must pass over.
    auto book = tables.Load<BookTable>(
        R"({"Contents":{"5":{"Type":1},"2":{"Type":2},"61001":{"Reward":[{"Type":0}]}}})");
    EXPECT_EQ(ErrorOf([&] { book->GetChapterById(9); }), "Book表中没有ID为9的配置");
    EXPECT_EQ(static_cast<int>(BookTable::GetRewardType(book->GetChapterById(61001).reward(0))), 0);
    // 0 means no chapter has started yet. The first stored entry is 5, while the lowest key would
    // be 2.
    EXPECT_EQ(book->ActiveMainChapterId(0), 5u);  // the first entry in stored order
    EXPECT_EQ(book->ActiveMainChapterId(2), 2u);
    EXPECT_EQ(book->ActiveMainChapterId(60000),
              5u);  // a finished main plot shows the highest chapter

    OneChapter chapter;
    PlotGoalProgress progress;
    // Only item 300001 is owned, so a goal that asks for any other item fails.
    progress.HasItem = [](std::uint32_t id) { return id == 300001; };
    struct Case {
        int type, count;
        std::uint32_t floor, rank, level;
        bool met;
    };
    // Type 1 needs the floor to reach the count, type 2 to pass it: floor 10 meets a count of 10
    // only for type 1. Types 4 and 5 compare rank and level. A count of -1 is met by all four,
    // which requires a signed comparison, since -1 as unsigned would be huge. Type 3 asks HasItem
    // for its count. Types 3 and 6 both pass with 0 and fail with -1. An unknown type is never
    // met.
    for (const Case& c : {Case{2, 10, 11, 0, 0, true},
                          {2, 10, 10, 0, 0, false},
                          {1, 10, 10, 0, 0, true},
                          {1, -1, 0, 0, 0, true},
                          {2, -1, 0, 0, 0, true},
                          {4, -1, 0, 0, 0, true},
                          {5, -1, 0, 0, 0, true},
                          {3, -1, 0, 0, 0, false},
                          {6, -1, 0, 0, 0, false},
                          {6, 0, 0, 0, 0, true},
                          {3, 0, 0, 0, 0, true},
                          {3, 300001, 0, 0, 0, true},
                          {6, 5, 0, 0, 0, false},
                          {4, 3, 0, 3, 0, true},
                          {5, 45, 0, 0, 44, false},
                          {7, 0, 99, 99, 99, false}}) {
        chapter.set_type(c.type);
        chapter.set_count(c.count);
        progress.Floor = c.floor;
        progress.Rank = c.rank;
        progress.Level = c.level;
        EXPECT_EQ(BookTable::IsGoalMet(chapter, progress), c.met)
            << "type " << c.type << " count " << c.count;
    }
    // Floor 5 already meets this type 1 goal, so only the chapter's rank of 4 decides between the
    // next two checks.
    chapter.set_type(1);
    chapter.set_count(1);
    chapter.set_lv(4);
    progress.Floor = 5;
    progress.Rank = 3;
    EXPECT_FALSE(BookTable::IsMainGoalMet(1, chapter, progress));  // below the chapter's rank
    progress.Rank = 4;
    EXPECT_TRUE(BookTable::IsMainGoalMet(1, chapter, progress));
    // The same chapter and progress passed just above; the id 60000 of a finished main plot alone
    // makes it fail.
    EXPECT_FALSE(BookTable::IsMainGoalMet(60000, chapter, progress));
}

TEST_F(StoryAndGuideTablesTest, BranchPricesByOrdinal) {
    // The second entry has no Level, which reads as 0.
    auto prices = tables.Load<BranchTaskUnlockTable>(
        R"({"Contents":{"1":{"Level":10,"Cost":"30"},"2":{"Cost":"50"}}})");
    // Reaching the required level exactly is enough.
    EXPECT_TRUE(prices->CanUnlock(10, 1));
    EXPECT_FALSE(prices->CanUnlock(9, 1));
    EXPECT_EQ(ErrorOf([&] { prices->CanUnlock(1, 3); }), "没有id为3的支线任务");
    EXPECT_EQ(ErrorOf([&] { prices->GetCostByTaskId(3); }), "无法获取id为3的支线任务");
    // The argument is the number of branches already unlocked, so the price read is that of the
    // next ordinal: 0 gives 30 and 1 gives 50. Past the last one it returns 0, while
    // GetCostByTaskId throws.
    EXPECT_EQ(prices->NextUnlockPrice(0), 30);
    EXPECT_EQ(prices->NextUnlockPrice(1), 50);
    EXPECT_EQ(prices->NextUnlockPrice(2), 0);
}

TEST_F(StoryAndGuideTablesTest, SecretaryPagesAndTheirTabs) {
    // Order 1 appears twice and the later entry "c" wins, so repeats are accepted here. The last
    // entry has no Order and is found under 0.
    auto secretary = tables.Load<SecretaryTable>(R"({"Contents":{"1":{"Secretary":[
      {"Order":1,"Detail":[{"Title":"a"}]},{"Order":2},{"Order":1,"Detail":[{"Title":"c"}]},{"Detail":[{"Title":"z"}]}]},
      "2":{"Secretary":[]}}})");
    const SecretaryConfig& page = secretary->BattlePointSecretary();
    EXPECT_EQ(secretary->GetSecretaryCategoryConfig(page, 1)->detail(0).title(), "c");
    EXPECT_EQ(secretary->GetSecretaryCategoryConfig(page, 0)->detail(0).title(), "z");
    // An order that no entry has gives null instead of throwing.
    EXPECT_EQ(secretary->GetSecretaryCategoryConfig(page, 5), nullptr);
    EXPECT_EQ(secretary->Id(secretary->ResourceSecretary()), 2u);
    // A table without the second page still loads. The failure comes only when that page is asked
    // for.
    auto onlyFirst = tables.Load<SecretaryTable>(R"({"Contents":{"1":{}}})");
    EXPECT_THROW(onlyFirst->ResourceSecretary(), std::out_of_range);
    EXPECT_NO_THROW(onlyFirst->BattlePointSecretary());
}

TEST_F(StoryAndGuideTablesTest, NotificationTextsByKind) {
    // Key 1 is NewArtifact, 2 MissionRefresh, 3 Offline and 4 GiftReward, which has no texts.
    auto push = tables.Load<PushConfigTable>(
        R"({"Contents":{"1":{"Description":["x"]},"2":{"Description":["a","b","c"]},
      "3":{"Description":["offline"]},"4":{}}})");
    EXPECT_EQ(push->GetPushConfig(PushKind::Offline).description(0), "offline");
    // 7 has no enumerator, so the message shows the number. For a known kind missing from the
    // table it shows the name, as checked next.
    EXPECT_EQ(ErrorOf([&] { push->GetPushConfig(static_cast<PushKind>(7)); }),
              "没有种类为7的推送配置");
    // Loading this empty table does not invalidate push, whose shared pointer keeps the earlier
    // table alive for the draws below.
    auto names = tables.Load<PushConfigTable>(R"({"Contents":{}})");
    EXPECT_EQ(ErrorOf([&] { names->GetPushConfig(PushKind::Offline); }),
              "没有种类为Offline的推送配置");

    // A fixed seed makes the draws the same in every run. Sixty draws from three texts leave ample
    // room for each to come up.
    Data::FlintRandom::Seed(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i)
        drawn.insert(PushConfigTable::GetRandomText(push->GetPushConfig(PushKind::MissionRefresh)));
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(PushConfigTable::GetRandomText(push->GetPushConfig(PushKind::NewArtifact)), "x");
    // A kind without texts gives an empty string, so there is no index into an empty list.
    EXPECT_EQ(PushConfigTable::GetRandomText(push->GetPushConfig(PushKind::GiftReward)), "");
}

}  // namespace
}  // namespace Orvex::Config
