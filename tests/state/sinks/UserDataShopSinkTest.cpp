// The shop's reply and push rules applied through the store's view: what each reply leaves in the
// signed-in player's store.
#include <functional>

#include <gtest/gtest.h>

#include "DataStructs/BlackMarketData.pb.h"
#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "UserDataSocialSinkFixture.h"
#include "data/shop/ChargeRules.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/LimitGiftRules.h"
#include "data/shop/RebateRules.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/schema/SchemaCodec.h"
#include "state/sinks/UserDataShopSink.h"
#include "net/RefusalShow.h"
#include "support/TableRows.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::ModelTest {
namespace {

using Route = ItemReplyRoute;

// Feeds literal JSON replies to the shop's rules and checks the player store they leave behind. A
// reply passes through ItemReplyRules, ChargeRules, RebateRules or LimitGiftRules into the sink,
// and the checks then read the UserData singleton and the recorder that the base fixture installs.
// The store is one shared object, so the table-driven tests call Reset before each row, while the
// other tests let later replies build on what earlier ones stored. What the screens would show is
// checked apart from what is stored, because several replies do only one of the two.
class ShopSinkTest : public StoreSinkTest {
protected:
    // The base runs first because it clears the store itself; balances set before it would be
    // lost. It also creates the request client and installs the recording targets.
    void SetUp() override {
        StoreSinkTest::SetUp();
        // Row 23 shares its number with the gift ID and row 1 with the goodId used in the tests
        // below.
        tables.Load<Config::ChargeTable>(R"({"Contents":{"1":{"Price":600},"23":{"Price":199}}})");
        Reset();
    }
    // The store of every case: 500 gold, 40 coins, 100 diamonds of which 30 paid, 9 of item 200.
    void Reset() {
        UserData& user = UserData::Instance();
        user.Clear();
        // Clear and SubscribeDataChange come in the same order as in the base SetUp, before any
        // balance is written.
        user.SubscribeDataChange();
        user.Gold()->SetValue(500);
        user.Coin()->SetValue(40);
        user.Diamond()->SetValue(100);
        // The paid diamonds are a count of their own, part of the 100 and not on top of it. They
        // follow the total down only when it falls below them.
        user.ValuableDiamond()->SetValue(30);
        Data::Rewards::SetLocalItemData(200, 9, true);
    }
    // The supporter 7 the player owns before a grant, with artifact piece 31 to slot.
    void OwnSupporter7() {
        SupporterArtifactProto piece;
        piece.set_id(31);
        piece.set_eid(4);
        // The piece is stored loose, and the supporter below is created without it, so a later
        // grant naming piece 31 has a stored object to slot.
        sink.SetSupporterArtifact(piece);
        SupporterProto owned;
        owned.set_id(7);
        owned.set_level(2);
        // Two passives, so that a grant carrying a single one shows what happens to the second.
        owned.add_passiveskills(1);
        owned.add_passiveskills(2);
        sink.SetSupporter(7, owned);
    }

