// Blessing drops, shop and suit filters, the chest and slot replies, god-word limits, the god-word
// record's insert flags and the god-word reply.
#include <string>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "GearReplyTestSinks.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/BlessDropConfigTable.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/BlessShopTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessSuitsExtensions.h"
#include "data/gear/GodWordRecord.h"
#include "data/gear/GodWordsLimitTable.h"
#include "data/hero/IUnlockConditions.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "support/DevServerSession.h"

namespace Orvex::Config {
namespace {

using Data::BlessReplyRules;
using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using IdleTest::TableSet;

// Draws come from a ScriptedRandom with preset values, so the edge of a chance or weight can be
// hit exactly. Row 1 has its buckets in ascending DropRank, row 2 has them out of order and row 3
// has none at all.
TEST(BlessingsAndGodWordsTest, DropsChanceBucketsAndWeights) {
    TableSet tables;
    const auto drops = tables.Load<BlessDropConfigTable>(R"({"Contents":{
    "1":{"DropPossibility":30,"Param":[{"DropRank":10,"BlessPart":[{"Part":1,"Prob":50},{"Part":2,"Prob":30},{"Part":3,"Prob":20}]},
      {"DropRank":20,"BlessPart":[{"Part":4,"Prob":0},{"Part":5,"Prob":10}]},{"DropRank":30,"BlessPart":[{"Part":6},{"Part":7}]}]},
    "2":{"DropPossibility":0,"Param":[{"DropRank":30},{"DropRank":10},{"DropRank":20}]},
    "3":{"DropPossibility":100}}})");
    const OneBlessDrop& row = drops->GetBlessDropConfigByID(1);
    // A drop needs a draw strictly below DropPossibility: with 30, draw 29 drops and draw 30 does
    // not. A chance of 0 therefore fails even on draw 0, and a chance of 100 still succeeds on 99.
    for (auto [draw, drops1, drops2, drops3] : {std::tuple{0, true, false, true},
                                                {29, true, false, true},
                                                {30, false, false, true},
                                                {99, false, false, true}}) {
        // Three equal draws are scripted, enough for one per CanDrop call, so the three rows are
        // judged on the same number.
        ScriptedRandom r({draw, draw, draw});
        EXPECT_EQ(BlessDropConfigTable::CanDrop(row, r), drops1) << draw;
        EXPECT_EQ(BlessDropConfigTable::CanDrop(drops->GetBlessDropConfigByID(2), r), drops2)
            << draw;
        EXPECT_EQ(BlessDropConfigTable::CanDrop(drops->GetBlessDropConfigByID(3), r), drops3)
            << draw;
    }
    // The bucket is the last one whose DropRank the rank has reached: 19 stays in 10, 20 moves to
    // 20. Rank 0 reaches none and falls to the first bucket, and 99 stays in the last.
    for (auto [rank, bucket] : {std::pair{0u, 10u},
                                {10u, 10u},
                                {19u, 10u},
                                {20u, 20u},
                                {29u, 20u},
                                {30u, 30u},
                                {99u, 30u}}) {
        EXPECT_EQ(BlessDropConfigTable::GetDropInfoByRank(row, rank).droprank(), bucket) << rank;
    }
    // With buckets listed as 30, 10, 20 it is list order that decides. Ranks 5 and 30 are not
    // above the first entry and take it, while 35 is past them all and takes the last listed, 20,
    // rather than the highest.
    const OneBlessDrop& unordered = drops->GetBlessDropConfigByID(2);
    for (auto [rank, bucket] : {std::pair{5u, 30u}, {30u, 30u}, {35u, 20u}}) {
        EXPECT_EQ(BlessDropConfigTable::GetDropInfoByRank(unordered, rank).droprank(), bucket)
            << rank;
    }
    // The weights 50 + 30 + 20 of the first bucket add up to 100, which is why the draws below run
    // from 0 to 99.
    EXPECT_EQ(drops->TotalProb(row.param(0)), 100);
    // Weights are walked cumulatively: 0 to 49 is part 1, 50 to 79 part 2 and 80 to 99 part 3.
    // User rank 5 lies below the first DropRank of 10, so the first bucket is the one used.
    for (auto [draw, part] : {std::pair{0, 1u}, {49, 1u}, {50, 2u}, {79, 2u}, {80, 3u}, {99, 3u}}) {
        ScriptedRandom r({draw});
        EXPECT_EQ(drops->RandomRewardByUserRank(row, 5, r), part) << draw;
    }
    // Part 4 has weight 0 and part 5 has weight 10, so 9 is the highest draw of this bucket and
    // must land on part 5.
    ScriptedRandom zeroWeight({9});
    EXPECT_EQ(drops->RandomReward(row.param(1), zeroWeight), 5u);
    // Parts without a Prob count as weight 0. Even with a total of 0 a part comes back, namely the
    // first of the list, so the caller needs no special case for it.
    ScriptedRandom allZero({0});
    EXPECT_EQ(drops->RandomReward(row.param(2), allZero), 6u);
    EXPECT_EQ(ErrorOf([&] { drops->GetBlessDropConfigByID(7); }), "没有ID为7的祝福套装掉落配置");
    // Row 3 exists but lists no buckets, so there is no first one to fall back on. That is an
    // exception and not a default bucket, and it differs from the unknown id above, which fails in
    // the row look-up itself.
    EXPECT_THROW(BlessDropConfigTable::GetDropInfoByRank(drops->GetBlessDropConfigByID(3), 1),
                 std::out_of_range);

