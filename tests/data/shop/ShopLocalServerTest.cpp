// The shop against the running local server: a signed-in player buys resources and a gift pack,
// opens an order, the local payment completes it, and push 12 brings the charge result to the sink;
// the black market, the shops, the limited and on-sale gifts and the rebate push answer too.
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/ChargeMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/OrderMsg.pb.h"
#include "Messages/RebateMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "RecordingShopSink.h"
#include "data/shop/ChargeRules.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/DrawRecords.h"
#include "data/shop/DrawReplyRules.h"
#include "data/shop/LimitGiftRules.h"
#include "data/shop/RebateRules.h"
#include "data/shop/ItemReplyRules.h"
#include "data/shop/ShopStore.h"
#include "data/core/ConfigsExtensions.h"
#include "data/idle/IdleTestSupport.h"
#include "data/shop/DiscountTable.h"
#include "data/shop/GoodsTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "net/OXTCPManager.h"
#include "net/PushTable.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "net/RPCCmd.h"
#include "platform/engine/Engine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/sdk/IChannelSdkListener.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

using Message::BlackMarketMsg;
using Message::BuyItemMsg;
using Message::ChargeMsg;
using Message::CommonMsg;
using Message::SuperMarketGiftMsg;
using Net::OXTCPManager;
using Net::RPCCmd;
using Route = ItemReplyRoute;
using Config::ConfigsExtensions;

// Completes the channel's payment at the local account centre, as the channel's own payment
// server would report it.
class PaymentListener final : public platform::sdk::IChannelSdkListener {
public:
    // Filled from the channel's callback and polled by the test through StepUntil. The callback
    // only records the result; the test itself then posts the recorded cpOrderId to
    // /Order/Complete.
    std::vector<platform::sdk::PayResult> paid;
    void onPaySuccess(const platform::sdk::PayResult& result) override { paid.push_back(result); }
};

// Engine, Sdk, PushTable, ChargeTable and the token are process-wide, so SetUp and TearDown put
// them back around each test. A test sees two sides of the same character: sink holds what the
// replies and pushes wrote on the client side, and Stored() reads what the server kept.
class ShopLocalServerTest : public ::testing::Test {
protected:
    // The order matters: the server must run before the sign-in, the sign-in yields the character
    // id, and only then can that character's record be read and given known balances.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::sdk::Sdk::UseLocal();
        server.Start();
        const auto created = session.SignInAndCreate("44", R"({"Name":"Mira"})");
        ASSERT_TRUE(created.success()) << created.message();
        // The create reply carries the new id as decimal text in its message. std::stoul throws on
        // text that is not a number, so the success check has to come first.
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        // The whole record is read, changed and written back, so whatever the server put in at
        // creation survives and only the three balances are replaced. The 1000 diamonds are the
        // starting point for the sums in most tests below.
        auto record = Stored();
        record.set_diamond(1000);
        record.set_gold(20000);
        record.set_coin(1000);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        session.ReadTablesFromBundle();
        Config::ChargeTable::ReloadConfigStatic();
    }
    // GoogleTest runs this even when an ASSERT has ended SetUp or the test body early, so cleanup
    // belongs here and not at the end of a test. The push handlers capture test locals by
    // reference; their rows must go before another test can receive a push.
    void TearDown() override {
        Net::PushTable::Remove(RPCCmd::ChargeResult);
        Net::PushTable::Remove(RPCCmd::Rebate);
        Net::PushTable::Remove(RPCCmd::SyncLimitGift);
        subscriptions.Dispose();
        platform::Engine::Instance().Reset();
        server.Stop();
        OXTCPManager::Token.clear();
        Config::ConfigReader::ResetForTests();
        Config::ChargeTable::Dispose();
        platform::sdk::Sdk::UseLocal();
    }

    // Game and Center differ only in the route prefix they put before the path. Both return the
    // decoded reply without checking it, so each caller has to look at success() itself.
    template <class Reply>
    Reply Game(const std::string& path, const httplib::Params& fields = {}) {
        return session.Post<Reply>("/UlmarchGame" + path, fields);
    }
    template <class Reply>
    Reply Center(const std::string& path, const httplib::Params& fields = {}) {
        return session.Post<Reply>("/UlmarchCenter" + path, fields);
    }
    // Parses a fresh copy on each call. Changing the result does not touch the server until it is
    // passed to SetCharacterData, and a copy taken earlier does not show later requests. It needs
    // the characterId that SetUp assigns.
    CharacterDataProto Stored() {
        return SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }

    // Declared before session, which is constructed from it: members are built in declaration
    // order and destroyed in reverse, so the server object outlives the session.
    devserver::DevServer server;
    TestSupport::LocalServerSession session{server};
    platform::rx::CompositeDisposable subscriptions;
    ShopTest::RecordingShopSink sink;
    IdleTest::TableSet tables;
    std::uint32_t characterId = 0;
};

