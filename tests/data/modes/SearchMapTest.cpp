// The treasure map: the tile table's board generation and draws, the board rules over a reply of
// "SearchMap/Process" (halved values, the 3 by 3 block, bounds), the battle settlement, the action
// points, and the week tasks with their progress push.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/ISearchMapStateSink.h"
#include "data/modes/IWeekTaskStateSink.h"
#include "data/modes/SearchMapRules.h"
#include "data/modes/SearchTable.h"
#include "data/modes/SearchTaskTable.h"
#include "data/modes/SearchWeekTaskRules.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Config {
namespace {

using Data::SearchMapBoard;
using Data::SearchMapRules;
using IdleTest::ScriptedRandom;

// Rows 1 to 7 and 101 to 107 of one content each; row 999 with weight 5 beside the unlocked set.
std::string TileRows(int fullCompleteProb = 0) {
    // Every row appended here ends in a comma, so another row has to follow the list; the 999 row
    // in the return value closes it.
    std::string rows;
    for (int base : {0, 100}) {
        for (int t = 1; t <= 7; ++t) {
            // Rows 6 and 106 weigh 50 against 10 for the others, so a draw that let the end point
            // in would show it quickly and would also raise the total weight.
            rows += "\"" + std::to_string(base + t) + R"(":{"Prob":)" + (t == 6 ? "50" : "10") +
                    R"(,"Reward":[{"ItemId":)" + std::to_string(base + t) +
                    R"(,"CountMin":3,"CountMax":3,"NumMin":"10","NumMax":"20"}]},)";
        }
    }
    return R"({"Contents":{)" + rows + R"("999":{"Prob":)" + std::to_string(fullCompleteProb) +
           R"(,"Reward":[{"ItemId":1,"DetailProb":0},{"ItemId":2,"DetailProb":5},)" +
           R"({"ItemId":3,"DetailProb":5}]}}})";
}

class SearchMapTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

TEST_F(SearchMapTest, BoardsAndPlacedTiles) {
    auto search = tables.Load<SearchTable>(TileRows(5));
    std::int32_t start = -1;
    ScriptedRandom pick({17});
    // The scripted 17 becomes the start tile and is written back through start, which would still
    // be -1 if the drawn tile were not reported.
    const auto board = SearchTable::NewMap(start, pick);
    EXPECT_EQ(start, 17);
    for (int i = 0; i < SearchTable::TOTALCOUNT; ++i)
        EXPECT_EQ(board[i], i == 17 ? 7 : 0) << i;

    std::set<std::int32_t> base, unlocked;
    // Each of the six types has about one chance in six per draw, so 400 draws leave practically
    // no chance of one missing from its set.
    for (int i = 0; i < 400; ++i) {
        base.insert(search->NextPointWithoutEndPoint(false, Data::RandomSource::Flint()).Type);
        const auto tile = search->NextPointWithoutEndPoint(true, Data::RandomSource::Flint());
        unlocked.insert(tile.Type);
        // Type 107 is left out because it has two origins: row 107 gives a count of 3, like every
        // row with CountMin and CountMax 3, while the draw on row 999 gives 107 with a count of 1.
        if (tile.Type != 107) {
            EXPECT_EQ(tile.Remainning, 3);
        }
    }
    EXPECT_EQ(base, (std::set<std::int32_t>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(unlocked, (std::set<std::int32_t>{101, 102, 103, 104, 105, 107}));
    // The unlocked draw's weight holds row 999's 5: a draw on it gives Empty_, detail 0, count 1.
    ScriptedRandom onFullComplete({62});
    const auto fallback = search->NextPointWithoutEndPoint(true, onFullComplete);
    // Six rows of weight 10 plus the 5 of row 999 make 65; the end point's 50 is not in the total.
    // The scripted 62 lies past the first 60 and so falls on row 999.
    EXPECT_EQ(onFullComplete.bounds, (std::vector<std::int32_t>{65}));
    EXPECT_EQ(fallback.Type, 107);
    EXPECT_EQ(fallback.DetailIndex, 0);
    EXPECT_EQ(fallback.Remainning, 1);

    // The end point and row 999 are kept out of the drawn types but can still be looked up by
    // number; a number without a row gives null.
    EXPECT_NE(search->GetOneTileConfig(static_cast<TileType>(106)), nullptr);
    EXPECT_NE(search->GetOneTileConfig(static_cast<TileType>(999)), nullptr);
    EXPECT_EQ(search->GetOneTileConfig(static_cast<TileType>(8)), nullptr);
    EXPECT_EQ(search->Type(*search->GetOneTileConfig(TileType::Chest_)), TileType::Chest_);
    // The empty-array draw stays in the base set.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(search->Type(search->RandomType({}, Data::RandomSource::Flint())),
                  static_cast<TileType>(100));
    const TileType chestOrBlock[] = {TileType::Chest, TileType::Block};
    // Both types weigh 10, so 15 passes the first one listed and lands on the second: the weights
    // are walked in the order of the caller's array.
    ScriptedRandom second({15});
    EXPECT_EQ(search->Type(search->RandomType(chestOrBlock, second)), TileType::Block);
}

TEST_F(SearchMapTest, RewardsDoubleOnlyResourceAndBlockTiles) {
    auto search = tables.Load<SearchTable>(TileRows());
    for (int type : {1, 2, 3, 4, 5, 101, 102, 103, 104, 105}) {
        // The remainder by 100 treats 101 and 102 like 1 and 2, so the unlocked set doubles the
        // same two kinds of tile.
        const bool doubled = type % 100 == 1 || type % 100 == 2;
        for (int i = 0; i < 30; ++i) {
            const auto item = search->RandomReward(static_cast<TileType>(type), 0, true,
                                                   Data::RandomSource::Flint());
            EXPECT_EQ(item.id(), static_cast<std::uint32_t>(type));
            EXPECT_GE(item.count(), doubled ? 20 : 10) << type;
            EXPECT_LE(item.count(), doubled ? 40 : 20) << type;
            // An even count shows that the drawn 10 to 20 is multiplied by two, not drawn from a
            // wider range of 20 to 40.
            if (doubled) {
                EXPECT_EQ(item.count() % 2, 0);
            }
        }
    }
    // Each row has one content, so detail index 1 is already past the end and throws instead of
    // paying something else.
    EXPECT_THROW(search->RandomReward(TileType::Resource, 1, false, Data::RandomSource::Flint()),
                 platform::ArgumentOutOfRangeException);
    // Weights 0, 5, 5: never the first content, each other about half of the time.
    const auto& full = *search->GetOneTileConfig(static_cast<TileType>(999));
    int second = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto id = search->RandomReward(full, Data::RandomSource::Flint()).id();
        ASSERT_NE(id, 1u);
        second += id == 2 ? 1 : 0;
    }
    // With even odds the standard deviation over 2000 draws is about 22, so a tolerance of 150
    // does not fail by chance.
    EXPECT_NEAR(second, 1000, 150);
    EXPECT_NE(search->RandomFullCompleteReward(Data::RandomSource::Flint()), 1u);

    // No content here has a weight. The draw must still give an item, and it gives the second of
    // the two.
    auto zeros = tables.Load<SearchTable>(R"({"Contents":{"6":{},"106":{},
      "999":{"Reward":[{"ItemId":1},{"ItemId":2}]}}})");
    EXPECT_EQ(zeros->RandomFullCompleteReward(Data::RandomSource::Flint()), 2u);
    // Without an end-point row the table cannot be prepared and the published one stays.
    EXPECT_THROW(tables.Load<SearchTable>(R"({"Contents":{"6":{}}})"), std::out_of_range);
    EXPECT_EQ(SearchTable::Instance(), zeros);
}