    TestSupport::TableRows tables;
    // Built with the fixture, before SetUp fills the store, and kept across each Reset, so it has
    // to go on working after the store is cleared under it.
    UserDataShopSink sink;
};

// For the rules that take a parsed message; ItemReplyRules::ApplyJson takes the JSON text itself.
template <class Msg>
Msg Json(const std::string& json) {
    return SchemaCodec::ParseJson<Msg>(json);
}

// Each row starts from the same store, applies one reply and runs its own check. The rows together
// show that the same field, such as Items or a negative balance, is treated differently from route
// to route.
TEST_F(ShopSinkTest, RepliesLeaveTheirTotalsAndCountersInTheStore) {
    UserData& user = UserData::Instance();
    struct Case {
        Route route;
        std::string json;
        // The key is handed over beside the reply. The draw row passes 6 and finds its count under
        // 6; the other rows pass 0.
        std::uint32_t key;
        // An ASSERT inside the check returns from this lambda only, so the loop still goes on to
        // the next row.
        std::function<void()> check;
    } cases[] = {
        {Route::BlackMarketRefresh,
         R"({"Success":true,"Gold":5,"Diamond":0,"Coin":-1,"DiamondConsume":7,"BlackRefresh":2,
             "BlackMarketInfo":{"Goods":[{"Good":101,"Count":3,"CoinType":100003,"Price":50,
             "Discount":8},{"Good":200001,"Count":1,"IsSold":true}],
             "ExpireTime":"2026-03-11T12:00:00Z"}})",
         0,
         [&] {
             // A total, not an amount: 5 replaces the 500 instead of making 505.
             EXPECT_EQ(user.Gold()->Value(), 5);
             EXPECT_EQ(user.Diamond()->Value(), 0);  // a total: 0 is written
             EXPECT_EQ(user.Coin()->Value(), 40);    // negative: unchanged
             EXPECT_EQ(user.DiamondConsume()->Value(), 7);
             EXPECT_EQ(user.BlackRefreshDaily()->Value(), 2);
             // Fatal on a mismatch, because the lines below index the list.
             ASSERT_EQ(user.BlackMarketGoods()->Count(), 2);
             const auto& first = (*user.BlackMarketGoods())[0];
             EXPECT_EQ(first->Good(), 101u);
             EXPECT_EQ(first->Count(), 3);
             EXPECT_EQ(first->CoinType(), 100003u);
             EXPECT_EQ(first->Price(), 50);
             EXPECT_EQ(first->Discount(), 8);
             // The first good carries no IsSold and so counts as unsold; the second one says true.
             EXPECT_FALSE(first->IsSold()->Value());
             EXPECT_TRUE((*user.BlackMarketGoods())[1]->IsSold()->Value());
             ASSERT_TRUE(user.BlackExpireTime());
             // StoredAs allows a second of difference, since the stored time is moved onto the
             // running server clock.
             EXPECT_TRUE(StoredAs(*user.BlackExpireTime(), "2026-03-11T12:00:00Z"));
         }},
        {Route::SuperMarketBuyGold, R"({"Success":true,"Gold":900,"Diamond":80})", 0,
         [&] {
             EXPECT_EQ(user.Gold()->Value(), 900);
             // The reply holds no such count; the successful purchase itself takes it to 1.
             EXPECT_EQ(user.TotalGoldBuyTimes()->Value(), 1);
         }},
        {Route::Activity2BuyTicket,
         R"({"Success":true,"Diamond":-1,"DiamondConsume":3,"Message":"7"})", 0,
         [&] {
             // This route stores the -1, whereas the refresh route above left the 40 coins alone
             // when it got -1.
             EXPECT_EQ(user.Diamond()->Value(), -1);  // as it arrives
             // The ticket count is the number in Message, here the text "7".
             EXPECT_EQ(user.ActivityDatas2()->TicketCount()->Value(), 7);
             // The same 7 also reads back as the count of item 300003, so tickets can be looked up
             // as an ordinary item.
             EXPECT_EQ(user.GetItemCount(300003), 7);
         }},
        {Route::VipGetReward, R"({"Success":true,"Gold":-1,"Diamond":-1,"Coin":0})", 0,
         [&] {
             // Zero is a real total and replaces the 40 coins; only a negative number could mean
             // "leave it".
             EXPECT_EQ(user.Coin()->Value(), 0);
             EXPECT_TRUE(user.VipRewardDaily()->Value());
         }},
        {Route::CharacterDataFloorHelp, R"({"Success":true,"Items":[{"ID":200,"Count":4}]})", 0,
         [&] {
             // Items are totals on this route: 4 replaces the 9 held, where adding would give 13.
             EXPECT_EQ(user.GetItemCount(200), 4);  // totals lower a count too
             EXPECT_EQ(user.DailyFloorHelpCount()->Value(), 1);
         }},
        {Route::ActivityGetRewardDailySign,
         R"({"Success":true,"Message":"3,5","Rewards":[{"ID":200,"Count":2},{"ID":100001,
             "Count":10}]})",
         0,
         [&] {
             // Of the two numbers in Message, "3,5", the first one is what is kept here.
             EXPECT_EQ(user.DailySignRewardGet()->Value(), 3);
             // Rewards are amounts: 9 held and 2 granted make 11.
             EXPECT_EQ(user.GetItemCount(200), 11);  // amounts added
             // Item 100001 is paid into the gold balance, 500 + 10.
             EXPECT_EQ(user.Gold()->Value(), 510);
         }},
        {Route::ActivityGetRewardFirstCharge, R"({"Success":true,"Items":[{"ID":200,"Count":2}]})",
         0,
         [&] {
             EXPECT_TRUE(user.FirstChargeRewardGet()->Value());
             // Items are amounts on this route, 9 + 2, unlike the floor-help route, where the same
             // field holds totals. The route decides, not the field name.
             EXPECT_EQ(user.GetItemCount(200), 11);
         }},
        {Route::ActivityGetRewardActivityDrawNew, R"({"Success":true,"Message":"3"})", 6,
         [&] { EXPECT_EQ(user.ActivityDrawData()->Contents()->At(6)->Value(), 3); }},
        {Route::PlotMarkFinished,
         R"({"Success":true,"Message":"{\"MainActive\":12,\"BranchFinished\":[3,4]}",
             "Artifact":{"ID":1005,"Level":2}})",
         0,
         [&] {
             // The artifact record in the reply is added to a list that was empty after Reset.
             ASSERT_EQ(user.Artifacts()->Count(), 1);
             EXPECT_EQ((*user.Artifacts())[0]->Level()->Value(), 2u);
         }},
        {Route::BlackMarketBuyTowerShopItem, R"({"Success":false,"Message":"no","ID":4})", 0,
         [&] {
             // A refused reply changes nothing: its ID 4 must not create a shop record.
             EXPECT_EQ(user.TowerShopData()->Count(), 0);
             EXPECT_EQ(user.GetItemCount(200), 9);
         }},
    };
    for (const Case& c : cases) {
        // Names the route in a failure message, since all rows run through the same two calls.
        SCOPED_TRACE(std::string(ItemReplyRoutePath(c.route)));
        // Without a fresh store the rows would leak into each other: the floor-help row leaves 4
        // of item 200, and the daily sign would then reach 6 instead of 11.
        Reset();
        ItemReplyRules::ApplyJson(c.route, c.json, sink, c.key);
        c.check();
    }
}