TEST_F(ShopLocalServerTest, PurchasesThenAPaidOrderPushesTheChargeResult) {
    // The charge result comes as a push, not as a reply, so the socket has to be connected before
    // the order is completed.
    ASSERT_NE(session.ConnectSocket(subscriptions), nullptr);
    std::vector<ChargeMsg> charges;
    // Registered before anything can trigger the push. The handler keeps a copy of the message for
    // the checks and also applies it to the sink, so both the raw charge and its effect can be
    // examined.
    ORVEX_PUSH_ROW(ChargeResult, ChargeMsg, false, [&](const ChargeMsg* msg) {
        charges.push_back(*msg);
        ChargeRules::ApplyCharge(*msg, sink);
    });

    // 3 packs of 500 of item 100007 for 20 diamonds each.
    ASSERT_TRUE(ItemReplyRules::Apply(
        Route::SuperMarketBuyResource,
        Game<BuyItemMsg>("/SuperMarket/BuyResource", {{"itemId", "100007"}, {"count", "3"}}),
        sink));
    EXPECT_EQ(sink.ItemCount(100007), 1500);
    // 1000 - 3 x 20 = 940.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 940);
    // Gift pack 1, turn 1: 100 diamonds for 500 of item 100007.
    ASSERT_TRUE(ItemReplyRules::Apply(
        Route::SuperMarketBuyGift,
        Game<SuperMarketGiftMsg>("/SuperMarket/BuyGift", {{"index", "1"}}), sink));
    EXPECT_EQ(sink.ItemCount(100007), 2000);
    // 940 - 100 = 840, and the items grow from 1500 to 2000.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 840);
    ASSERT_EQ(sink.gifts[GiftRecords::Gifts].size(), 1u);
    EXPECT_EQ(sink.gifts[GiftRecords::Gifts][0].turn(), 1);
    EXPECT_EQ(Stored().gifts(0).boughttime(), 1);

    // The order for pack 1, paid through the local channel; its completion pushes ChargeResult.
    PaymentListener listener;
    // The channel is given a pointer to a local of this test, which is why it is set back to
    // nullptr as soon as the payment result has arrived.
    platform::sdk::Sdk::Channel().SetListener(&listener);
    const auto order = Center<Message::OrderCreateMsg>(
        "/Order/Create", {{"server", "1"}, {"channel", "local"}, {"good", "1"}});
    ASSERT_TRUE(order.success()) << order.message();
    EXPECT_EQ(order.price(), 600);
    ASSERT_TRUE(ChargeRules::ApplyOrder(order, 1, {}));
    ASSERT_TRUE(session.StepUntil([&] { return !listener.paid.empty(); }));
    platform::sdk::Sdk::Channel().SetListener(nullptr);
    // The order id goes through the channel as text and must come back unchanged, since it is the
    // key by which the completion request finds the order.
    EXPECT_EQ(listener.paid[0].cpOrderId, std::to_string(order.id()));
    const auto done = Center<CommonMsg>("/Order/Complete", {{"order", listener.paid[0].cpOrderId}});
    ASSERT_TRUE(done.success()) << done.message();
    // A successful reply to the completion does not mean that the push has been handled yet, so
    // the session is stepped until the handler has run.
    ASSERT_TRUE(session.StepUntil([&] { return !charges.empty(); }));

    // First purchase of pack 1: twice its 60 basic diamonds, 60 VIP points, its flag set.
    EXPECT_EQ(charges[0].diamondreward(), 120);
    // 840 + 120 = 960. The server's own record must reach the same figure, which is checked below.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 960);
    EXPECT_EQ(sink.Counter(ShopCounter::VipPoint), 60);
    EXPECT_TRUE(sink.charged.at(1));
    // at() throws when there is no entry, so this demands that pack 2 has a flag and that the flag
    // is false.
    EXPECT_FALSE(sink.charged.at(2));
    EXPECT_EQ(sink.chargeRewards, (std::vector<std::int64_t>{120}));
    EXPECT_EQ(Stored().diamond(), 960);
    // An order completes once.
    EXPECT_FALSE(
        Center<CommonMsg>("/Order/Complete", {{"order", listener.paid[0].cpOrderId}}).success());
}

