// The duel tables' look-ups (rank bands, climb rewards, streak rows, the difficulty row) and the
// duel replies: what each operation writes, the finished duel's published outcome, opponent slots.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/ContinueVictoryConfigTable.h"
#include "data/modes/DuelReplyRules.h"
#include "data/modes/IDuelStateSink.h"
#include "data/modes/PVPConfigTable.h"
#include "data/modes/PVPDifficultyConfigTable.h"
#include "data/modes/PVPTaskConfigTable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;

class DuelTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so tables loaded in one test do not
    // carry over to another.
    IdleTest::TableSet tables;
};

TEST_F(DuelTest, RankBandsMatchInclusivelyInStoredOrder) {
    // The keys are stored as 7, 2, 3 on purpose: the look-up goes by stored order, not by key. The
    // bands overlap at rank 10 and again at ranks 1 to 3.
    auto bands = tables.Load<PVPConfigTable>(R"({"Contents":{
      "7":{"Description":"a","Rank":{"Start":1,"End":10},
           "Reward":[{"ItemId":5,"ItemCount":"20"},{"ItemId":6,"ItemCount":"3"}]},
      "2":{"Description":"b","Rank":{"Start":10,"End":50}},
      "3":{"Rank":{"Start":0.5,"End":3.5}}}})");
    EXPECT_EQ(bands->GetPVPLevel(0), nullptr);  // even though band 3 covers 0.5
    const struct {
        std::int32_t rank;
        std::uint32_t band;  // 0: none
    } cases[] = {{1, 7}, {10, 7}, {11, 2}, {50, 2}, {51, 0}, {-3, 0}};
    // Rank 10 ends band 7 and starts band 2, and the band stored first wins. Rank 11 is the first
    // to reach band 2.
    for (const auto& c : cases) {
        const auto* band = bands->GetPVPLevel(c.rank);
        // No stored key is 0, so 0 can stand for a null band.
        EXPECT_EQ(band ? bands->Id(*band) : 0u, c.band) << c.rank;
    }
    const auto& first = *bands->GetPVPLevel(1);
    // Ids and counts are parallel lists: item 5 goes with 20 and item 6 with 3.
    EXPECT_EQ(bands->RewardIds(first), (std::vector<std::uint32_t>{5, 6}));
    EXPECT_EQ(bands->RewardCounts(first), (std::vector<std::int64_t>{20, 3}));
    EXPECT_EQ(PVPConfigTable::GetRewards(first).size(), 2u);
    // Band 2 has no Reward, which gives empty lists and not an error.
    const auto& empty = *bands->GetPVPLevel(11);
    EXPECT_TRUE(PVPConfigTable::GetRewards(empty).empty());
    EXPECT_TRUE(bands->RewardIds(empty).empty());
    EXPECT_EQ(bands->GetDescription(empty), "b");
    // The copy equals the row in its fields and Id still throws, so callers must hand back the row
    // that GetPVPLevel gave, by pointer or reference.
    PVPLevelConfig copy = first;
    EXPECT_THROW(bands->Id(copy), std::logic_error);  // a copy carries no prepared members

    // A band without Rank fails the scan when it is reached.
    auto broken =
        tables.Load<PVPConfigTable>(R"({"Contents":{"1":{"Rank":{"Start":1,"End":2}},"2":{}}})");
    // Rank 2 matches key 1 before the scan gets to the row without Rank; rank 3 goes past key 1
    // and meets it.
    EXPECT_NE(broken->GetPVPLevel(2), nullptr);
    EXPECT_THROW(broken->GetPVPLevel(3), std::logic_error);
}

TEST_F(DuelTest, ClimbRewardsCountEveryPlaceAtItsBand) {
    auto climb = tables.Load<PVPTaskConfigTable>(R"({"Contents":{
      "1":{"Rank":5000,"Count":1},"2":{"Rank":1000,"Count":2},"3":{"Rank":100,"Count":5}}})");
    const struct {
        std::int32_t previous, current;
        std::int64_t reward;
    } cases[] = {{5000, 5000, 0}, {0, 1001, 3999}, {0, 1000, 4001}, {0, 101, 5799},
                 {0, 100, 5804},  {0, 1, 6299},    {5000, 1, 6299}, {1000, 100, 1803},
                 {100, 100, 0},   {100, 1000, 0}};
    // The place left is not counted and the place reached is. A previous rank of 0 counts as 5000,
    // so 0 to 1000 pays 3,999 places (4999 to 1001) at 1 plus place 1000 at 2, which is 4,001.
    // From 1000 to 100 it is 899 places at 2 plus one at 5, which is 1,803. Standing still or
    // falling pays 0.
    for (const auto& c : cases)
        EXPECT_EQ(climb->GetRewardCount(c.previous, c.current), c.reward)
            << c.previous << " -> " << c.current;
    EXPECT_EQ(climb->Key(climb->GetEntry(5000)), 1u);
    EXPECT_EQ(climb->Key(climb->GetEntry(1000)), 2u);
    EXPECT_EQ(climb->Key(climb->GetEntry(999)), 2u);  // the last row whose Rank is at least 999
    EXPECT_EQ(climb->Key(climb->GetEntry(100)), 3u);
    // No row reaches past the largest Rank, so 5001 is refused with the number in the message.
    EXPECT_EQ(ErrorOf([&] { climb->GetEntry(5001); }), "排名不可为5001");
    EXPECT_THROW(tables.Load<PVPTaskConfigTable>(R"({})")->GetEntry(1), std::logic_error);
    // A gap in the keys fails on the way.
    auto gap = tables.Load<PVPTaskConfigTable>(
        R"({"Contents":{"1":{"Rank":5000,"Count":1},"3":{"Rank":100,"Count":5}}})");
    // The climb from 0 to 50 needs the row with key 2, so the keys must run on without a hole.
    EXPECT_THROW(gap->GetRewardCount(0, 50), std::out_of_range);
}