// The offer has to be stored first, because the purchase reply does not say which good was bought;
// the caller passes its position.
TEST_F(ShopSinkTest, BlackMarketPurchaseMarksItsGoodAndAddsTheEquipment) {
    UserData& user = UserData::Instance();
    ItemReplyRules::ApplyJson(
        Route::BlackMarketGet,
        R"({"Success":true,"Diamond":100,"BlackMarketInfo":{"Goods":[{"Good":1},{"Good":2}]}})",
        sink);
    // The key 1 is a zero-based position in the stored offer, so it means the second good, the one
    // with Good 2.
    ItemReplyRules::ApplyJson(Route::BlackMarketBuyItem,
                              R"({"Success":true,"Gold":-1,"Diamond":60,"Coin":-1,
                                  "DiamondConsume":40,"Equip":{"ID":88,"EID":2,"Level":5},
                                  "BlackMarketBuyCount":3,"TotalBlackMarketBuyCount":9})",
                              sink, 1);
    EXPECT_FALSE((*user.BlackMarketGoods())[0]->IsSold()->Value());
    EXPECT_TRUE((*user.BlackMarketGoods())[1]->IsSold()->Value());
    // The bought equipment arrives as a whole record and is added to the list that Reset left
    // empty.
    ASSERT_EQ(user.Equips()->Count(), 1);
    EXPECT_EQ((*user.Equips())[0]->EID(), 2u);
    // Both counters are taken from the reply as 3 and 9, not counted up by one.
    EXPECT_EQ(user.GetBlackMarketBuyCount(), 3);
    EXPECT_EQ(user.TotalBlackMarketBuyCount()->Value(), 9);
    // The total falls from 100 to 60, which still covers the 30 paid diamonds, so they stay as
    // they are.
    EXPECT_EQ(user.ValuableDiamond()->Value(), 30);  // not a top-up
    // An index beyond the stored offer is the caller's fault, not a silent success.
    EXPECT_THROW(
        ItemReplyRules::ApplyJson(Route::BlackMarketBuyItem, R"({"Success":true})", sink, 5),
        std::out_of_range);
}

