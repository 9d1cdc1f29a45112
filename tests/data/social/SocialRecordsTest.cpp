// The social records: ranking pages and the guild raid ranking, encounter prices and loot draws,
// emoji and avatar unlocks, friend flags and the relation push, the mailbox, and the chat rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/MailMsg.pb.h"
#include "Messages/MailRewardMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/core/MapEntries.h"
#include "data/gear/GemTable.h"
#include "data/idle/IdleTestSupport.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/social/ChatRules.h"
#include "data/social/EmojiTables.h"
#include "data/social/EncounterTable.h"
#include "data/social/FriendRules.h"
#include "data/social/ISocialStateSink.h"
#include "data/social/MailBox.h"
#include "data/social/ProtoMailList.h"
#include "data/social/PlayerSummaries.h"
#include "data/social/RankingRules.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using Config::EncounterTable;
using Config::ImageFaceTable;
using Config::ImageHeadTable;
using IdleTest::ErrorOf;

// Takes the MessageLite base so that any generated message fits. The result is raw wire data, so
// the tests compare it with literals of explicit length rather than with readable text.
std::string Bytes(const google::protobuf::MessageLite& m) {
    return m.SerializeAsString();
}

TEST(SocialRankings, PagesLabelsTargetsAndTheRaidRanking) {
    EXPECT_EQ(RankingRules::PositionText(0), "未上榜");
    EXPECT_EQ(RankingRules::PositionText(2), "");  // a crown, no number
    EXPECT_EQ(RankingRules::PositionText(4), "4");

    Message::TopTwentyMsg page;
    // Each id is its position plus 100, so a row read at position 3 must carry id 103 and a shift
    // between key and row would show.
    for (std::uint32_t k : {1u, 2u, 3u}) {
        SimpleUserData s;
        s.set_id(100 + k);
        MapEntries::Set(page.mutable_rankingdata(), k, s);
    }
    page.set_totalcount(90);
    const auto first = RankingRules::ReadFirstPage(page, 7);
    EXPECT_EQ(first.Reachable, 3);  // fewer than the rows: no further rows whatever TotalCount says
    ASSERT_EQ(first.Rows.size(), 3u);
    EXPECT_EQ(first.Rows.at(3).id(), 103u);
    // With a page size of 3 the same three rows fill the page, so more may follow and the total
    // count of 90 is taken instead of the row count.
    EXPECT_EQ(RankingRules::ReadFirstPage(page, 3).Reachable, 90);
    // Pages hold 20 positions counted from 1. Position 20 still belongs to the first page and 21
    // opens the next, while 45 gives (45 - 1) / 20 = 2 full pages and so a start of 2 x 20 + 1 =
    // 41.
    EXPECT_EQ(RankingRules::PageStart(1), 1);
    EXPECT_EQ(RankingRules::PageStart(20), 1);
    EXPECT_EQ(RankingRules::PageStart(21), 21);
    EXPECT_EQ(RankingRules::PageStart(45), 41);

    // Activity lists need a score per shown key.
    EXPECT_FALSE(RankingRules::ActivityRows(page).has_value());
    // The scores go under the same keys as the rows. Without them the activity list is refused as
    // a whole, not filled with zeros.
    for (std::uint32_t k : {1u, 2u, 3u})
        MapEntries::Set(page.mutable_rankingscore(), k, static_cast<std::int32_t>(10 * k));
    const auto activity = RankingRules::ActivityRows(page);
    // The index counts from 0 while Position counts from 1: index 2 is key 3 with 10 x 3 = 30
    // points, and player 102 stands at Position 2.
    EXPECT_EQ(activity->at(2).Score, 30);
    EXPECT_EQ(RankingRules::OwnRow(*activity, 102)->Position, 2u);
    // The result is a pointer into the list, null for a player who is not on it, so callers must
    // check before reading a row.
    EXPECT_EQ(RankingRules::OwnRow(*activity, 7), nullptr);
    // The columns are list, special, target and the expected result. List 5 is reached from the
    // special value upwards (3 and 5 against 3, but not 2), list 1 from it downwards (3 but not
    // 4). A special value of 0 is never reached here, although 9 >= 0 and 0 <= 0 would both pass a
    // bare comparison.
    for (auto [list, special, target, reached] : {std::tuple{5u, 3, 3, true},
                                                  {5u, 3, 5, true},
                                                  {5u, 3, 2, false},
                                                  {1u, 3, 3, true},
                                                  {1u, 3, 4, false},
                                                  {5u, 0, 9, false},
                                                  {1u, 0, 0, false}}) {
        EXPECT_EQ(RankingRules::TargetReached(list, special, target), reached)
            << list << " " << special << " " << target;
    }

    // 60 entries, two ties, one member unknown: 50 rows numbered over the drawn ones.
    RankDataProto raid;
    // Uids run one above the index, so the tied entries at 3 and 7 are uids 4 and 8. The score
    // otherwise equals the index, which puts uid 60 right behind the tie and makes it the row that
    // the predicate must drop.
    for (std::uint32_t i = 0; i < 60; ++i) {
        auto* e = raid.add_rankdata();
        e->set_uid(i + 1);
        e->set_score(i == 7 || i == 3 ? 5000 : i);
    }
    // The predicate answers whether a member's data is at hand. Of 60 entries 59 pass, and the
    // list is then cut to 50.
    const auto rows = RankingRules::GuildRaidRows(raid, [](std::uint32_t id) { return id != 60; });
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0].Entry.uid(), 4u);  // the tie in arrival order
    EXPECT_EQ(rows[1].Entry.uid(), 8u);
    EXPECT_EQ(rows[2].Entry.uid(), 59u);  // 60 (score 59) is not known: skipped without a number
    EXPECT_EQ(rows[2].Number, 3u);
    // The same predicate yields the uids still lacking data, so the two calls agree on who was
    // left out of the ranking.
    EXPECT_EQ(RankingRules::UnknownMembers(raid, [](std::uint32_t id) { return id != 60; }),
              std::vector<std::uint32_t>{60});
}

