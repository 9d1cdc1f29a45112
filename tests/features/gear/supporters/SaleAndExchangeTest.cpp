// The sale of surplus copies (cards, running totals, the question before selling epic or better)
// and the hero exchange (limits, price gate, windows, extra cards, the daily-login toggle).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CardFixture.h"
#include "data/gear/ExchangeHeroTable.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SellSupporterMenu.h"
#include "features/gear/supporters/SuperfluousSupporterBoxTavern.h"
#include "framework/ClientTime.h"
#include "platform/ui/UiButton.h"
#include "state/local/GlobalSettings.h"
#include "state/model/ItemData.h"
#include "state/records/ExchangeHeroData.h"
#include "state/records/SuperfluousSupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::Supporters::test {
namespace {

using Data::UserData;

class SaleAndExchangeTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        RegisterSellSupporterMenu();
        RegisterExchangeHeroMenu();
    }
    // Puts a surplus record straight into the user data. The sale tests call this before Open, so
    // the menu builds its cards from a finished list.
    static void Copies(std::uint32_t id, std::int32_t count) {
        auto record = std::make_shared<Data::SuperfluousSupporterData>();
        record->SetID(id);
        record->Count()->SetValue(count);
        UserData::Instance().SuperfluousSupporters()->Add(record);
    }
    // Opens the menu by name, lets five steps pass and then looks it up by type. The result is
    // null when no such menu is up, so callers assert on it before use.
    template <class T>
    T* Open(const char* name) {
        Main->popMenu<T>(name, {}, true);
        Step(5);
        return Main->getMenu<T>();
    }
    UI::WhetherMenu* Question() const { return Main->getMenu<UI::WhetherMenu>(); }
};

// ---- Sale ----

TEST_F(SaleAndExchangeTest, TotalsFollowTheSelectionAndLimitedSupportersAreNeverOffered) {
    Copies(1002, 3);  // epic
    Copies(1004, 2);  // legendary
    Copies(1005, 4);  // Limit
    Copies(1003, 0);
    auto* menu = Open<SellSupporterMenu>("SellSupporterMenu");
    ASSERT_NE(menu, nullptr);
    const auto& boxes = menu->Boxes();
    // A Limit supporter gets no entry at all, whereas one with 0 copies has an entry whose card is
    // hidden.
    EXPECT_EQ(boxes.count(1005), 0u);
    ASSERT_EQ(boxes.count(1003), 1u);
    EXPECT_FALSE(boxes.at(1003)->GetGameObject()->ActiveSelf());
    // The rows run on one menu and build on each other, so their order matters. An epic copy adds
    // 1 ticket and a legendary copy 2: 3 epics give 3, 2 legendaries raise that to 3 + 4 = 7, and
    // the second click on 1002 deselects it, leaving 4.
    struct Step_ {
        std::uint32_t click;
        int epic, legend, tickets;
    } steps[] = {{1002, 3, 0, 3}, {1004, 3, 2, 7}, {1002, 0, 2, 4}};
    for (const Step_& s : steps) {
        menu->OnBoxClick(boxes.at(s.click).Get());
        EXPECT_EQ(menu->EpicCount(), s.epic) << s.click;
        EXPECT_EQ(menu->LegendCount(), s.legend) << s.click;
        EXPECT_EQ(menu->TicketCount(), s.tickets) << s.click;
        EXPECT_EQ(PopupFixture::TextOf(menu->GetGameObject(), "TicketCount"),
                  "x" + std::to_string(s.tickets));
    }
    // The last row left only the legendary selected; an emptied total prints as x0 and not as a
    // blank.
    EXPECT_EQ(PopupFixture::TextOf(menu->GetGameObject(), "LegendCount"), "x2");
    EXPECT_EQ(PopupFixture::TextOf(menu->GetGameObject(), "EpicCount"), "x0");
}

TEST_F(SaleAndExchangeTest, SubmitAsksOnlyWhenAnEpicOrBetterIsSelected) {
    Copies(1001, 1);  // rare
    Copies(1002, 3);
    auto* menu = Open<SellSupporterMenu>("SellSupporterMenu");
    ASSERT_NE(menu, nullptr);
    menu->Submit();  // nothing selected
    Step(3);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_NE(Main->getMenu<SellSupporterMenu>(), nullptr);

    menu->OnBoxClick(menu->Boxes().at(1002).Get());
    menu->Submit();
    Step(3);
    UI::WhetherMenu* question = Question();
    ASSERT_NE(question, nullptr);
    EXPECT_THAT(question->Title->Text(),
                testing::HasSubstr(UI::TranslationManager::GetTransResultById(10800)));
    Click(question->btnLeft);  // no: the selection stays
    Step(5);
    EXPECT_NE(Main->getMenu<SellSupporterMenu>(), nullptr);
    EXPECT_TRUE(menu->Boxes().at(1002)->Selected().Value());

    // The menu stayed open, so the pointer and the earlier selection still hold. This second click
    // takes 1002 out again, and adding 1001 leaves nothing above rare selected.
    menu->OnBoxClick(menu->Boxes().at(1002).Get());
    menu->OnBoxClick(menu->Boxes().at(1001).Get());
    menu->Submit();  // only a rare one: sold at once
    Step(5);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(Main->getMenu<SellSupporterMenu>(), nullptr);
}

