// Orders against the running local server: the pay order's description, the local payment's
// signed notice and the grant it alone triggers (push 12 for packs, 52 for cards, 215 for gift
// charges, 53 for market gifts), and the notices that grant nothing.
#include <gtest/gtest.h>

#include <httplib.h>

#include "ChargeServerFixture.h"
#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "platform/sdk/PayNotice.h"
#include "state/model/ExtraParamData.h"
#include "ui/localization/TranslationManager.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Charge::test {
namespace {

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

class ChargeOrders : public ChargeServer {
protected:
    std::int64_t Diamonds() { return Data::UserData::Instance().Diamond()->Value(); }
    std::size_t Posts(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server.Requests())
            if (r.Path == path)
                ++n;
        return n;
    }
    // Posts a pay notice as a channel's payment side would; the centre's answer.
    Message::CommonMsg Notice(const std::string& order, std::int64_t amount,
                              const std::string& sign) {
        httplib::Client client("127.0.0.1", server.HttpPort());
        const auto body = "order=" + order + "&amount=" + std::to_string(amount) + "&sign=" + sign;
        const auto answer = client.Post("/UlmarchCenter/Local/FinishPay", body,
                                        "application/x-www-form-urlencoded");
        Message::CommonMsg reply;
        if (answer && answer->status == 200)
            Data::SchemaCodec::MergeJson(answer->body, &reply);
        return reply;
    }
    std::string Sign(const std::string& order, std::int64_t amount) const {
        return platform::sdk::PayNotice::Sign(server.PayNoticeKey(), order, amount);
    }
};

TEST_F(ChargeOrders, PayOrderNamesTheGood) {
    SignIn("order-names");
    // Pack 2 of the sample: 300 basic + 30 extra diamonds.
    auto pack = App::AppManager::GenerateOrderInfo(2, 77, 648);
    EXPECT_EQ(pack.goodsName, "600" + Text(10037));  // never bought: twice the basic diamonds
    EXPECT_EQ(pack.goodsDesc, pack.goodsName);
    EXPECT_EQ(pack.quantifier, Text(10038));
    EXPECT_EQ(pack.cpOrderID, "77");
    EXPECT_EQ(pack.price, 648.0);
    EXPECT_EQ(pack.amount, 648.0);
    EXPECT_EQ(pack.count, 1);
    EXPECT_EQ(pack.callbackUrl, server.CenterUrl() + "/Local/FinishPay");
    Data::UserData::Instance().IsDiamondCharged(2)->SetValue(true);
    EXPECT_EQ(App::AppManager::GenerateOrderInfo(2, 78, 3000).goodsName, "330" + Text(10037));

    struct Case {
        std::uint32_t good;
        std::string name, quantifier;
    };
    for (const Case& c : {Case{8, Text(10039), Text(10040)}, Case{9, Text(10041), Text(10042)},
                          Case{21, Text(10043), Text(10044)}, Case{22, Text(10043), Text(10044)},
                          Case{23, Text(10045), Text(10044)}, Case{101, "豪华充值礼包", ""}}) {
        const auto order = App::AppManager::GenerateOrderInfo(c.good, 1, 100);
        EXPECT_EQ(order.goodsName, c.name) << c.good;
        EXPECT_EQ(order.goodsDesc, c.name) << c.good;
        EXPECT_EQ(order.quantifier, c.quantifier) << c.good;
    }
    // A market gift by its Gift row's Name.
    rows.Load<Config::GiftTable>(R"({"Contents": {"30": {"Name": "Starter"}}})");
    EXPECT_EQ(App::AppManager::GenerateOrderInfo(30, 1, 100).goodsName, "Starter");
    EXPECT_THROW(App::AppManager::GenerateOrderInfo(999, 1, 100), std::invalid_argument);
}

