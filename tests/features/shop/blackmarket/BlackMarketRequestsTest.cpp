// The black market's offer, refresh and purchases and the tower shop's purchases against the
// running local server: what each writes on both sides, what its callbacks get, and the refusals
// that change nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "Messages/LimitGiftMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/idle/TowerShopTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/shop/LimitGiftTable.h"
#include "data/shop/SaleGiftTable.h"
#include "data/shop/TicketConfigTable.h"
#include "debug/diagnostics/LogLines.h"
#include "features/shop/blackmarket/BlackMarketFeature.h"
#include "features/shop/blackmarket/BlackMarketRequests.h"
#include "features/shop/blackmarket/BlackMarketTexts.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/records/BlackMarketGoodData.h"
#include "state/records/GiftData.h"
#include "state/records/GiftAvailability.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"
#include "state/records/TaskData.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/redpoints/LimitGiftRedPoint.h"
#include "support/LocalServerCalls.h"

namespace Orvex::BlackMarket::test {
namespace {

// Fixture for the market and tower-shop tests. Sign-in, the REST client, the server and the table
// loader come from the base class. This class adds the sample tables a purchase reads and helpers
// that read either the client's user data or the server's stored record, so a test can check both
// sides of one request.
class BlackMarketRequests : public Charge::test::ChargeServer {
protected:
    void SetUp() override {
        ChargeServer::SetUp();
        // The hero-task check of a purchase.
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        rows.LoadSample<Config::HeroGrowthConfigTable>();
        rows.LoadSample<Config::HeroTaskConfigTable>();
        rows.LoadSample<Config::TicketConfigTable>();
        rows.LoadSample<Config::TowerShopTable>();
    }
    static Data::UserData& User() { return Data::UserData::Instance(); }
    // Steps the engine until no sent request is still waiting for its reply. Tests check callback
    // counters and balances right after this, so they assert the result: false means the wait gave
    // up and those checks would mean nothing.
    bool Settled() {
        return StepUntil([&] { return rest->NotReturnRpcCount() == 0; });
    }
    // Replaces the endpoint's reply with a fixed text.
    void Answer(const std::string& path, std::string json) {
        // The text is captured by value because the handler runs later, when the request arrives,
        // long after this call has returned. Calling this again for the same path has to take over
        // from the earlier text; the purchase loop below relies on that.
        server.Endpoints().AddRaw(
            devserver::DevService::Game, path,
            [json](const devserver::DevRequest&) { return devserver::DevReply::Text(json); });
    }
    // Item IDs in list order, so comparing two results also notices a reordered offer, not just a
    // changed one.
    static std::vector<std::uint32_t> Goods() {
        std::vector<std::uint32_t> ids;
        for (const auto& good : *User().BlackMarketGoods())
            ids.push_back(good->Good());
        return ids;
    }
    // Reads the server's stored record, not the client's copy. An empty result means the row has
    // no record at all, which is different from a record holding 0.
    std::optional<std::int64_t> Bought(std::uint32_t row) {
        const Data::CharacterDataProto stored = Stored();
        for (const auto& record : stored.towershopdata())
            if (record.id() == row)
                return record.boughttime();
        return std::nullopt;
    }
};

TEST_F(BlackMarketRequests, GetRefreshAndBuyWriteBothSidesAtTheTicketPrice) {
    SignIn("market-black", [](Data::CharacterDataProto& r) {
        // Balances far above the prices, so a refusal later in the test can't come from a lack of
        // currency.
        r.set_diamond(100000);
        r.set_gold(100000000);
        r.set_coin(100000);
        r.set_vippoint(0);  // the ticket rows of VIP 0
    });
    int got = 0;
    // Shared by every refusable call in this test, so the sizes checked below are running totals:
    // 1 after the refused refresh, 4 after three refused purchases.
    std::vector<std::string> refusals;
    auto refused = [&](const std::string& message) { refusals.push_back(message); };
    GetBlackMarketGoodData(
        *rest, [&] { ++got; }, refused);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(got, 1);
    // With three goods the valid indexes are 0 to 2, which makes index 3 below the first one past
    // the end.
    ASSERT_EQ(User().BlackMarketGoods()->Count(), 3);
    ASSERT_TRUE(User().BlackExpireTime().has_value());
    EXPECT_GT(*User().BlackExpireTime(), Flint::ClientTime::Now());

    // Each refresh costs the ticket row of the next one, as the client prices it.
    for (std::int32_t done = 0; done < 2; ++done) {
        Config::TicketConfigTable::Cost cost;
        // The lookup takes the number of the refresh about to be made, not of those already done:
        // 1 in the first pass, 2 in the second.
        ASSERT_TRUE(Config::TicketConfigTable::Instance()->GetCostByIdAndTimes(
            User(), Config::TicketType::BlackMarket, done + 1, cost));
        // Read again in every pass, so each comparison covers the price of one refresh and not the
        // sum.
        const std::int64_t held = Stored().diamond();
        // The first part of the cost is the item ID it is paid in. The balance checks below only
        // make sense if that is 100003, the ID matched here against the diamond balance.
        ASSERT_EQ(cost.first, 100003u);
        BlackMarketRefresh(*rest);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Stored().diamond(), held - cost.second);
        EXPECT_EQ(User().Diamond()->Value(), held - cost.second);
        EXPECT_EQ(User().BlackRefreshDaily()->Value(), done + 1);
        EXPECT_EQ(Stored().blackrefreshdaily(), done + 1);
    }
    // The sample rows price two refreshes at VIP 0: the third is refused and changes nothing.
    const std::int64_t held = Stored().diamond();
    // Kept to show that a refused refresh doesn't deal a new offer either; the diamonds and the
    // counter alone wouldn't reveal that.
    const auto shown = Goods();
    BlackMarketRefresh(*rest, {}, refused);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(Stored().diamond(), held);
    EXPECT_EQ(User().BlackRefreshDaily()->Value(), 2);
    EXPECT_EQ(Goods(), shown);

