// The treasure-map records of the player store: the login fill, the values derived from the opened
// mask and the packed counters, the battle result on the battle's tile, and the replies written
// back through the rules so that only what changed notifies.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "SinkFixture.h"
#include "net/PushTable.h"
#include "net/RPCCmd.h"
#include "net/RefusalShow.h"
#include "framework/schema/SchemaCodec.h"
#include "state/records/SearchMapDataDefine.h"
#include "state/records/SearchMapWeekTaskDefine.h"
#include "state/updates/PlayerPushes.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/SearchMapReplies.h"

namespace Orvex::Data::SinkTest {
namespace {

class SearchMapStoreTest : public SinkFixture {
protected:
    // Returns the record of the shared player, so what a reply writes to the player is visible
    // through it. Tests that need an isolated record declare their own.
    SearchMapDataDefine& Map() { return *UserData::Instance().SearchMapData(); }
    static Message::SearchMapMsg Reply(const char* json) {
        return SchemaCodec::ParseJson<Message::SearchMapMsg>(json);
    }
};

TEST_F(SearchMapStoreTest, TheRecordFillsEveryTileAndTheDerivedValuesFollow) {
    // The message has no tile or prop entries, yet the record ends up with 25 tiles and 2 props.
    // Code that indexes a tile needs no check for a map never opened.
    SearchMapDataDefine empty;
    Proto2Local(SearchMapData{}, empty);  // a character that never opened the map
    EXPECT_EQ(empty.TileTypeDatas().size(), 25u);
    EXPECT_EQ(empty.Remainning().size(), 25u);
    EXPECT_EQ(empty.Props().size(), 2u);

    SearchMapData record;
    record.set_floor(3);
    // Bit i stands for tile i, so this opens tiles 0 and 2 and leaves tile 1 closed.
    record.set_openned(0b101);
    // A counter packs its total and its current amount as total * 16 + current. Tile 2 gets 3 * 16
    // + 2 = 50, a total of 3 with 2 left, and the other tiles get 0.
    for (int i = 0; i < 25; ++i) {
        record.add_tiletypedatas(i == 2 ? 1 : 0);
        record.add_tiledetaildatas(0);
        record.add_remainning(i == 2 ? 3 * 16 + 2 : 0);
    }
    record.add_props(4);
    record.add_props(1);
    SearchMapDataDefine map;
    Proto2Local(record, map);
    EXPECT_EQ(map.Floor()->Value(), 3);
    EXPECT_EQ(map.Props()[0]->Value(), 4);
    EXPECT_EQ(map.TileType(2), 1);
    EXPECT_EQ(map.OpennedObservable()[2]->Value(), 0);  // derived only once subscribed
    // Holds the subscriptions that keep the derived values up to date. It is declared after the
    // map and so is destroyed first, before the values it watches.
    platform::rx::CompositeDisposable keep;
    map.SubscribeDataChange(keep);
    EXPECT_EQ(map.OpennedObservable()[0]->Value(), SearchMapDataDefine::OpennedObservable_Open);
    EXPECT_EQ(map.OpennedObservable()[1]->Value(), SearchMapDataDefine::OpennedObservable_NotOpen);
    // 50 is unpacked as 50 / 16 = 3 for the total and 50 % 16 = 2 for the current amount.
    EXPECT_EQ(map.RemainningTotal()[2], 3);
    EXPECT_EQ(map.RemainningCurrent()[2]->Value(), 2);
    // The new value 49 lowers the current amount to 1 under the same total, and the new mask swaps
    // tiles 0 and 1. Neither derived value is set by hand; both follow through the subscription.
    map.Remainning()[2]->SetValue(3 * 16 + 1);
    map.Openned()->SetValue(0b10);
    EXPECT_EQ(map.RemainningCurrent()[2]->Value(), 1);
    EXPECT_EQ(map.OpennedObservable()[0]->Value(), 0);
    EXPECT_EQ(map.OpennedObservable()[1]->Value(), 1);

    // Resetting the sources must clear the derived total as well, or the old map's 3 would show on
    // the next one.
    map.Reset();
    EXPECT_EQ(map.TileType(2), 0);
    EXPECT_EQ(map.RemainningTotal()[2], 0);
}

TEST_F(SearchMapStoreTest, TheBattleResultSettlesTheBattleTileOnly) {
    struct Case {
        std::int32_t battle;
        bool win;
        std::int32_t type, detail, packed;
    };
    // With no battle (-1) tile 6 keeps its type and detail. A win turns it into type 4 with the
    // counter 17, which is 1 * 16 + 1, and a loss into type 7 with the counter 0. Both results
    // clear the detail.
    for (const Case& c :
         {Case{-1, true, 5, 1, 0}, Case{6, true, 4, 0, 17}, Case{6, false, 7, 0, 0}}) {
        SearchMapDataDefine map;
        map.TileTypeDatas()[6]->SetValue(5);
        map.TileDetailDatas()[6]->SetValue(1);
        map.SetInMonsterGame(c.battle);
        map.MarkBattleResult(c.win);
        EXPECT_EQ(map.TileType(6), c.type) << c.battle << c.win;
        EXPECT_EQ(map.TileDetail(6), c.detail);
        EXPECT_EQ(map.Remainning()[6]->Value(), c.packed);
        // The battle tile is -1 afterwards in each case, so the same result can't be settled
        // twice.
        EXPECT_EQ(map.InMonsterGame(), -1);
    }
}

TEST_F(SearchMapStoreTest, AProcessReplyNotifiesWhatChangedAndRestartsTheCountdown) {
    SearchMapDataDefine& map = Map();
    platform::rx::CompositeDisposable keep;
    map.SubscribeDataChange(keep);
    // The reply will bring 149, one less than this, and that is what sets the countdown running.
    map.ActionPoint()->SetValue(150);
    // Both subscriptions skip the value present at the start, so the counters record later changes
    // and begin at 0.
    int untouched = 0, opened = 0;
    keep.Add(map.TileTypeDatas()[0]->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::int32_t) { ++untouched; }));
    keep.Add(map.OpennedObservable()[7]->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::int32_t) { ++opened; }));

    // The block around tile 7: its middle entry is tile 7 itself, a resource of 2.
    EXPECT_EQ(
        SearchMapReplies::ApplyProcess(7, Reply(R"({"Success":true,"TileType":[0,0,0,0,3,0,0,0,0],
                               "DetailType":[0,0,0,0,3,0,0,0,0],"Remainning":[0,0,0,0,34,0,0,0,0],
                               "Openned":256,"ActionPoint":149,"Props":[{"ID":2,"Count":"3"}]})")),
        SearchMapRules::Outcome::Applied);
    // The reply's type 3 and detail 3 are stored as 1 and 1, so its codes are translated on the
    // way in and can't be compared directly with the record's.
    EXPECT_EQ(map.TileType(7), 1);
    EXPECT_EQ(map.TileDetail(7), 1);
    // The packed 34 is 2 * 16 + 2, so the current amount is 2.
    EXPECT_EQ(map.RemainningCurrent()[7]->Value(), 2);
    // Props in a reply are named by an id counted from 1, while the record is indexed from 0: id 2
    // lands in slot 1.
    EXPECT_EQ(map.Props()[1]->Value(), 3);
    EXPECT_EQ(map.ActionPoint()->Value(), 149);
    EXPECT_GT(map.ActionPointTimeObservable()->Value().TotalSeconds(), 0);
    // Writing an unchanged value raises no notification, so tile 0 stays silent while tile 7 is
    // heard opening once.
    EXPECT_EQ(untouched, 0);
    EXPECT_EQ(opened, 1);

    // A fight answer changes no tile and leaves the battle's tile for the board to set.
    map.TileTypeDatas()[12]->SetValue(5);
    EXPECT_EQ(SearchMapReplies::ApplyProcess(
                  12, Reply(R"({"Success":true,"TileType":[5],"DetailType":[7],"Openned":256,
                                "ActionPoint":149})")),
              SearchMapRules::Outcome::Fight);
    EXPECT_EQ(map.TileType(12), 5);
    EXPECT_EQ(map.InMonsterGame(), -1);
    // A refusal changes nothing.
    EXPECT_EQ(SearchMapReplies::ApplyProcess(3, Reply(R"({"Openned":0,"ActionPoint":1})")),
              SearchMapRules::Outcome::Refused);
    // The refused reply offered 1 action point; keeping 149 shows that its fields were not read
    // into the record.
    EXPECT_EQ(map.ActionPoint()->Value(), 149);
}