    const auto shop = tables.Load<BlessShopTable>(
        R"({"Contents":{"5":{"BlessSuit":[{"Bless":700101,"ItemId":100003,"Num":"20"},
    {"Bless":700102}]},"6":{}}})");
    // An unknown shop id is answered with a null pointer, unlike the drop table, which throws.
    // Callers must test the pointer before reading it. Row 6, which exists without suits, gives a
    // valid row with an empty list instead.
    EXPECT_EQ(shop->GetBlessShopConfig(4), nullptr);
    EXPECT_EQ(shop->GetBlessShopConfig(5)->blesssuit(0).bless(), 700101u);
    EXPECT_EQ(shop->GetBlessShopConfig(6)->blesssuit_size(), 0);
}

TEST(BlessingsAndGodWordsTest, SuitFiltersReadTheirSourceAtEveryWalk) {
    TableSet tables;
    // The result is not kept: SelectQuality is never handed this table, yet needs its ranks, so
    // the load must come before the first walk of a quality filter. Item 13 is left out on
    // purpose.
    tables.Load<ItemTable>(R"({"Contents":{"10":{"Rank":3},"11":{"Rank":4},"12":{"Rank":4}}})");
    const auto suits = tables.Load<BlessSuitConfigTable>(
        R"({"Contents":{"10":{"Suit":5,"Position":1,"EquipRank":3},
    "11":{"Suit":3,"Position":1},"12":{"Suit":5,"Position":2,"EquipRank":4},"13":{"Suit":5,"Position":0}}})");
    using X = BlessSuitsExtensions;
    const auto ids = [&](const BlessSuitSelection& s) { return X::SelectId(s, *suits); };
    const BlessSuitSelection blessing(suits->GetSuitsByBlessId(5));
    EXPECT_EQ(ids(blessing), (std::vector<std::uint32_t>{10, 12, 13}));
    // The two overloads differ by the signedness of the argument. The signed one takes a
    // zero-based slot index, so 0 finds Position 1, while the unsigned one compares Position
    // itself, so 0 finds row 13. A literal of the wrong type silently selects other rows.
    EXPECT_EQ(ids(X::SelectPosition(blessing, std::int32_t{0})), (std::vector<std::uint32_t>{10}));
    EXPECT_EQ(ids(X::SelectPosition(blessing, std::uint32_t{0})), (std::vector<std::uint32_t>{13}));
    // The rank test is not plain equality: row 10 asks for 3 and passes, row 13 sets no EquipRank
    // and passes too, and row 12 asks for 4 and is dropped.
    EXPECT_EQ(ids(X::SelectEquipRank(blessing, 3)), (std::vector<std::uint32_t>{10, 13}));
    EXPECT_TRUE(suits->GetSuitsByBlessId(4).empty());

    // A list of the caller's: the filter made once, the list changed between two walks.
    BlessSuitSelection::Rows mine{&suits->GetBlessSuitEntry(10), &suits->GetBlessSuitEntry(12)};
    // The selection reads the caller's list in place, so the list has to outlive the filter built
    // on it.
    const BlessSuitSelection fourStars = X::SelectQuality(BlessSuitSelection(mine), 4, *suits);
    EXPECT_EQ(ids(fourStars), (std::vector<std::uint32_t>{12}));
    // Row 11 belongs to suit 3, not 5, but this selection filters on quality alone. Its item has
    // rank 4, so the second walk returns it, after 12 because it was appended later.
    mine.push_back(&suits->GetBlessSuitEntry(11));
    EXPECT_EQ(ids(fourStars), (std::vector<std::uint32_t>{12, 11}));
    mine.push_back(&suits->GetBlessSuitEntry(13));  // no item: fails when walked, not before
    EXPECT_ANY_THROW(ids(fourStars));
}