    // A purchase marks its good sold on both sides and counts the day's shop purchase.
    const std::int32_t dailyBefore = User().BlackMarketBuyCount();
    int bought = 0;
    // Index 1 is the middle of the three goods. Checking that good 0 stays unsold then catches an
    // index shifted by one between client and server.
    BuyBlackMarketItem(
        *rest, 1, [&] { ++bought; }, refused);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(bought, 1);
    EXPECT_TRUE((*User().BlackMarketGoods())[1]->IsSold()->Value());
    EXPECT_FALSE((*User().BlackMarketGoods())[0]->IsSold()->Value());
    EXPECT_EQ(User().BlackMarketBuyCount(), dailyBefore + 1);
    EXPECT_EQ(Stored().blackmarketbuycount(), dailyBefore + 1);

    // A sold good and an index outside the list are refused; nothing is stored.
    const auto record = Stored().SerializeAsString();
    // Index 1 was sold just above, 3 is one past the last good and -1 lies below the first. Each
    // has to reach the refusal callback once, taking the total from 1 to 4, and none may raise the
    // purchase count.
    for (std::int32_t index : {1, 3, -1}) {
        BuyBlackMarketItem(
            *rest, index, [&] { ++bought; }, refused);
        ASSERT_TRUE(Settled());
    }
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(refusals.size(), 4u);
    // Comparing the whole serialized record covers every stored field, so a refusal can't change
    // some counter this test doesn't name.
    EXPECT_EQ(Stored().SerializeAsString(), record);
}

TEST_F(BlackMarketRequests, PurchaseReportsOnlyDiamondsSpentAndTakesItemsAsTotals) {
    SignIn("market-black-reply", [](Data::CharacterDataProto& r) {
        // These balances match the first canned reply. The fall in diamonds is measured from them,
        // so changing one side alone would alter what gets reported.
        r.set_diamond(500);
        r.set_gold(9000);
        // The daily task must exist before the purchases, as the test later looks it up and
        // expects its progress to have risen.
        r.add_dailytasks()->set_id(static_cast<std::uint32_t>(Data::TaskData::Type::BuyInShop));
    });
    // The second good arrives already sold. Its purchase below is still sent and its reply
    // applied, because here the canned answer, not the flag in the list, decides the outcome.
    Answer(
        "/BlackMarket/Get",
        R"({"Success":true,"Gold":9000,"Diamond":500,"BlackMarketInfo":{"Goods":[)"
        R"({"Good":100007,"Count":5,"CoinType":100003,"Price":100,"Discount":7},)"
        R"({"Good":100008,"Count":2,"CoinType":100001,"Price":100,"Discount":10,"IsSold":true}],)"
        R"("ExpireTime":"2099-01-01T00:00:00Z"},"BlackRefresh":0})");
    GetBlackMarketGoodData(*rest, {}, {});
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Goods(), (std::vector<std::uint32_t>{100007, 100008}));
    EXPECT_TRUE((*User().BlackMarketGoods())[1]->IsSold()->Value());

