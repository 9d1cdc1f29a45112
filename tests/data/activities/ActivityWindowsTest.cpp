// The time texts and windows of the activities: the lenient window object, the double-reward table,
// and the rotation and window rules that the event and the charge tables share.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ActivityChargeTable.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/activities/ActivityTimeText.h"
#include "platform/base/FormatException.h"
#include "support/TableRows.h"

namespace Orvex::Config {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

const DateTime kOpen(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);

DateTime Days(double days) {
    return kOpen + TimeSpan::FromDays(days);
}

TEST(ActivityTimeTextTest, LenientTextsReadDateTimeFirstThenDuration) {
    // A bare time of day is a date-time of today, not an offset of twelve hours.
    const DateTime before = DateTime::Today();
    const auto noon = ActivityTimeHelper::Read("12:00:00", "");
    const DateTime after = DateTime::Today();
    EXPECT_TRUE(noon.IsRealTime);
    const auto at = [](DateTime day) {
        return DateTime(day.Year(), day.Month(), day.Day(), 12, 0, 0);
    };
    EXPECT_TRUE(noon.StartDate == at(before) || noon.StartDate == at(after));

    const auto offsets = ActivityTimeHelper::Read("0.12:00:00", "7");
    EXPECT_FALSE(offsets.IsRealTime);
    EXPECT_EQ(offsets.StartTimeSpan, TimeSpan::FromHours(12));
    EXPECT_EQ(offsets.EndTimeSpan, TimeSpan::FromDays(7));
    EXPECT_EQ(offsets.GetStartTime(kOpen), kOpen + TimeSpan::FromHours(12));
    EXPECT_FALSE(
        offsets.IsTimeMatch(kOpen + TimeSpan::FromHours(12) - TimeSpan::FromTicks(1), kOpen));
    EXPECT_TRUE(offsets.IsTimeMatch(kOpen + TimeSpan::FromHours(12), kOpen));
    EXPECT_FALSE(offsets.IsTimeMatch(Days(7), kOpen));

    const auto dates = ActivityTimeHelper::Read("2026-03-02 10:00", "2026/03/05");
    EXPECT_TRUE(dates.IsTimeMatch(DateTime(2026, 3, 2, 10, 0, 0, DateTimeKind::Utc), kOpen));
    EXPECT_FALSE(dates.IsTimeMatch(DateTime(2026, 3, 5, 0, 0, 0, DateTimeKind::Utc), kOpen));

    // The start text alone picks the pair: a date start with a duration end never opens, and a
    // duration start with a date end ends at the opening itself.
    const auto mixed = ActivityTimeHelper::Read("2026-03-01", "3");
    EXPECT_TRUE(mixed.IsRealTime);
    EXPECT_EQ(mixed.GetEndTime(kOpen), DateTime::MinValue());
    EXPECT_FALSE(mixed.IsTimeMatch(Days(1), kOpen));
    EXPECT_EQ(ActivityTimeHelper::Read("1", "2026-03-05").GetEndTime(kOpen), kOpen);

    // Unreadable texts keep the defaults: nothing opens.
    const auto unread = ActivityTimeHelper::Read("soon", "");
    EXPECT_FALSE(unread.IsRealTime);
    EXPECT_EQ(unread.StartTimeSpan, TimeSpan::Zero());
    EXPECT_EQ(unread.EndDate, DateTime::MinValue());
    EXPECT_FALSE(unread.IsTimeMatch(kOpen, kOpen));
}

TEST(ActivityTimeTextTest, UnixStampsTruncateTowardZero) {
    EXPECT_EQ(ActivityTimeHelper::ToUnixTimeStamp(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)),
              0);
    EXPECT_EQ(
        ActivityTimeHelper::ToUnixTimeStamp(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc)),
        1);
    EXPECT_EQ(ActivityTimeHelper::ToUnixTimeStamp(
                  DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)),
              0);
}

