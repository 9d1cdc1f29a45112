// The guild mission panel's choice: locks, picks, one-key, the progress preview and the period end.
#include <vector>

#include <gtest/gtest.h>

#include "features/social/guild/screens/GuildMissionChoice.h"

namespace Orvex::Guild::test {
namespace {

using Candidate = GuildMissionChoice::Candidate;

// After sorting, card 0 is id 3, card 1 is id 5, card 2 is id 4, card 3 is id 2 and card 4 is id
// 1. The tests below press cards by these positions, so changing a number here moves their
// expected ids.
std::vector<Candidate> Supporters() {
    // Given out of order: the busy one and the weakest must go last.
    return GuildMissionChoice::Order({{1, true, 40, 0},
                                      {2, false, 12, 5},
                                      {3, false, 30, 0},
                                      {4, false, 12, 9},
                                      {5, false, 20, 0}});
}

TEST(GuildMissionChoiceTest, FreeSupportersComeFirstByContributionThenExperience) {
    std::vector<std::uint32_t> ids;
    for (const Candidate& c : Supporters())
        ids.push_back(c.Id);
    // Ids 4 and 2 tie at 12, so 9 against 5 decides. Id 1 has the highest 40 and still comes last
    // because it is busy.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 5, 4, 2, 1}));
}

TEST(GuildMissionChoiceTest, FullSlotsLockEveryCardAndAThirdPickOfTwoSlotsDropsTheFirst) {
    GuildMissionChoice choice;
    choice.Reset(Supporters(), 0, false);
    EXPECT_TRUE(choice.ShowsNoEmptySlot());
    for (std::size_t card = 0; card < choice.Cards().size(); ++card)
        EXPECT_TRUE(choice.Locked(card)) << card;
    // A press on a locked card is ignored, so the choice stays empty.
    choice.Press(0);
    EXPECT_TRUE(choice.Chosen().empty());

    choice.Reset(Supporters(), 2, false);
    EXPECT_TRUE(choice.Locked(4)) << "a busy supporter cannot go";
    choice.Press(0);
    choice.Press(1);
    choice.Press(2);
    // Presses 0 and 1 filled both slots with 3 and 5. Id 4 takes the place of 3 at the front,
    // hence 4, 5 and not 5, 4.
    EXPECT_EQ(choice.ChosenIds(), (std::vector<std::uint32_t>{4, 5}));
    // Pressing a chosen card again takes it back out.
    choice.Press(2);
    EXPECT_EQ(choice.ChosenIds(), (std::vector<std::uint32_t>{5}));

    // With an entry in the mission the choice is closed.
    choice.Reset(Supporters(), 2, true);
    EXPECT_FALSE(choice.CanArrange());
    EXPECT_TRUE(choice.Locked(0));
}

TEST(GuildMissionChoiceTest, OneKeyPicksTheBestFreeOnesAndNoneWhenNoneIsFree) {
    GuildMissionChoice choice;
    choice.Reset(Supporters(), 3, false);
    choice.OneKey();
    EXPECT_EQ(choice.ChosenIds(), (std::vector<std::uint32_t>{3, 5, 4}));

    // Reset also drops the three picks made above; with both candidates busy, nothing replaces
    // them.
    choice.Reset(GuildMissionChoice::Order({{1, true, 40, 0}, {2, true, 10, 0}}), 3, false);
    choice.OneKey();
    EXPECT_TRUE(choice.Chosen().empty());
}

TEST(GuildMissionChoiceTest, ThePreviewAddsTheChoiceTheEntryShowsTheServerTotals) {
    GuildMissionChoice choice;
    choice.Reset(Supporters(), 2, false);
    choice.Press(0);
    choice.Press(1);
    // Cards 0 and 1 bring 30 + 20 = 50 of their own. On top of the 50 already reached that makes
    // 100, and 100 of 200 fills half the bar.
    const auto preview = choice.Progress(50, 200, std::nullopt);
    EXPECT_FLOAT_EQ(preview.Own, 50);
    EXPECT_FLOAT_EQ(preview.Total, 100);
    EXPECT_FLOAT_EQ(preview.Bar, 0.5f);
    // Once an entry's progress is given, the two picks no longer count: the own part is the
    // entry's 20 and the total stays at 50.
    const auto entered = choice.Progress(50, 200, 20.0f);
    EXPECT_FLOAT_EQ(entered.Own, 20);
    EXPECT_FLOAT_EQ(entered.Total, 50);
}

TEST(GuildMissionChoiceTest, PeriodEndsAtTheNextOfThePeriodHours) {
    const platform::DateTime oneOClock(2026, 3, 10, 13, 0, 0, platform::DateTimeKind::Utc);
    EXPECT_EQ(GuildMissionChoice::PeriodEnd(oneOClock, true),
              platform::DateTime(2026, 3, 10, 19, 0, 0, platform::DateTimeKind::Utc));
    // At 13:00 the 12:00 end has already passed today, so the period runs on to the next day.
    EXPECT_EQ(GuildMissionChoice::PeriodEnd(oneOClock, false),
              platform::DateTime(2026, 3, 11, 12, 0, 0, platform::DateTimeKind::Utc));
}

}  // namespace
}  // namespace Orvex::Guild::test