TEST_F(ShopLocalServerTest, BlackMarketShopsAndGifts) {
    ASSERT_TRUE(ItemReplyRules::Apply(Route::BlackMarketGet,
                                      Game<BlackMarketMsg>("/BlackMarket/Get"), sink));
    ASSERT_EQ(sink.offer.goods_size(), 3);
    // Good 0 at Price x Discount / 10 of its currency.
    const auto good = sink.offer.goods(0);
    // With a count of 0 the call changes nothing and serves as a read of the balance. The currency
    // is taken from the good, so the test holds whichever one the offer asks for.
    const auto before = ShopStore::SetLocalItemData(sink, good.cointype(), 0, false);
    ASSERT_TRUE(ItemReplyRules::Apply(Route::BlackMarketBuyItem,
                                      Game<BuyItemMsg>("/BlackMarket/BuyItem", {{"index", "0"}}),
                                      sink, 0));
    // The multiplication comes before the integer division, so fractions are dropped only at the
    // end: a price of 25 at discount 5 costs 125 / 10 = 12.
    EXPECT_EQ(ShopStore::SetLocalItemData(sink, good.cointype(), 0, false),
              before - good.price() * good.discount() / 10);
    EXPECT_EQ(sink.Counter(ShopCounter::TotalBlackMarketBuyCount), 1);
    EXPECT_FALSE(Game<BuyItemMsg>("/BlackMarket/BuyItem", {{"index", "0"}}).success());  // sold
    // The good bought above may have been paid for in diamonds, so the refresh cost is measured
    // against this reading and not against a fixed number.
    const std::int64_t diamonds = sink.Counter(ShopCounter::Diamond);
    ASSERT_TRUE(ItemReplyRules::Apply(Route::BlackMarketRefresh,
                                      Game<BlackMarketMsg>("/BlackMarket/Refresh"), sink));
    EXPECT_EQ(sink.Counter(ShopCounter::BlackRefresh), 1);
    // The first refresh's ticket row: 10 diamonds.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), diamonds - 10);

    // Guild commodity 1: limit 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ItemReplyRules::Apply(
            Route::BlackMarketBuyGuildShopItem,
            Game<SuperMarketGiftMsg>("/BlackMarket/BuyGuildShopItem", {{"cfgid", "1"}}), sink));
    }
    // Three purchases of the same commodity share one record whose count rises; the fourth request
    // must then be refused.
    EXPECT_EQ(sink.gifts[GiftRecords::GuildShop][0].boughttime(), 3);
    EXPECT_FALSE(
        Game<SuperMarketGiftMsg>("/BlackMarket/BuyGuildShopItem", {{"cfgid", "1"}}).success());
    // Read after the refused fourth purchase, so it also shows that the refusal did not raise the
    // stored count.
    EXPECT_EQ(Stored().guildshopdata(0).boughttime(), 3);

    // A limited gift the record holds, bought once; an on-sale entry only inside its window.
    auto record = Stored();
    // Seconds since the epoch, the unit of the timestamp fields set below. The nanos are filled in
    // by the same call but not used.
    std::int64_t now = 0;
    std::int32_t nanos = 0;
    platform::DateTime::UtcNow().ToTimestamp(now, nanos);
    auto* limited = record.add_limitgifts();
    limited->set_key(5);
    limited->mutable_unlocktime()->set_seconds(now);
    auto* set = record.add_onsalegifts();
    set->set_key(2);
    // Entry 0 opened a minute ago and entry 1 opens in an hour, while both end in two hours. The
    // refusal of entry 1 therefore tests the start of the window, not its end.
    for (std::int32_t id : {0, 1}) {
        auto* entry = set->add_gifts();
        entry->set_id(id);
        entry->mutable_starttime()->set_seconds(id == 0 ? now - 60 : now + 3600);
        entry->mutable_endtime()->set_seconds(now + 7200);
    }
    // The edits above were made on a local copy; the purchases can find the gifts only after this
    // write. The copy was read after the earlier purchases, so it carries their results along.
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    const auto bought = Game<Message::LimitGiftMsg>("/LimitGift/Buy", {{"key", "5"}});
    ASSERT_TRUE(bought.success());
    LimitGiftRules::Apply(bought, sink);
    EXPECT_TRUE(sink.limitGifts.at(0).isbought());
    EXPECT_FALSE(Game<Message::LimitGiftMsg>("/LimitGift/Buy", {{"key", "5"}}).success());
    const auto onsale =
        Game<Message::OnsaleGiftMsg>("/LimitGift/BuyOnsaleGift", {{"key", "2"}, {"entryId", "0"}});
    ASSERT_TRUE(onsale.success());
    LimitGiftRules::Apply(onsale, 2, sink);
    EXPECT_EQ(sink.onsaleGifts.at(0).key(), 2u);
    EXPECT_FALSE(
        Game<Message::OnsaleGiftMsg>("/LimitGift/BuyOnsaleGift", {{"key", "2"}, {"entryId", "0"}})
            .success());
    // Not open yet, and a set the record lacks: refused.
    for (const auto& [key, entry] : {std::pair{"2", "1"}, std::pair{"3", "0"}})
        EXPECT_FALSE(Game<Message::OnsaleGiftMsg>("/LimitGift/BuyOnsaleGift",
                                                  {{"key", key}, {"entryId", entry}})
                         .success());
}