TEST(ActivityTimeTextTest, StrictReadersRaiseFormatFailures) {
    EXPECT_EQ(ActivityTimeText::ReadDuration("1.02:00:00"), TimeSpan::FromHours(26));
    EXPECT_THROW(ActivityTimeText::ReadDuration(""), platform::FormatException);
    EXPECT_THROW(ActivityTimeText::ReadDuration("tomorrow"), platform::FormatException);
    EXPECT_THROW(ActivityTimeText::ReadDate(""), platform::FormatException);
    EXPECT_THROW(ActivityTimeText::ReadDate("7"), platform::FormatException);

    for (const auto& [text, days] :
         std::vector<std::pair<std::string, int>>{{"3", 3}, {" 10\t", 10}, {"+4", 4}, {"-2", -2}}) {
        EXPECT_EQ(ActivityTimeText::ReadDayCount(text), days) << text;
    }
    for (const std::string text : {"", " ", "3.0", "+-3", "--3", "3 days", "99999999999"})
        EXPECT_THROW(ActivityTimeText::ReadDayCount(text), platform::FormatException) << text;
}

TEST(ActivityTimeTableTest, DoubleRewardWindowsByTheirTexts) {
    TestSupport::TableRows tables;
    const auto table = tables.Load<ActivityTimeTable>(R"({"Contents":{
        "1":{"StartTime":"2026-03-02 00:00:00","EndTime":"2026-03-03 00:00:00"},
        "2":{"StartTime":"2026-03-02","EndTime":"1"},
        "3":{"StartTime":"1","EndTime":"2"},
        "4":{"StartTime":"","EndTime":""}}})");
    using Type = ActivityTimeTable::ActivityTimeType;
    EXPECT_TRUE(table->IsActivityEnabled(kOpen, Days(1), Type::SearchMap));
    EXPECT_FALSE(table->IsActivityEnabled(kOpen, Days(2), Type::SearchMap));
    EXPECT_FALSE(
        table->IsActivityEnabled(kOpen, Days(1) - TimeSpan::FromTicks(1), Type::SearchMap));
    EXPECT_FALSE(table->IsActivityEnabled(kOpen, Days(1), Type::Duel));  // date with duration
    // Two durations: [open + start, open + start + end).
    EXPECT_FALSE(table->IsActivityEnabled(kOpen, Days(0.5), Type::Tower));
    EXPECT_TRUE(table->IsActivityEnabled(kOpen, Days(1), Type::Tower));
    EXPECT_TRUE(table->IsActivityEnabled(kOpen, Days(2.5), Type::Tower));
    EXPECT_FALSE(table->IsActivityEnabled(kOpen, Days(3), Type::Tower));
    EXPECT_FALSE(table->IsActivityEnabled(kOpen, Days(1), Type::Trial));
    EXPECT_FALSE(table->IsActivityEnabled(kOpen, Days(1), static_cast<Type>(9)));
}

// Three loop entries of 0-1, 1-2 and 2-3 days from two days after the opening, a fixed window of
// one to eight days, a real-time window, an entry without its offset, and a loop entry marked real
// time.
constexpr const char* kRotation = R"({"Contents":{"1":{"RepeatedActivities":[
    {"Name":"a","IsLoop":true,"EnterOrder":1,"LoopOffset":"2","StartTime":"0","EndTime":"1"},
    {"Name":"fixed","LoopOffset":"1","StartTime":"0","EndTime":"7"},
    {"Name":"b","IsLoop":true,"EnterOrder":2,"StartTime":"1","EndTime":"2","IsRealTime":true},
    {"Name":"c","IsLoop":true,"EnterOrder":3,"StartTime":"2","EndTime":"3"},
    {"Name":"real","IsRealTime":true,"StartRealTime":"2026-03-04","EndRealTime":"2026-03-05"},
    {"Name":"unset","StartTime":"0","EndTime":"1"}]},
  "2":{"RepeatedActivities":[
    {"Name":"x","IsLoop":true,"EnterOrder":1,"LoopOffset":"0","StartTime":"0","EndTime":"0"},
    {"Name":"y","IsLoop":true,"EnterOrder":1,"StartTime":"0","EndTime":"0.00:00:00.5"}]},
  "3":{"RepeatedActivities":[
    {"Name":"p","IsLoop":true,"EnterOrder":5,"LoopOffset":"0","StartTime":"0","EndTime":"1"},
    {"Name":"q","IsLoop":true,"EnterOrder":5,"StartTime":"1","EndTime":"2"}]},
  "4":{"RepeatedActivities":[{"Name":"alone","LoopOffset":"0","StartTime":"0","EndTime":"1"}]}}})";

