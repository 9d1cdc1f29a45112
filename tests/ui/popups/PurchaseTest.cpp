// The lack-resource purchase flows up to the server request, a screen's purchase from its question to
// the request, and the switch to the shop.
#include <optional>

#include "PopupFixture.h"
#include "net/OXRestClient.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/WaitForSeconds.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"

namespace Orvex::UI::test {
namespace {

// Drives the purchase calls without a server. Each test sets the held gold and diamonds, starts a
// call, steps frames, answers the dialog if one opens, and reads the finished task, the floating
// bar or the count of shop taps. PopupSeams replaces the game around the popups, so a trip to the
// shop shows up only as a higher ShopClicks.
class PurchaseTest : public PopupFixture {
protected:
    // By default no battle runs, in front or behind. The last test overrides IsGameStart to cover
    // leaving one.
    void SetUp() override {
        PopupFixture::SetUp();
        PopupSeams::Current().ClickShopBuilding = [this] {
            ++ShopClicks;
            return true;
        };
        PopupSeams::Current().IsGameStart = [] { return false; };
        PopupSeams::Current().IsRunBackGround = [] { return false; };
    }
    // A task still running gives an empty optional, which equals neither true nor false, so
    // comparing with false also proves that the call has finished.
    static std::optional<bool> Answer(const platform::Task<bool>& task) {
        return task.IsCompleted() ? std::optional<bool>(task.Result()) : std::nullopt;
    }
    int ShopClicks = 0;
};

TEST_F(PurchaseTest, EnoughAnswersAtOnceAndAGoldLackIsPricedInMinutes) {
    Hold(6000, 0);
    // No frame is stepped: with 6,000 held against 5,000 the task is complete when the call
    // returns.
    EXPECT_EQ(Answer(MenuBaseExtensions::ApplyBuy(nullptr, 100001, 5000)), true);

    // Holding no diamonds does not prevent the question. They are weighed only after a yes, as the
    // next test shows.
    Hold(2000, 0);
    platform::Task<bool> buy = MenuBaseExtensions::ApplyBuy(nullptr, 100001, 5000);
    Step();
    WhetherMenu* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // 3,000 gold at 700 a minute: 5 minutes, at 0.5 diamonds a minute: 3 diamonds.
    EXPECT_EQ(dialog->Title->Text(), "[ffffff]缺少金币x3K\n是否花费3钻石购买，补足数量？");
    // Both steps round up: 3,000 / 700 = 4.29 becomes 5 minutes, and 5 x 0.5 = 2.5 becomes 3
    // diamonds.
    EXPECT_EQ(dialog->btnRightText->Text(), "3");
    EXPECT_FALSE(dialog->btnClose->ActiveSelf());
    Click(dialog->btnLeft);
    Step();
    EXPECT_EQ(Answer(buy), false);
    EXPECT_EQ(BarText(), "金币不足");
    EXPECT_EQ(ShopClicks, 0);  // a declined gold purchase stays where it is
}

TEST_F(PurchaseTest, TooFewDiamondsGoToTheShopAndUnpricedItemsAreRefused) {
    // One diamond against a price of 3, so the yes below cannot be paid for.
    Hold(2000, 1);
    platform::Task<bool> buy = MenuBaseExtensions::ApplyBuy(nullptr, 100001, 5000);
    Step();
    ASSERT_NE(Dialog(), nullptr);
    Click(Dialog()->btnRight);
    Step(3);
    EXPECT_EQ(Answer(buy), false);
    EXPECT_EQ(BarText(), "钻石不足");
    EXPECT_EQ(ShopClicks, 1);

    // Item 100002 is refused within the call itself, with no frame stepped and no dialog opened.
    platform::Task<bool> coin = MenuBaseExtensions::ApplyBuy(nullptr, 100002, 10);
    EXPECT_EQ(Answer(coin), false);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(BarText(), "硬币不足");

    // A lack of diamonds cannot be bought with diamonds, so this goes to the shop without a
    // question.
    platform::Task<bool> diamonds = MenuBaseExtensions::ApplyBuy(nullptr, 100003, 10);
    Step(3);
    EXPECT_EQ(Answer(diamonds), false);
    EXPECT_EQ(BarText(), "钻石不足");
    // One more than before: the diamond lack adds a tap, the refused coins add none.
    EXPECT_EQ(ShopClicks, 2);
}

TEST_F(PurchaseTest, TheListFormAsksOnlyForTheShortCosts) {
    Hold(9000, 0);
    // Two ids against one count. The call answers false at once and does not try the pair that
    // does match.
    EXPECT_EQ(Answer(MenuBaseExtensions::ApplyBuy(nullptr, {100001, 103001}, {1})), false);
    EXPECT_EQ(BarText(), "<none>");  // a length mismatch says nothing

    // 9,000 gold covers the 5,000, so the dialog names only 103001, with all 4 missing.
    platform::Task<bool> both = MenuBaseExtensions::ApplyBuy(nullptr, {100001, 103001}, {5000, 4});
    Step();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Title->Text(), "[ffffff]缺少强化石x4\n是否花费10钻石购买，补足数量？");
    Click(Dialog()->btnLeft);
    Step();
    EXPECT_EQ(Answer(both), false);
    // Unlike the single form, which names the missing gold in the bar after a no.
    EXPECT_EQ(BarText(), "<none>");  // declined silently