TEST_F(ChargeOrders, PaidPackIsGrantedOnceByTheSignedNotice) {
    SignIn("order-pack", [](Data::CharacterDataProto& r) { r.set_diamond(1000); });
    Charge::ApplyAnOrder(*rest, 1);
    ASSERT_TRUE(PaidAndNoticed(1));
    ASSERT_TRUE(StepUntil([&] { return !shown->rewards.empty(); }));
    const auto& paid = Channel().Payments().at(0).Order;
    EXPECT_EQ(paid.goodsID, "1");
    EXPECT_EQ(paid.amount, 600.0);
    // First purchase of pack 1: twice its 60 basic diamonds, shown as the charge's reward.
    EXPECT_EQ(Diamonds(), 1120);
    EXPECT_TRUE(Data::UserData::Instance().IsDiamondCharged(1)->Value());
    EXPECT_EQ(shown->rewards.at(0),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100003, 120}}));
    EXPECT_EQ(Stored().diamond(), 1120);
    // The recharge totals (¥6) follow by their own push, which the VIP button and the
    // first-charge offers watch.
    auto& user = Data::UserData::Instance();
    EXPECT_TRUE(StepUntil([&] { return user.TotalRecharge()->Value() == 6; }));
    EXPECT_EQ(user.DailyRecharge()->Value(), 6);

    // The notice again, or forged: nothing more is granted.
    const auto& order = paid.cpOrderID;
    EXPECT_FALSE(Notice(order, 600, Sign(order, 600)).success());
    EXPECT_FALSE(Notice(order, 600, Sign(order, 601)).success());

    // An order whose payment the channel has not confirmed stays open: only the notice of its
    // amount grants it, once.
    Channel().SetNextPayOutcome(platform::sdk::LocalChannelSdk::PayOutcome::Failed);
    Charge::ApplyAnOrder(*rest, 1);
    ASSERT_TRUE(PaidAndNoticed(2));
    const auto open = Channel().Payments().at(1).Order.cpOrderID;
    EXPECT_FALSE(Notice(open, 601, Sign(open, 601)).success());         // another amount
    EXPECT_FALSE(Notice(open, 600, "00" + Sign(open, 600)).success());  // a forged hash
    EXPECT_FALSE(Notice("99999", 600, Sign("99999", 600)).success());   // no such order
    EXPECT_EQ(Stored().diamond(), 1120);
    EXPECT_TRUE(Notice(open, 600, Sign(open, 600)).success());
    ASSERT_TRUE(StepUntil([&] { return shown->rewards.size() == 2; }));
    EXPECT_FALSE(Notice(open, 600, Sign(open, 600)).success());  // resent
    // The second purchase of pack 1: basic plus extra, 60.
    EXPECT_EQ(Diamonds(), 1180);
    EXPECT_EQ(Stored().diamond(), 1180);
    EXPECT_TRUE(StepUntil([&] { return user.TotalRecharge()->Value() == 12; }));
}

TEST_F(ChargeOrders, UnpaidOrRefusedOrdersGrantNothing) {
    SignIn("order-refused");
    const std::int64_t before = Stored().diamond();
    Channel().SetNextPayOutcome(platform::sdk::LocalChannelSdk::PayOutcome::Failed);
    Charge::ApplyAnOrder(*rest, 1);
    ASSERT_TRUE(PaidAndNoticed(1));
    // A good no table sells: the centre refuses the order and no payment starts.
    Charge::ApplyAnOrder(*rest, 999);
    ASSERT_TRUE(StepUntil([&] { return Posts("/UlmarchCenter/Order/Create") == 2; }));
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_EQ(Channel().Payments().size(), 1u);
    EXPECT_EQ(Posts("/UlmarchCenter/Local/FinishPay"), 0u);
    EXPECT_EQ(Stored().diamond(), before);
    EXPECT_TRUE(shown->rewards.empty());
}

TEST_F(ChargeOrders, MonthCardOrderMovesTheCutOffAndCountsThePurchase) {
    SignIn("order-card");
    Charge::ApplyAnOrder(*rest, 8);
    ASSERT_TRUE(PaidAndNoticed(1));
    Data::UserData& user = Data::UserData::Instance();
    ASSERT_TRUE(StepUntil([&] { return user.MonthCardPurchaseCount()->Value() == 1; }));
    EXPECT_TRUE(user.HaveMonthCard());
    EXPECT_TRUE(user.SubsciptionTrialUsed()->Value());
    const auto days = (user.MonthCardCutOff() - Flint::ClientTime::Now()).TotalDays();
    EXPECT_GT(days, 29.9);
    EXPECT_LT(days, 30.1);
    EXPECT_EQ(Stored().monthcardpurchasecount(), 1u);
    // The season card: the count above bit 8.
    Charge::ApplyAnOrder(*rest, 9);
    ASSERT_TRUE(PaidAndNoticed(2));
    ASSERT_TRUE(StepUntil([&] { return user.MonthCardPurchaseCount()->Value() == 257; }));
    EXPECT_GT((user.SeasonCardCutOff() - Flint::ClientTime::Now()).TotalDays(), 89.9);
}