TEST_F(SearchMapStoreTest, TileBattleResultsKeepTheArtifactForTheMenu) {
    SearchMapDataDefine& map = Map();
    map.TileTypeDatas()[4]->SetValue(5);
    // The result reply names no tile. This marker is how the rules find the tile to settle, so it
    // has to be set before the result is applied.
    map.SetInMonsterGame(4);
    // A refusal leaves the battle open as well: the next call settles tile 4 without the marker
    // being set again.
    EXPECT_FALSE(SearchMapReplies::ApplyHuntResult(true, Reply(R"({"Success":false})")));
    EXPECT_EQ(map.TileType(4), 5);
    EXPECT_TRUE(SearchMapReplies::ApplyHuntResult(
        true, Reply(R"({"Success":true,"SupporterArtifact":{"ID":3,"EID":30,"Level":1}})")));
    EXPECT_EQ(map.TileType(4), 4);
    ASSERT_TRUE(map.MonsterArtifactProto());
    EXPECT_EQ(map.MonsterArtifactProto()->eid(), 30u);
    // A later result without one leaves none to show.
    map.SetInMonsterGame(4);
    // The return value is true although the fight was lost, because it reports an accepted reply,
    // not a victory.
    EXPECT_TRUE(SearchMapReplies::ApplyHuntResult(false, Reply(R"({"Success":true})")));
    EXPECT_FALSE(map.MonsterArtifactProto());
    EXPECT_EQ(map.TileType(4), 7);
}

