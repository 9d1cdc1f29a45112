// The ticket dialog: the price of the next purchase or the cannot-buy marker, one answer per
// opening, and the table's error for a type without rows.
#include <gtest/gtest.h>

#include <string>

#include "data/core/ItemTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/shop/blackmarket/BlackMarketFeature.h"
#include "features/shop/blackmarket/BuyTicketMenuLogic.h"
#include "net/OXRestClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "support/MenuRoot.h"
#include "support/TableRows.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::BlackMarket::test {
namespace {

// These values are the row keys in the table text loaded by SetUp; changing one means changing the
// key there too.
constexpr std::int32_t kThreeAPurchase = 30;  // Trial: rows 1 to 3, no row 0
constexpr std::int32_t kWithoutEnd = 70;      // WorldBoss: row 1, then row 0
constexpr std::int32_t kVipRow = 80;          // SingleBoss: row 1 from VIP 5 only

// Fixture that opens the ticket dialog on a bare main menu, with no server. A test opens it for a
// ticket type and a number of purchases already made, presses its buttons directly, and reads the
// outcome from the task that the opening returned.
class BuyTicketDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is a single shared instance, so it is emptied here and again in TearDown;
        // objects left by an earlier test would otherwise still be found.
        platform::Engine::Instance().Reset();
        BlackMarketFeature::Install();
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::VipTable>();
        // Written out here instead of taken from the sample, so the expected prices stand next to
        // the tests. Times is the number of the purchase a row prices, with 0 for those past the
        // listed ones, and Vip is the lowest level that may use the row.
        rows.Load<Config::TicketConfigTable>(R"({"Contents":{
            "30":{"Cost":[{"ItemId":100003,"ItemCount":"10","Times":1},
                          {"ItemId":100003,"ItemCount":"20","Times":2},
                          {"ItemId":100003,"ItemCount":"30","Times":3}]},
            "70":{"Cost":[{"ItemId":100003,"ItemCount":"10","Times":1},
                          {"ItemId":100003,"ItemCount":"50","Times":0}]},
            "80":{"Cost":[{"ItemId":100003,"ItemCount":"10","Times":1,"Vip":5}]}}})");
        main = TestSupport::MakeMainMenuRoot();
        // A met price answers yes only with a request client running, as the game's is.
        platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
        // Covers every price in the table, the highest being 50, so a confirmation can't fail for
        // lack of diamonds.
        Data::UserData::Instance().Diamond()->SetValue(100);
    }
    void TearDown() override {
        Data::UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
    }
    // The second argument is how many were bought before, so the dialog prices the one after: 1
    // already bought means the row for purchase 2. The task stays open until a button answers it,
    // and the menu pointer is looked up again on each opening.
    platform::Task<bool> Open(std::int32_t type, std::int32_t bought) {
        auto answer = UI::MenuBaseExtensions::ShowBuyTicket(*main, type, bought);
        menu = Dialog();
        return answer;
    }
    BuyTicketMenuLogic* Dialog() {
        return dynamic_cast<BuyTicketMenuLogic*>(main->getMenu(BuyTicketMenuLogic::MenuName));
    }
    std::string PriceText() {
        auto* label = menu->_price.Get(menu->GetGameObject())->Count;
        // A missing label reads as empty text, so the price check fails with a message instead of
        // crashing.
        return label ? label->Text() : "";
    }
    bool Shown(platform::GameObject* go) { return go && go->ActiveSelf(); }
    platform::GameObject* Price() {
        return menu->_price.Get(menu->GetGameObject())->GetGameObject();
    }
    platform::GameObject* CannotBuy() { return menu->_cannotBuyGo.Get(menu->GetGameObject()); }
    void Click(platform::ui::ChildRef<platform::ui::UiButton>& b) {
        b.Get(menu->GetGameObject())->OnClick();
    }

    TestSupport::TableRows rows;
    UI::MainMenuUIGroupManager* main = nullptr;
    // Filled in by Open. The helpers above use it without a check, which is why tests assert it
    // isn't null before calling them.
    BuyTicketMenuLogic* menu = nullptr;
};

TEST_F(BuyTicketDialog, UsedUpShowsTheMarkerAndOnlyClosingAnswersFalse) {
    // All three rows are used up and type 30 has no row 0, so a fourth purchase has no price.
    auto answer = Open(kThreeAPurchase, 3);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(CannotBuy()));
    EXPECT_FALSE(Shown(Price()));
    Click(menu->_btnConfirm);  // not wired: no cost for a fourth purchase
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(Data::UserData::Instance().Diamond()->Value(), 100);
    Click(menu->_btnClose);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
}

TEST_F(BuyTicketDialog, ConfirmingAPricedPurchaseAnswersTrueOnce) {
    struct Case {
        std::int32_t type, bought;
        std::int64_t price;
    };
    // Row 0 prices every purchase past the listed ones, without a marker.
    for (const Case& c : {Case{kThreeAPurchase, 1, 20}, Case{kWithoutEnd, 9, 50}}) {
        auto answer = Open(c.type, c.bought);
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(Shown(CannotBuy())) << c.type;
        // Looks for the number inside the text, so any wording around the price doesn't matter.
        EXPECT_NE(PriceText().find(std::to_string(c.price)), std::string::npos)
            << c.type << ": " << PriceText();
        Click(menu->_btnConfirm);
        // The answer may take a few frames after the click. The cap of ten makes a missing answer
        // fail the test instead of hanging it.
        for (int frame = 0; frame < 10 && !answer.IsCompleted(); ++frame)
            platform::Engine::Instance().Step(0.0f);
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_TRUE(answer.Result()) << c.type;
        // Closing may either remove the dialog or just hide it; both count as closed.
        EXPECT_FALSE(Dialog() != nullptr && Dialog()->GetGameObject()->ActiveSelf());
    }
    // The dialog pays nothing itself.
    EXPECT_EQ(Data::UserData::Instance().Diamond()->Value(), 100);
}

TEST_F(BuyTicketDialog, ARowAboveTheVipLevelAndATypeWithoutRows) {
    auto vip = Open(kVipRow, 0);
    ASSERT_NE(menu, nullptr);
    Click(menu->_btnConfirm);  // level 0 is below the row's VIP 5: no cost
    EXPECT_FALSE(vip.IsCompleted());
    Click(menu->_btnClose);
    ASSERT_TRUE(vip.IsCompleted());
    EXPECT_FALSE(vip.Result());

    // The loaded table has no rows for this type. The task ends at once with the lookup's error,
    // which Result throws to the caller, while the dialog itself stays on screen.
    auto missing = Open(static_cast<std::int32_t>(Config::TicketType::Raid), 0);
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_THROW(missing.Result(), std::exception);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::BlackMarket::test