// Stands in for the game's unlock rules with one that can be read off the rows: condition 0 is
// open to everyone, and another condition opens only for a negative parameter.
struct BlessConditions final : Data::IUnlockConditions {
    bool CanUnlock(const Data::ICharacterData&, std::uint32_t id,
                   Data::UnlockParam param) const override {
        // A missing parameter counts as 0, which is not negative, so a non-zero condition without
        // a parameter stays locked.
        return id == 0 || param.value_or(0) < 0;
    }
};

TEST(BlessingsAndGodWordsTest, GodWordLimitsAndRecords) {
    TableSet tables;
    const auto limits = tables.Load<GodWordsLimitTable>(
        R"({"Contents":{"1":{},"2":{"Unlock":4,"UnlockParam":-1,"HeroEquip":9},
    "3":{"Unlock":4,"UnlockParam":2},"4":{},"5":{},"6":{}}})");
    EXPECT_EQ(GodWordsLimitTable::MaxLevel(), 6u);
    const BlessConditions conditions;
    const TestSupport::FakeCharacter player;
    EXPECT_TRUE(
        GodWordsLimitTable::CanUnlock(limits->GetGodWordLimitConfig(1), player, conditions));
    // Row 1 passes because it names no condition, which reads as 0. Row 2 passes through its
    // parameter of -1, and row 3 has the same condition 4 but a parameter of 2, so it is refused.
    EXPECT_TRUE(
        GodWordsLimitTable::CanUnlock(limits->GetGodWordLimitConfig(2), player, conditions));
    EXPECT_FALSE(
        GodWordsLimitTable::CanUnlock(limits->GetGodWordLimitConfig(3), player, conditions));
    EXPECT_EQ(ErrorOf([&] { limits->GetGodWordLimitConfig(7); }), "没有等级为7的神语限制配置");

    Data::GodWordProto word;
    word.set_level(4);
    for (int i = 0; i < 6; ++i)
        Data::GodWordRecord::SetInserted(word, i, true);
    // All six flags are set at this point, so a false here can only come from the range check:
    // indices outside 0 to 5 read as not inserted and do not throw.
    EXPECT_FALSE(Data::GodWordRecord::IsInserted(word, 6));
    EXPECT_FALSE(Data::GodWordRecord::IsInserted(word, -1));
    // Reset clears the six insert flags and nothing else checked here: the level of 4 survives it.
    Data::GodWordRecord::Reset(word);
    EXPECT_EQ(Data::GodWordRecord::GetInsertState(word), (std::array<bool, 6>{}));
    EXPECT_EQ(word.level(), 4u);
    // Writing index 6 is ignored rather than wrapped or clamped, so after the next call flag 0 is
    // the only one set.
    Data::GodWordRecord::SetInserted(word, 6, true);
    Data::GodWordRecord::SetInserted(word, 0, true);
    EXPECT_EQ(Data::GodWordRecord::GetInsertState(word),
              (std::array<bool, 6>{true, false, false, false, false, false}));

    GearTest::ArtifactSink sink;
    EXPECT_TRUE(Data::ArtifactReplyRules::ApplyGodWordJson(
        R"({"Success":true,"TargetGodWord":{"Id":3,"Eid":6,"Inserted2":true,"Level":1},
    "Items":[{"ID":500101,"Count":"2"}]})",
        sink));
    EXPECT_TRUE(sink.godWords.at(3).inserted2());
    EXPECT_EQ(sink.items.at(500101), 2);
    GearTest::ArtifactSink untouched;
    // A reply without Success counts as refused, and its TargetGodWord is then not applied. The
    // chest replies behave differently: a refused one still updates its chest.
    EXPECT_FALSE(Data::ArtifactReplyRules::ApplyGodWordJson(
        R"({"Message":"no","TargetGodWord":{"Id":3}})", untouched));
    EXPECT_EQ(untouched.writes, 0);
}