    // The reply is the text the server will give for the index; reports is how many
    // purchase-report lines that reply should put in the log.
    struct Case {
        std::int32_t index;
        std::string reply;
        int reports;
    };
    // Diamonds fall by 70 (not the price): reported at 70. Gold paid: nothing reported. The item
    // total replaces the held count; an Equip with ID 0 adds no equipment.
    const std::size_t equips = User().Equips()->Count();
    // The order of the cases matters. The first takes diamonds from 500 to 430. The second leaves
    // them at 430 and takes gold from 9000 to 8900, so it shows no fall in diamonds and reports
    // nothing. Run the other way round, the second reply would itself look like a spend of 70.
    for (const Case& c :
         {Case{0, R"({"Success":true,"Gold":9000,"Diamond":430,"Items":[{"ID":100007,"Count":7}]})",
               1},
          Case{1,
               R"({"Success":true,"Gold":8900,"Diamond":430,"Items":[{"ID":100008,"Count":2}],)"
               R"("Equip":{"ID":0}})",
               0}}) {
        Answer("/BlackMarket/BuyItem", c.reply);
        // A new capture for each pass keeps the first purchase's report out of the second one's
        // count.
        Debug::test::LogLines log;
        BuyBlackMarketItem(*rest, c.index, {}, {});
        ASSERT_TRUE(Settled());
        EXPECT_EQ(log.Count("Offerwall purchase 购买黑市物品100007 x1"), c.reports) << c.index;
        // The shorter text also matches reports that name another item, so the 100008 purchase
        // can't slip through under its own ID.
        EXPECT_EQ(log.Count("Offerwall purchase"), c.reports) << c.index;
    }
    // Each purchase counts one for the daily shop task.
    const auto shopTask = Data::FindFirst(User().DailyTasks(), [](const Data::TaskData& t) {
        return t.ID() == static_cast<std::uint32_t>(Data::TaskData::Type::BuyInShop);
    });
    ASSERT_NE(shopTask, nullptr);
    // Two successful purchases count two, whether paid in diamonds or gold; the report above
    // depends on the currency, the task doesn't.
    EXPECT_EQ(shopTask->Value()->Value(), 2);
    EXPECT_EQ(User().GetItemCount(100007), 7);
    EXPECT_EQ(User().Gold()->Value(), 8900);
    EXPECT_EQ(User().Equips()->Count(), equips);

    // A successful Get without an offer keeps the stored goods.
    Answer("/BlackMarket/Get", R"({"Success":true,"Gold":8900,"Diamond":430,"BlackRefresh":0})");
    // This reply has balances but no BlackMarketInfo. Treating the absent part as an empty offer
    // would clear the list that the next check expects unchanged.
    GetBlackMarketGoodData(*rest, {}, {});
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Goods(), (std::vector<std::uint32_t>{100007, 100008}));
}

