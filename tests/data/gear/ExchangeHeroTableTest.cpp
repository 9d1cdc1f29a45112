// The hero exchange windows: bounds read as UTC date-times or as durations after the server's
// opening, the start inside the window and the end outside.
#include <gtest/gtest.h>

#include "data/gear/ExchangeHeroTable.h"
#include "support/TableRows.h"

namespace Orvex::Config {
namespace {

using platform::DateTime;
using platform::TimeSpan;

TEST(ExchangeHeroTableTest, WindowsOpenAtTheirStartAndCloseAtTheirEnd) {
    TestSupport::TableRows tables;
    const auto table = tables.Load<ExchangeHeroTable>(R"({"Contents":{"1":{"Exchange":[
    {"HeroId":1,"StartTime":"3","EndTime":"10"},
    {"HeroId":2,"StartTime":"2026-03-01 12:00","EndTime":"1.12:00"},
    {"HeroId":3,"StartTime":"","EndTime":""},
    {"HeroId":4,"StartTime":"soon","EndTime":"2026-01-05"}]}}})");
    const auto& offers = table->Config().exchange();
    const DateTime open = DateTime::Parse("2026-01-01");
    const auto at = [&](int offer, DateTime time) {
        return table->Available(offers.Get(offer), time, open);
    };

    const DateTime third = open + TimeSpan::FromDays(3);
    const DateTime tenth = open + TimeSpan::FromDays(10);
    EXPECT_FALSE(at(0, third - TimeSpan::FromTicks(1)));
    EXPECT_TRUE(at(0, third));
    EXPECT_TRUE(at(0, tenth - TimeSpan::FromTicks(1)));
    EXPECT_FALSE(at(0, tenth));

    const auto& mixed = table->GetWindow(offers.Get(1));
    EXPECT_TRUE(mixed.IsStartRealTime);
    EXPECT_EQ(mixed.StartDate, DateTime::Parse("2026-03-01 12:00"));
    EXPECT_FALSE(mixed.IsEndRealTime);
    EXPECT_EQ(mixed.EndTimeSpan, TimeSpan::FromHours(36));

    // Empty bounds stay at the opening: an empty window, never open.
    EXPECT_FALSE(at(2, open));
    EXPECT_FALSE(at(2, tenth));
    // An unreadable start stays at the opening; the end is a date.
    EXPECT_TRUE(at(3, open));
    EXPECT_FALSE(at(3, DateTime::Parse("2026-01-05")));

    const ExchangeEntry clone = offers.Get(0);
    EXPECT_FALSE(table->Available(clone, third, open));
    EXPECT_ANY_THROW(tables.Load<ExchangeHeroTable>(R"({"Contents":{"2":{}}})"));
    EXPECT_EQ(ExchangeHeroTable::Instance(), table);
}

}  // namespace
}  // namespace Orvex::Config
