// What the duel screens show: the attempts counter against attempts and tickets, the re-match
// price, the tier rewards (doubled in the window, read on the server clock), the tier medals, and
// the ranking block merge.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/PVPConfig.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/core/MapEntries.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/PVPConfigTable.h"
#include "features/modes/duel/DuelScreenRules.h"
#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"

namespace Orvex::Duel {
namespace {

using Rules = DuelScreenRules;

// Tickets replace the counter only at 0 attempts with tickets in hand; with 3 attempts left, 2
// tickets change nothing. The buy button and the need to buy are separate answers: at -1 attempts
// without tickets the button is hidden, yet buying still comes first.
TEST(DuelScreenRulesTest, AttemptsShowTicketsOnlyWhenNoAttemptIsLeft) {
    const struct {
        std::int32_t chance;
        std::int64_t tickets;
        std::int32_t caption;
        const char* counter;
        bool buy;
        bool buyFirst;
    } cases[] = {
        {0, 2, Rules::kTicketText, "2", false, false},
        {0, 0, Rules::kChanceText, "0/10", true, true},
        {-1, 0, Rules::kChanceText, "-1/10", false, true},
        {3, 2, Rules::kChanceText, "3/10", false, false},
    };
    for (const auto& c : cases) {
        // The last argument is the number after the slash in the counter.
        const auto shown = Rules::AttemptsShown(c.chance, c.tickets, 10);
        EXPECT_EQ(shown.CaptionText, c.caption) << c.chance << "/" << c.tickets;
        EXPECT_EQ(shown.Counter, c.counter) << c.chance << "/" << c.tickets;
        EXPECT_EQ(shown.BuyShown, c.buy) << c.chance << "/" << c.tickets;
        EXPECT_EQ(Rules::MustBuyFirst(c.chance, c.tickets), c.buyFirst) << c.chance;
    }
}

// The price is an optional pair of item and count. The second argument matters only for the scaled
// gold item, where it multiplies the count.
TEST(DuelScreenRulesTest, RematchPriceIsFreeScaledPlainOrMissing) {
    // A count of 0 means free: the button stays enabled without an icon, Text holds just the
    // markup, and the wording comes from TextId.
    const auto free = Rules::RematchShown(std::pair{100003u, std::int64_t{0}}, 40.0f);
    EXPECT_TRUE(free.Enabled);
    EXPECT_FALSE(free.IconItem.has_value());
    EXPECT_EQ(free.Text, "[2DFF46]");
    EXPECT_EQ(free.TextId, Rules::kFreeText);

    // 3 times 40 gives 120. A plain number needs no wording, so TextId is 0.
    const auto gold = Rules::RematchShown(std::pair{Rules::kScaledGold, std::int64_t{3}}, 40.0f);
    EXPECT_EQ(gold.IconItem, Rules::kScaledGold);
    EXPECT_EQ(gold.Text, "120");
    EXPECT_EQ(gold.TextId, 0);
    // The product is 64-bit: a large base reward does not wrap.
    EXPECT_EQ(Rules::RematchShown(std::pair{Rules::kScaledGold, std::int64_t{5}}, 1.0e9f).Text,
              "5000000000");
    EXPECT_EQ(Rules::RematchShown(std::pair{100003u, std::int64_t{20}}, 40.0f).Text, "20");

    // No price at all differs from a price of 0: here the button is disabled.
    const auto none = Rules::RematchShown(std::nullopt, 40.0f);
    EXPECT_FALSE(none.Enabled);
    EXPECT_FALSE(none.IconItem.has_value());
    EXPECT_EQ(none.TextId, Rules::kNoRematchText);
}

// The table lists its ids as 2, 4, 1, 3, so the descending order cannot come from the input. Tier
// 4 counts 3000000000, more than a signed 32-bit number holds, and twice that exceeds an unsigned
// one too.
TEST(DuelScreenRulesTest, TiersRunByIdDescendingWithThreeMedalsAndDoubledRewards) {
    IdleTest::TableSet tables;
    const auto tiers = tables.Load<Config::PVPConfigTable>(R"({"Contents":{
      "2":{"Rank":{"Start":11,"End":100},"Reward":[{"ItemId":100003,"ItemCount":"100"}]},
      "4":{"Rank":{"Start":1,"End":1},"Reward":[{"ItemId":100003,"ItemCount":"3000000000"}]},
      "1":{"Rank":{"Start":101,"End":500}},
      "3":{"Rank":{"Start":2,"End":10}}}})");
    const auto rows = Rules::TierRows(*tiers);
    std::vector<std::pair<std::uint32_t, std::string>> shown;
    for (const auto& row : rows)
        shown.emplace_back(row.Id, row.Medal);
    // The fourth row still appears, with an empty medal name.
    EXPECT_EQ(shown, (std::vector<std::pair<std::uint32_t, std::string>>{
                         {4, "rank3_Tag"}, {3, "rank2_Tag"}, {2, "rank1_Tag"}, {1, ""}}));

    // The lookup takes a player's rank, not a tier id: rank 1 lies in the range 1 to 1 of tier 4.
    const auto* top = tiers->GetPVPLevel(1);
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;
    EXPECT_EQ(Rules::TierRewards(top, false), (Rewards{{100003, 3000000000}}));
    EXPECT_EQ(Rules::TierRewards(top, true), (Rewards{{100003, 6000000000}}));
    EXPECT_TRUE(Rules::TierRewards(tiers->GetPVPLevel(0), true).empty());  // unranked
}