// Two replies for gift 23 arrive on different routes and must meet in one record, while the guild
// shop keeps a list of its own even for the same ID.
TEST_F(ShopSinkTest, GiftPurchasesKeepOneRecordPerIdAndShowTheRewards) {
    UserData& user = UserData::Instance();
    const std::string bought =
        R"({"Success":true,"ID":23,"BoughtTime":1,"Diamond":70,"Rewards":[{"ID":200,"Count":5}]})";
    ItemReplyRules::ApplyJson(Route::SuperMarketBuyGift, bought, sink);
    ASSERT_EQ(user.Gifts()->Count(), 1);
    // Keeps hold of the record itself, so the later checks can tell an update in place from a
    // replacement.
    const auto gift = (*user.Gifts())[0];
    EXPECT_EQ(gift->Turn(), 1);
    int heard = 0;
    // Subscribing delivers the held value at once, so heard is already 1 before the second reply
    // and becomes 2 with it.
    auto watch = gift->BoughtTime()->Subscribe([&](std::int32_t) { ++heard; });
    // The market celebrates its own purchase; a pushed gift shows its rewards.
    EXPECT_TRUE(targets->rewards.empty());
    ItemReplyRules::ApplyJson(
        Route::PushChargeResultGift,
        R"({"Success":true,"ID":23,"BoughtTime":2,"Message":"P-1","Rewards":[{"ID":200,"Count":5}]})",
        sink, 23);
    // A second record for ID 23 would make this 2 and leave the watcher above attached to a stale
    // one.
    EXPECT_EQ(user.Gifts()->Count(), 1);
    EXPECT_EQ(gift->BoughtTime()->Value(), 2);  // the same record, its watchers told
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(gift->Turn(), 1);
    // Both replies listed 5 of item 200; storing them would have made 19.
    EXPECT_EQ(user.GetItemCount(200), 9);  // rewards are shown, not stored
    // One entry after two replies, which belongs to the pushed gift alone.
    ASSERT_EQ(targets->rewards.size(), 1u);
    EXPECT_EQ(targets->rewards[0], (std::vector<std::pair<std::uint32_t, std::int64_t>>{{200, 5}}));
    EXPECT_EQ(targets->title, 10184);

    ItemReplyRules::ApplyJson(Route::BlackMarketBuyGuildShopItem,
                              R"({"Success":true,"ID":23,"BoughtTime":4})", sink);
    ASSERT_EQ(user.GuildShopData()->Count(), 1);
    EXPECT_EQ((*user.GuildShopData())[0]->Turn(), 0);  // shop tabs have no turn
    // The guild shop's ID 23 did not touch the market gift with the same number.
    EXPECT_EQ(user.Gifts()->Count(), 1);
    // The watcher writes to the local heard, so it is released before that variable goes out of
    // scope.
    watch.Dispose();
}