template <class Table>
class LoopingActivityTest : public ::testing::Test {
protected:
    std::shared_ptr<const Table> Load() {
        if constexpr (std::is_same_v<Table, ActivityTable>)
            return tables.Load<ActivityTable>(kRotation);
        else
            return tables.Load<ActivityChargeTable>(kRotation);
    }
    TestSupport::TableRows tables;
};

using BothTables = ::testing::Types<ActivityTable, ActivityChargeTable>;
TYPED_TEST_SUITE(LoopingActivityTest, BothTables);

TYPED_TEST(LoopingActivityTest, RotationTakesTurnsWithBoundariesToTheEarlierEntry) {
    const auto table = this->Load();
    const auto index = [&](DateTime now) { return table->GetLoopIndex(1, now, kOpen); };
    EXPECT_EQ(index(Days(2) - TimeSpan::FromTicks(1)), -1);
    EXPECT_EQ(index(Days(2)), 0);
    EXPECT_EQ(index(Days(3)), 0);
    EXPECT_EQ(index(Days(3) + TimeSpan::FromSeconds(1)), 2);
    EXPECT_EQ(index(Days(4) + TimeSpan::FromSeconds(1)), 3);
    EXPECT_EQ(index(Days(5) + TimeSpan::FromSeconds(1)), 0);
    // 86400.9 s counts as 86400, still on the boundary of the first entry.
    EXPECT_EQ(index(Days(3) + TimeSpan::FromMilliseconds(900)), 0);

    DateTime start(1), end(1);
    table->GetLoopTime(1, Days(5) + TimeSpan::FromSeconds(1), kOpen, start, end);
    EXPECT_EQ(start, Days(5));
    EXPECT_EQ(end, Days(6));
    table->GetLoopTime(1, Days(2), kOpen, start, end);
    EXPECT_EQ(start, Days(2));
    EXPECT_EQ(end, Days(3));
    table->GetLoopTime(1, Days(1), kOpen, start, end);
    EXPECT_EQ(start, DateTime::MinValue());
    EXPECT_EQ(end, DateTime::MinValue());

    // Equal places in the rotation keep their order in the list.
    EXPECT_EQ(table->GetLoopIndex(3, kOpen, kOpen), 0);
    EXPECT_EQ(table->GetLoopIndex(3, Days(1.5), kOpen), 1);
    // A rotation of no whole second has no current entry.
    EXPECT_EQ(table->GetLoopIndex(2, Days(1), kOpen), -1);
    table->GetLoopTime(2, Days(1), kOpen, start, end);
    EXPECT_EQ(start, DateTime::MinValue());
    EXPECT_EQ(end, DateTime::MinValue());
    // No loop entries: no rotation.
    EXPECT_EQ(table->GetLoopIndex(4, Days(1), kOpen), -1);
}

TYPED_TEST(LoopingActivityTest, InnerActivitiesOpenByTheirOwnWindow) {
    const auto table = this->Load();
    const auto open = [&](int i, DateTime now) {
        return table->IsInnerActivityEnabled(1, i, now, kOpen);
    };
    EXPECT_FALSE(open(1, Days(1) - TimeSpan::FromTicks(1)));
    EXPECT_TRUE(open(1, Days(1)));
    EXPECT_TRUE(open(1, Days(8) - TimeSpan::FromTicks(1)));
    EXPECT_FALSE(open(1, Days(8)));
    // A loop entry marked real time is judged by the rotation alone.
    EXPECT_TRUE(open(2, Days(3.5)));
    EXPECT_FALSE(open(2, Days(2.5)));
    EXPECT_TRUE(open(0, Days(2.5)));
    EXPECT_TRUE(open(4, DateTime(2026, 3, 4, 0, 0, 0, DateTimeKind::Utc)));
    EXPECT_FALSE(open(4, DateTime(2026, 3, 5, 0, 0, 0, DateTimeKind::Utc)));

    EXPECT_THROW(open(5, Days(1)), platform::FormatException);  // no LoopOffset
    EXPECT_THROW(open(6, Days(1)), std::out_of_range);
    EXPECT_THROW(open(-1, Days(1)), std::out_of_range);
    EXPECT_ANY_THROW(table->GetLoopIndex(99, Days(1), kOpen));
}

}  // namespace
}  // namespace Orvex::Config