TEST_F(ChargeOrders, GiftChargeIsCheckedPricedAndCountedPerWindow) {
    SignIn("order-gift");
    const auto gifts = Config::GiftChargeTable::Instance();
    const std::uint32_t curId = gifts->CurId(gifts->GetGiftChargeConfig(101));
    auto counter = [&]() -> std::int32_t {
        for (const auto& p : *Data::UserData::Instance().ExtraParams())
            if (p->Key() == curId)
                return p->Value()->Value();
        return 0;
    };
    const std::int64_t before = Diamonds();
    Charge::ApplyAGiftCharge(*rest, 101);
    ASSERT_TRUE(PaidAndNoticed(1));
    EXPECT_EQ(Channel().Payments().at(0).Order.amount, 60000.0);  // its charge row's price
    ASSERT_TRUE(StepUntil([&] { return counter() == 1; }));
    EXPECT_EQ(shown->charges, std::vector<std::string>{"101 豪华充值礼包 600 TWD"});
    EXPECT_EQ(Diamonds(), before + 600);  // the offer's reward, added
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100003, 600}}));
    Charge::ApplyAGiftCharge(*rest, 101);
    ASSERT_TRUE(PaidAndNoticed(2));
    ASSERT_TRUE(StepUntil([&] { return counter() == 2; }));
    // Its Limit of 2 reached: the check refuses, with the server's text, and no order is made.
    Charge::ApplyAGiftCharge(*rest, 101);
    ASSERT_TRUE(StepUntil([&] { return !shown->bars.empty(); }));
    EXPECT_EQ(shown->bars.back(), "礼包已达购买上限");
    EXPECT_EQ(Posts("/UlmarchCenter/Order/Create"), 2u);
}

// The ￥30 gift: its delivery is reported at the price of its charge row, as the others.
TEST_F(ChargeOrders, TheFirstChargeGiftIsReportedAtItsChargeRowsPrice) {
    SignIn("order-gift-first");
    Flint::FlintLog::LogErrors = true;
    Data::ModelTest::LogCapture log;
    Charge::ApplyAGiftCharge(*rest, 102);
    ASSERT_TRUE(PaidAndNoticed(1));
    ASSERT_TRUE(StepUntil([&] { return !shown->charges.empty(); }));
    EXPECT_EQ(shown->charges, std::vector<std::string>{"102 首充礼包 30 TWD"});
    EXPECT_EQ(Channel().Payments().at(0).Order.amount, 3000.0);
    EXPECT_TRUE(log.Of(platform::LogType::Error).empty());
}

TEST_F(ChargeOrders, APaidMarketGiftIsDeliveredByPush53ToItsLimit) {
    SignIn("order-market-gift");
    const auto bought = [] {
        for (const auto& gift : *Data::UserData::Instance().Gifts())
            if (gift->ID() == 25)
                return gift->BoughtTime()->Value();
        return 0;
    };
    const auto storedItem = [&](std::uint32_t id) {
        const Data::CharacterDataProto record = Stored();
        for (const auto& item : record.items())
            if (item.id() == id)
                return item.count();
        return std::int64_t{0};
    };
    const std::int64_t before = storedItem(100007);
    const std::int64_t diamonds = Stored().diamond();
    // The sample's pack 25 is sold for money by its charge row (1200), two a turn.
    Charge::ApplyAnOrder(*rest, 25);
    ASSERT_TRUE(PaidAndNoticed(1));
    EXPECT_EQ(Channel().Payments().at(0).Order.amount, 1200.0);
    ASSERT_TRUE(StepUntil([&] { return bought() == 1; }));
    EXPECT_EQ(storedItem(100007), before + 3000);
    EXPECT_EQ(Stored().diamond(), diamonds) << "a pack paid with money costs no currency";
    // No market open: the rewards pop up.
    ASSERT_TRUE(StepUntil([&] { return !shown->rewards.empty(); }));
    EXPECT_EQ(shown->rewards.back(),
              (std::vector<std::pair<std::uint32_t, std::int64_t>>{{100007, 3000}}));
    Charge::ApplyAnOrder(*rest, 25);
    ASSERT_TRUE(PaidAndNoticed(2));
    ASSERT_TRUE(StepUntil([&] { return bought() == 2; }));
    // Its limit reached: the centre refuses the order, no payment starts, nothing more is granted.
    Charge::ApplyAnOrder(*rest, 25);
    ASSERT_TRUE(StepUntil([&] { return Posts("/UlmarchCenter/Order/Create") == 3; }));
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_EQ(Channel().Payments().size(), 2u);
    EXPECT_EQ(storedItem(100007), before + 6000);
    EXPECT_EQ(Stored().gifts_size(), 1);
}

TEST_F(ChargeOrders, GiftChargesNeedTheSwitchRow) {
    SignIn("order-switch");
    rows.Load<Config::ChargeTable>(R"({"Contents": {"1": {"BasicDiamond": 60, "Price": 600}}})");
    Charge::ApplyAGiftCharge(*rest, 101);
    EXPECT_EQ(rest->NotReturnRpcCount(), 0);
    EXPECT_EQ(Posts("/UlmarchGame/SuperMarket/CheckGiftCharge"), 0u);
    EXPECT_TRUE(shown->bars.empty());
}

}  // namespace
}  // namespace Orvex::Charge::test