TEST(DuelScreenRulesTest, TheDuelWindowIsReadOnTheServerClock) {
    // DoubledNow takes no arguments, so the loaded table and the clock set below are its whole
    // input. The table set must outlive the calls.
    IdleTest::TableSet tables;
    // A window far from the device's own clock: only the server's time can be inside it.
    tables.Load<Config::ActivityTimeTable>(R"({"Contents":{
      "2":{"StartTime":"2040-03-01 00:00:00","EndTime":"2040-03-02 00:00:00"}}})");
    Flint::ClientTime::setTime(
        platform::DateTime(2040, 3, 1, 12, 0, 0, platform::DateTimeKind::Utc));
    EXPECT_TRUE(Rules::DoubledNow());
    // Exactly the EndTime of the row, to pin the boundary itself.
    Flint::ClientTime::setTime(
        platform::DateTime(2040, 3, 2, 0, 0, 0, platform::DateTimeKind::Utc));
    EXPECT_FALSE(Rules::DoubledNow());  // the end is outside
}

// A rank outside the limits is skipped and the merge goes on, while a rank already held ends it.
// The result is true only if no held rank was met.
TEST(DuelScreenRulesTest, ABlockRepeatingAHeldRankStopsAddingAndStrayRanksAreLeftOut) {
    Message::TwentyPlayerMsg block;
    // 0 and 130 lie on either side of the limit of 120 passed below.
    for (std::uint32_t rank : {21u, 22u, 23u, 0u, 130u}) {
        Data::SimpleUserData summary;
        summary.set_name("p" + std::to_string(rank));
        Data::MapEntries::Set(block.mutable_rankingdata(), rank, summary);
    }
    Rules::Ranking held;
    EXPECT_TRUE(Rules::MergeBlock(held, block.rankingdata(), 120));
    EXPECT_EQ(held.size(), 3u);  // 0 and 130 lie outside 1..120
    EXPECT_EQ(held.at(22).name(), "p22");

    // Blocks span 20 ranks and start at 1, 21, 41: rank 20 still belongs to the first block, and
    // 40 to the second.
    const struct {
        std::int32_t rank, start;
    } starts[] = {{1, 1}, {19, 1}, {20, 1}, {21, 21}, {25, 21}, {39, 21}, {40, 21}, {41, 41}};
    for (const auto& c : starts)
        EXPECT_EQ(Rules::BlockStart(c.rank), c.start) << c.rank;

    // With 22 held beforehand, the merge adds 21, meets 22 and returns false.
    Rules::Ranking partly;
    Data::SimpleUserData kept;
    kept.set_name("kept");
    partly.Add(22, kept);
    EXPECT_FALSE(Rules::MergeBlock(partly, block.rankingdata(), 120));
    EXPECT_EQ(partly.size(), 2u);  // in reply order: 21 added, 22 kept as it was, 23 not reached
    EXPECT_EQ(partly.at(22).name(), "kept");
    EXPECT_FALSE(partly.contains(23));
}

TEST(DuelScreenRulesTest, AKeptBlockIsHeldInPlaceUntilTheRankingIsCleared) {
    // Using ranks on both sides of kDenseRanks makes the checks below cover both ways of holding
    // an entry.
    constexpr std::uint32_t kFar = DuelRankTable::kDenseRanks + 5;  // beyond the indexed ranks
    auto block = std::make_shared<Message::TwentyPlayerMsg>();
    // Entries are appended one by one so that 42 can occur twice in the same block.
    for (std::uint32_t rank : {41u, 42u, kFar, 42u, 43u}) {
        auto* entry = block->add_rankingdata();
        entry->set_key(rank);
        entry->mutable_value()->set_name("p" + std::to_string(rank));
    }
    // A weak reference sees whether the block is alive without keeping it so. It and the address
    // below must be taken before the block is moved away.
    const std::weak_ptr<const Message::TwentyPlayerMsg> watched = block;
    const Data::SimpleUserData* first = &block->rankingdata(0).value();
    Rules::Ranking held;
    // Moving hands over the test's only strong reference, so from here on the ranking alone keeps
    // the block alive. The limit is kFar itself, which is therefore still in range.
    EXPECT_FALSE(Rules::ShareBlock(held, std::move(block), static_cast<std::int32_t>(kFar)));
    EXPECT_EQ(held.size(), 3u);  // the repeated 42 stops the adding before 43
    EXPECT_EQ(held.Find(41), first) << "held in place, not copied";
    EXPECT_EQ(held.at(kFar).name(), "p" + std::to_string(kFar));
    EXPECT_FALSE(held.contains(43));
    // The rank just below a held far one must not be found in its place.
    EXPECT_FALSE(held.contains(kFar - 1));
    EXPECT_FALSE(watched.expired()) << "the ranking keeps the block";

    // Clearing has to release the block as well as the entries, and the lookups below must then
    // give null for near and far ranks, not a pointer into freed memory.
    held.clear();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(held.Find(41), nullptr);
    EXPECT_EQ(held.Find(kFar), nullptr);
}

}  // namespace
}  // namespace Orvex::Duel
