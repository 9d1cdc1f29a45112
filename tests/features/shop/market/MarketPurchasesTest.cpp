// The market's gold, resource and gift purchases against the running local server: what each
// writes on both sides, what its callbacks get and when, the purchase reports, and the refusals that
// change nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/GoldPackRule.h"
#include "data/shop/ResourceTable.h"
#include "debug/diagnostics/LogLines.h"
#include "features/shop/charge/ChargeServerFixture.h"
#include "state/records/GiftData.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "support/LocalServerCalls.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "features/shop/market/MarketRequests.h"

namespace Orvex::Market::test {
namespace {

using Config::GoldPackRule;

// Calls the market's purchase requests directly, with no market screen open, and checks what they
// change. A test signs in, sends a request with success and failure callbacks, waits for the
// reply, then compares UserData with the server's Stored() record and counts the purchase reports
// as log lines. Where the real server would not give the wanted reply, a canned endpoint or a
// direct call of the reply handler supplies it. The same fixture then serves the shop cells, which
// are checked for following the purchase state.
class MarketPurchases : public Charge::test::ChargeServer {
protected:
    void SetUp() override {
        ChargeServer::SetUp();
        rows.LoadSample<Config::ResEarly30Table>();
        rows.LoadSample<Config::ResPerFloorConfigTable>();
        rows.LoadSample<Config::ResourceTable>();
    }
    static Data::UserData& User() { return Data::UserData::Instance(); }
    // Waits until no request of the client is outstanding, so the callbacks and writes of the call
    // before it are done. Posts made through Raw() are not the client's and are not waited for
    // here.
    bool Settled() {
        return StepUntil([&] { return rest->NotReturnRpcCount() == 0; });
    }
    // The HTTP status of a post of the test's own, beside the client (its rpc ids kept apart).
    int Raw(const std::string& path, const httplib::Params& fields) {
        // Copied at each call, because `direct` is built with the fixture, before a test has
        // signed in and received a token.
        direct.token = token;
        return direct.Status("/UlmarchGame" + path, fields);
    }
    // Gives null while the player has no record of the gift. The shared pointer lets a test hold
    // on to a record and later tell whether it was replaced.
    std::shared_ptr<Data::GiftData> Gift(std::uint32_t id) {
        for (const auto& g : *User().Gifts())
            if (g && g->ID() == id)
                return g;
        return nullptr;
    }