// Writes each sink call as a short text in call order, so a test compares the whole sequence at
// once and notices an extra, missing or moved call.
class BoardLines final : public Data::ISearchMapStateSink {
public:
    std::vector<std::string> writes;
    // A counter other than SearchHp is written as BlessChest, so a further counter would need a
    // text of its own here.
    void AdvanceDailyTask(DailyCounter c, std::int32_t n) override {
        writes.push_back((c == DailyCounter::SearchHp ? "SearchHp+" : "BlessChest+") +
                         std::to_string(n));
    }
    void AddItems(const std::vector<Data::ItemProto>& items) override {
        for (const auto& item : items)
            writes.push_back("Add" + std::to_string(item.id()) + "=" +
                             std::to_string(item.count()));
    }
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        writes.push_back("Item" + std::to_string(id) + "=" + std::to_string(total));
    }
    void ReceiveBlessChest(const Data::BlessChestProto& c, bool toQueue) override {
        writes.push_back((toQueue ? "QueueChest" : "Chest") + std::to_string(c.id()));
    }
    void AddSupporterArtifact(const Data::SupporterArtifactProto& a, bool held) override {
        writes.push_back((held ? "HeldArtifact" : "Artifact") + std::to_string(a.eid()));
    }
    void BoardCleared() override { writes.push_back("Cleared"); }
    void EncounterFinished(bool won) override { writes.push_back(won ? "EncounterWon" : "Lost"); }
};