TEST(SocialRankings, SummaryBatchesFillTheCacheByIdAndOtherServersApart) {
    PlayerSummaries cache;
    Message::SeveralPlayerMsg batch;
    batch.add_playersdata()->set_id(5);
    batch.add_playersdata()->set_id(6);
    batch.mutable_playersdata(1)->set_name("old");
    // The batch is stored twice with the same two ids. The second store must overwrite the record
    // of id 6, since keeping the first one would leave the name outdated.
    cache.Store(batch);
    batch.mutable_playersdata(1)->set_name("new");
    cache.Store(batch);
    EXPECT_EQ(cache.Find(6)->name(), "new");  // replaced
    // An empty reply returns nothing and must not leave a blank record behind, so a later lookup
    // of 9 still finds null.
    EXPECT_FALSE(cache.StoreOne(9, Message::SeveralPlayerMsg()).has_value());
    EXPECT_EQ(cache.Find(9), nullptr);
    // The cache key and the id inside the record may differ: the record found under 9 says 5. Look
    // up by the id that was asked for, not by the one in the record.
    EXPECT_EQ(cache.StoreOne(9, batch)->id(), 5u);  // the first, under the asked id
    EXPECT_EQ(cache.Find(9)->id(), 5u);
    SimpleUserData far;
    far.set_id(5);
    far.set_name("far");
    // Records of other servers are keyed by server and id together. Player 5 of server 2 therefore
    // neither replaces the local player 5 nor turns up under server 3.
    cache.StoreOtherServer(2, far);
    EXPECT_EQ(cache.FindOtherServer(2, 5)->name(), "far");
    EXPECT_EQ(cache.Find(5)->name(), "");
    EXPECT_EQ(cache.FindOtherServer(3, 5), nullptr);
}

class SocialTablesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with its own table
    // set. Load returns the table and also makes it the type's Instance(), which the checks on a
    // failed load rely on.
    IdleTest::TableSet tables;
};