    TestSupport::LocalServerCalls direct{server, 50000};
};

TEST(GoldPackRuleTest, AmountIsClampedTruncatedAndTenfoldForTheLargePack) {
    struct Case {
        float base;
        std::int32_t purchases, kind;
        std::int64_t amount;
    };
    // The amount is base × 3 × (120 + purchases), with purchases held to 0 to 120, and ten times
    // that for a kind other than 0. For base 10, one purchase gives 10 × 3 × 121 = 3630, while 120
    // and 500 both give 10 × 3 × 240 = 7200, and -5 counts as 0.
    for (const Case& c : {Case{10, 0, 0, 3600}, Case{10, 1, 0, 3630}, Case{10, -5, 0, 3600},
                          Case{10, 120, 0, 7200}, Case{10, 500, 0, 7200}, Case{10, 0, 1, 36000},
                          Case{10, 0, -1, 36000}, Case{1.1f, 0, 0, 396},
                          // 0.7f × 3 × 120 is 251.99998 in single precision: truncated to 251.
                          Case{0.7f, 0, 0, 251}})
        EXPECT_EQ(GoldPackRule::Amount(c.base, c.purchases, c.kind), c.amount)
            << c.base << " " << c.purchases << " " << c.kind;
    // The second part of the cost is the price in diamonds. The large pack's 540 is nine times the
    // small one's 60, for ten times the gold.
    EXPECT_EQ(GoldPackRule::Cost(0).second, 60);
    EXPECT_EQ(GoldPackRule::Cost(3).second, 540);
}

TEST_F(MarketPurchases, GoldPackGrantsTheRuleAndCountsOnBothSides) {
    SignIn("market-gold", [](Data::CharacterDataProto& r) {
        // 100 diamonds pay for one pack and leave 40, too few for the second attempt below.
        r.set_diamond(100);
        // Starting from 4 purchases shows which count sets the amount: the one before the
        // purchase, so the factor is 124 and not 125.
        r.set_totalgoldbuytimes(4);
    });
    const float base = Data::OnHookCalculater::GetBaseGoldReward(User());
    const std::int64_t goldBefore = User().Gold()->Value();
    // Has to exist before the purchase, so that the report falls within the lines it counts.
    Debug::test::LogLines log;
    std::optional<std::int64_t> gained;
    int failed = 0;
    Market::BuyGold(
        *rest, 0,
        [&](std::int64_t gold) {
            gained = gold;
            // Called after the writes.
            EXPECT_EQ(User().Gold()->Value(), goldBefore + gold);
            EXPECT_EQ(User().TotalGoldBuyTimes()->Value(), 5);
        },
        [&] { ++failed; });
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(gained);
    EXPECT_EQ(*gained, GoldPackRule::Amount(base, 4, 0));
    EXPECT_EQ(User().Diamond()->Value(), 40);
    EXPECT_EQ(Stored().diamond(), 40);
    EXPECT_EQ(Stored().gold(), goldBefore + *gained);
    EXPECT_EQ(Stored().totalgoldbuytimes(), 5);
    // Kind 0 is reported as number 1: the report counts kinds from one.
    EXPECT_EQ(log.Count("Offerwall purchase 商店购买第1种金币 x1"), 1);

    // 40 diamonds are short of the next pack: refused, nothing stored or counted.
    gained.reset();
    Market::BuyGold(
        *rest, 0, [&](std::int64_t gold) { gained = gold; }, [&] { ++failed; });
    ASSERT_TRUE(Settled());
    // `failed` runs on from the first purchase, so 1 also shows that the first one did not call
    // its failure callback.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(gained);
    EXPECT_EQ(User().TotalGoldBuyTimes()->Value(), 5);
    EXPECT_EQ(Stored().totalgoldbuytimes(), 5);
    EXPECT_EQ(Stored().diamond(), 40);
}

TEST_F(MarketPurchases, GoldRepliesAreTakenAsTheServerStatesThem) {
    // A reply below the gold held gives a negative gain and still counts one purchase; one that
    // spends no diamonds reports nothing.
    SignIn("market-gold-reply", [](Data::CharacterDataProto& r) {
        // Chosen against the canned reply: gold 4000 - 5000 gives a gain of -1000, and 70 diamonds
        // before and after mean that none were spent.
        r.set_gold(5000);
        r.set_diamond(70);
    });
    // Takes the place of the server's own handler, so the reply is the fixed text whatever the
    // request holds.
    server.Endpoints().AddRaw(
        devserver::DevService::Game, "/SuperMarket/BuyGold", [](const devserver::DevRequest&) {
            return devserver::DevReply::Text(R"({"Success":true,"Gold":4000,"Diamond":70})");
        });
    Debug::test::LogLines log;
    std::optional<std::int64_t> gained;
    Market::BuyGold(*rest, 0, [&](std::int64_t gold) { gained = gold; }, {});
    ASSERT_TRUE(Settled());
    EXPECT_EQ(gained, -1000);
    EXPECT_EQ(User().Gold()->Value(), 4000);
    // The client counts the purchase itself, as the reply carries no count.
    EXPECT_EQ(User().TotalGoldBuyTimes()->Value(), 1);
    EXPECT_EQ(log.Count("Offerwall purchase"), 0);
}

TEST_F(MarketPurchases, ResourceLotsAndTheirRefusals) {
    SignIn("market-resource", [](Data::CharacterDataProto& r) { r.set_diamond(100); });
    const std::int64_t held = User().GetItemCount(100007);
    Debug::test::LogLines log;
    std::optional<std::int64_t> spent;
    int failed = 0;
    // Three lots of 500 for 20 diamonds each.
    Market::BuyResources(
        *rest, 100007, 3,
        [&](std::int64_t d) {
            // The callback receives the diamonds spent, not the number of items, and by then the
            // items have already been added.
            spent = d;
            EXPECT_EQ(User().GetItemCount(100007), held + 1500);
        },
        [&] { ++failed; });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(spent, 60);
    EXPECT_EQ(User().Diamond()->Value(), 40);
    EXPECT_EQ(log.Count("Offerwall purchase 商店购买资源100007 x3"), 1);

    // Short of diamonds: refused with nothing stored.
    spent.reset();
    // The 40 diamonds left would pay for two lots but not three; the order is refused whole
    // instead of being cut down.
    Market::BuyResources(
        *rest, 100007, 3, [&](std::int64_t d) { spent = d; }, [&] { ++failed; });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(spent);
    EXPECT_EQ(Stored().diamond(), 40);

    // Lots outside 1 to 9999, or a count that is no number, are refused at the server.
    for (const char* lots : {"0", "-2", "10000", "many"}) {
        // Posted past the client so that the server's own check is tested. Bad input is answered
        // with status 400, unlike a purchase the rules refuse.
        EXPECT_EQ(Raw("/SuperMarket/BuyResource", {{"itemId", "100007"}, {"count", lots}}), 400)
            << lots;
    }
    EXPECT_EQ(Stored().diamond(), 40);
}

TEST_F(MarketPurchases, ResourcePurchaseSpendingNoDiamondsReportsNothing) {
    // The canned reply names no diamonds: the player holds none before either.
    SignIn("market-resource-free", [](Data::CharacterDataProto& r) { r.set_diamond(0); });
    server.Endpoints().AddRaw(devserver::DevService::Game, "/SuperMarket/BuyResource",
                              [](const devserver::DevRequest&) {
                                  // Count is given as a string and is still read as the number 9.
                                  return devserver::DevReply::Text(
                                      R"({"Success":true,"Items":[{"ID":100007,"Count":"9"}]})");
                              });
    Debug::test::LogLines log;
    std::optional<std::int64_t> spent;
    Market::BuyResources(*rest, 100007, 1, [&](std::int64_t d) { spent = d; }, {});
    ASSERT_TRUE(Settled());
    // A reply without a diamond field reads as 0. Starting from 0 diamonds, the difference is
    // therefore 0 and there is nothing to report.
    EXPECT_EQ(spent, 0);
    EXPECT_EQ(User().GetItemCount(100007), 9);
    EXPECT_EQ(log.Count("Offerwall purchase"), 0);
}

TEST_F(MarketPurchases, GiftUpToItsLimitThenRefused) {
    SignIn("market-gift", [](Data::CharacterDataProto& r) { r.set_diamond(1000); });
    // A player starts without a record of the gift; the first successful reply creates it.
    ASSERT_EQ(Gift(1), nullptr);
    Debug::test::LogLines log;
    std::vector<std::int32_t> bought;
    std::vector<std::string> refusals;
    // An assertion that fails inside this lambda or its callbacks leaves only that function, so
    // the loop below would go on to its next pass.
    auto buy = [&] {
        Market::BuyGiftItem(
            *rest, 1,
            [&](const Message::SuperMarketGiftMsg& reply) {
                // The record is written before the callback.
                ASSERT_NE(Gift(1), nullptr);
                EXPECT_EQ(Gift(1)->BoughtTime()->Value(), reply.boughttime());
                bought.push_back(reply.boughttime());
            },
            [&](const std::string& message) { refusals.push_back(message); });
        ASSERT_TRUE(Settled());
    };
    // Gift 1's turn-1 offer: 3 for 100 diamonds each.
    for (int i = 0; i < 4; ++i)
        buy();
    // Four attempts give three successes and one refusal, whose text comes from the server and is
    // passed on unchanged.
    EXPECT_EQ(bought, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(refusals, (std::vector<std::string>{"礼包已售罄"}));
    EXPECT_EQ(Gift(1)->Turn(), 1);
    // 1000 less three times 100; the refused attempt costs nothing.
    EXPECT_EQ(User().Diamond()->Value(), 700);
    EXPECT_EQ(Stored().diamond(), 700);
    EXPECT_EQ(log.Count("Offerwall purchase 商店购买礼包:1 x1"), 3);

    // A gift of no row is refused at the server (Success false, a 200); nothing changes.
    EXPECT_EQ(Raw("/SuperMarket/BuyGift", {{"index", "99"}}), 200);
    EXPECT_EQ(Raw("/SuperMarket/BuyGift", {{"index", "x"}}), 400);
    EXPECT_EQ(Stored().diamond(), 700);
}

TEST_F(MarketPurchases, GiftReportPriceFollowsTheRecordsTurnElseTurnZero) {
    SignIn("market-gift-turns", [](Data::CharacterDataProto& r) { r.set_diamond(10000); });
    // Turn 2 has its own offer; turn 5 has none and is priced by the turn-0 offer.
    for (const std::int32_t turn : {2, 5}) {
        // Starts from the stored record, so that everything but the gifts stays as it was. The
        // changed record then goes to both sides, because client and server each look up the offer
        // by their own copy of the turn.
        Data::CharacterDataProto record = Stored();
        record.clear_gifts();
        auto* gift = record.add_gifts();
        gift->set_id(1);
        gift->set_turn(turn);
        Store(record);
        User().InitWithProto(record);
        // Made anew for each turn, so the count of 1 below belongs to that turn alone.
        Debug::test::LogLines log;
        bool done = false;
        Market::BuyGiftItem(*rest, 1, [&](const Message::SuperMarketGiftMsg&) { done = true; }, {});
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(done) << turn;
        EXPECT_EQ(log.Count("Offerwall purchase 商店购买礼包:1 x1"), 1) << turn;
        // Compares the two sides with each other, so no price has to be written here for either
        // turn.
        EXPECT_EQ(Stored().diamond(), User().Diamond()->Value());
    }
}

TEST_F(MarketPurchases, GiftReplyHandlerCreatesTheRecordOnceAndSkipsWhatItCannotPrice) {
    SignIn("market-gift-handler");
    Data::StateTargets::Install(shown);
    int succeeded = 0;
    // The handler is called by hand with made-up replies, which reaches cases the server would not
    // produce. The first argument is the gift's id; the empty last one is the failure callback,
    // which successful replies do not need.
    auto handler =
        Market::BuyGiftCallback(2, [&](const Message::SuperMarketGiftMsg&) { ++succeeded; }, {});
    Message::SuperMarketGiftMsg reply;
    reply.set_success(true);
    reply.set_id(2);
    reply.set_boughttime(1);
    handler(reply);
    ASSERT_NE(Gift(2), nullptr);
    // A record created from a reply starts at turn 1.
    EXPECT_EQ(Gift(2)->Turn(), 1);
    const auto record = Gift(2);
    reply.set_boughttime(2);
    handler(reply);
    // Compares pointers, not contents: a handler that replaced the record would break whatever is
    // already bound to the old one.
    EXPECT_EQ(Gift(2), record);  // the same record, its count moved
    EXPECT_EQ(record->BoughtTime()->Value(), 2);
    EXPECT_EQ(succeeded, 2);

    // A gift with neither its turn's offer nor a turn-0 one: applied and answered, not reported.
    rows.Load<Config::GiftTable>(
        R"({"Contents": {"2": {"Gift": [{"Order": 1, "Limit": 1, "Price": "5"}]}}})");
    record->SetTurn(3);
    Debug::test::LogLines log;
    reply.set_boughttime(3);
    handler(reply);
    EXPECT_EQ(record->BoughtTime()->Value(), 3);
    EXPECT_EQ(succeeded, 3);
    EXPECT_EQ(log.Count("Offerwall purchase"), 0);
    // The missing offer leaves one line in the log, while the purchase itself still counts as
    // successful.
    EXPECT_EQ(log.Count("has no offer for its turn nor turn 0"), 1);
    // Nor a gift the client has no row of: bought all the same, so the page hears it.
    rows.Load<Config::GiftTable>(R"({"Contents": {}})");
    reply.set_boughttime(4);
    handler(reply);
    EXPECT_EQ(record->BoughtTime()->Value(), 4);
    EXPECT_EQ(succeeded, 4);
    EXPECT_EQ(log.Count("Offerwall purchase"), 0);

    // A refusal hands its Message over and writes nothing.
    std::string refused;
    auto refusing = Market::BuyGiftCallback(2, {}, [&](const std::string& m) { refused = m; });
    // Success is never set and so stays false. The count of 9 is there to show up in the record if
    // a refusal were ever written.
    Message::SuperMarketGiftMsg no;
    no.set_id(2);
    no.set_boughttime(9);
    no.set_message("售罄");
    refusing(no);
    EXPECT_EQ(refused, "售罄");
    EXPECT_EQ(record->BoughtTime()->Value(), 4);
}

}  // namespace
}  // namespace Orvex::Market::test

namespace Orvex::Market::test {
namespace {

using namespace UI::LayoutParts;

// Adds hand-built shop cells to the purchase fixture, so that a cell can be watched while a real
// purchase changes the state it shows. The charge table is loaded on top for the diamond packs.
class CommodityCells : public MarketPurchases {
protected:
    void SetUp() override {
        MarketPurchases::SetUp();
        rows.LoadSample<Config::ChargeTable>();
    }
    // Builds the children a cell writes to and binds them by hand, as no prefab does it here. All
    // the references have to be set before a description is given to the cell, since that fills
    // them in.
    UI::CommodityBox* Cell() {
        platform::GameObject* root = platform::GameObject::Create("Good");
        auto* box = root->AddComponent<UI::CommodityBox>();
        box->_item = Ref(ItemCell(root, "Item", 0, 40)->AddComponent<UI::ItemBox>());
        box->_price = Ref(Label(root, "Price", 80, 20, -40, 18));
        box->_countLabel = Ref(Label(root, "CountLabel", 120, 0, -10, 18));
        box->_firstCharge = Ref(Child(root, "FirstCharge"));
        box->_btnBuy = Ref(Button(root, "BtnBuy", "购买", "Label", 120, 48, 0, -85));
        return box;
    }
    static std::string Tr(std::int32_t id) {
        return UI::TranslationManager::GetTransResultById(id);
    }
    static std::string Name(UI::CommodityBox* box) {
        return box->_item.Get(box->GetGameObject())->Name->Text();
    }
    static std::string Count(UI::CommodityBox* box) {
        return box->_countLabel.Get(box->GetGameObject())->Text();
    }
};

TEST_F(CommodityCells, GoldCellFollowsThePurchasesAndBuysThePackItShows) {
    SignIn("cell-gold", [](Data::CharacterDataProto& r) { r.set_diamond(200); });
    const float base = Data::OnHookCalculater::GetBaseGoldReward(User());
    auto* cell = Cell();
    int taps = 0;
    cell->SetGoldDescription(0, [&] { ++taps; });
    EXPECT_EQ(Name(cell), "6" + Tr(10714));
    EXPECT_EQ(cell->_price.Get(cell->GetGameObject())->Text(), "60");
    // The text expected after n purchases, taken from the same rule that the purchase uses.
    auto shown = [&](std::int32_t n) {
        return UI::MenuBaseExtensions::ToFormattedString(GoldPackRule::Amount(base, n, 0)) +
               Tr(10715);
    };
    EXPECT_EQ(Count(cell), shown(0));
    // The amount asked is the amount granted; the cell redraws from the new count.
    std::optional<std::int64_t> gained;
    Market::BuyGold(*rest, 0, [&](std::int64_t g) { gained = g; }, {});
    ASSERT_TRUE(Settled());
    EXPECT_EQ(gained, GoldPackRule::Amount(base, 0, 0));
    // The cell is not described again after the purchase: the change of the count alone makes it
    // redraw, now showing the next pack's amount.
    EXPECT_EQ(Count(cell), shown(1));
    User().TotalGoldBuyTimes()->SetValue(300);
    // 300 purchases are shown as 120, the highest count the rule takes into account.
    EXPECT_EQ(Count(cell), shown(120));
    cell->_btnBuy.Get(cell->GetGameObject())->OnClick();
    // The button only calls the function it was given; buying is left to the cell's owner.
    EXPECT_EQ(taps, 1);
}

TEST_F(CommodityCells, DiamondPackShowsItsFirstChargeUntilCharged) {
    SignIn("cell-charge");
    const auto charges = Config::ChargeTable::Instance();
    auto* cell = Cell();
    const auto& pack2 = charges->GetChargeConfig(2);  // 300 + 30 for 3000
    // The empty function stands for the tap, which this test does not use.
    cell->SetChargeDescription(pack2, {});
    const platform::GameObject* go = cell->GetGameObject();
    EXPECT_TRUE(cell->_firstCharge.Get(go)->ActiveSelf());
    // Until the first charge the name shows the doubled amount, 300 × 2 = 600; afterwards it shows
    // base and bonus, 300 + 30 = 330.
    EXPECT_EQ(Name(cell), "600" + Tr(10037));
    EXPECT_EQ(Count(cell), "300×2");
    // The table holds the price in hundredths, so 3000 reads as 30.
    EXPECT_EQ(cell->_price.Get(go)->Text(), UI::TranslationManager::Format(Tr(10936), "30"));
    // Writing the flag is enough to redraw the cell; no new description is given.
    User().IsDiamondCharged(2)->SetValue(true);
    EXPECT_FALSE(cell->_firstCharge.Get(go)->ActiveSelf());
    EXPECT_EQ(Name(cell), "330" + Tr(10037));
    EXPECT_EQ(Count(cell), "300+30");

    // A pack with no first-charge flag keeps the base diamond look; 650 shows as 6.
    rows.Load<Config::ChargeTable>(R"({"Contents": {"30": {"BasicDiamond": 10, "Price": 650}}})");
    auto* plain = Cell();
    const std::string before = Count(plain);
    plain->SetChargeDescription(Config::ChargeTable::Instance()->GetChargeConfig(30), {});
    // The count label has to keep the text it was built with, which shows that this pack takes
    // another path than pack 2 did.
    EXPECT_EQ(Count(plain), before);
    EXPECT_EQ(plain->_price.Get(plain->GetGameObject())->Text(),
              UI::TranslationManager::Format(Tr(10936), "6"));
}

}  // namespace
}  // namespace Orvex::Market::test
