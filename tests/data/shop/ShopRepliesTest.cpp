// The shop's reply and push rules on a recording sink: currency totals (negative ones left alone),
// item totals set or added, the data texts of Message, grants and purchase records, the charge and
// order steps, the rebate push and the limited and on-sale gift replies.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "RecordingShopSink.h"
#include "data/idle/IdleTestSupport.h"
#include "data/shop/ChargeRules.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/LimitGiftRules.h"
#include "data/shop/RebateRules.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/schema/SchemaError.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/RoleInfo.h"
#include "platform/sdk/Sdk.h"

namespace Orvex::Data {
namespace {

using Counter = ShopCounter;
using Route = ItemReplyRoute;
using ShopTest::RecordingShopSink;

// The tests feed hand-written replies into the rule classes and read the outcome from two
// recorders: the sink, which keeps counters, items and display calls, and the local analytics,
// which keeps reported events. SetUp seeds both the sink and the charge table before each test, so
// the expected numbers follow from the starting stock plus the replies in the test body. Within
// one test the sink is never reset, so later expectations build on earlier replies and the order
// of the steps matters.
class ShopRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::sdk::Sdk::UseLocal();
        // The raw pointer is taken before the move because Sdk owns the object afterwards. The
        // local variable hides the member of the same name, hence the explicit this on the next
        // line.
        auto analytics = std::make_unique<platform::sdk::LocalAnalytics>();
        this->analytics = analytics.get();
        platform::sdk::Sdk::SetAnalytics(std::move(analytics));
        // Product 1 costs 600, which the charge test expects to see reported as an amount of 6.
        // Product 5 is left out on purpose so that a look-up can fail.
        tables.Load<Config::ChargeTable>(
            R"({"Contents":{"1":{"BasicDiamond":60,"Price":600},"23":{"Price":199}}})");
        // The starting amounts are nonzero, so a total overwritten with 0 can be told apart from
        // one that was left alone.
        sink.counters = {{Counter::Gold, 500}, {Counter::Coin, 40}, {Counter::Diamond, 100}};
        sink.items = {{200, 9}};
    }
    void TearDown() override { platform::sdk::Sdk::UseLocal(); }

    template <class Msg>
    static Msg Json(const std::string& json) {
        return SchemaCodec::ParseJson<Msg>(json);
    }

    IdleTest::TableSet tables;
    RecordingShopSink sink;
    // Not owned: it points into the object handed to Sdk, so it may be read only while that object
    // is still installed.
    platform::sdk::LocalAnalytics* analytics = nullptr;
};

TEST_F(ShopRepliesTest, TotalsReplaceTheStoredOnesAndNegativesLeaveThem) {
    // Coin 0 sets 0 (absent means 0); a negative Gold leaves gold.
    EXPECT_TRUE(ItemReplyRules::ApplyJson(Route::VipGetReward,
                                          R"({"Success":true,"Gold":"-1","Diamond":"120"})", sink));
    // Coin started at 40 and the reply has no Coin field. An absent number reads as 0, and 0 is a
    // valid total, so the stored coins are wiped. Only a negative value means "leave it".
    EXPECT_EQ(sink.Counter(Counter::Coin), 0);
    EXPECT_EQ(sink.Counter(Counter::Gold), 500);
    EXPECT_EQ(sink.Counter(Counter::Diamond), 120);
    // The VIP reward route also marks the daily reward as taken; the reply itself carries no such
    // field.
    EXPECT_EQ(sink.Counter(Counter::VipRewardDaily), 1);
    // A lower item total lowers the count; the counter ids go to their counters.
    ItemReplyRules::ApplyJson(Route::SuperMarketBuyResource,
                              R"({"Success":true,"Diamond":"-1","Items":[{"ID":200,"Count":"4"},
                                  {"ID":100001,"Count":"700"}]})",
                              sink);
    // The stored 9 becomes 4 because the reply's Count is the new total. Adding it would have
    // given 13.
    EXPECT_EQ(sink.ItemCount(200), 4);
    // ID 100001 stands for gold, so its 700 lands in the Gold counter instead of the item stock.
    EXPECT_EQ(sink.Counter(Counter::Gold), 700);
    EXPECT_EQ(sink.Counter(Counter::Diamond), 120);
    // Only Activity2/BuyTicket stores its diamonds as sent, -1 included; Message is the ticket count.
    ItemReplyRules::ApplyJson(Route::Activity2BuyTicket,
                              R"({"Success":true,"Message":"6","Diamond":"-1"})", sink);
    EXPECT_EQ(sink.Counter(Counter::Diamond), -1);
    // Diamonds went from 120 to -1 here, yet no consumption is counted for this route.
    EXPECT_EQ(sink.Counter(Counter::DiamondConsume), 0);
    EXPECT_EQ(sink.Counter(Counter::SecondActivityTicket), 6);
}