TEST_F(SocialTablesTest, EncounterLootIsDrawnByWeightAndPricesFollowTheItemKind) {
    auto encounter = tables.Load<EncounterTable>(R"({"Contents":{"1":{"Loot":[
        {"ItemId":1,"Prob":1},{"ItemId":2,"Prob":0},{"ItemId":3,"Prob":3}]}}})");
    // The weights 1, 0 and 3 add up to 4, so rolls run from 0 to 3. Roll 0 falls to item 1 and
    // rolls 1 to 3 to item 3; item 2 has weight 0 and no roll reaches it.
    EXPECT_EQ(encounter->LootMaxProp(), 4);
    EXPECT_EQ(encounter->LootAt(0)->itemid(), 1u);
    for (int r : {1, 2, 3})
        EXPECT_EQ(encounter->LootAt(r)->itemid(), 3u) << r;
    // No entry has a weight here, so there is nothing to roll over and the first entry is taken.
    // That keeps the random draw predictable for the test.
    EXPECT_EQ(
        tables.Load<EncounterTable>(R"({"Contents":{"1":{"Loot":[{"ItemId":7},{"ItemId":8}]}}})")
            ->RandomLootItem()
            ->itemid(),
        7u);
    // A row without loot loads fine but draws null, so a caller of RandomLootItem has to handle
    // having no item.
    EXPECT_EQ(tables.Load<EncounterTable>(R"({"Contents":{"1":{}}})")->RandomLootItem(), nullptr);
    // Row 1 is required: a table that only has row 2 fails to load. The instance stays the one
    // loaded just before, whose loot is empty and whose weights therefore sum to 0.
    EXPECT_NE(ErrorOf([&] { tables.Load<EncounterTable>(R"({"Contents":{"2":{}}})"); }), "");
    EXPECT_EQ(EncounterTable::Instance()->LootMaxProp(), 0);  // the old table stays

    // Pricing goes by the item's Type, so the item rows must be loaded before any GetPrice call.
    // Type 13 is priced as a supporter material, type 12 as a gem, and type 1 by its own loot
    // entry.
    tables.Load<Config::ItemTable>(R"({"Contents":{"500":{"Type":13},"501":{"Type":13},
        "600":{"Type":12},"700":{"Type":1},"701":{"Type":1}}})");
    // The gem row supplies the level that scales the price of item 600.
    tables.Load<Config::GemTable>(R"({"Contents":{"600":{"Type":1,"Level":3}}})");
    auto priced = tables.Load<EncounterTable>(R"({"Contents":{"1":{"Loot":[
        {"ItemId":500,"UnitPrice":1},{"ItemId":103000,"UnitPrice":4},{"ItemId":10009,"UnitPrice":2.5},
        {"ItemId":700,"UnitPrice":1},{"ItemId":700,"UnitPrice":6},{"ItemId":600,"UnitPrice":99}]}}})");
    EXPECT_FLOAT_EQ(priced->GetPrice(501), 4.0f);   // every supporter material by 103000
    EXPECT_FLOAT_EQ(priced->GetPrice(500), 4.0f);   // even with its own entry
    // The gem price comes from the entry of 10009, multiplied by 3 for each level above the first:
    // 2.5 x 9 = 22.5. The gem's own entry of 99 is ignored as long as 10009 is listed.
    EXPECT_FLOAT_EQ(priced->GetPrice(600), 22.5f);  // 2.5 x 3^(3 - 1)
    EXPECT_FLOAT_EQ(priced->GetPrice(700), 6.0f);   // the later entry's price
    // Item 701 exists but has no loot entry, so it gets the default price of 10.
    EXPECT_FLOAT_EQ(priced->GetPrice(701), 10.0f);
    auto noKeys = tables.Load<EncounterTable>(
        R"({"Contents":{"1":{"Loot":[{"ItemId":600,"UnitPrice":3}]}}})");
    // In this fallback the price is taken as it stands: 3 stays 3 and is not scaled by the gem's
    // level.
    EXPECT_FLOAT_EQ(noKeys->GetPrice(600), 3.0f);  // a gem without 10009: its own id
    // A material has no such fallback to a gem price: without an entry for 103000 it ends at the
    // default of 10.
    EXPECT_FLOAT_EQ(noKeys->GetPrice(500), 10.0f);
    // An id missing from the item table is an error that names the id, not a case for the default
    // price.
    EXPECT_EQ(ErrorOf([&] { noKeys->GetPrice(9); }), "没有ID为9的物品配置");
    // The rounding applies to the total and not to the unit price: rounding 22.5 first would give
    // 23 x 3 = 69.
    EXPECT_EQ(priced->CardPrice(600, 3), 68);  // 22.5 x 3 = 67.5, rounded up
    EXPECT_EQ(priced->CardPrice(700, 2), 12);

    auto paced =
        tables.Load<EncounterTable>(R"({"Contents":{"1":{"Worthtimes":2,"Pass1":5,"Pass2":30}}})");
    EXPECT_EQ(paced->WaitMinutes(1), 5);
    EXPECT_EQ(paced->WaitMinutes(2), 30);
    // The first argument is in seconds and the waits are in minutes. With none done yet the first
    // wait applies, 5 x 60 = 300, so 299 is too early and 300 is just enough. With two done the
    // same 300 seconds no longer suffice.
    EXPECT_FALSE(paced->IsDue(299, 0));
    EXPECT_TRUE(paced->IsDue(300, 0));
    EXPECT_FALSE(paced->IsDue(300, 2));
}