TEST_F(ShopLocalServerTest, TheRebateIsPushedOnceToTheSignedInAccount) {
    ASSERT_NE(session.ConnectSocket(subscriptions), nullptr);
    int pushes = 0;
    ORVEX_PUSH_ROW(Rebate, Message::ClientRebateMsg, true,
                   [&](const Message::ClientRebateMsg* msg) {
                       ++pushes;
                       RebateRules::Apply(msg, sink);
                   });
    // The form names another account; the signed-in one gets the rebate.
    const httplib::Params fields{{"account", "someone"}, {"character", "1"}, {"serverId", "1"}};
    ASSERT_TRUE(Center<CommonMsg>("/Rebate/PublicBetaRebate", fields).success());
    // Waits for a count of exactly one, not at least one: if two pushes were handled before the
    // check, the condition would stay false.
    ASSERT_TRUE(session.StepUntil([&] { return pushes == 1; }));
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 2000);
    EXPECT_TRUE(sink.cutOffs.contains(CardKind::Season));
    EXPECT_FALSE(Center<CommonMsg>("/Rebate/PublicBetaRebate", fields).success());
}

// Pool 1's pity rule gives supporter 1001 at the tenth draw; the account's first draw is free, each
// further one 150 diamonds.
TEST_F(ShopLocalServerTest, DrawsUntilThePityGivesItsGood) {
    auto record = Stored();
    // Ten draws with the first one free cost 9 x 150 = 1350 diamonds. The balance ends at exactly
    // 0, so an eleventh draw cannot be paid.
    record.set_diamond(9 * 150);
    server.State().SetCharacterData(characterId, record.SerializeAsString());
    ASSERT_NE(session.ConnectSocket(subscriptions), nullptr);
    // Registered before the first draw, because that draw already unlocks the gift and triggers
    // this push.
    ORVEX_PUSH_ROW(SyncLimitGift, LimitGiftProto, false,
                   [&](const LimitGiftProto* gift) { LimitGiftRules::ApplySync(*gift, sink); });
    std::vector<Message::DrawMsg> replies;
    for (int i = 0; i < 10; ++i) {
        replies.push_back(Game<Message::DrawMsg>("/Draw/Single", {{"poolId", "1"}}));
        ASSERT_TRUE(DrawReplyRules::Apply(DrawRoute::Single, replies.back(), sink, 1))
            << replies.back().message();
        ASSERT_EQ(replies.back().rewards_size(), 1);
    }
    // Only the tenth reward is fixed by the pity rule; the nine before it may be anything.
    EXPECT_EQ(replies.back().rewards(0).rewarditem().id(), 1001u);
    // An earlier draw may already have given 1001, and the tenth then counts as a surplus copy
    // that turns into shards. Either outcome is right.
    EXPECT_TRUE(sink.supporters.contains(1001) || sink.shards.contains(1001));
    EXPECT_EQ(sink.drawCounters.at(DrawCounter::TotalDrawCount), 10);
    EXPECT_EQ(sink.poolDraws.at(1), (std::pair<int, int>{10, 0}));
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 0);
    EXPECT_EQ(sink.ItemCount(ConfigsExtensions::DRAW_TICKET_ID), 0);
    // Taken after the tenth draw and before the refused ones. The last check of this test reads
    // the same copy, so the unlocked gift must have been stored by the time the draws ended.
    const auto stored = Stored();
    ASSERT_EQ(stored.drawpooldata_size(), 1);
    EXPECT_EQ(stored.drawpooldata(0).totaldrawcount(), 10);
    EXPECT_EQ(stored.drawpooldata(0).drawcount(), 10);
    EXPECT_EQ(DrawRecords::TryGetSecurityProgress(stored.drawpooldata(0), 1), 0);  // restarted
    // No diamonds left: refused, nothing stored.
    EXPECT_FALSE(Game<Message::DrawMsg>("/Draw/Single", {{"poolId", "1"}}).success());
    // Needs a fresh read, since the copy above was taken before the refused draw and could not
    // show a change.
    EXPECT_EQ(Stored().drawpooldata(0).totaldrawcount(), 10);
    EXPECT_FALSE(Game<Message::DrawMsg>("/Draw/Single", {{"poolId", "9"}}).success());
    // Limited gift 5 has no condition: the first draw unlocked it, once, and pushed it.
    ASSERT_TRUE(session.StepUntil([&] { return !sink.limitGifts.empty(); }));
    EXPECT_EQ(sink.limitGifts.size(), 1u);
    EXPECT_EQ(sink.limitGifts[0].key(), 5u);
    EXPECT_EQ(stored.limitgifts_size(), 1);
}