TEST_F(ShopRepliesTest, RefusedAndUnreadableRepliesChangeNothing) {
    // A full copy of the counters is compared later, so a counter that was newly created would be
    // noticed as well as a changed one.
    const auto before = sink.counters;
    // Success is absent and so reads as false. The call returns false before the reply's 5
    // diamonds or the sale of entry 1 reach the sink.
    EXPECT_FALSE(ItemReplyRules::ApplyJson(Route::BlackMarketBuyItem,
                                           R"({"Message":"钻石不足","Diamond":"5"})", sink, 1));
    // The JSON is cut off in the middle of a value. Parsing comes before applying, so the error
    // leaves the sink untouched.
    EXPECT_THROW(ItemReplyRules::ApplyJson(Route::BlackMarketGet, "{\"Success\":tru", sink),
                 SchemaError);
    EXPECT_EQ(sink.counters, before);
    EXPECT_TRUE(sink.sold.empty());
    // The message type of the route is checked.
    EXPECT_THROW(ItemReplyRules::Apply(Route::BlackMarketGet, Message::BuyItemMsg(), sink),
                 std::logic_error);
}

TEST_F(ShopRepliesTest, MessageTextsCarryTheirData) {
    // Each case lists the message text, the number of loadouts expected after it, and the name and
    // id of the newest one. The sink is shared, so that number grows from 1 to 3.
    struct Case {
        std::string message;
        std::size_t loadouts;
        std::string name;
        // Without a readable number after the comma the id equals the new loadout's place in the
        // list: "Team" is second and gets 2, "bad,x" is third and gets 3. Only "name,7" brings its
        // own id.
        std::uint32_t id;
    } cases[] = {{"name,7", 1, "name", 7}, {"Team", 2, "Team", 2}, {"bad,x", 3, "bad", 3}};
    for (const Case& c : cases) {
        Message::BuyItemMsg reply;
        reply.set_success(true);
        reply.set_message(c.message);
        // Count is not set and reads as 0, so applying this item sets the stock of 200 to 0.
        reply.add_items()->set_id(200);  // applied whatever the text says
        EXPECT_TRUE(ItemReplyRules::Apply(Route::BattleConfigBuyOneSlot, reply, sink));
        // A fatal check, because back() on an empty list would be undefined behaviour.
        ASSERT_EQ(sink.loadouts.size(), c.loadouts) << c.message;
        EXPECT_EQ(sink.loadouts.back(), (std::pair<std::string, std::uint32_t>{c.name, c.id}));
        EXPECT_EQ(sink.ItemCount(200), 0);
        // The stock is put back to 9 so that the next case again has something to lower. Without
        // this, the zero would simply be left over from the previous round.
        sink.items[200] = 9;
    }
    ItemReplyRules::ApplyJson(
        Route::ActivityGetRewardDailySign,
        R"({"Success":true,"Message":"3,5","Rewards":[{"ID":200,"Count":"2"}]})", sink);
    // Only the first number of "3,5" becomes the sign-in state.
    EXPECT_EQ(sink.Counter(Counter::SignInState), 3);
    EXPECT_EQ(sink.ItemCount(200), 11);  // sign-in rewards are added
    // The claim's plot record is the progression rule's to apply; the route takes its items.
    ItemReplyRules::ApplyJson(
        Route::PlotMarkFinished,
        R"({"Success":true,"Message":"{\"MainActive\":4}","Items":[{"ID":200,"Count":"1"}]})",
        sink);
    EXPECT_FALSE(sink.plot.has_value());
    // This route sets totals, so 11 becomes 1, unlike the sign-in route just before it, which
    // added 2 to 9.
    EXPECT_EQ(sink.ItemCount(200), 1);
    ItemReplyRules::ApplyJson(Route::ActivityGetRewardActivityDrawNew,
                              R"({"Success":true,"Message":"13"})", sink, 4);
    // The trailing argument 4 is the key the mask is stored under, and the text "13" is its value.
    EXPECT_EQ(sink.drawMasks.at(4), 13);
}