Message::SearchMapMsg Reply(const std::string& json) {
    return Data::SchemaCodec::ParseJson<Message::SearchMapMsg>(json);
}

// The board, the sink and the countdown live as long as one test, so successive Process calls
// build on each other; a test that needs a blank board assigns board = {}.
class BoardTest : public ::testing::Test {
protected:
    SearchMapRules::Outcome Process(std::int32_t index, const std::string& json) {
        return SearchMapRules::ApplyProcess(board, index, Reply(json), sink, countdown, now,
                                            platform::TimeSpan::Zero());
    }
    SearchMapBoard board;
    BoardLines sink;
    Data::ActionPointCountdown countdown;
    // A fixed instant keeps the action point sums exact. It is the same moment as the
    // ActionPointTime in the reply of the rewards test.
    platform::DateTime now = platform::DateTime::FromUnixTimeSeconds(1'800'000'000);
};

TEST_F(BoardTest, NewBoardsOpenedMasksAndTileTypes) {
    // The fill makes the reset visible: after the new board, tile 1 must have lost its 3.
    board.Types.fill(3);
    EXPECT_EQ(Process(0, R"({"Success":true,"StartPoint":1,"Floor":4,"Openned":6})"),
              SearchMapRules::Outcome::Applied);
    EXPECT_EQ(board.Openned, 1);  // start tile 0; Openned not read with a new board
    EXPECT_EQ(board.Types[0], 7);
    EXPECT_EQ(board.Types[1], 0);
    EXPECT_EQ(board.Floor, 4);
    // 25 halves to tile 12, and opening that tile alone sets bit 12, which is 4096.
    Process(0, R"({"Success":true,"StartPoint":25})");
    EXPECT_EQ(board.Openned, 4096);
    EXPECT_EQ(board.Types[12], 7);
    // A StartPoint of 0 means no new board, so Openned is read this time: 67108862 halves to
    // 33554431, the lowest 25 bits, one for each tile.
    Process(0, R"({"Success":true,"StartPoint":0,"Openned":67108862})");  // bits 1 to 25
    EXPECT_EQ(board.Openned, (1 << 25) - 1);
    // 51 halves to 25, one past the last tile, so the old board stays and Openned is read as 4 / 2
    // = 2.
    Process(0, R"({"Success":true,"StartPoint":51,"Openned":4})");  // halved 25: no board
    EXPECT_EQ(board.Openned, 2);
    EXPECT_EQ(board.Types[12], 7);

    // Single entries: 0 leaves the type, 1 sets 0, 10 sets 5.
    for (const auto& [sent, type] : std::vector<std::pair<int, int>>{{0, 7}, {1, 0}, {10, 5}}) {
        board.Types[12] = 7;
        Process(12, R"({"Success":true,"TileType":[)" + std::to_string(sent) + "]}");
        EXPECT_EQ(board.Types[12], type) << sent;
    }
    EXPECT_EQ(Process(12, R"({"Success":true,"TileType":[10],"DetailType":[7]})"),
              SearchMapRules::Outcome::Applied);
    EXPECT_EQ(board.Types[12], 5);
    EXPECT_EQ(board.Details[12], 3);
    // The sent type 5 would halve to 2, yet the tile keeps its 5: a reply that ends in Fight
    // leaves the type alone and notes the tile in BattleTile for the later settlement.
    EXPECT_EQ(Process(12, R"({"Success":true,"TileType":[5],"DetailType":[7],"Remainning":[35]})"),
              SearchMapRules::Outcome::Fight);
    EXPECT_EQ(board.Types[12], 5);
    EXPECT_EQ(board.Details[12], 3);
    EXPECT_EQ(board.BattleTile, 12);
    // Remainning is not halved. 35 is 2 * 16 + 3, read as a total of 2 and a current count of 3.
    EXPECT_EQ(board.TotalCount(12), 2);
    EXPECT_EQ(board.CurrentCount(12), 3);
    // 14 would halve to 7, so the unchanged 5 shows that a refused reply writes nothing to the
    // tile.
    EXPECT_EQ(Process(12, R"({"Success":false,"TileType":[14]})"),
              SearchMapRules::Outcome::Refused);
    EXPECT_EQ(board.Types[12], 5);
}

TEST_F(BoardTest, TheBlockAroundTheOpenedTileStaysOnTheBoard) {
    // Nine entries describe the block row by row with the opened tile in the middle: around tile
    // 6, entry 0 is tile 0, entry 4 is tile 6 and entry 8 is tile 12. Types 3, 9 and 5 halve to 1,
    // 4 and 2.
    Process(6, R"({"Success":true,"TileType":[3,0,0,0,9,0,0,0,5],"DetailType":[5,0,0,0,0,0,0,0,3],
                   "Remainning":[17,0,0,0,35,0,0,0,18]})");
    EXPECT_EQ(board.Types[0], 1);
    EXPECT_EQ(board.Details[0], 2);
    EXPECT_EQ(board.Remainning[0], 17);
    EXPECT_EQ(board.Types[6], 4);  // the centre is the opened tile
    EXPECT_EQ(board.Remainning[6], 35);
    EXPECT_EQ(board.Types[12], 2);
    EXPECT_EQ(board.Details[12], 1);