TEST_F(ShopLocalServerTest, ANewYearDrawGivesOneOfItsTypes) {
    const auto reply = Game<Message::DrawMsg>("/Activity/NewYearDraw");
    ASSERT_TRUE(DrawReplyRules::Apply(DrawRoute::NewYearDraw, reply, sink)) << reply.message();
    ASSERT_EQ(reply.rewards_size(), 1);
    // A supporter of the pool, new or a surplus copy: the page names it by that id.
    const auto& reward = reply.rewards(0);
    const auto id = reward.rewarditem().id();
    EXPECT_TRUE(id == 1001 || id == 1003) << id;
    // The reply fills one of two fields, depending on whether the supporter is new or surplus, and
    // both have to agree with the reward item's id.
    EXPECT_EQ(reward.has_supporter() ? reward.supporter().id() : reward.superfluoussupporter().id(),
              id);
    EXPECT_EQ(reply.drawticket().id(), ConfigsExtensions::VowTicket);
    // The character holds no vow ticket, so the draw is paid with 100 diamonds: 1000 - 100 = 900.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 900);
    // This draw must leave the counters of the ordinary pools alone.
    EXPECT_TRUE(sink.poolDraws.empty());
}

// Held wish tags pay for vows before diamonds do, and the same record draws the same supporters
// again, whatever else drew meanwhile (a tour reads the drawn name).
TEST_F(ShopLocalServerTest, VowsSpendWishTagsAndRepeatForTheSameRecord) {
    constexpr int kTags = 20;
    auto record = Stored();
    auto* tags = record.add_items();
    tags->set_id(ConfigsExtensions::VowTicket);
    tags->set_count(kTags);
    std::vector<std::uint32_t> runs[2];
    for (auto& drawn : runs) {
        // Draws change the server's record but not this local one, so writing it again puts the
        // tags and the rest of the character back to the same start for the second run.
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        for (int i = 0; i < kTags; ++i) {
            const auto reply = Game<Message::DrawMsg>("/Activity/NewYearDraw");
            ASSERT_TRUE(reply.success()) << reply.message();
            ASSERT_EQ(reply.rewards_size(), 1);
            drawn.push_back(reply.rewards(0).rewarditem().id());
            // Counts down from 19 at i = 0 to 0 at i = 19, one tag for each vow.
            EXPECT_EQ(reply.drawticket().count(), kTags - 1 - i);
            EXPECT_EQ(reply.diamond(), 1000);
        }
    }
    // Compares all 20 ids in order, so the same supporters in another sequence would fail.
    EXPECT_EQ(runs[0], runs[1]);
    // With no tag left the next vow costs diamonds.
    EXPECT_EQ(Game<Message::DrawMsg>("/Activity/NewYearDraw").diamond(), 900);
}