// Which supporter a grant lands on depends on the route: the activity rewards go by the ID of the
// reply, the hero exchange by the ID of the supporter record.
TEST_F(ShopSinkTest, GrantsOverwriteOwnedSupportersAndAddNewOnes) {
    UserData& user = UserData::Instance();
    OwnSupporter7();
    // Held so that the checks can prove the same object is updated; screens watching its values
    // would lose them if it were replaced.
    const auto owned = user.GetSupporter(7);
    ASSERT_TRUE(owned);
    ItemReplyRules::ApplyJson(
        Route::ActivityGetRewardTemplate,
        R"({"Success":true,"ID":7,"Supporter":{"ID":7,"Level":9,"Exp":50,"SupporterArtifact":31,
            "PassiveSkills":[5]},"SuperfluousSupporter":{"ID":7,"Count":3},
            "SupporterArtifact":{"ID":31,"EID":99,"Level":4,"Locked":true},"Fashion":{"ID":60}})",
        sink, 1);
    EXPECT_EQ(user.GetSupporter(7), owned);  // overwritten in place
    EXPECT_EQ(owned->Level()->Value(), 9u);
    // The grant names the piece by its number 31, but the supporter ends up holding the stored
    // piece object. This is why the piece is stored beforehand.
    EXPECT_EQ(owned->SupporterArtifact()->Value(), user.GetSupporterArtifact(31));
    // Passives are overwritten position by position: {1, 2} with [5] gives {5, 2}. A shorter list
    // does not cut off the rest.
    EXPECT_EQ(owned->PassiveSkills()->Items(), (std::vector<std::uint32_t>{5, 2}));
    EXPECT_EQ(user.GetSuperfluousSupporterCount(7), 3);
    const auto piece = user.GetSupporterArtifact(31);
    EXPECT_EQ(piece->Level()->Value(), 4u);
    EXPECT_TRUE(piece->Locked()->Value());
    EXPECT_EQ(piece->EID(), 4u);  // only level and lock follow the record
    EXPECT_TRUE(sink.HasFashion(60));

    // Under the reply's ID for activity rewards: the record of 8 lands on supporter 7.
    ItemReplyRules::ApplyJson(Route::ActivityGetRewardActivityPoint,
                              R"({"Success":true,"ID":7,"Supporter":{"ID":8,"Level":3},
                                  "SuperfluousSupporter":{"ID":8,"Count":1}})",
                              sink, 2);
    // The reply's ID 7 finds the owned supporter, and the record then overwrites it, its ID
    // included, so the held object is now number 8.
    EXPECT_EQ(owned->ID(), 8u);
    // Overwritten and not added, so there is still one supporter.
    EXPECT_EQ(user.Supporters()->Count(), 1);
    // Duplicates are kept by their own ID: the entry for 7 from the first grant and a new one for
    // 8.
    EXPECT_EQ(user.SuperfluousSupporters()->Count(), 2);
    // The own ID elsewhere: a new supporter is added.
    ItemReplyRules::ApplyJson(Route::ActivityExchangeHero,
                              R"({"Success":true,"ID":1,"Supporter":{"ID":12,"Level":1}})", sink,
                              12);
    // The reply's ID is 1, yet the supporter is stored as 12, the ID of its own record.
    ASSERT_TRUE(user.GetSupporter(12));
    // The exchange is counted under the key passed with the reply, 12, and not under the reply's
    // ID 1.
    EXPECT_EQ(user.GetExchangeHeroData(12)->Count()->Value(), 1);
    // An offer the client cannot name (key 0) counts for no hero.
    const int records = user.ExchangedHeros()->Count();
    ItemReplyRules::ApplyJson(Route::ActivityExchangeHero,
                              R"({"Success":true,"SuperfluousSupporter":{"ID":12,"Count":1}})",
                              sink, 0);
    EXPECT_EQ(user.ExchangedHeros()->Count(), records);
    // The key only steers the exchange counter; the duplicate in the reply is stored all the same.
    EXPECT_EQ(user.GetSuperfluousSupporterCount(12), 1);
}