TEST(BlessingsAndGodWordsTest, ChestAndSlotReplies) {
    GearTest::BlessSink sink;
    const std::string chest = R"({"ID":8,"Rewards":[{"ID":100000},{"ID":100001,"Count":"5"}]})";
    EXPECT_TRUE(BlessReplyRules::ApplyBlessChestJson(
        R"({"Success":true,"TargetChest":)" + chest +
            R"(,"Diamond":"-1","Coin":"40","Reward":{"ID":100001,"Count":"5"}})",
        sink));
    ASSERT_EQ(sink.chests.size(), 1u);
    EXPECT_EQ(sink.diamond, -1);  // a negative balance leaves it as it was
    EXPECT_EQ(sink.coin, 40);
    // The 5 comes from the single Reward, not from the chest's own list. Rewards describes the
    // cards in the chest, and if those were counted as gains too, the total would be 10.
    EXPECT_EQ(sink.items.at(100001), 5);
    // Id 100000 still counts as an artifact card and 100001 is the first that does not, so the
    // limit itself is included.
    EXPECT_TRUE(BlessReplyRules::IsArtifactCard(sink.chests[0].rewards(0).id()));
    EXPECT_FALSE(BlessReplyRules::IsArtifactCard(sink.chests[0].rewards(1).id()));
    // The same chest again, refused but carrying the card as taken: still one chest, now shown.
    EXPECT_FALSE(
        BlessReplyRules::ApplyBlessChestJson(R"({"Message":"no","TargetChest":{"ID":8,"IsShow":true,
    "Rewards":[{"ID":100000,"Got":true},{"ID":100001}]}})",
                                             sink));
    ASSERT_EQ(sink.chests.size(), 1u);
    EXPECT_TRUE(sink.chests[0].isshow());
    EXPECT_TRUE(sink.chests[0].rewards(0).got());
    BlessReplyRules::ApplyBlessChestRemove(8, sink);
    EXPECT_TRUE(sink.chests.empty());
    GearTest::BlessSink untouched;
    // An empty object is valid JSON without Success, so it is merely refused. Malformed text
    // raises SchemaError instead, and callers have to handle both. Neither may leave a write in
    // the sink.
    EXPECT_FALSE(BlessReplyRules::ApplyBlessChestJson("{}", untouched));
    EXPECT_THROW(BlessReplyRules::ApplyBlessChestJson("{]", untouched), Data::SchemaError);
    EXPECT_EQ(untouched.writes, 0);

    using Op = BlessReplyRules::BlessOperation;
    // The pieces are filled beforehand to show that a reply replaces the whole set: BlessSuit1
    // becomes 9, and the seven pieces the reply does not name drop to 0 rather than keep their old
    // values.
    sink.pieces = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(BlessReplyRules::ApplyBlessJson(Op::EquipBless,
                                                R"({"Success":true,"BlessSocket":5,"BlessSuit1":9,
    "Items":[{"ID":700101,"Count":"0"}]})",
                                                sink));
    EXPECT_EQ(sink.pieces, (std::array<std::uint32_t, 8>{9, 0, 0, 0, 0, 0, 0, 0}));
    // The socket value is a bit mask with one bit per slot. 5 is binary 101, so slots 0 and 2 are
    // open and the other six closed.
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(BlessReplyRules::IsSlotUnlocked(sink.socket, index), index == 0 || index == 2)
            << index;
    }
    // A count of 0 is still recorded, so the entry exists and at() finds it.
    EXPECT_EQ(sink.items.at(700101), 0);
    EXPECT_TRUE(BlessReplyRules::ApplyBlessJson(
        Op::GrowthTaskComplete, R"({"Success":true,"Items":[{"ID":700101,"Count":"2"}]})", sink));
    EXPECT_EQ(sink.items.at(700101), 2);  // gained, added
    // The task reply names no BlessSocket, and the slots stay as they were. Were it applied like
    // an EquipBless reply, the missing field would read as 0 and close them.
    EXPECT_EQ(sink.socket, 5);
}