TEST_F(DuelTest, StreakRowsFallBackToTheLastStoredRowAndDifficultyNeedsKeyOne) {
    auto inOrder = tables.Load<ContinueVictoryConfigTable>(
        R"({"Contents":{"1":{"AddScore":1},"2":{"AddScore":2},"3":{"AddScore":3}}})");
    EXPECT_EQ(inOrder->GetContinueVictoryConfig(2).addscore(), 2);
    // A streak of 7 has no row of its own and takes the one stored last.
    EXPECT_EQ(inOrder->GetContinueVictoryConfig(7).addscore(), 3);
    auto shuffled = tables.Load<ContinueVictoryConfigTable>(
        R"({"Contents":{"3":{"AddScore":3},"1":{"AddScore":1},"2":{"AddScore":2}}})");
    // Last means last stored, not highest: the order here is 3, 1, 2, so the fallback is row 2.
    EXPECT_EQ(shuffled->GetContinueVictoryConfig(7).addscore(), 2);
    // An empty table has no last row to fall back on and throws.
    EXPECT_THROW(tables.Load<ContinueVictoryConfigTable>("{}")->GetContinueVictoryConfig(1),
                 std::logic_error);

    auto difficulty =
        tables.Load<PVPDifficultyConfigTable>(R"({"Contents":{"2":{"MinFightPoint":1}}})");
    // The look-up wants key 1; another row does not stand in for it.
    EXPECT_THROW(difficulty->Config(), std::out_of_range);
    difficulty = tables.Load<PVPDifficultyConfigTable>(
        R"({"Contents":{"2":{"MinFightPoint":1},"1":{"MaxFightPoint":9}}})");
    EXPECT_EQ(difficulty->Config().maxfightpoint(), 9);
    EXPECT_EQ(difficulty->GetDifficultyID(difficulty->Config()), 1u);
}

// Turns each call into one text line, in call order, so that a single comparison checks what was
// written, with which value and in what sequence.
class DuelLines final : public Data::IDuelStateSink {
public:
    std::vector<std::string> writes;
    void SetPVPChance(std::int32_t v) override { Add("Chance", v); }
    // BestRank alone stands for the whole record; the line shows that the record was handed over.
    void SetDuelState(const Data::PVPProto& r) override { Add("State.Best", r.bestrank()); }
    void SetChanceBuyTimes(std::uint32_t v) override { Add("BuyTimes", v); }
    void SetItemCount(std::uint32_t id, std::int64_t v) override {
        Add("Item" + std::to_string(id), v);
    }
    void SetCurrentRanking(std::int32_t v) override { Add("Ranking", v); }
    void SetDuelWinCount(std::int32_t v) override { Add("Wins", v); }
    void SetTotalDuelWinCount(std::int32_t v) override { Add("TotalWins", v); }
    void AdvanceDuelTask() override { writes.push_back("DuelTask"); }
    // The flag is left out of the line, which tells just that the call came.
    void RefreshDuelProgress(bool) override { writes.push_back("Progress"); }

private:
    void Add(const std::string& name, std::int64_t v) {
        writes.push_back(name + "=" + std::to_string(v));
    }
};