// The charge and the rebate run one after the other on the same store, so the rebate's checks
// start from the 160 diamonds and 75 paid ones the charge left.
TEST_F(ShopSinkTest, ChargeAndRebateSetTheirTotalsFlagsAndCards) {
    UserData& user = UserData::Instance();
    // Set to the very value the reply will carry, to show that watchers are told even when the
    // points do not change.
    user.VipPoint()->SetValue(40);
    int vipHeard = 0;
    auto watch = user.VipPoint()->Subscribe([&](std::uint32_t) { ++vipHeard; });
    ChargeRules::ApplyCharge(Json<Message::ChargeMsg>(R"({"Success":true,"Diamond":160,
        "VipPoint":40,"DiamondReward":60,"IsDiamond3Charged":true,"ValuableDiamond":75,
        "goodId":1})"),
                             sink);
    // One call came from subscribing and one from the reply, although 40 was replaced by 40.
    EXPECT_EQ(vipHeard, 2);  // the same points still told
    // Diamond is the new total and DiamondReward is not added to it, which would give 220.
    EXPECT_EQ(user.Diamond()->Value(), 160);
    // Adding the rise of 60 to the 30 held would give 90; the 75 in the reply is stored instead.
    EXPECT_EQ(user.ValuableDiamond()->Value(), 75);  // the server's count wins
    EXPECT_TRUE(user.IsDiamondCharged(3)->Value());
    // The flags follow the IsDiamond3Charged field; the goodId 1 does not mark slot 1 as charged.
    EXPECT_FALSE(user.IsDiamondCharged(1)->Value());
    ASSERT_EQ(targets->rewards.size(), 1u);
    // The bonus is shown as 60 of item 100003, which is the diamond item; it is already part of
    // the total above.
    EXPECT_EQ(targets->rewards[0],
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100003, 60}}));

    const auto rebate = Json<Message::ClientRebateMsg>(R"({"Message":"back","Diamond":200,
        "Fashions":[{"ID":60},{"ID":60}],"MonthCardCutoff":"2026-04-01T00:00:00Z",
        "SeasonCardCutoff":"2026-06-01T00:00:00Z","Supporter":{"ID":15}})");
    std::vector<std::string> shown;
    Net::RefusalShow previous =
        Net::SetRefusalShow([&](const std::string& text) { shown.push_back(text); });
    RebateRules::Apply(&rebate, sink);
    Net::SetRefusalShow(std::move(previous));
    EXPECT_EQ(user.Diamond()->Value(), 200);
    // The rebate raised the total from 160 to 200, but that rise does not count as paid diamonds.
    EXPECT_EQ(user.ValuableDiamond()->Value(), 75);
    // The rebate lists fashion 60 twice and the store keeps it once; mail rewards, by contrast,
    // add each one they carry.
    EXPECT_EQ(user.Fashions().size(), 1u);
    EXPECT_TRUE(StoredAs(user.MonthCardCutOff(), "2026-04-01T00:00:00Z"));
    EXPECT_TRUE(StoredAs(user.SeasonCardCutOff(), "2026-06-01T00:00:00Z"));
    EXPECT_TRUE(user.GetSupporter(15));
    // The server's text through the show that escapes it, not a raw bar.
    EXPECT_EQ(shown, std::vector<std::string>{"back"});
    EXPECT_TRUE(targets->floating.empty());
    watch.Dispose();
}