TEST_F(BlackMarketRequests, TowerShopRowsAreBoughtToTheirLimit) {
    SignIn("market-tower", [](Data::CharacterDataProto& r) {
        auto* coin = r.add_items();
        coin->set_id(100011);
        // Enough for twenty purchases at 50 each, so the sixth attempt can only fail on the row's
        // limit and not for want of coins.
        coin->set_count(1000);
    });
    int bought = 0;
    int failed = 0;
    // Starts empty so that a callback that never ran can't be mistaken for a reply of 0. Each
    // success overwrites it, leaving the value from the last one.
    std::optional<std::int32_t> lastBoughtTime;
    // Six attempts against a limit of five. Each one settles before the next is sent, so every
    // request is judged against a purchase count that is already stored.
    for (int i = 0; i < 6; ++i) {
        BuyTowerShopItem(
            *rest, 2,
            [&](const Message::SuperMarketGiftMsg& reply) {
                ++bought;
                lastBoughtTime = reply.boughttime();
            },
            [&] { ++failed; });
        ASSERT_TRUE(Settled());
    }
    // Row 2 sells 10 of 100007 for 50 tower coins, five times.
    EXPECT_EQ(bought, 5);
    EXPECT_EQ(failed, 1);
    // Despite its name, the field holds a number of purchases and not a moment: the fifth success
    // answers 5.
    EXPECT_EQ(lastBoughtTime, 5);
    EXPECT_EQ(Bought(2), 5);
    // 1000 - 5 x 50 = 750; the refused sixth attempt took nothing.
    EXPECT_EQ(User().GetItemCount(100011), 750);
    // Repeated purchases of a row raise the count in its one record instead of adding a record
    // each time.
    EXPECT_EQ(Stored().towershopdata_size(), 1);
    ASSERT_EQ(User().TowerShopData()->Count(), 1);
    EXPECT_EQ((*User().TowerShopData())[0]->BoughtTime()->Value(), 5);

    // The draw ticket of row 1 and an unknown row are refused; nothing is stored.
    const auto record = Stored().SerializeAsString();
    BuyTowerShopItem(*rest, 1, {}, [&] { ++failed; });
    ASSERT_TRUE(Settled());
    // One failure from the sixth attempt above plus this one. The success callback is left empty,
    // which the call has to accept.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(Stored().SerializeAsString(), record);
    // A row the table lacks is a refusal in the reply's own form.
    const auto refused = [&] {
        // Posts straight to the endpoint, without the client's purchase function, so that the raw
        // reply can be inspected. The token makes the request run as the player signed in above.
        TestSupport::LocalServerCalls direct{server, 60000};
        direct.token = token;
        return direct.Post<Message::SuperMarketGiftMsg>("/UlmarchGame/BlackMarket/BuyTowerShopItem",
                                                        {{"cfgid", "99"}});
    }();
    EXPECT_FALSE(refused.success());
    EXPECT_FALSE(refused.message().empty());
    EXPECT_EQ(Stored().SerializeAsString(), record);
}

}  // namespace
}  // namespace Orvex::BlackMarket::test