TEST_F(ShopRepliesTest, GrantsAndPurchaseRecords) {
    // Activity rewards store the supporter under the reply's ID; shop tabs under its own.
    ItemReplyRules::ApplyJson(Route::ActivityGetRewardTemplate,
                              R"({"Success":true,"ID":9,"Supporter":{"ID":3,"Level":2}})", sink, 5);
    ItemReplyRules::ApplyJson(Route::BlackMarketBuyGuildShopItem,
                              R"({"Success":true,"ID":1,"BoughtTime":2,"Supporter":{"ID":4},
                                  "SuperfluousSupporter":{"ID":4,"Count":3},"Fashion":{"ID":8}})",
                              sink);
    // The supporter in the reply has ID 3 but is filed under the reply's own ID 9.
    EXPECT_EQ(sink.supporters.at(9).level(), 2u);
    // Here the reply's ID is 1 while the supporter is filed under its own ID 4. The superfluous
    // copies of it become 3 shards under the same ID.
    EXPECT_TRUE(sink.supporters.contains(4));
    EXPECT_EQ(sink.shards.at(4), 3);
    EXPECT_EQ(sink.fashions, (std::vector<std::uint32_t>{8}));
    // The 5 is the last argument of the activity call. The guild shop purchase adds no mark, so
    // the list has a single entry.
    EXPECT_EQ(sink.marks,
              (std::vector<std::pair<ShopMark, std::uint32_t>>{{ShopMark::ActivityRewardGot, 5}}));
    ASSERT_EQ(sink.gifts[GiftRecords::GuildShop].size(), 1u);
    // A new guild shop record keeps turn 0; the turn that starts at 1 belongs to the gift records
    // below.
    EXPECT_EQ(sink.gifts[GiftRecords::GuildShop][0].turn(), 0);
    // A gift bought for the first time starts at turn 1; a later purchase only sets BoughtTime.
    ItemReplyRules::ApplyJson(
        Route::SuperMarketBuyGift,
        R"({"Success":true,"ID":7,"BoughtTime":1,"Rewards":[{"ID":200,"Count":"3"}]})", sink);
    // The turn is moved on by hand so that a purchase which wrongly started the record afresh
    // would show up as turn 1.
    sink.gifts[GiftRecords::Gifts][0].set_turn(2);
    ItemReplyRules::ApplyJson(Route::SuperMarketBuyGift,
                              R"({"Success":true,"ID":7,"BoughtTime":2})", sink);
    // The second purchase has the same ID 7, so it must find the existing record and not append
    // another.
    ASSERT_EQ(sink.gifts[GiftRecords::Gifts].size(), 1u);
    EXPECT_EQ(sink.gifts[GiftRecords::Gifts][0].boughttime(), 2);
    EXPECT_EQ(sink.gifts[GiftRecords::Gifts][0].turn(), 2);
    EXPECT_EQ(sink.ItemCount(200), 9);  // rewards are only shown
    // The first-charge reward adds its items; the invite push only shows its amounts.
    ItemReplyRules::ApplyJson(Route::ActivityGetRewardFirstCharge,
                              R"({"Success":true,"Items":[{"ID":200,"Count":"5"}]})", sink);
    // 9 + 5 = 14: this route adds, although it uses the same Items field that other routes treat
    // as totals.
    EXPECT_EQ(sink.ItemCount(200), 14);
    ItemReplyRules::ApplyJson(Route::PushInviteReward,
                              R"({"Success":true,"Items":[{"ID":200,"Count":"50"}]})", sink);
    EXPECT_EQ(sink.ItemCount(200), 14);
    // The 50 reaches the display list only, and the stock stays at 14.
    EXPECT_EQ(sink.shown.back(), (RecordingShopSink::Shown{{200, 50}}));
}

TEST_F(ShopRepliesTest, BlackMarketOfferAndPurchase) {
    ItemReplyRules::ApplyJson(Route::BlackMarketRefresh,
                              R"({"Success":true,"Diamond":"80","BlackRefresh":2,
                                  "BlackMarketInfo":{"Goods":[{"Good":5,"Price":"10"},{"Good":6}]}})",
                              sink);
    EXPECT_EQ(sink.offer.goods_size(), 2);
    EXPECT_EQ(sink.Counter(Counter::BlackRefresh), 2);
    ItemReplyRules::ApplyJson(Route::BlackMarketBuyItem,
                              R"({"Success":true,"Equip":{"ID":0},"BlackMarketBuyCount":3,
                                  "TotalBlackMarketBuyCount":8})",
                              sink, 1);
    // The sold entry comes from the call's last argument; the reply does not name it.
    EXPECT_EQ(sink.sold, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(sink.equips.empty());  // an equipment of ID 0 is none
    EXPECT_EQ(sink.Counter(Counter::TotalBlackMarketBuyCount), 8);
}