TEST_F(SearchMapStoreTest, AWeeklyRewardMarksItsTaskAndListsEveryGain) {
    // A reference to the player's own record, so the changes made by replies and pushes below show
    // up here.
    auto& tasks = *UserData::Instance().SearchMapWeekTask();
    Proto2Local(SchemaCodec::ParseJson<SearchMapWeekTask>(
                    R"({"Tasks":[{"ID":1,"Progress":3},{"ID":2,"Progress":9}]})"),
                tasks);
    ASSERT_EQ(tasks.Tasks().size(), 2u);
    EXPECT_EQ(tasks.Find(2)->Progress()->Value(), 9);

    // A refusal's text goes to the refusal's show (the one that escapes it), not a raw bar.
    std::vector<std::string> shown;
    // The handler is process-wide and captures a local vector, so the previous one is kept and put
    // back before the assertions, where a fatal failure would leave the test early.
    Net::RefusalShow before =
        Net::SetRefusalShow([&](const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(SearchMapReplies::ApplyWeekTaskReward(
        2, SchemaCodec::ParseJson<Message::SuperMarketGiftMsg>(R"({"Message":"任务未完成"})")));
    Net::SetRefusalShow(std::move(before));
    EXPECT_EQ(shown, (std::vector<std::string>{"任务未完成"}));
    EXPECT_TRUE(targets->bars.empty());
    EXPECT_FALSE(tasks.Find(2)->RewardGet()->Value());

    // Push 60 moves the progress of the tasks it names; other texts change nothing.
    RegisterPlayerPushes();
    Message::CommonMsgWithParamList push;
    push.set_success(true);
    // The three texts cover a valid pair of task id and progress, a text without a progress, and a
    // pair for task 7, which the player lacks.
    for (const char* text : {"1,5", "2", "7,1"})
        push.add_param(text);
    // The push is sent through the real dispatch as serialized bytes, so decoding and the
    // registered handler are tested along with the update.
    const std::string bytes = push.SerializeAsString();
    const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    Net::PushTable::Dispatch(static_cast<std::uint8_t>(Net::RPCCmd::SearchMapProgress), &raw);
    EXPECT_EQ(tasks.Find(1)->Progress()->Value(), 5);
    // The text without a progress must not reset task 2 to 0; it keeps its 9.
    EXPECT_EQ(tasks.Find(2)->Progress()->Value(), 9);

    // The player already holds the 40 that the reply will report as the new total, so the gain
    // works out at 0.
    ModelTest::ModelFixture::AddItem(UserData::Instance(), 300002, 40);
    EXPECT_TRUE(SearchMapReplies::ApplyWeekTaskReward(
        2, SchemaCodec::ParseJson<Message::SuperMarketGiftMsg>(
               R"({"Success":true,"Items":[{"ID":300002,"Count":"40"}]})")));
    EXPECT_TRUE(tasks.Find(2)->RewardGet()->Value());
    // Only the claimed task is marked; task 1 stays open.
    EXPECT_FALSE(tasks.Find(1)->RewardGet()->Value());
    ASSERT_EQ(targets->rewards.size(), 1u);
    EXPECT_EQ(targets->rewards[0].title, 10184);
    // A gain of 0 is still listed, so the popup names each item of the reply even when its total
    // didn't move.
    EXPECT_EQ(targets->rewards[0].items,
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{300002, 0}}));
}

}  // namespace
}  // namespace Orvex::Data::SinkTest
