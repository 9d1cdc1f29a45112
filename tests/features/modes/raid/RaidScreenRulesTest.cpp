// What the raid screens work out without widgets: the series of the day and the arrows, the attempts
// line and when a create or solo start buys first, the tank of a room, the time a room may still wait
// and a running raid's elapsed time, the boss pages and a difficulty's reward ids and bosses.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/TeamWork.pb.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "ui/widgets/RaidBox.h"

namespace Orvex::Raid {
namespace {

using platform::DateTime;
using platform::DayOfWeek;
using Rules = RaidScreenRules;

TEST(RaidScreenRulesTest, TheSeriesOfTheDayAndTheArrows) {
    const struct {
        DayOfWeek day;
        std::uint32_t series;
        bool arrows;
    } cases[] = {
        {DayOfWeek::Sunday, 1, true},    {DayOfWeek::Monday, 1, false},
        {DayOfWeek::Tuesday, 2, false},  {DayOfWeek::Wednesday, 3, false},
        {DayOfWeek::Thursday, 1, false}, {DayOfWeek::Friday, 2, false},
        {DayOfWeek::Saturday, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.day));
        const Rules::DaySeries today = Rules::SeriesOfDay(c.day);
        EXPECT_EQ(today.Series, c.series);
        EXPECT_EQ(today.Arrows, c.arrows);
        // A god word's raid source is open on that day for its series, every one on Sunday.
        for (std::uint32_t series = 1; series <= 3; ++series)
            EXPECT_EQ(UI::RaidBox::IsCorrectDay(series, c.day), c.arrows || series == c.series);
    }
    EXPECT_EQ(Rules::NextSeries(3), 1u);
    EXPECT_EQ(Rules::NextSeries(1), 2u);
    EXPECT_EQ(Rules::PreviousSeries(1), 3u);
    EXPECT_EQ(Rules::PreviousSeries(3), 2u);
}

TEST(RaidScreenRulesTest, TheAttemptsLineAndWhenAStartBuysFirst) {
    const struct {
        std::int32_t chance;
        std::int32_t assist;
        std::int64_t tickets;
        std::int32_t text;
        const char* count;
        bool add, createBuys, soloBuys;
    } cases[] = {
        {0, 0, 3, Rules::kTicketsText, "3", false, false, false},
        {1, 0, 3, Rules::kChancesText, "1/1", false, false, false},
        {0, 2, 0, Rules::kChancesText, "0/1", true, true, false},
        {0, 0, 0, Rules::kChancesText, "0/1", true, true, true},
        {-1, 0, 0, Rules::kChancesText, "-1/1", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chance) + " " + std::to_string(c.tickets));
        const Rules::Attempts a = Rules::AttemptsOf(c.chance, c.tickets);
        EXPECT_EQ(a.TextId, c.text);
        EXPECT_EQ(a.Count, c.count);
        EXPECT_EQ(a.ShowAdd, c.add);
        EXPECT_EQ(Rules::CreateMustBuy(c.chance, c.tickets), c.createBuys);
        EXPECT_EQ(Rules::SoloMustBuy(c.assist, c.chance, c.tickets), c.soloBuys);
    }
}

TEST(RaidScreenRulesTest, TheTankIsTheFirstOfTheBestAndTheCaptainOnlyWhenStrictlyAhead) {
    using Scores = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const struct {
        Scores candidates;  // members in joining order, then the captain
        std::optional<std::size_t> tank;
    } cases[] = {
        {{{5, 100}, {5, 100}, {5, 100}}, 0},  // a full tie: the first joined
        {{{5, 100}, {5, 300}, {5, 200}}, 1},  // equal score: the higher combat power
        {{{1, 900}, {2, 100}}, 1},            // the score first: the captain strictly ahead
        {{{3, 100}, {3, 100}}, 0},            // the captain level with a member
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::TankIndex(c.candidates), c.tank);
}

TEST(RaidScreenRulesTest, TheRoomWaitsUntilTwoHoursAfterItsFullHour) {
    const DateTime made(2026, 3, 4, 10, 59, 0);
    const struct {
        DateTime now;
        std::optional<std::string> left;
    } cases[] = {
        {DateTime(2026, 3, 4, 10, 59, 0), "1:1:0"},
        {DateTime(2026, 3, 4, 11, 59, 59), "0:0:1"},
        {DateTime(2026, 3, 4, 12, 0, 0), "0:0:0"},
        {DateTime(2026, 3, 4, 15, 30, 0), "0:0:0"},       // never negative
        {DateTime(2026, 3, 4, 10, 58, 0), std::nullopt},  // made ahead of the clock
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::LeftTime(made, c.now), c.left);
}

TEST(RaidScreenRulesTest, TheElapsedTimeShowsMinutesAndSecondsOnly) {
    const DateTime started(2026, 3, 4, 10, 0, 0);
    EXPECT_EQ(Rules::UsedTime(started, started.AddSeconds(125)), "2:5");
    EXPECT_EQ(Rules::UsedTime(started, DateTime(2026, 3, 4, 11, 5, 3)), "5:3");
    EXPECT_EQ(Rules::UsedTime(started, started), "0:0");
    EXPECT_EQ(Rules::UsedTime(started, started.AddSeconds(-1)), std::nullopt);
}

TEST(RaidScreenRulesTest, BossPagesClampToTheList) {
    EXPECT_EQ(Rules::ClampPage(5, 3), 2);
    EXPECT_EQ(Rules::ClampPage(-1, 3), 0);
    EXPECT_EQ(Rules::ClampPage(1, 3), 1);
    EXPECT_EQ(Rules::ClampPage(0, 0), 0);
}

TEST(RaidScreenRulesTest, RewardIdsAndBossesOfADifficulty) {
    const auto difficulty = Data::SchemaCodec::ParseJson<Config::DifficultyConfig>(R"({
        "RandomReward":[{"ItemId":7},{"ItemId":3},{"ItemId":7}],
        "Reward":[{"ItemId":3},{"ItemId":9},{"ItemId":1},{"ItemId":5}],
        "Monsters":[{"GroupId":1},{"GroupId":2,"BossId":40,"ExtraSkill":[0,12]},
                    {"GroupId":3},{"GroupId":4,"BossId":41}]})");
    EXPECT_EQ(Rules::RewardIds(difficulty), (std::vector<std::uint32_t>{7, 3, 9, 1, 5}));
    const auto bosses = Rules::Bosses(difficulty);
    ASSERT_EQ(bosses->size(), 2u);
    EXPECT_EQ((*bosses)[0], (Rules::Boss{40, {0, 12}}));
    EXPECT_EQ((*bosses)[1], (Rules::Boss{41, {}}));
}

}  // namespace
}  // namespace Orvex::Raid