// Limited gifts are found by their key alone. On-sale gifts have two levels, a group key from the
// caller and the entry's Id within it.
TEST_F(ShopSinkTest, LimitedAndOnSaleGiftsUpdateTheirStoredRecords) {
    UserData& user = UserData::Instance();
    // The sync creates the record that the purchase reply below has to find again.
    LimitGiftRules::ApplySync(
        Json<LimitGiftProto>(R"({"Key":5,"UnlockTime":"2026-03-10T10:00:00Z"})"), sink);
    ASSERT_EQ(user.LimitGifts()->Count(), 1);
    const auto gift = user.GetLimitGift(5);
    LimitGiftRules::Apply(Json<Message::LimitGiftMsg>(R"({"Success":true,"TargetLimitGift":
        {"Key":5,"IsBought":true},"Items":[{"ID":200,"Count":2}]})"),
                          sink);
    EXPECT_EQ(user.LimitGifts()->Count(), 1);
    EXPECT_EQ(user.GetLimitGift(5), gift);
    EXPECT_TRUE(gift->IsBought()->Value());
    // Items are totals here: 2 replaces the 9 held.
    EXPECT_EQ(user.GetItemCount(200), 2);

    // Builds the reply for a single on-sale entry, so the calls below differ only in Id, bought
    // flag and group key.
    const auto entry = [](int id, bool bought) {
        return Json<Message::OnsaleGiftMsg>(R"({"Success":true,"TargetOnsaleGiftEntry":{"Id":)" +
                                            std::to_string(id) + R"(,"IsBought":)" +
                                            (bought ? "true" : "false") + "}}");
    };
    LimitGiftRules::Apply(entry(2, false), 40, sink);  // an unknown key: one group, one entry
    // The same key and Id again, so the entry is updated and not added a second time.
    LimitGiftRules::Apply(entry(2, true), 40, sink);
    // An Id of 0 is an entry like any other and brings group 40 to two.
    LimitGiftRules::Apply(entry(0, false), 40, sink);
    // Id 2 under key 41 opens a second group and leaves the one in group 40 alone.
    LimitGiftRules::Apply(entry(2, false), 41, sink);
    ASSERT_EQ(user.OnsaleGifts()->Count(), 2);
    const auto& group = (*user.OnsaleGifts())[0];
    EXPECT_EQ(group->Key(), 40u);
    ASSERT_EQ(group->Gifts().size(), 2u);
    EXPECT_EQ(group->Gifts()[0]->Id(), 2);
    // Still true after the last call, whose unbought entry 2 belongs to the other group.
    EXPECT_TRUE(group->Gifts()[0]->IsBought()->Value());
    EXPECT_EQ((*user.OnsaleGifts())[1]->Gifts().size(), 1u);
}