// Draw 1: three prizes for 50, 100 and 200 diamonds; the third is held back until two are won.
TEST_F(ShopLocalServerTest, AnActivityDrawWinsEachPrizeOnce) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ItemReplyRules::Apply(
            Route::ActivityGetRewardActivityDrawNew,
            Game<SuperMarketGiftMsg>("/Activity/GetRewardActivityDrawNew", {{"key", "1"}}), sink,
            1));
    }
    // One bit for each prize won: 1 + 2 + 4 = 7 means that all three are gone, in whatever order
    // they came.
    EXPECT_EQ(sink.drawMasks.at(1), 7);
    // 50 + 100 + 200 = 350, so 650 diamonds remain.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), 1000 - 350);
    const auto last =
        Game<SuperMarketGiftMsg>("/Activity/GetRewardActivityDrawNew", {{"key", "1"}});
    EXPECT_FALSE(last.success());
    // The server's text says that all rewards have been claimed. It is compared exactly, so
    // rewording it on the server breaks this test.
    EXPECT_EQ(last.message(), "奖励已经全部领取");
    EXPECT_EQ(Stored().activitydrawdata().contents(0).value(), 7);
}

TEST_F(ShopLocalServerTest, ARefreshedBlackMarketOfferIsDrawnFromTheGoods) {
    // Kept for the lookups below: row points into this table's data.
    const auto goods = tables.LoadSample<Config::GoodsTable>();
    tables.LoadSample<Config::DiscountTable>();
    ASSERT_TRUE(ItemReplyRules::Apply(Route::BlackMarketRefresh,
                                      Game<BlackMarketMsg>("/BlackMarket/Refresh"), sink));
    ASSERT_EQ(sink.offer.goods_size(), 3);
    for (const auto& good : sink.offer.goods()) {
        // Stays null if the offered good is in none of the level 1 sells, which fails the check
        // after the search.
        const Config::Good* row = nullptr;
        for (const Config::Sell* sell : goods->GetSellsByBlackMarketLevel(1)) {
            for (const auto& g : sell->goods()) {
                if (g.itemid() == good.good())
                    row = &g;
            }
        }
        ASSERT_NE(row, nullptr) << good.good();
        EXPECT_EQ(good.cointype(), row->coin());
        // The offer carries the full price for its count. The discount is kept beside it in tenths
        // and is taken off only at purchase, so 10 means no reduction.
        EXPECT_EQ(goods->GetPriceByCount(*row, good.count()), good.price());
        EXPECT_TRUE(good.discount() == 5 || good.discount() == 7 || good.discount() == 8 ||
                    good.discount() == 9 || good.discount() == 10)
            << good.discount();
    }

    ASSERT_TRUE(
        DrawReplyRules::ApplyDailyGift(Game<CommonMsg>("/Activity/DailyGiftRefresh"), sink));
    ASSERT_TRUE(sink.dailyGift.has_value());
    // One index for each of two pools, naming the reward picked from it.
    EXPECT_EQ(sink.dailyGift->indexes_size(), 2);
    EXPECT_EQ(sink.dailyGift->indexes(1), 0);  // the second pool has one reward
    ASSERT_TRUE(DrawReplyRules::ApplyDailyGift(
        Game<CommonMsg>("/Activity/DailyGiftSelect", {{"Index", "1"}}), sink));
    // A numeric field that was never set reads 0 by default, so choosing 1 shows that the
    // selection really reached the stored record.
    EXPECT_EQ(Stored().dailygiftdata().selected(), 1);
}

}  // namespace
}  // namespace Orvex::Data