    // Tile 5 has no left column and tile 24 no lower right; a shorter detail array is skipped.
    board = {};
    Process(5, R"({"Success":true,"TileType":[3,3,3,3,3,3,3,3,3],"DetailType":[5]})");
    for (int tile : {0, 1, 5, 6, 10, 11})
        EXPECT_EQ(board.Types[tile], 1) << tile;
    EXPECT_EQ(board.Types[4], 0);  // the row above's end would be the wrapped neighbour
    // Tile 9 is 5 + 5 - 1, the lower left neighbour by plain index arithmetic, but it lies at the
    // far end of tile 5's own row.
    EXPECT_EQ(board.Types[9], 0);
    EXPECT_EQ(std::count(board.Details.begin(), board.Details.end(), 0), 25);
    board = {};
    // Tile 24 is the lower right corner, so tiles 18, 19, 23 and 24 are what remains of the block;
    // the two entries beyond the ninth add no tile.
    Process(24, R"({"Success":true,"TileType":[3,3,3,3,3,3,3,3,3,3,3]})");
    EXPECT_EQ(board.Types[18], 1);
    EXPECT_EQ(std::count(board.Types.begin(), board.Types.end(), 1), 4);
    board = {};
    // Both the opened index 30 and the end point, 61 halved to 30, lie off the board, and neither
    // may write past the arrays.
    Process(30, R"({"Success":true,"TileType":[3],"Remainning":[5],"EndPoint":61})");
    EXPECT_EQ(std::count(board.Types.begin(), board.Types.end(), 0), 25);
    EXPECT_EQ(std::count(board.Remainning.begin(), board.Remainning.end(), 0), 25);
}