// A minimal emoji for the dictionary. The constructor takes the code first and the name second,
// and since both are strings, swapping them would compile without complaint.
struct Emoj final : Config::IEmoj {
    Emoj(std::string c, std::string n) : code(std::move(c)), name(std::move(n)) {}
    std::string GetCode() const override { return code; }
    std::string GetName() const override { return name; }
    std::string code, name;
};

TEST_F(SocialTablesTest, LockedEmojiCodesLeaveTheTextAndAvatarsUnlockByCondition) {
    tables.Load<Config::UnlockConditionsTable>(
        R"({"Contents":{"3000":{"Relation":0},"3001":{"Relation":0}}})");
    // Row 1 has Unlock 0, so it is free and its Param is not looked at. The other rows share
    // condition 3000 and differ in Param, the supporter that has to be owned.
    auto faces = tables.Load<ImageFaceTable>(R"({"Contents":{
        "1":{"Ani":"smile","Unlock":0,"Param":77},"2":{"Ani":"hero","Unlock":3000,"Param":1001},
        "3":{"Ani":"nameless","Unlock":3000,"Param":1002},"4":{"Ani":"ab","Unlock":3000,"Param":1003}}})");
    // The set covers each way of matching names: two emojis share the name of row 4, one has a
    // name that no row uses, and row 3 finds no emoji at all.
    const Emoj smile("#1", "smile"), hero("#22", "hero"), old("#9", "ab"), ab("#2", "ab"),
        stranger("#5", "unknown");
    faces->InitDictionary({&smile, &hero, &old, &ab, &stranger});
    EXPECT_EQ(faces->GetCode(*faces->GetEmojConfig("ab")), "#2");  // the later emoji of a name
    EXPECT_EQ(faces->GetEmojConfig(stranger), nullptr);
    EXPECT_EQ(faces->GetCode(*faces->GetEmojConfig("nameless")), "");

    IdleTest::FakeCharacter nobody, owner;
    // The owner holds the supporters of rows 2 and 4 but not 1002, so row 3 stays locked for both
    // characters.
    owner.supporters[1001].level = 3;
    owner.supporters[1003].level = 1;
    EXPECT_TRUE(ImageFaceTable::CanUnlock(*faces->GetEmojConfig("smile"), nobody));
    // Both codes of the locked emoji go with the rest kept; look-alikes no row holds stay; the
    // locked row without a code removes nothing; rows apply one after the other.
    EXPECT_EQ(faces->CheckText(nobody, "a#22b#1#22c#3#2x"), "ab#1c#3x");
    // Removing "#22" from the middle joins the remaining "#" and "2" into a new "#2", which the
    // later row 4 then removes as well.
    EXPECT_EQ(faces->CheckText(nobody, "##222"), "");
    EXPECT_EQ(faces->CheckText(owner, "a#22b#2"), "a#22b#2");

    // A name twice fails the load and the old table stays.
    EXPECT_NE(ErrorOf([&] {
                  tables.Load<ImageFaceTable>(R"({"Contents":{"1":{"Ani":"x"},"2":{"Ani":"x"}}})");
              }),
              "");
    EXPECT_EQ(ImageFaceTable::Instance(), faces);

    auto heads = tables.Load<ImageHeadTable>(
        R"({"Contents":{"1":{"Image":"headmale"},"2":{"Image":"head_1001","Unlock":3000,"Param":1001}}})");
    EXPECT_EQ(heads->GetAvatar(""), nullptr);
    EXPECT_TRUE(ImageHeadTable::CanUnlock(*heads->GetAvatar("headmale"), nobody));
    EXPECT_FALSE(ImageHeadTable::CanUnlock(*heads->GetAvatar("head_1001"), nobody));
    EXPECT_TRUE(ImageHeadTable::CanUnlock(*heads->GetAvatar("head_1001"), owner));
    // Image names must be unique like the emoji names, and a refused load leaves the earlier
    // avatar table as the instance.
    EXPECT_NE(
        ErrorOf([&] {
            tables.Load<ImageHeadTable>(R"({"Contents":{"1":{"Image":"x"},"2":{"Image":"x"}}})");
        }),
        "");
    EXPECT_EQ(ImageHeadTable::Instance(), heads);
}