TEST_F(ShopRepliesTest, ChargeResultReachesTheStoreThenAnalytics) {
    // VipPoint already equals the 30 that the charge brings, which shows below that its
    // notification does not depend on a change. ValuableDiamond differs from the reply and must be
    // replaced, not added to.
    sink.counters[Counter::VipPoint] = 30;
    sink.counters[Counter::ValuableDiamond] = 5;
    // Field 10 (unused in the schema) is skipped like any unknown field.
    Message::ChargeMsg charge;
    charge.set_success(true);
    charge.set_diamond(0);
    charge.set_vippoint(30);
    charge.set_diamondreward(120);
    charge.set_isdiamond2charged(true);
    charge.set_orderid(77);
    charge.set_goodid(1);
    charge.set_valuablediamond(900);
    // The two extra bytes are one protobuf field: 0x50 is 10 * 8 + 0, that is field 10 as a
    // varint, and 0x01 is its value. The explicit length fixes how many bytes are appended.
    std::string bytes = charge.SerializeAsString() + std::string("\x50\x01", 2);
    const auto parsed = SchemaCodec::ParseBinary<Message::ChargeMsg>(bytes);
    EXPECT_TRUE(ChargeRules::ApplyCharge(parsed, sink));
    EXPECT_EQ(sink.Counter(Counter::Diamond), 0);  // the new total, not a gain
    EXPECT_EQ(sink.Counter(Counter::ValuableDiamond), 900);
    // The order counts as well, since the lists are compared element by element. ValuableDiamond
    // changed from 5 to 900 and is still not among the notified counters.
    EXPECT_EQ(sink.notified, (std::vector<Counter>{Counter::VipPoint, Counter::VipRewardDaily}));
    // All seven first-charge flags are written with each result. Those the message leaves unset
    // are stored as false, not skipped.
    EXPECT_EQ(
        sink.charged,
        (std::map<int, bool>{
            {1, false}, {2, true}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}}));
    EXPECT_EQ(sink.chargeRewards, (std::vector<std::int64_t>{120}));
    ASSERT_EQ(analytics->Events().size(), 1u);
    const auto& params = analytics->Events()[0].Params;
    // The parameters are checked by position, so inserting or reordering one in the event breaks
    // these lines.
    EXPECT_EQ(params[0], (std::pair<std::string, std::string>{"orderId", "77"}));
    // Good 1 has Price 600 in the charge table, and the event reports 600 / 100 = 6.
    EXPECT_EQ(params[2], (std::pair<std::string, std::string>{"amount", "6"}));
    EXPECT_EQ(params[5], (std::pair<std::string, std::string>{"paymentType", "渠道支付"}));

    // A good the table lacks: the store is updated, then the look-up fails before analytics and
    // display.
    charge.set_goodid(5);
    charge.set_diamond(40);
    // The expected text is the charge table's own look-up error, passed on unchanged to the
    // caller.
    EXPECT_EQ(IdleTest::ErrorOf([&] { ChargeRules::ApplyCharge(charge, sink); }),
              "没有ID为5的钻石充值配置");
    EXPECT_EQ(sink.Counter(Counter::Diamond), 40);
    EXPECT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(sink.chargeRewards.size(), 1u);
    // A refused result changes nothing.
    charge.set_success(false);
    charge.set_diamond(1);
    // GoodId is still 5, which made the previous call throw. Returning false here shows that
    // success is tested before the product is looked up.
    EXPECT_FALSE(ChargeRules::ApplyCharge(charge, sink));
    EXPECT_EQ(sink.Counter(Counter::Diamond), 40);
}

TEST_F(ShopRepliesTest, AnOpenedOrderStartsTheChannelPayment) {
    auto channel = std::make_unique<platform::sdk::LocalChannelSdk>();
    // The channel object belongs to Sdk after the move, so the pointer for reading its payments
    // has to be taken first.
    auto* local = channel.get();
    platform::sdk::Sdk::SetChannel(std::move(channel));
    Message::OrderCreateMsg order;
    // A default order has Success false: the call reports failure and no payment is started.
    EXPECT_FALSE(ChargeRules::ApplyOrder(order, 1, {}));
    EXPECT_TRUE(local->Payments().empty());
    order.set_success(true);
    order.set_id(42);
    order.set_price(600);
    EXPECT_TRUE(ChargeRules::ApplyOrder(order, 1, {}));
    ASSERT_EQ(local->Payments().size(), 1u);
    // The order number is handed over as text, and the goods ID is the product number given as the
    // second argument.
    EXPECT_EQ(local->Payments()[0].Order.cpOrderID, "42");
    EXPECT_EQ(local->Payments()[0].Order.goodsID, "1");
    // The channel gets the price undivided, 600, whereas analytics is given 6 for the same
    // product.
    EXPECT_EQ(local->Payments()[0].Order.amount, 600.0);
    EXPECT_EQ(local->Payments()[0].Order.count, 1);
}

