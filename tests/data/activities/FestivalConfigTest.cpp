// The festival windows and what the activities install for other areas (the resource raid's window,
// the first shop turn of a new shop record), and the local server's rows of every activity table.
#include <gtest/gtest.h>

#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/ActivityShopTable.h"
#include "data/activities/ActivitySources.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/activities/FestivalRewardTable.h"
#include "data/activities/GameStartActivityTable.h"
#include "data/activities/MainActivityTable.h"
#include "data/activities/OfferRewardTables.h"
#include "data/activities/SignInRewardTables.h"
#include "data/activities/TreasureTable.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportTable.h"
#include "support/TableRows.h"

namespace Orvex::Config {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Checks which festival, raid, story and information windows are open at a given instant, and what
// other areas can read once the tables are loaded. Times are built from one fixed opening: window
// texts that are durations count from it, while dates stand on their own. The second test follows
// a longer path, in which the sources are installed first, a table is loaded afterwards, and the
// result is then read through helpers that are not handed the table. The last test loads the local
// server's sample rows together and checks that the festival is running one day after the opening.
const DateTime kFestivalOpen(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
// Takes fractions as well: FestivalDays(0.5) is noon on 1 March.
DateTime FestivalDays(double days) {
    return kFestivalOpen + TimeSpan::FromDays(days);
}

class FestivalConfigTest : public ::testing::Test {
protected:
    // A new set for each test. The second test expects to find no raid window before its own load,
    // so rows loaded by another test must not remain in reach.
    TestSupport::TableRows tables;
};

TEST_F(FestivalConfigTest, RaidStoryAndInformationWindowsInListOrder) {
    // The raid windows overlap on purpose, covering days 1 to 3, 2 to 4 and 0 to 5, and two of
    // them share Type 2. Changing one number can alter which entry several checks below expect.
    const auto table = tables.Load<ActivityConfigTable>(R"({"Contents":{
      "5":{"StartTime":"0","EndTime":"10",
           "Raid":[{"Type":2,"RaidStartTime":"1","RaidEndTime":"3"},
                   {"Type":1,"RaidStartTime":"2","RaidEndTime":"4"},
                   {"Type":2,"RaidStartTime":"0","RaidEndTime":"5"}],
           "Story":[{"StoryId":7,"StoryStartTime":"2026-03-02","StoryEndTime":"2026-03-03"}],
           "Info":[{"Index":4,"StartTime":"0","EndTime":"1"},{"Index":4,"StartTime":"1","EndTime":"2"}]},
      "9":{"StartTime":"0","EndTime":"1"}}})");
    const auto& row = *table->GetBigActivityConfig(ActivityType::Peachblossom);
    EXPECT_EQ(table->Activity(row), ActivityType::Peachblossom);
    EXPECT_TRUE(table->ActivityTime(row).IsTimeMatch(kFestivalOpen, kFestivalOpen));
    EXPECT_FALSE(table->ActivityTime(row).IsTimeMatch(FestivalDays(10), kFestivalOpen));
    EXPECT_NE(table->GetBigActivityConfig(static_cast<ActivityType>(9)), nullptr);
    EXPECT_EQ(table->GetBigActivityConfig(ActivityType::Halloween), nullptr);

    // The earlier of overlapping windows wins; a matching kind is found even while closed.
    EXPECT_EQ(table->GetRaidConfig(row, FestivalDays(0.5), kFestivalOpen), &row.raid(2));
    // Day 2 lies inside all three windows. The place in the list decides and not the start time,
    // or the third entry, which opens first, would win.
    EXPECT_EQ(table->GetRaidConfig(row, FestivalDays(2), kFestivalOpen), &row.raid(0));
    // The end is excluded, so at day 5 the longest window has closed as well.
    EXPECT_EQ(table->GetRaidConfig(row, FestivalDays(5), kFestivalOpen), nullptr);
    // This overload takes no time and returns the first entry of the kind: entries 0 and 2 are
    // both WorldBoss, and 0 is returned.
    EXPECT_EQ(ActivityConfigTable::GetRaidConfig(row, RaidType::WorldBoss), &row.raid(0));
    EXPECT_EQ(ActivityConfigTable::GetRaidConfig(row, RaidType::SingleBoss), nullptr);
    EXPECT_EQ(table->Index(row.raid(2)), 2);
    // A row without any raid entries gives null, just like a row whose raids are all closed.
    EXPECT_EQ(table->GetRaidConfig(*table->GetBigActivityConfig(static_cast<ActivityType>(9)),
                                   FestivalDays(0), kFestivalOpen),
              nullptr);