TEST_F(ShopSinkTest, MarksCountersAndLoadoutsOfTheActivityRoutes) {
    UserData& user = UserData::Instance();
    user.SummerBoxChance()->Contents()->Set(3, MakeReactive<std::int32_t>(2));
    // The seeded chance for key 3 goes from 2 to 1, while the next call, for key 9, finds no entry
    // and must not create one.
    ItemReplyRules::ApplyJson(Route::ActivityGetSummerBoxReward, R"({"Success":true})", sink, 3);
    ItemReplyRules::ApplyJson(Route::ActivityGetSummerBoxReward, R"({"Success":true})", sink, 9);
    EXPECT_EQ(user.SummerBoxChance()->Contents()->At(3)->Value(), 1);
    EXPECT_FALSE(user.SummerBoxChance()->Contents()->ContainsKey(9));

    ItemReplyRules::ApplyJson(Route::ActivityGetTreasureBoxKey, R"({"Success":true})", sink);
    EXPECT_TRUE(user.BigActivityData()->GetIsTodayGet("TreasureBox")->Value()->Value());
    EXPECT_EQ(user.BigActivityData()->IsTodayGetDatas()->Count(), 1);

    ItemReplyRules::ApplyJson(Route::FluctGetReward, R"({"Success":true})", sink, 4);
    ItemReplyRules::ApplyJson(Route::FluctGetReward, R"({"Success":true})", sink, 4);
    // Two rewards under key 4 share one record, whose daily count reaches 2.
    ASSERT_EQ(user.FluctInfo()->Count(), 1);
    EXPECT_EQ((*user.FluctInfo())[0]->todaycount(), 2u);

    // Message is "name,id". When the id is missing, as in the next reply, it is worked out from
    // the length of the list.
    ItemReplyRules::ApplyJson(Route::BattleConfigBuyOneSlot, R"({"Success":true,"Message":"B,7"})",
                              sink);
    ItemReplyRules::ApplyJson(Route::BattleConfigBuyOneSlot, R"({"Success":true,"Message":"C"})",
                              sink);
    ASSERT_EQ(user.BattleConfig()->Count(), 2);
    EXPECT_EQ((*user.BattleConfig())[0]->name(), "B");
    EXPECT_EQ((*user.BattleConfig())[0]->id(), 7u);
    EXPECT_EQ((*user.BattleConfig())[1]->id(), 2u);  // the count after the append

    // Two slots for Key and one for Indexes: their number limits how much of the reply is taken
    // over.
    user.DailyGiftData()->Key()->Add(0);
    user.DailyGiftData()->Key()->Add(0);
    user.DailyGiftData()->Indexes()->Add(0);
    // The data sits in Message as JSON within JSON, hence the escaped quotes.
    ItemReplyRules::ApplyJson(
        Route::PushChargeResultDailyGift,
        R"({"Success":true,"Message":"{\"Key\":[5,6,7],\"Indexes\":[2,3],\"BuyCount\":1,\"LastRefreshTime\":\"2026-03-10T00:00:00Z\"}"})",
        sink);
    // Three keys meet two slots, so 5 and 6 are written and 7 is dropped.
    EXPECT_EQ(user.DailyGiftData()->Key()->Items(), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(user.DailyGiftData()->Indexes()->Items(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(user.DailyGiftData()->BuyCount()->Value(), 1);
    // The reply has no such field; applying it sets the flag.
    EXPECT_TRUE(user.DailyGiftData()->IsNeedRefresh()->Value());
    EXPECT_TRUE(StoredAs(user.DailyGiftData()->LastRefreshTime(), "2026-03-10T00:00:00Z"));
}

// A claim's diamonds reach the accounting under the route's reason; a total written over the count
// held is logged as the default, as every total is, and a loss below the paid diamonds lowers them.
TEST_F(ShopSinkTest, DiamondChangesReachTheAccountingUnderTheirRoutesReasons) {
    UserData& user = UserData::Instance();
    const struct {
        Route route;
        std::string json;
        // The text the accounting must receive. VipGetReward also writes a total, 130 and not 230,
        // but reports it under a reason of its own.
        std::string reason;
        // The balance afterwards. The first two rows add their amount to 100; the other three put
        // a total in its place.
        std::int64_t diamonds;
    } cases[] = {
        {Route::ActivityGetRewardFirstCharge,
         R"({"Success":true,"Items":[{"ID":100003,"Count":50}]})", "首充奖励", 150},
        {Route::ActivityGetRewardDailySign,
         R"({"Success":true,"Message":"1","Rewards":[{"ID":100003,"Count":20}]})", "每日签到", 120},
        {Route::VipGetReward, R"({"Success":true,"Gold":-1,"Diamond":130,"Coin":-1})",
         "VIP每日奖励", 130},
        {Route::ActivityGetRewardTemplate,
         R"({"Success":true,"Items":[{"ID":100003,"Count":160}]})", "默认", 160},
        {Route::SuperMarketBuyResource, R"({"Success":true,"Diamond":10,"DiamondConsume":-1})",
         "默认", 10},
    };
    for (const auto& c : cases) {
        Reset();
        // Cleared after Reset, so that nothing recorded while filling the store, or by the row
        // before, enters the comparison.
        targets->diamondReasons.clear();
        EXPECT_TRUE(ItemReplyRules::ApplyJson(c.route, c.json, sink, 0)) << c.reason;
        // Exactly one entry per reply, with the 100 diamonds held before it and not the new
        // balance.
        EXPECT_EQ(targets->diamondReasons,
                  (std::vector<std::pair<std::string, std::int64_t>>{{c.reason, 100}}))
            << ItemReplyRoutePath(c.route);
        EXPECT_EQ(user.Diamond()->Value(), c.diamonds) << ItemReplyRoutePath(c.route);
    }
    // Reads what the last row left, as Reset runs only at the start of a row. The purchase row
    // therefore has to stay last.
    EXPECT_EQ(user.ValuableDiamond()->Value(), 10);  // the purchase spent it below 30
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
