// The card page in a test host: cut-off labels, the buttons before and after the free card, and the
// month card bought from it through the local payment.
#include <gtest/gtest.h>

#include "ChargeServerFixture.h"
#include "features/shop/charge/ActivityMonthCardLogic.h"
#include "features/shop/charge/SubscriptionMenuLogic.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Charge::test {
namespace {

// Fixture that builds the card page by hand on top of the charge server: plain objects stand in
// for the page's labels and buttons, so its logic runs without the real layout.
class CardPage : public ChargeServer {
protected:
    ActivityMonthCardLogic* Host() {
        auto* page = platform::GameObject::Create("monthcard");
        auto* logic = page->AddComponent<ActivityMonthCardLogic>();
        // The references are set before the engine steps, because the first step starts the
        // component, and starting it already fills in the labels and picks the buttons to show.
        logic->_monthCardCutOff.Set(platform::GameObject::Create("MonthCutOff", page)
                                        ->AddComponent<platform::ui::UiLabel>());
        logic->_seasonCardCutOff.Set(platform::GameObject::Create("SeasonCutOff", page)
                                         ->AddComponent<platform::ui::UiLabel>());
        logic->_btnBuyMonth.Set(platform::GameObject::Create("btnBuyMonth", page));
        logic->_btnBuyMonthCenter.Set(platform::GameObject::Create("btnBuyMonthCenter", page));
        logic->_btnOneDay.Set(platform::GameObject::Create("btnOneDay", page));
        logic->_btnBuyPermanent.Set(platform::GameObject::Create("btnBuyPermanent", page));
        platform::Engine::Instance().Step(0.0f);  // started
        return logic;
    }
    static std::string Month(ActivityMonthCardLogic* page) {
        return page->_monthCardCutOff.Get(page->GetGameObject())->Text();
    }
    static bool Shown(ActivityMonthCardLogic* page,
                      const platform::ui::ChildRef<platform::GameObject>& ref) {
        // Reads the object's own active flag, which is what the page switches, not whether its
        // parents are visible.
        return ref.Get(page->GetGameObject())->ActiveSelf();
    }
};

TEST_F(CardPage, CutOffLabelsAndButtons) {
    SignIn("card-page");
    Data::UserData& user = Data::UserData::Instance();
    const platform::DateTime today = Flint::ClientTime::Today();
    // Five hours into today still shows today's date. The label was filled while the page started,
    // so this has to be set before Host is called.
    user.SetMonthCardCutOff(today + platform::TimeSpan::FromHours(5));
    ActivityMonthCardLogic* page = Host();
    EXPECT_EQ(Month(page), UI::TranslationManager::FormatById(ActivityMonthCardLogic::CutOffText,
                                                              today.ToString("yyyy-MM-dd")));
    user.SetMonthCardCutOff(today);  // midnight: no date
    // Has to be called by hand: the label was written at start, and the test asks for it to be
    // worked out again from the new time.
    page->SetCutOffDate();
    EXPECT_EQ(Month(page), "");

    EXPECT_TRUE(Shown(page, page->_btnBuyMonth));
    EXPECT_TRUE(Shown(page, page->_btnOneDay));
    EXPECT_FALSE(Shown(page, page->_btnBuyMonthCenter));
    // The page is handed the button's object, as a click would do, and picks the action from it.
    page->OnBtnClick(page->_btnOneDay.Get(page->GetGameObject()));
    // The flag changes only once the server's reply has been applied. The button checks that
    // follow take no further step, so the page must react to the change of the flag itself.
    ASSERT_TRUE(StepUntil([&] { return user.IsBuyFreeMonthCard()->Value(); }));
    EXPECT_FALSE(Shown(page, page->_btnBuyMonth));
    EXPECT_FALSE(Shown(page, page->_btnOneDay));
    EXPECT_TRUE(Shown(page, page->_btnBuyMonthCenter));
    // The label was emptied above, so text here shows that the free card brought a new cut-off
    // date.
    ASSERT_TRUE(StepUntil([&] { return !Month(page).empty(); }));
}

TEST_F(CardPage, MonthCardBoughtOnThePage) {
    SignIn("card-page-buy");
    ActivityMonthCardLogic* page = Host();
    // A new account has no card yet, so the text awaited below can only come from the purchase.
    EXPECT_EQ(Month(page), "");
    page->OnBtnClick(page->_btnBuyMonth.Get(page->GetGameObject()));
    ASSERT_TRUE(PaidAndNoticed(1));
    ASSERT_TRUE(StepUntil([&] { return !Month(page).empty(); }));
    const auto cutOff = Data::UserData::Instance().MonthCardCutOff();
    // The expected date is taken from the client's own cut-off after the purchase, so the test
    // ties the label to that value without fixing how long a card lasts.
    EXPECT_EQ(Month(page),
              UI::TranslationManager::FormatById(ActivityMonthCardLogic::CutOffText,
                                                 cutOff.Date().ToString("yyyy-MM-dd")));
    // The payment has to carry the month card's goods ID, as text; a wrong button mapping would
    // still pay but with another ID.
    EXPECT_EQ(Channel().Payments().at(0).Order.goodsID, "8");
}

// The device's texts cannot add fields to the contact link's query.
TEST(SubscriptionText, QueryEscapesTheDeviceTextsAndTheLinkIsRewritten) {
    // The name and model contain characters that mean something in a query. A space becomes +, &
    // becomes %26 and = becomes %3D, so "Pixel&admin=1" stays one value of the model field and
    // adds no admin field.
    const std::string query =
        SubscriptionMenuLogic::Query(7, "A b&c", 1, "Pixel&admin=1", "Android 14", "1.2.3");
    EXPECT_EQ(query,
              "?user_id=7&user_name=A+b%26c&server_id=1&model=Pixel%26admin%3D1&os=Android+14"
              "&game_ver=1.2.3");
    const std::string text = "[url=" + SubscriptionMenuLogic::ContactUrl + "]お問い合わせ[/url] " +
                             SubscriptionMenuLogic::IosHelpUrl +
                             " 定期購読内容の確認・変更について";
    // Three things change together: the query is appended to the contact address inside the link
    // tag, the iOS help address becomes the Android one, and the wording after it is swapped to
    // match. The link's visible text stays as it was.
    EXPECT_EQ(SubscriptionMenuLogic::Rewrite(text, query),
              "[url=" + SubscriptionMenuLogic::ContactUrl + query + "]お問い合わせ[/url] " +
                  SubscriptionMenuLogic::AndroidHelpUrl + " 定期購入について");
}

}  // namespace
}  // namespace Orvex::Charge::test