TEST_F(DuelTest, RepliesWriteWhatEachOperationTakes) {
    using Op = Data::DuelReplyRules::Operation;
    // This reply fills the fields of all the operations, so any difference between the lists below
    // comes from the operation and not from the data.
    auto reply = *Data::DuelReplyRules::Parse(
        R"({"Success":true,"PVPChance":4,"PVPInfo":{"ChanceBuyTimes":2,"BestRank":9},
            "Items":[{"ID":7,"Count":"30"}],"CurrentRanking":5,"PreviousRank":9,
            "DuelWinCount":3,"TotalDuelWinCount":11})");
    const struct {
        Op op;
        std::vector<std::string> writes;
    } cases[] = {
        {Op::CheckPVPChance, {"Chance=4", "State.Best=9"}},
        {Op::StartDuel, {"Chance=4", "Item7=30", "DuelTask"}},
        {Op::BuyDuelChance, {"Chance=4", "BuyTimes=2", "Item7=30"}},
        {Op::RematchOpponent, {"State.Best=9", "Item7=30"}},
    };
    // StartDuel passes over PVPInfo, BuyDuelChance takes just ChanceBuyTimes from it, and
    // RematchOpponent ignores the chance of 4. A new sink for each case keeps the lists apart.
    for (const auto& c : cases) {
        DuelLines sink;
        EXPECT_TRUE(Data::DuelReplyRules::Apply(c.op, reply, sink));
        EXPECT_EQ(sink.writes, c.writes) << static_cast<int>(c.op);
    }
    EXPECT_TRUE(Data::DuelReplyRules::RankRisen(reply));

    // A lost duel reaches the subscribers with Success false; a refusal is neither applied nor
    // published.
    platform::rx::CompositeDisposable subscriptions;
    std::vector<bool> published;
    // The broker is shared by the whole process and the callback holds a reference to the local
    // list. That list is destroyed before the subscriptions, which were declared earlier, so they
    // are disposed by hand once the list has been checked.
    platform::rx::MessageBroker::Default()
        .Receive<std::shared_ptr<const Message::PVPMsg>>()
        .Subscribe([&](const std::shared_ptr<const Message::PVPMsg>& m) {
            published.push_back(m->success());
        })
        .AddTo(subscriptions);
    DuelLines sink;
    // The second argument is the outcome of the fight. The reply has Success true because the
    // server accepted the finish, while the published message has false because the duel was lost.
    ASSERT_NE(Data::DuelReplyRules::FinishDuel(reply, false, sink), nullptr);
    // The ranking comes first and the progress refresh last, after both win counts are in place.
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"Ranking=5", "State.Best=9", "Item7=30",
                                                     "Wins=3", "TotalWins=11", "Progress"}));
    // The reply kept its own Success true through the lost finish, or this second one would have
    // been refused.
    Data::DuelReplyRules::FinishDuel(reply, true, sink);
    reply.set_success(false);
    // With Success false the answer is null and nothing is published, so the list stays at two
    // entries.
    EXPECT_EQ(Data::DuelReplyRules::FinishDuel(reply, true, sink), nullptr);
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
    subscriptions.Dispose();

    // A reply without PVPInfo leaves the duel state alone; ranks shown risen only when better.
    DuelLines bare;
    Message::PVPMsg check;
    check.set_success(true);
    // A missing PVPChance is still written, as 0; PVPInfo is written just when present.
    Data::DuelReplyRules::Apply(Op::CheckPVPChance, check, bare);
    EXPECT_EQ(bare.writes, (std::vector<std::string>{"Chance=0"}));
    const struct {
        std::int32_t current, previous;
        bool risen;
    } ranks[] = {{5, 9, true}, {9, 9, false}, {0, 9, false}, {5, 0, true}, {0, 0, false}};
    // A smaller number is a better rank, and 0 means unranked. So 5 after 0 has risen, while 0
    // after 9 has not.
    for (const auto& r : ranks) {
        check.set_currentranking(r.current);
        check.set_previousrank(r.previous);
        EXPECT_EQ(Data::DuelReplyRules::RankRisen(check), r.risen) << r.current;
    }
    EXPECT_FALSE(Data::DuelReplyRules::Parse("{").has_value());
}

TEST_F(DuelTest, OpponentSlotsWithoutASummaryAreEmpty) {
    Message::PvpOpponentMsg reply;
    reply.mutable_opponent()->mutable_simple()->set_id(4);  // rank 0: shown as not ranked
    reply.mutable_opponent2()->set_rank(12);                // no summary: empty
    // The summary decides whether a slot can be challenged, not the rank: the second opponent's
    // rank of 12 is dropped with the slot.
    const auto slots = Data::DuelReplyRules::Opponents(reply);
    EXPECT_TRUE(slots[0].CanChallenge());
    EXPECT_EQ(slots[0].Rank, 0);
    EXPECT_FALSE(slots[1].CanChallenge());
    EXPECT_EQ(slots[1].Rank, 0);
    EXPECT_FALSE(slots[2].CanChallenge());
    // An empty slot still knows its position, counted from 0.
    EXPECT_EQ(slots[2].Index, 2);
}

TEST_F(DuelTest, OwnRankTextThatIsNoWholeNumberIsUnranked) {
    const struct {
        const char* text;
        std::int32_t rank;
    } cases[] = {{"12", 12},         {"", 0},   {"12a", 0}, {"a12", 0}, {" 12", 0},
                 {"99999999999", 0}, {"-3", -3}};
    // The whole text must be the number, so a part-way reading of "12a" as 12 does not count, nor
    // does a leading blank. 99999999999 is beyond 32 bits and gives 0, while -3 is a whole number
    // and passes through.
    for (const auto& c : cases)
        EXPECT_EQ(Data::DuelReplyRules::SelfRank(c.text), c.rank) << c.text;
}

}  // namespace
}  // namespace Orvex::Config