TEST(SocialFriends, FlagsMergesAndTheRelationPush) {
    // Relation is a set of bits, but a friend is exactly 4. 12 is 8 + 4, a blocked player with the
    // friend bit still set, and must not count as a friend.
    for (std::uint32_t relation : {0u, 1u, 2u, 3u, 4u, 8u, 9u, 12u, 16u}) {
        FriendProto f;
        f.set_relation(relation);
        EXPECT_EQ(FriendRules::IsFriend(f), relation == 4) << relation;
    }
    EXPECT_EQ(FriendRules::Followed(FriendRules::Fans), FriendRules::Friend);
    // 9 is 8 + 1, a blocked fan. Following clears the block and, as the other side already
    // follows, makes a friend. In 25 the extra 16 marks the fan as withdrawn, so only a one-sided
    // follow remains.
    EXPECT_EQ(FriendRules::Followed(9), FriendRules::Friend);
    EXPECT_EQ(FriendRules::Followed(25), FriendRules::Follow);  // a withdrawn blocked fan
    EXPECT_EQ(FriendRules::Unfollowed(FriendRules::Friend), FriendRules::Fans);
    EXPECT_EQ(FriendRules::Unfollowed(FriendRules::Follow), FriendRules::Deleted);
    // Blocking a friend ends the own follow but remembers the other side's: 8 + 1 = 9. After a
    // one-sided follow there is nothing to remember, so 8 is left. Unblocking 9 gives 1, a fan,
    // and does not bring the friendship back.
    EXPECT_EQ(FriendRules::Blocked(FriendRules::Friend), 9u);
    EXPECT_EQ(FriendRules::Blocked(FriendRules::Follow), 8u);
    EXPECT_EQ(FriendRules::Unblocked(9), 1u);

    // Absent timestamps are not written and a merge keeps the target's.
    FriendProto held;
    held.mutable_lastsend()->set_seconds(50);
    FriendProto bare;
    bare.set_id(3);
    bare.set_intimacy(2);
    // Two small numbers take one tag byte and one value byte each. A timestamp written by mistake,
    // even an empty one, would add at least two bytes.
    EXPECT_EQ(bare.ByteSizeLong(), 4u);
    held.MergeFrom(SchemaCodec::ParseBinary<FriendProto>(Bytes(bare)));
    EXPECT_EQ(held.lastsend().seconds(), 50);
    EXPECT_FALSE(held.has_lastsupporttime());

    // Params packed (tag 26) and read unpacked (tag 24).
    FriendInteractionProto greeting;
    greeting.add_params(7);
    // 26 is field 3 with wire type 2 (3 x 8 + 2), followed by the length 1 and the value 7. 24 is
    // the same field as single numbers (3 x 8 + 0), a form that peers may send and that parsing
    // must accept too.
    EXPECT_EQ(Bytes(greeting), std::string("\x1a\x01\x07", 3));
    EXPECT_EQ(SchemaCodec::ParseBinary<FriendInteractionProto>(std::string("\x18\x07\x18\x08", 4))
                  .params_size(),
              2);

    google::protobuf::RepeatedPtrField<FriendProto> friends;
    friends.Add()->set_id(5);
    google::protobuf::Timestamp now;
    now.set_seconds(1000);
    Message::FriendMsg push;
    push.set_senderid(9);
    push.set_param(0);
    // Sender 9 is not in the list yet, so the push appends a row for it and stamps its raid
    // support time with the given now.
    ASSERT_TRUE(FriendRules::ApplyRelationPush(friends, Bytes(push), now));
    ASSERT_EQ(friends.size(), 2);
    EXPECT_EQ(friends[1].id(), 9u);
    EXPECT_EQ(friends[1].relation(), 0u);  // no flags: no tab shows it
    EXPECT_EQ(friends[1].lastsupportraidtime().seconds(), 1000);
    push.set_senderid(5);
    push.set_param(4);
    // Sender 5 is already held: only its relation changes, and no raid support time is stamped.
    FriendRules::ApplyRelationPush(friends, Bytes(push), now);
    EXPECT_EQ(friends[0].relation(), 4u);
    EXPECT_FALSE(friends[0].has_lastsupportraidtime());
    // A lone 0xff is a number cut off in the middle, so parsing fails. The push is reported as not
    // applied and the list keeps its two rows.
    EXPECT_FALSE(FriendRules::ApplyRelationPush(friends, "\xff", now));
    EXPECT_EQ(friends.size(), 2);

    // A greeting: stamped, the intimacy taken, a kind-2 interaction of this player; the tab shows
    // friends' interactions only, newest first.
    google::protobuf::RepeatedPtrField<FriendInteractionProto> interactions;
    FriendInteractionProto stranger;
    stranger.set_friendid(77);
    // This is the newest time of all, so the entry would lead the list if the filter on friends
    // did not drop it.
    stranger.mutable_time()->set_seconds(5000);
    *interactions.Add() = stranger;
    FriendInteractionProto older;
    older.set_id(2);
    older.set_friendid(9);
    older.mutable_time()->set_seconds(10);
    *interactions.Add() = older;
    FriendRules::Greeted(friends, interactions, 5, 33, now);
    EXPECT_EQ(friends[0].intimacy(), 33);
    EXPECT_EQ(friends[0].lastsend().seconds(), 1000);
    const auto shown = FriendRules::ShownInteractions(interactions, friends);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->friendid(), 5u);
    EXPECT_EQ(FriendRules::InteractionText(*shown[0]), "你表达了问候");
    EXPECT_EQ(FriendRules::InteractionText(*shown[1]), "问候了你");
    EXPECT_EQ(FriendRules::InteractionText(stranger), "");
    constexpr std::int64_t day = 86400, five = 5 * 3600;
    // Greeting goes by the calendar day. Both times of the first check lie in day 10, while one
    // second before its start belongs to day 9 and leaves the greeting free.
    EXPECT_TRUE(FriendRules::GreetSpent(10 * day + 100, 10 * day + 80000));
    EXPECT_FALSE(FriendRules::GreetSpent(10 * day - 1, 10 * day));
    // Support goes by a game day that begins at 05:00. A support at exactly 05:00 still counts for
    // the day before, so one second later the next is allowed; a support at 05:00:01 uses up the
    // new day.
    EXPECT_TRUE(FriendRules::CanSupportAgain(10 * day + five, 10 * day + five + 1));
    EXPECT_FALSE(FriendRules::CanSupportAgain(10 * day + five + 1, 10 * day + five + 2));
    // Before 05:00 the game day began at 05:00 the day before.
    EXPECT_FALSE(FriendRules::CanSupportAgain(9 * day + five + 10, 10 * day + 3600));
    EXPECT_TRUE(FriendRules::CanSupportAgain(9 * day + five, 10 * day + 3600));

    google::protobuf::RepeatedPtrField<FriendProto> upload;
    friends[0].set_intimacy(40);
    // The upload copy leaves out what the first two rows hold here: the intimacy of 40 and the
    // raid support time that the push stamped on friend 9.
    FriendRules::CopyForUpload(friends, upload);
    EXPECT_EQ(upload[0].intimacy(), 0);
    EXPECT_EQ(upload[1].has_lastsupportraidtime(), false);
}