TEST_F(BoardTest, RewardsPropsChestsAndTheEndInReplyOrder) {
    // Props are addressed by ID minus 5: ID 5 overwrites the 4 in slot 0 and ID 6 extends the list
    // by slot 1.
    board.Props = {4};
    Process(3, R"({"Success":true,"Items":[{"ID":100001,"Count":"50"}],
                   "Props":[{"ID":5,"Count":"2"},{"ID":6,"Count":"7"},{"ID":4,"Count":"9"}],
                   "EndPoint":9,"Chest":{"ID":3},"SupporterArtifact":{"EID":77},
                   "ActionPoint":120,"ActionPointTime":"2027-01-15T08:00:00Z",
                   "Openned":67108862})");
    EXPECT_EQ(board.Props, (std::vector<std::int64_t>{2, 7}));  // ID 4 names slot -1
    EXPECT_EQ(board.Types[4], 6);
    EXPECT_EQ(board.ActionPoint, 120);
    // All 25 bits are set by this reply, yet no "Cleared" follows, because most tiles still hold
    // type 0.
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"SearchHp+1", "Add100001=50", "Chest3",
                                                     "BlessChest+1", "Artifact77"}));
    // Every tile opened and each 6, 7 or 107: the board is cleared.
    board.Types.fill(7);
    board.Types[4] = 6;
    board.Types[5] = 107;
    sink.writes.clear();
    Process(3, R"({"Success":true,"Openned":67108862})");
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"SearchHp+1", "Cleared"}));
}

TEST_F(BoardTest, BattlesSettleTheirTile) {
    board.Types[8] = 105;
    board.Details[8] = 2;
    board.BattleTile = 8;
    // A default message has Success unset, which counts as a refusal: the call returns false and
    // BattleTile stays, so the battle can still be settled by a later reply.
    Message::SearchMapMsg refused;
    EXPECT_FALSE(SearchMapRules::ApplyHuntResult(board, true, refused, sink));
    EXPECT_EQ(board.BattleTile, 8);
    const auto hunt = Reply(R"({"Success":true,"Items":[{"ID":100001,"Count":"900"}],
                               "SupporterArtifact":{"EID":5}})");
    EXPECT_TRUE(SearchMapRules::ApplyHuntResult(board, true, hunt, sink));
    EXPECT_EQ(board.Types[8], 4);
    // 17 is 1 * 16 + 1, a total of 1 with 1 current, so the won tile is left with one thing to
    // collect.
    EXPECT_EQ(board.Remainning[8], 17);
    EXPECT_EQ(board.Details[8], 0);
    EXPECT_EQ(board.BattleTile, -1);

    // An encounter settles and queues its chest whatever Success says; a refusal stops there.
    board.Types[9] = 5;
    board.BattleTile = 9;
    sink.writes.clear();
    EXPECT_FALSE(SearchMapRules::ApplyEncounterResult(
        board, false, Reply(R"({"Success":false,"Chest":{"ID":2},"Message":"x"})"), sink));
    EXPECT_EQ(board.Types[9], 7);
    // Neither "EncounterWon" nor "Lost" appears, since the refusal ends the call before
    // EncounterFinished.
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"QueueChest2", "BlessChest+1"}));
}

TEST_F(BoardTest, ActionPointsCatchUpAtLoginAndCountDown) {
    // A point takes five minutes and 150 is the cap. After 47 minutes 140 gains 9 points and the
    // time moves on by 45, keeping the 2 minutes left over; 148 has room for two points, so its
    // time moves by 10 of the 60 minutes.
    const struct {
        std::int32_t points;
        int minutesAgo;
        std::int32_t after;
        int movedMinutes;
    } cases[] = {{140, 47, 149, 45}, {148, 60, 150, 10}, {150, 600, 150, 0}, {0, 4, 0, 0}};
    for (const auto& c : cases) {
        board.ActionPoint = c.points;
        board.ActionPointTime = now.AddMinutes(-c.minutesAgo);
        SearchMapRules::CatchUp(board, now);
        EXPECT_EQ(board.ActionPoint, c.after) << c.points;
        EXPECT_EQ(board.ActionPointTime, now.AddMinutes(c.movedMinutes - c.minutesAgo)) << c.points;
    }
    countdown.Set(148, now.AddSeconds(-10), now);
    // Two missing points take 600 seconds and 10 have passed. The text shows the part up to the
    // next point, 290 seconds.
    EXPECT_EQ(countdown.Seconds(), 590);
    EXPECT_EQ(countdown.NextPointText(), "04m:50s");
    for (int i = 0; i < 290; ++i)
        countdown.Tick();
    EXPECT_EQ(countdown.Points(), 149);
    // The last point needs 300 ticks; the 100 after it must not push the points past 150.
    for (int i = 0; i < 400; ++i)
        countdown.Tick();
    EXPECT_EQ(countdown.Points(), 150);
    EXPECT_FALSE(countdown.Running());
    countdown.Set(150, now, now);
    EXPECT_EQ(countdown.Seconds(), 0);
}