TEST_F(ShopRepliesTest, RebatePush) {
    // Fashion 8 is already owned and a season card is running, so the push must neither duplicate
    // the first nor clear the second.
    sink.fashions = {8};
    sink.cutOffs[CardKind::Season] = platform::DateTime(2030, 1, 1);
    const auto rebate = SchemaCodec::ParseJson<Message::ClientRebateMsg>(
        R"({"Message":"ok","Diamond":"150","Fashions":[{"ID":8},{"ID":9},{"ID":9}],
            "MonthCardCutoff":"2027-01-01T00:00:00Z"})");
    RebateRules::Apply(&rebate, sink);
    EXPECT_EQ(sink.Counter(Counter::Diamond), 150);
    // The push lists 8, 9 and 9. The owned 8 is skipped, and the repeated 9 is added once.
    EXPECT_EQ(sink.fashions, (std::vector<std::uint32_t>{8, 9}));
    EXPECT_TRUE(sink.supporters.empty());
    // Only the month card's cut-off is in the message, so only that one is stored; an absent date
    // does not erase a saved one.
    EXPECT_TRUE(sink.cutOffs.contains(CardKind::Month));
    EXPECT_EQ(sink.cutOffs.at(CardKind::Season), platform::DateTime(2030, 1, 1));  // kept
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"ok"}));
    ASSERT_EQ(analytics->Events().size(), 1u);  // the rise
    // An equal count reports nothing; 0 sets 0; no body is ignored.
    RebateRules::Apply(&rebate, sink);
    // Diamonds are already at 150, so there is no rise to report and the single event from the
    // first push remains.
    EXPECT_EQ(analytics->Events().size(), 1u);
    RebateRules::Apply(nullptr, sink);
    // The two pushes with a body each showed "ok"; the null one added no text.
    EXPECT_EQ(sink.texts.size(), 2u);
    Message::ClientRebateMsg zero;
    RebateRules::Apply(&zero, sink);
    // Diamond is absent and reads as 0, which replaces the 150.
    EXPECT_EQ(sink.Counter(Counter::Diamond), 0);
}

TEST_F(ShopRepliesTest, LimitedAndOnsaleGifts) {
    const auto limit = SchemaCodec::ParseJson<Message::LimitGiftMsg>(
        R"({"Success":true,"TargetLimitGift":{"Key":3,"IsBought":true},"Items":[{"ID":200,"Count":"2"}]})");
    LimitGiftRules::Apply(limit, sink);
    // The reply's item count is a total, so 9 becomes 2.
    EXPECT_EQ(sink.ItemCount(200), 2);
    LimitGiftProto synced;
    synced.set_key(3);
    LimitGiftRules::ApplySync(synced, sink);
    ASSERT_EQ(sink.limitGifts.size(), 1u);  // the same key updates in place
    // The sync message leaves IsBought unset. The stored true turns to false, so a sync overwrites
    // the flag with its default.
    EXPECT_FALSE(sink.limitGifts[0].isbought());

    auto onsale = SchemaCodec::ParseJson<Message::OnsaleGiftMsg>(
        R"({"Success":true,"TargetOnsaleGiftEntry":{"Id":1,"IsBought":true}})");
    LimitGiftRules::Apply(onsale, 12, sink);
    // Applying the same reply twice under 12 must leave one record holding one gift: entries are
    // matched by Id, here 1, and not appended.
    LimitGiftRules::Apply(onsale, 12, sink);
    ASSERT_EQ(sink.onsaleGifts.size(), 1u);
    EXPECT_EQ(sink.onsaleGifts[0].gifts_size(), 1);
    // No target: items only.
    Message::OnsaleGiftMsg bare;
    bare.set_success(true);
    bare.add_items()->set_id(200);
    LimitGiftRules::Apply(bare, 13, sink);
    // The item has no Count, so the total becomes 0. The items are handled even though there is no
    // gift entry, and no record is created for 13.
    EXPECT_EQ(sink.ItemCount(200), 0);
    EXPECT_EQ(sink.onsaleGifts.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data