// Records what a reply hands out, in call order, so that a test can also prove that a refused or
// repeated reply hands out nothing. The two empty overrides accept their call without a trace.
struct RecordGains final : ISocialStateSink {
    void AddItem(std::uint32_t id, std::int64_t count, const std::string& reason) override {
        items.push_back({id, count});
        reasons.push_back(reason);
    }
    void ApplySupporter(const SupporterProto& s) override { supporters.push_back(s.id()); }
    void SetSuperfluousSupporter(const SuperfluousSupporterProto&) override {}
    void ApplySupporterArtifact(const SupporterArtifactProto&) override {}
    void AddFashion(const FashionProto& f) override { fashions.push_back(f.id()); }
    std::vector<std::pair<std::uint32_t, std::int64_t>> items;
    std::vector<std::string> reasons;
    std::vector<std::uint32_t> supporters, fashions;
};

// One list, one listing and one set of gains run through all steps, so each check depends on the
// state left by the ones before it.
TEST(SocialMail, TheMailboxKeepsHeldMailsAndOpensOnlyThroughReplies) {
    MailProto wire;
    wire.add_itemid(5);
    EXPECT_EQ(Bytes(wire), std::string("\x12\x01\x05", 3));  // packed, tag 18
    EXPECT_EQ(SchemaCodec::ParseBinary<MailProto>(std::string("\x10\x05\x10\x06", 4)).itemid_size(),
              2);  // unpacked, tag 16
    Message::MailSyncMsg sync;
    sync.set_uid(3);
    EXPECT_EQ(SchemaCodec::ToJson(sync), R"({"uid":3})");

    Message::MailMsg listing;
    auto* a = listing.add_mails();
    a->set_id(1);
    a->set_title("old");
    a->mutable_sendtime()->set_seconds(100);
    auto* b = listing.add_mails();
    b->set_id(2);
    b->set_isread(true);
    b->add_itemid(10);
    b->add_itemcount(3);
    b->add_itemid(20);
    b->add_itemcount(1);
    b->add_itemtype(4);  // the second attachment lies past ItemType's end
    b->mutable_sendtime()->set_seconds(300);
    auto* c = listing.add_mails();
    c->set_id(3);  // no SendTime
    c->add_itemid(30);

    test::ProtoMailList list;
    MailBox box(list);
    // Merge returns the ids that were new to the list. The second merge of the same mails returns
    // none and leaves the held title alone, so a listing cannot reset a mail that was already
    // handled.
    EXPECT_EQ(box.Merge(listing), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_FALSE(list.Find(2)->Read);  // IsRead true, new: unread
    // Types are matched to attachments by index: entry 0 has type 4, a fashion, and entry 1 has no
    // type and falls back to a plain item.
    EXPECT_EQ(MailBox::KindOf(list.Find(2)->Mail, 0), MailBox::AttachmentKind::Fashion);
    EXPECT_EQ(MailBox::KindOf(list.Find(2)->Mail, 1), MailBox::AttachmentKind::Item);
    listing.mutable_mails(0)->set_title("new");
    EXPECT_TRUE(box.Merge(listing).empty());
    EXPECT_EQ(list.Find(1)->Mail.title(), "old");

    RecordGains gains;
    Message::MailRewardMsg refused;
    // Success is false unless set, so this reply hands out nothing and mail 2 can still be opened
    // below.
    EXPECT_FALSE(box.ApplyOpen(2, refused, gains));
    Message::MailRewardMsg reply;
    reply.set_success(true);
    auto* r = reply.add_rewards();
    r->set_id(10);
    r->set_count(3);
    reply.add_fashions()->set_id(20);
    // A mail with unopened attachments cannot be deleted, which keeps the player from losing them.
    EXPECT_FALSE(box.CanDelete(2));
    ASSERT_TRUE(box.CanOpen(2));
    EXPECT_TRUE(box.ApplyOpen(2, reply, gains));
    // The gains are taken from the reply's own reward lists, not from the attachments named in the
    // mail.
    EXPECT_EQ(gains.items, (std::vector<std::pair<std::uint32_t, std::int64_t>>{{10, 3}}));
    EXPECT_EQ(gains.reasons[0], "邮件");
    EXPECT_EQ(gains.fashions, std::vector<std::uint32_t>{20});
    EXPECT_FALSE(box.CanOpen(2));  // opened: no request
    // Repeating the reply for an opened mail is refused, so the reward is not booked twice and the
    // item count stays at 1.
    EXPECT_FALSE(box.ApplyOpen(2, reply, gains));
    EXPECT_EQ(gains.items.size(), 1u);

    // Opening all opens the unopened mails with attachments only.
    EXPECT_TRUE(box.ApplyOpenAll(reply, gains));
    EXPECT_TRUE(list.Find(3)->Read);
    EXPECT_FALSE(list.Find(1)->Read);  // no attachments: stays unread
    // Mail 1 is still unread, but without attachments it does not count as something to open.
    EXPECT_FALSE(box.CanOpenAll());
    Message::CommonMsg ok;
    ok.set_success(true);
    EXPECT_TRUE(box.ApplyDeleteAll(ok));
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(list.Entries[0].Mail.id(), 1u);  // unread: kept
}

TEST(SocialChat, WireFormsServerChoiceAndLines) {
    // 0x0a is field 1 with a length (1 x 8 + 2) and then the 3 bytes of text. In the next request
    // 0x10 is field 2 as a number (2 x 8 + 0).
    EXPECT_EQ(Bytes(ChatRules::LoginRequest("tok")), std::string("\x0a\x03tok", 5));
    EXPECT_EQ(Bytes(ChatRules::TrackRequest(7)), std::string("\x10\x07", 2));
    EXPECT_EQ(Bytes(ChatRules::Line("hi")), std::string("\x0a\x02hi", 4));

    Message::ChatServerStatusMsg directory;
    EXPECT_FALSE(ChatRules::ChooseServer(directory, "x").has_value());
    directory.add_servers()->set_server("first");
    // With a single server the name plays no part. Once a second one is listed, the name decides
    // between them.
    EXPECT_EQ(ChatRules::ChooseServer(directory, "DuskMere")->server(), "first");
    EXPECT_EQ(ChatRules::ChooseServer(directory, "")->server(), "first");
    directory.add_servers()->set_server("last");
    EXPECT_EQ(ChatRules::ChooseServer(directory, "DuskMere")->server(), "first");
    EXPECT_EQ(ChatRules::ChooseServer(directory, "duskmere2")->server(), "last");
    EXPECT_EQ(ChatRules::ChooseServer(directory, "")->server(), "last");

    // The index is clamped to the available badges: below 0 gives the first, and 3 out of 3 gives
    // the last index, 2.
    EXPECT_EQ(ChatRules::BadgeIndex(-1, 3), 0);
    EXPECT_EQ(ChatRules::BadgeIndex(3, 3), 2);
    EXPECT_EQ(*ChatRules::LineCommand(ChatChannel::Private), ChatRules::PrivateChatMessage);
    // Party lines travel under the raid chat command, so channel names and command names do not
    // match one to one.
    EXPECT_EQ(*ChatRules::LineCommand(ChatChannel::Party), ChatRules::RaidChatMessage);

    Message::ChatMsg system;
    system.set_name("x");
    system.set_message("y");
    EXPECT_TRUE(ChatRules::IsSystemLine(system));
    // The line has no sender id, which reads as 0. Comparing ids alone would make it the own line
    // of a player whose id is still 0.
    EXPECT_FALSE(ChatRules::IsOwnLine(system, 0));
    const auto own = ChatRules::OwnPrivateCopy(11, "Ann", 4, "hello", 22, 1000);
    EXPECT_TRUE(ChatRules::IsOwnLine(own, 11));
    // The partner of a private line is whoever is not this player: the target 22 for the own copy,
    // and the sender 22 for the line coming from the other side.
    EXPECT_EQ(ChatRules::Concerned(own, true, 11), 22u);
    EXPECT_EQ(own.avatar(), "");
    EXPECT_EQ(own.serverid(), 0);
    EXPECT_FALSE(own.sex());
    Message::ChatMsg fromOther;
    fromOther.set_id(22);
    fromOther.set_target(11);
    EXPECT_EQ(ChatRules::Concerned(fromOther, true, 11), 22u);
    const auto relation = [](std::uint32_t id) { return id == 22 ? 9u : 4u; };  // 22 blocked
    EXPECT_TRUE(ChatRules::IsBlocked(own, true, 11, relation));  // the partner of the own copy
    EXPECT_TRUE(ChatRules::IsBlocked(fromOther, false, 11, relation));
    // The system line is not blocked: its sender id reads as 0, for which the lookup gives 4.
    EXPECT_FALSE(ChatRules::IsBlocked(system, false, 11, relation));
    // Server id 0 means that none was given and counts as the own server. Lines without one, such
    // as the own private copy, are thus not marked as coming from elsewhere.
    for (auto [serverId, other] : {std::pair{0, false}, {3, false}, {4, true}}) {
        fromOther.set_serverid(serverId);
        EXPECT_EQ(ChatRules::IsOtherServer(fromOther, 3), other) << serverId;
    }

    EXPECT_FALSE(ChatRules::GuildChannelOf("")->has_value());
    // Two optionals are nested: the outer one is missing when the text cannot be read, as with the
    // lone brace below, and the inner one holds the guild if there is one.
    EXPECT_EQ(ChatRules::GuildChannelOf(R"({"ID":5,"Name":"g"})")->value().id(), 5u);
    EXPECT_FALSE(ChatRules::GuildChannelOf("{").has_value());
    // Empty pieces between or after commas are skipped. A piece that is not a number rejects the
    // whole list, so a partly read party is never returned.
    EXPECT_EQ(*ChatRules::PartyMembersOf("12,,34,"), (std::vector<std::uint32_t>{12, 34}));
    EXPECT_FALSE(ChatRules::PartyMembersOf("12,x").has_value());
}

}  // namespace
}  // namespace Orvex::Data