TEST(BlessingsAndGodWordsTest, LocalServerOpensAChestFillsASlotAndInsertsAGodWordPart) {
    devserver::DevServer server;
    server.Start();
    TestSupport::DevServerSession session(server);
    const std::uint32_t id = session.SignInWithNewCharacter("61", "Blessed");
    ASSERT_NE(id, 0u);
    // This is a parsed copy of the server's record. Edits to it reach the server only through
    // SetCharacterData further down, so the whole set-up has to come before that call.
    auto record = Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
        server.State().FindCharacter(id)->Data);
    auto* chest = record.add_blesschests();
    chest->set_id(1);
    chest->add_rewards()->set_id(3001);  // a supporter artifact
    auto* card = chest->add_rewards();
    card->set_id(100007);
    card->set_count(5);
    record.set_coin(100);
    auto* word = record.add_godwords();
    word->set_id(1);
    word->set_eid(1);
    word->set_level(1);
    // Each stack pays for one later step and holds just enough: 310001 for the god-word part,
    // 100004 for punching the slot, 700011 as the piece to be worn.
    for (auto [item, count] : {std::pair{310001u, 1}, {100004u, 100}, {700011u, 1}}) {
        auto* stack = record.add_items();
        stack->set_id(item);
        stack->set_count(count);
    }
    server.State().SetCharacterData(id, record.SerializeAsString());

    GearTest::BlessSink sink;
    // The sink starts with the unopened chest, as a client would hold it. The pointer is still
    // valid because it points into the record, which outlives this use.
    sink.AddBlessChest(*chest);
    ASSERT_TRUE(BlessReplyRules::ApplyBlessChestJson(
        session.Post("/UlmarchGame/BlessChest/Open", {{"chestId", "1"}, {"index", "0"}}), sink));
    ASSERT_EQ(sink.artifacts.size(), 1u);
    EXPECT_EQ(sink.artifacts[0].eid(), 3001u);
    EXPECT_EQ(sink.coin, 100);  // the first card is free
    ASSERT_TRUE(BlessReplyRules::ApplyBlessChestJson(
        session.Post("/UlmarchGame/BlessChest/Open", {{"chestId", "1"}, {"index", "1"}}), sink));
    EXPECT_EQ(sink.items.at(100007), 5);
    EXPECT_EQ(sink.coin, 50);  // 5 of an item without a listed price: 10 each
    ASSERT_EQ(sink.chests.size(), 1u);
    EXPECT_TRUE(sink.chests[0].rewards(0).got() && sink.chests[0].rewards(1).got());
    // Card 0 is already marked as taken, so opening it a second time is refused.
    EXPECT_FALSE(BlessReplyRules::ApplyBlessChestJson(
        session.Post("/UlmarchGame/BlessChest/Open", {{"chestId", "1"}, {"index", "0"}}), sink));

    using Op = BlessReplyRules::BlessOperation;
    ASSERT_TRUE(BlessReplyRules::ApplyBlessJson(
        Op::PunchBless, session.Post("/UlmarchGame/Equip/PunchBless", {{"index", "0"}}), sink));
    // Request index 0 corresponds to bit 0 of the socket mask. Punching used up the full 100 of
    // item 100004, which leaves a recorded count of 0.
    EXPECT_TRUE(BlessReplyRules::IsSlotUnlocked(sink.socket, 0));
    EXPECT_EQ(sink.items.at(100004), 0);
    ASSERT_TRUE(BlessReplyRules::ApplyBlessJson(
        Op::EquipBless,
        session.Post("/UlmarchGame/Equip/EquipBless", {{"suitid", "700011"}, {"index", "0"}}),
        sink));
    EXPECT_EQ(sink.pieces[0], 700011u);

    GearTest::ArtifactSink words;
    ASSERT_TRUE(Data::ArtifactReplyRules::ApplyGodWordJson(
        session.Post("/UlmarchGame/GodWord/Insert", {{"godWordId", "1"}, {"index", "0"}}), words));
    // The request counts parts from 0 and the record names them from 1, so index 0 sets Inserted1.
    EXPECT_TRUE(words.godWords.at(1).inserted1());
    EXPECT_EQ(words.items.at(310001), 0);
    // By now the part is set and the only 310001 is spent, so the same request must fail.
    EXPECT_FALSE(Data::ArtifactReplyRules::ApplyGodWordJson(
        session.Post("/UlmarchGame/GodWord/Insert", {{"godWordId", "1"}, {"index", "0"}}), words));
    server.Stop();
}

// No values are checked here, only that the sample rows of these three tables load and pass their
// preparation.
TEST(BlessingsAndGodWordsTest, SampleRowsPrepare) {
    TableSet tables;
    EXPECT_TRUE(tables.LoadSample<BlessDropConfigTable>());
    EXPECT_TRUE(tables.LoadSample<BlessShopTable>());
    EXPECT_TRUE(tables.LoadSample<GodWordsLimitTable>());
}

}  // namespace
}  // namespace Orvex::Config