namespace Orvex::BlackMarket::test {
namespace {

TEST(BlackMarketTextsTest, BadgesPricesAndCountdowns) {
    using T = BlackMarketTexts;
    // The market's discount is the share still paid, in tenths: 10 is full price and gets no
    // badge, 7 leaves 70% to pay and so reads 30% off.
    EXPECT_EQ(T::MarketBadge(10), "");
    EXPECT_EQ(T::MarketBadge(7), "30%OFF");
    // 1000 x 7 / 10 = 700. The next price, 333 x 5 / 10 = 166.5, shows that the fraction is
    // dropped and not rounded up.
    EXPECT_EQ(T::MarketPrice(100003, 1000, 7, 1), 700);
    EXPECT_EQ(T::MarketPrice(100001, 333, 5, 1), 166);
    // Idle-gold units: 4 x 10 tenths x 250.5 / 10.
    EXPECT_EQ(T::MarketPrice(T::kIdleGoldUnits, 4, 10, 250.5f), 1002);
    const auto hours = [](double h) { return platform::TimeSpan::FromHours(h); };
    // A day or more ahead counts its days in the hours, not dropped to 0:00:00; the minutes and
    // seconds read as a clock's.
    EXPECT_EQ(T::MarketLeftTime(hours(26)), "26:00:00");
    EXPECT_EQ(T::MarketLeftTime(hours(24) + platform::TimeSpan::FromSeconds(13)), "24:00:13");
    // 309 seconds are 5 minutes 9 seconds, giving 3:05:09. Minutes and seconds are padded to two
    // digits, hours are not, unlike in the gift countdown below.
    EXPECT_EQ(T::MarketLeftTime(hours(3) + platform::TimeSpan::FromSeconds(309)), "3:05:09");

    // Gift badges count in percent, not tenths: 30 is the share still paid, so 70% is off. Passing
    // a market discount here would give a wrong badge.
    EXPECT_EQ(T::GiftBadge(30), "70%OFF");
    // From a day up the text switches to days and hours: 29 hours 10 minutes is 1 day 5 hours, and
    // the minutes are left out. Below a day it is a clock with padded hours, and a negative span
    // stops at zero.
    EXPECT_EQ(T::GiftLeftTime(hours(29) + platform::TimeSpan::FromMinutes(10)), "1天5小时");
    EXPECT_EQ(T::GiftLeftTime(hours(5) + platform::TimeSpan::FromSeconds(189)), "05:03:09");
    EXPECT_EQ(T::GiftLeftTime(platform::TimeSpan::FromSeconds(-1)), "00:00:00");
}

TEST(GiftAvailabilityTest, LimitedUntilItsEndInstantOnSaleFromStartToBeforeEnd) {
    TestSupport::TableRows rows;
    rows.LoadSample<Config::LimitGiftTable>();  // gift 5: 120 minutes
    const platform::DateTime now = platform::DateTime::UtcNow();
    // The client's time is set to the same instant that every case below is offset from, so the
    // cases that lie exactly on a boundary test the boundary itself.
    Flint::ClientTime::setTime(now);
    const auto minutes = [](int m) { return platform::TimeSpan::FromMinutes(m); };

    struct LimitedCase {
        std::uint32_t key;
        platform::DateTime unlock;
        bool bought, available;
    };
    // Gift 5 runs 120 minutes. Unlocked 120 minutes ago it is at its end instant and still
    // available; at 121 it is over. A bought gift is unavailable even when just unlocked, and key
    // 6 has no row to give it a duration.
    for (const LimitedCase& c :
         {LimitedCase{5, now - minutes(120), false, true},
          LimitedCase{5, now - minutes(121), false, false}, LimitedCase{5, now, true, false},
          LimitedCase{6, now, false, false}}) {  // no row
        Data::LimitGiftData gift;
        gift.SetKey(c.key);
        gift.SetUnlockTime(c.unlock);
        gift.IsBought()->SetValue(c.bought);
        EXPECT_EQ(Data::GiftAvailability::Available(gift), c.available) << c.key << " " << c.bought;
    }

    struct OnsaleCase {
        platform::DateTime start, end;
        bool bought, available;
    };
    // The start belongs to the window and the end doesn't: an entry starting now is available, one
    // ending now is not. That is the opposite of the limited gift's end, so the two checks can't
    // share one comparison.
    for (const OnsaleCase& c : {OnsaleCase{now, now + minutes(1), false, true},
                                OnsaleCase{now - minutes(2), now, false, false},
                                OnsaleCase{now + minutes(1), now + minutes(2), false, false},
                                OnsaleCase{now - minutes(1), now + minutes(1), true, false}}) {
        Data::OnsaleGiftEntryData entry;
        entry.SetStartTime(c.start);
        entry.SetEndTime(c.end);
        entry.IsBought()->SetValue(c.bought);
        EXPECT_EQ(Data::GiftAvailability::Available(entry), c.available);
    }
}

// Adds the two gift tables to the market fixture, a way to wait for the task-based purchase calls,
// and a reader for the limited-gift red point.
class LimitGiftRequests : public BlackMarketRequests {
protected:
    void SetUp() override {
        BlackMarketRequests::SetUp();
        rows.LoadSample<Config::LimitGiftTable>();
        rows.LoadSample<Config::SaleGiftTable>();
    }
    template <class T>
    T Await(platform::Task<T> task) {
        // A non-fatal expectation is needed here, as the fatal gtest macros can't be used in a
        // function that returns a value.
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    bool RedPoint() {
        const auto& subjects = User().RedPointSubjects();
        const auto it = subjects.find(Data::RedPointCondition::Limit_Gift);
        // A subject that is missing or null counts as an unlit point, so this can be asked before
        // the first gift has ever been pushed.
        return it != subjects.end() && it->second && it->second->Value();
    }
};

TEST_F(LimitGiftRequests, AnUnlockedGiftIsPushedWithItsRedPointAndBoughtAtItsRowsPrice) {
    // The sample character's own gift 5 taken away: the unlock below brings it.
    SignIn("gift-limited", [](Data::CharacterDataProto& r) {
        r.set_diamond(100);
        r.clear_limitgifts();
    });
    // Sets the starting state: without it, a point already lit at sign-in would pass for one
    // raised by the push.
    ASSERT_FALSE(RedPoint());
    const std::int64_t held = User().GetItemCount(100007);
    TestSupport::LocalServerCalls direct{server, 60000};
    direct.token = token;
    // The unlock is posted outside the game's own client, so the client learns of the gift from
    // the server's push and not from this reply.
    ASSERT_TRUE(direct.Post<Message::CommonMsg>("/UlmarchGame/Dev/UnlockLimitGift", {{"key", "5"}})
                    .success());
    // The successful reply only proves the server's side; the push arrives while stepping, so the
    // client's copy has to be waited for.
    ASSERT_TRUE(StepUntil([&] { return User().GetLimitGift(5) != nullptr; }));
    EXPECT_TRUE(Data::GiftAvailability::Available(*User().GetLimitGift(5)));
    EXPECT_TRUE(RedPoint());
    // Takes the ID of the item the gift sells, not the gift's key: gift 5 sells 100007, and no
    // gift here offers 100008.
    EXPECT_TRUE(BlackMarketFeature::LimitGiftAvailable(100007));
    EXPECT_FALSE(BlackMarketFeature::LimitGiftAvailable(100008));

    // Gift 5: 60 diamonds for 500 of 100007.
    const auto reply = Await(BuyLimitGift(*rest, 5));
    ASSERT_TRUE(reply.success()) << reply.message();
    EXPECT_TRUE(User().GetLimitGift(5)->IsBought()->Value());
    EXPECT_EQ(User().GetItemCount(100007), held + 500);
    EXPECT_EQ(User().Diamond()->Value(), 40);
    EXPECT_EQ(Stored().diamond(), 40);
    EXPECT_FALSE(BlackMarketFeature::LimitGiftAvailable(100007));

    // Bought: refused, nothing stored. A push of the bought gift leaves the red point as it is.
    const auto record = Stored().SerializeAsString();
    EXPECT_FALSE(Await(BuyLimitGift(*rest, 5)).success());
    EXPECT_EQ(Stored().SerializeAsString(), record);
    // The point is put out by hand first. If raising it ignored the bought flag, it would light
    // again and the last check would fail.
    User().RedPointSubjects().at(Data::RedPointCondition::Limit_Gift)->SetValue(false);
    Data::RaiseLimitGiftRedPoint(User(), 5);
    EXPECT_FALSE(RedPoint());
}

TEST_F(LimitGiftRequests, OnSaleEntriesAreSoldInsideTheirWindowOnly) {
    SignIn("gift-onsale", [](Data::CharacterDataProto& r) {
        r.set_diamond(100);
        std::int64_t now = 0;
        std::int32_t nanos = 0;
        // The stored window is in whole seconds, so the current time is converted once and both
        // entries are placed relative to it.
        platform::DateTime::UtcNow().ToTimestamp(now, nanos);
        auto* set = r.add_onsalegifts();
        set->set_key(2);
        for (std::int32_t id : {0, 1}) {
            auto* entry = set->add_gifts();
            entry->set_id(id);
            // Entry 0 opened a minute ago and entry 1 opens in an hour. Both end in two hours, so
            // only the start separates the one that can be bought from the one that can't.
            entry->mutable_starttime()->set_seconds(id == 0 ? now - 60 : now + 3600);
            entry->mutable_endtime()->set_seconds(now + 7200);
        }
    });
    const auto reply = Await(BuyOnsaleGift(*rest, 2, 0));
    ASSERT_TRUE(reply.success()) << reply.message();
    ASSERT_EQ(User().OnsaleGifts()->Count(), 1);
    const auto& entries = (*User().OnsaleGifts())[0]->Gifts();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0]->IsBought()->Value());
    EXPECT_FALSE(Data::GiftAvailability::Available(*entries[1]));
    // 100 - 60 = 40. The same 40 is expected after the four refusals below, on the client's side
    // as well.
    EXPECT_EQ(Stored().diamond(), 40);

    // Bought, not open yet, a set or an entry the row lacks: refused, nothing stored.
    const auto record = Stored().SerializeAsString();
    for (const auto& [key, id] :
         {std::pair{2u, 0}, std::pair{2u, 1}, std::pair{3u, 0}, std::pair{2u, 2}})
        EXPECT_FALSE(Await(BuyOnsaleGift(*rest, key, id)).success()) << key << " " << id;
    EXPECT_EQ(Stored().SerializeAsString(), record);
    EXPECT_EQ(User().Diamond()->Value(), 40);
}

}  // namespace
}  // namespace Orvex::BlackMarket::test