class Stock final : public Data::IWeekTaskStateSink {
public:
    std::map<std::uint32_t, std::int64_t> items;
    // An item that was never stored counts as 0, and the lookup adds no entry to the map.
    std::int64_t ItemCount(std::uint32_t id) const override {
        auto it = items.find(id);
        return it == items.end() ? 0 : it->second;
    }
    void SetItemCount(std::uint32_t id, std::int64_t total) override { items[id] = total; }
};

TEST_F(SearchMapTest, WeekTasksListReadyThenRunningThenTaken) {
    using Rules = Data::SearchWeekTaskRules;
    // There is no task 3, so ids are keys of the table and not positions in it.
    auto tasks = tables.Load<SearchTaskTable>(R"({"Contents":{
      "1":{"Count":3},"2":{"Count":5,"ItemId":9,"Num":"4"},"4":{"Count":2}}})");
    EXPECT_EQ(tasks->GetOneTaskConfig(3), nullptr);
    EXPECT_EQ(tasks->Id(*tasks->GetOneTaskConfig(4)), 4u);
    auto record = Data::SchemaCodec::ParseJson<Data::SearchMapWeekTask>(R"({"Tasks":[
      {"ID":1,"Progress":3,"RewardGet":true},{"ID":2,"Progress":7},{"ID":4,"Progress":1}]})");
    auto list = Rules::List(*tasks, record);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Id, 2u);
    EXPECT_EQ(list[0].TaskState, Rules::State::Ready);
    EXPECT_EQ(list[0].Bar, 5);  // 7 of 5: full
    EXPECT_EQ(list[1].Id, 4u);
    EXPECT_EQ(list[1].TaskState, Rules::State::Running);
    EXPECT_EQ(list[2].TaskState, Rules::State::Taken);

    // One of these texts is well formed and names a task in the record: the others lack a number,
    // have a part too many, overflow, hold letters or blanks, or carry an unknown or negative id.
    Message::CommonMsgWithParamList push;
    for (const char* text :
         {"4,12", "4", "4,12,1", "4,99999999999", "x,3", "4,", "2, 5", "9,1", "-2,3"})
        push.add_param(text);
    EXPECT_EQ(Rules::ApplyProgress(push, record), 1);
    // Progress is stored as sent, 12 for a task that needs 2; the cap belongs to the bar that List
    // computes.
    EXPECT_EQ(record.tasks(2).progress(), 12);
    EXPECT_EQ(record.tasks(1).progress(), 7);
    // The byte 0xff starts a protobuf tag that never ends, so the push cannot be parsed and is
    // turned down as a whole.
    EXPECT_FALSE(Rules::HandlePush("\xff", record));

    Stock stock;
    stock.items[9] = 10;
    Message::SuperMarketGiftMsg gift;
    // The first argument is the task id, while tasks(1) is the second entry of the record, which
    // holds id 2.
    EXPECT_TRUE(Rules::ApplyReward(2, gift, record, stock).empty());  // refused
    EXPECT_FALSE(record.tasks(1).rewardget());
    gift.set_success(true);
    auto* item = gift.add_items();
    item->set_id(9);
    item->set_count(14);
    // The reply carries the new total, not the gain: 14 against the 10 in stock is reported as 4,
    // so the old count has to be read before it is overwritten.
    const auto gains = Rules::ApplyReward(2, gift, record, stock);
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].count(), 4);
    EXPECT_EQ(stock.items[9], 14);
    EXPECT_TRUE(record.tasks(1).rewardget());
}

}  // namespace
}  // namespace Orvex::Config