    // The story times are dates, so they apply as written whatever the opening is; the second date
    // is already outside.
    EXPECT_EQ(
        table->GetStoryConfig(row, DateTime(2026, 3, 2, 0, 0, 0, DateTimeKind::Utc), kFestivalOpen),
        &row.story(0));
    EXPECT_EQ(
        table->GetStoryConfig(row, DateTime(2026, 3, 3, 0, 0, 0, DateTimeKind::Utc), kFestivalOpen),
        nullptr);
    // Day 1 is the end of the first entry and the start of the second. As ends are excluded and
    // starts included, exactly one of them is open at the seam.
    EXPECT_EQ(table->GetInfoConfig(row, FestivalDays(1), kFestivalOpen), &row.info(1));
    // Both entries carry index 4, so the index cannot tell them apart; the pointer comparison
    // above does.
    EXPECT_EQ(table->GetInfoConfig(row, FestivalDays(1), kFestivalOpen)->index(), 4);
}

TEST_F(FestivalConfigTest, TheLoadedTableGivesTheResourceRaidWindowAndTheFirstShopTurn) {
    // Installing comes before any load, and a lookup with no table loaded yet gives an empty
    // result instead of failing.
    ActivitySources::Install();
    EXPECT_FALSE(
        ActivityTimeHelper::FindRaidWindow(ActivityType::Peachblossom, RaidType::ResourceRaid));
    tables.Load<ActivityConfigTable>(R"({"Contents":{"5":{"Raid":[
      {"Type":1,"RaidStartTime":"2","RaidEndTime":"6"}]}}})");
    // Nothing is installed again after the load. The lookup therefore has to find the table when
    // it is called and cannot rely on what was there at installation.
    const auto window =
        ActivityTimeHelper::FindRaidWindow(ActivityType::Peachblossom, RaidType::ResourceRaid);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->GetStartTime(kFestivalOpen), FestivalDays(2));
    EXPECT_FALSE(
        ActivityTimeHelper::FindRaidWindow(ActivityType::Peachblossom, RaidType::WorldBoss));

    // The first turn is the first one listed, numbered 3 here, and its goods keep their written
    // order of 8 before 6.
    tables.Load<ActivityShopTable>(R"({"Contents":{
      "5":{"Turns":[{"Turn":3,"Goods":[{"Id":8},{"Id":6}]},{"Turn":4}]},"6":{}}})");
    const auto first = Data::CharacterDataTables::Current().GetActivityShopFirstTurn(5);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Turn, 3);
    EXPECT_EQ(first->Goods, (std::vector<std::uint32_t>{8, 6}));
    // A shop row without turns and a shop with no row both give an empty result, so callers need
    // only one check.
    EXPECT_FALSE(Data::CharacterDataTables::Current().GetActivityShopFirstTurn(6).has_value());
    EXPECT_FALSE(Data::CharacterDataTables::Current().GetActivityShopFirstTurn(7).has_value());
}

TEST_F(FestivalConfigTest, LocalServerRowsPrepareAndOpenFromTheOpening) {
    // The item and support rows go in before the rest because the first-charge rewards tell items
    // and supporters apart by them.
    tables.LoadSample<ItemTable>();
    tables.LoadSample<SupportTable>();
    const auto festivals = tables.LoadSample<ActivityConfigTable>();
    // Most of the returned tables are dropped, as loading is itself the check: a row that cannot
    // be prepared raises an error and fails the test.
    tables.LoadSample<ActivityTable>();
    tables.LoadSample<ActivityChargeTable>();
    tables.LoadSample<ActivityTimeTable>();
    tables.LoadSample<ActivityPointTable>();
    tables.LoadSample<ActivityConsumeTable>();
    tables.LoadSample<ActivityTreasureTable>();
    tables.LoadSample<ActivitySummerTable>();
    tables.LoadSample<GameStartActivityTable>();
    tables.LoadSample<GameStartActivityPointTable>();
    tables.LoadSample<MainActivityTable>();
    tables.LoadSample<OnlineRewardTable>();
    tables.LoadSample<LoginRewardTable>();
    tables.LoadSample<DailyLoginTable>();
    tables.LoadSample<GrowthRewardTable>();
    tables.LoadSample<InviteRewardTable>();
    tables.LoadSample<FestivalRewardTable>();
    tables.LoadSample<ChargeRewardTable>();
    const auto shops = tables.LoadSample<ActivityShopTable>();
    const auto& row = *festivals->GetBigActivityConfig(ActivityType::Peachblossom);
    EXPECT_TRUE(festivals->ActivityTime(row).IsTimeMatch(FestivalDays(1), kFestivalOpen));
    for (RaidType raid : {RaidType::ResourceRaid, RaidType::WorldBoss, RaidType::SingleBoss}) {
        const auto* window = ActivityConfigTable::GetRaidConfig(row, raid);
        // Stops the test when a kind has no entry, since the next line dereferences the pointer.
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(festivals->RaidTime(*window).IsTimeMatch(FestivalDays(1), kFestivalOpen));
    }
    const auto& shop = *shops->GetBigActivityConfig(ActivityType::Peachblossom);
    // The expected turn comes from the sample rows, so changing the shop's turns there means
    // changing it here too.
    EXPECT_EQ(shops->GetMaxTurn(shop, FestivalDays(1), kFestivalOpen), 2);
}

}  // namespace
}  // namespace Orvex::Config