    // 103001 alone could be bought, as above, but one short item without a price refuses the whole
    // list before any dialog.
    platform::Task<bool> unpriced =
        MenuBaseExtensions::ApplyBuy(nullptr, {103001, 100002}, {4, 10});
    EXPECT_EQ(Answer(unpriced), false);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(BarText(), "硬币不足");
}

// A screen's purchase sends only after the player's yes and a price that is met or bought; the
// gold lack dialog declined sends nothing.
TEST_F(PurchaseTest, AScreensPurchaseSendsOnlyAfterTheYesAndAMetPrice) {
    platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
    // The yes is the answer to the screen's own question; sent is expected both as the task's
    // result and as exactly one call of the send function.
    struct Case {
        const char* what;
        bool yes;
        std::int64_t gold;
        bool sent;
    };
    const Case cases[] = {{"a no", false, 6000, false},
                          {"a yes, enough gold", true, 6000, true},
                          {"a yes, too little gold, the lack declined", true, 2000, false}};
    for (const auto& c : cases) {
        Hold(c.gold, 0);
        int sends = 0;
        // The screen's question is passed in as an already finished task, so the only dialog that
        // can appear is the one for the gold lack.
        platform::Task<bool> bought =
            MenuBaseExtensions::Purchase(nullptr, platform::Task<bool>::FromResult(c.yes), 100001,
                                         5000, [&](Net::OXRestClient&) { ++sends; });
        Step();
        // Opens only in the last case, where 2,000 gold is short of 5,000; the left button
        // declines.
        if (WhetherMenu* dialog = Dialog()) {
            Click(dialog->btnLeft);
            Step();
        }
        EXPECT_EQ(Answer(bought), c.sent) << c.what;
        EXPECT_EQ(sends, c.sent ? 1 : 0) << c.what;
    }
}

// A screen that waits for its reply gets the request client from a met price, and none (sends
// nothing) for a declined lack or no running request client.
TEST_F(PurchaseTest, AWaitingPurchaseGetsTheClientOnlyForAMetPriceAndARunningClient) {
    struct Case {
        const char* what;
        bool client;
        std::int64_t gold;
        bool given;
    };
    // The case without a client must stay first: the client made for a later case is not removed
    // between cases. It also has enough gold, so its null result comes from the missing client and
    // not from the price.
    const Case cases[] = {{"no request client", false, 6000, false},
                          {"enough gold", true, 6000, true},
                          {"too little gold, the lack declined", true, 2000, false}};
    for (const auto& c : cases) {
        if (c.client && !Net::OXRestClient::Instance())
            platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
        Hold(c.gold, 0);
        platform::Task<Net::OXRestClient*> paid =
            MenuBaseExtensions::Purchase(nullptr, 100001, 5000);
        Step();
        if (WhetherMenu* dialog = Dialog()) {
            Click(dialog->btnLeft);
            Step();
        }
        // Completion is asserted before the result is read.
        ASSERT_TRUE(paid.IsCompleted()) << c.what;
        EXPECT_EQ(paid.Result() != nullptr, c.given) << c.what;
        EXPECT_EQ(paid.Result(), c.given ? Net::OXRestClient::Instance() : nullptr) << c.what;
    }
}

TEST_F(PurchaseTest, TheShopFromAForegroundBattleIsTappedNowAndAfterTheFade) {
    PopupSeams::Current().IsGameStart = [] { return true; };
    // Keeps the callback that would run when the battle has faded out, so the test itself decides
    // when that happens.
    std::function<void()> afterFade;
    PopupSeams::Current().QuitGame = [&](std::function<void()> onQuit) {
        afterFade = std::move(onQuit);
    };
    // The task is finished before either tap has happened, so a caller that awaits it cannot take
    // the shop as already tapped.
    platform::Task<void> shop = MenuBaseExtensions::SwitchToShop(nullptr);
    EXPECT_TRUE(shop.IsCompleted());
    EXPECT_EQ(ShopClicks, 0);  // one frame later
    Step();
    EXPECT_EQ(ShopClicks, 1);
    // Calling an empty std::function throws, so the test stops here if QuitGame was not reached.
    ASSERT_TRUE(afterFade);
    afterFade();
    // The tap after the fade also comes a frame after its trigger.
    Step();
    EXPECT_EQ(ShopClicks, 2);
}

}  // namespace
}  // namespace Orvex::UI::test