// ---- Exchange ----

class ExchangeTest : public SaleAndExchangeTest {
protected:
    // Pins the clock inside the first offer's window and one second before the third one opens.
    // The table is loaded here so that it is in place before a test opens the menu.
    void SetUp() override {
        SaleAndExchangeTest::SetUp();
        Flint::ClientTime::setTime(platform::DateTime(2030, 6, 1, 12, 0, 0));
        Flint::ClientTime::ServerOpenTime = platform::DateTime(2030, 1, 1);
        // Limit 3; no limit; opening one second from now. The layout has a fourth card.
        Tables.Load<Config::ExchangeHeroTable>(R"({"Contents": {"1": {"Exchange": [
            {"HeroId": 1002, "Limit": 3, "CoidId": 100003, "Price": 100,
             "StartTime": "2030-01-01", "EndTime": "2031-01-01"},
            {"HeroId": 1003, "Limit": 0, "CoidId": 100003, "Price": 50,
             "StartTime": "0", "EndTime": "3650"},
            {"HeroId": 1004, "Limit": 0, "CoidId": 100003, "Price": 50,
             "StartTime": "2030-06-01 12:00:01", "EndTime": "2031-01-01"}]}}})");
    }
    // The index is the card's place in the layout, counted from 0 in the order of the table's
    // offers. The range is not checked here, so the number of cards has to be known first.
    static platform::ui::UiButton* ButtonOf(ExchangeHeroMenu* menu, int card) {
        return menu->_boxes[card]->_btnExchange.Get();
    }
};

TEST_F(ExchangeTest, CardsFollowLimitsPriceAndWindows) {
    UserData& user = UserData::Instance();
    // 3 of 3 uses up the first offer, while 7 on the second must not matter because its Limit is
    // 0.
    user.GetExchangeHeroData(1002)->Count()->SetValue(3);
    user.GetExchangeHeroData(1003)->Count()->SetValue(7);
    user.Diamond()->SetValue(50);  // the cost item 100003
    auto* menu = Open<ExchangeHeroMenu>("ExchangeHero");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->_boxes.size(), 4u);
    EXPECT_TRUE(menu->_boxes[0]->_limit->ActiveSelf());  // used up
    EXPECT_FALSE(ButtonOf(menu, 0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->_boxes[1]->_limit->ActiveSelf());  // no limit, whatever the count
    EXPECT_TRUE(ButtonOf(menu, 1)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ButtonOf(menu, 1)->IsEnabled());  // exactly the price held
    // The card names what its price buys, in the supporter's quality colour (3).
    EXPECT_THAT(menu->_boxes[1]->_heroName->Text(), testing::StartsWith("[249bff]钢铁卫士·"));
    // No step follows the change: the open card reacts to the balance itself, and 49 is one short
    // of the price of 50.
    user.Diamond()->SetValue(49);
    EXPECT_FALSE(ButtonOf(menu, 1)->IsEnabled());
    EXPECT_FALSE(menu->_boxes[2]->GetGameObject()->ActiveSelf());  // opens in a second
    EXPECT_FALSE(menu->_boxes[3]->GetGameObject()->ActiveSelf());  // no such offer
    user.GetExchangeHeroData(1002)->Count()->SetValue(2);
    // At 2 of 3 the button returns although 49 diamonds cannot pay the 100. The limit decides
    // whether the button is visible, the price whether it is enabled.
    EXPECT_TRUE(ButtonOf(menu, 0)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(menu->_boxes[0]->_limit->ActiveSelf());
    // Still true with 49 diamonds, less than either open offer costs, so what the player can
    // afford plays no part.
    EXPECT_TRUE(ExchangeHeroMenu::AnyOfferAvailableNow());
}

TEST_F(ExchangeTest, NoOfferOpenNowMeansNoPopUp) {
    // Two offers ended on 2031-01-01, and this date lies 3652 days after the server opening, past
    // the 3650 of the remaining one.
    Flint::ClientTime::setTime(platform::DateTime(2040, 1, 1));
    EXPECT_FALSE(ExchangeHeroMenu::AnyOfferAvailableNow());
}

TEST_F(ExchangeTest, TheDailyLoginLookShowsTheToggleMarkedByTheSetting) {
    auto* menu = Open<ExchangeHeroMenu>("ExchangeHero");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Toggle()->ActiveSelf());
    Data::GlobalSettings& settings = Data::GlobalSettings::Instance();
    // The settings are a shared singleton, so the old value is kept here and put back below. The
    // checks in between are EXPECTs, which do not leave the test early.
    const bool before = settings.IsNotShowActivity();
    for (bool notToday : {false, true}) {
        settings.SetIsNotShowActivity(notToday);
        menu->ShowAsDailyLogin();
        EXPECT_TRUE(menu->Toggle()->ActiveSelf());
        EXPECT_EQ(menu->Toggle()->Find("mark")->ActiveSelf(), notToday);
    }
    settings.SetIsNotShowActivity(before);
    Click(menu->CloseButton());
    Step(5);
    EXPECT_EQ(Main->getMenu<ExchangeHeroMenu>(), nullptr);
}

}  // namespace
}  // namespace Orvex::Supporters::test
