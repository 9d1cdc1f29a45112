// The two count dialogs: bounds, typed counts, totals, and exactly one answer per opening.
#include <gtest/gtest.h>

#include <string>

#include "features/shop/market/MarketFeature.h"
#include "features/shop/market/WholeSaleMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "support/MenuRoot.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/BuyCountInputer.h"

namespace Orvex::Market::test {
namespace {

using UI::BuyCountInputer;
using namespace UI::LayoutParts;

constexpr std::uint32_t kDiamond = 100003;

// Builds a child named "Input" with its own label child. SetLabel ties the two together before the
// field is handed to the panel, so text set through SetValue already has its label.
platform::ui::UiInputField* Input(platform::GameObject* parent) {
    platform::GameObject* go = Child(parent, "Input");
    auto* field = go->AddComponent<platform::ui::UiInputField>();
    field->SetLabel(Label(go, "Label", 100, 0, 0, 20));
    return field;
}

// Builds the dialog from bare objects and fills in each child reference by hand. A test opens it
// with Show, drives it through Click and Type, and reads the outcome from the returned task. The
// references are resolved against Root() on every use, so the helpers need a panel whose object
// still exists.
class CountInputer : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::GameObject* root = platform::GameObject::Create("Inputer");
        panel = root->AddComponent<BuyCountInputer>();
        panel->_leftChance = Ref(Label(root, "LeftChance", 100, 0, 60, 20));
        panel->_buyCount = Ref(Label(root, "BuyCount", 100, 0, 30, 20));
        panel->_btnClose = Ref(Button(root, "BtnClose", "X", "Label", 40, 40, 100, 100));
        panel->_btnConfirm = Ref(Button(root, "BtnConfirm", "OK", "Label", 80, 40, 0, -80));
        panel->_btnAdd = Ref(Button(root, "BtnAdd", "+", "Label", 40, 40, 60, 0));
        panel->_btnMinus = Ref(Button(root, "BtnMinus", "-", "Label", 40, 40, -60, 0));
        panel->_btnMax = Ref(Button(root, "BtnMax", "Max", "Label", 40, 40, 100, 0));
        panel->_input = Ref(Input(root));
        // Hidden before the first Show, so an active root proves that Show opened it, and an
        // inactive one after a refused opening proves that it was never shown.
        root->SetActive(false);
    }
    void TearDown() override {
        // The user data is a singleton that outlives the fixture; without this the diamonds set by
        // one test would be there for the next.
        Data::UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
    }
    // The balance is written before the panel opens because the maximum depends on it: 10 held at
    // a price of 3 allows 3. The task stays pending until the dialog is answered, so tests keep it
    // and look at it after their clicks.
    platform::Task<std::int32_t> Show(std::int64_t held, std::int64_t price, std::int32_t limit) {
        Data::UserData::Instance().Diamond()->SetValue(held);
        return panel->Show(100007, kDiamond, price, limit, 0, 1);
    }
    platform::GameObject* Root() const { return panel->GetGameObject(); }
    // Calls the button's handler directly, so no camera, collider or pointer position is needed.
    void Click(platform::ui::ChildRef<platform::ui::UiButton>& b) { b.Get(Root())->OnClick(); }
    bool Enabled(platform::ui::ChildRef<platform::ui::UiButton>& b) {
        return b.Get(Root())->IsEnabled();
    }
    void Type(const std::string& text) { panel->_input.Get(Root())->SetValue(text); }

    BuyCountInputer* panel = nullptr;
};

TEST(BuyCountInputerRule, MaximumIsWhatThePlayerPaysForWithinTheLimit) {
    struct Case {
        std::int64_t held, price;
        std::int32_t limit;
        std::int64_t max;
    };
    // 10 held at 3 each pays for 3, under the limit of 5, while a limit of 2 cuts that to 2. With
    // 2 held not even one is affordable, so the result is 0. A price of 0 gives the limit itself,
    // and 9 at 3 meets its limit of 3 exactly. The last result is one more than a 32-bit signed
    // count can hold, which is why the maximum is 64 bits wide.
    for (const Case& c :
         {Case{10, 3, 5, 3}, Case{10, 3, 2, 2}, Case{2, 3, 5, 0}, Case{5, 0, 7, 7},
          Case{9, 3, 3, 3},
          // Single precision: the limit of no limit reads as 2^31.
          Case{std::int64_t{1} << 40, 1, BuyCountInputer::NoLimit, std::int64_t{1} << 31}})
        EXPECT_EQ(BuyCountInputer::MaxCount(c.held, c.price, c.limit), c.max)
            << c.held << "/" << c.price << " limit " << c.limit;
}

TEST_F(CountInputer, ButtonsAndTypedCountsStayWithinOneAndTheMaximum) {
    auto answer = Show(10, 3, 5);
    ASSERT_TRUE(Root()->ActiveSelf());
    EXPECT_EQ(panel->MaxCount(), 3);
    EXPECT_EQ(panel->Count(), 1);
    EXPECT_FALSE(Enabled(panel->_btnMinus));
    // The label shows the limit of 5, not the 3 that the player can pay for.
    EXPECT_EQ(
        panel->_leftChance.Get(Root())->Text(),
        UI::TranslationManager::Format(UI::TranslationManager::GetTransResultById(30000), "5"));
    // Starting from 1, four clicks would reach 5; the count stops at 3 after the second click and
    // the other two change nothing.
    for (int i = 0; i < 4; ++i)
        Click(panel->_btnAdd);
    EXPECT_EQ(panel->Count(), 3);
    EXPECT_FALSE(Enabled(panel->_btnAdd));
    EXPECT_EQ(panel->_buyCount.Get(Root())->Text(), "3");
    Click(panel->_btnMinus);
    EXPECT_EQ(panel->Count(), 2);
    // A typed number is pulled into the range from 1 to 3: 0 becomes 1 and 99 becomes 3. Text that
    // is no number leaves the count as it was.
    Type("0");
    EXPECT_EQ(panel->Count(), 1);
    Type("99");
    EXPECT_EQ(panel->Count(), 3);
    Type("ab");
    EXPECT_EQ(panel->Count(), 3);
    // Steps down to 2 first, so that the Max button has something to change; at 3 its effect could
    // not be seen.
    Click(panel->_btnMinus);
    Click(panel->_btnMax);
    EXPECT_EQ(panel->Count(), 3);
    // Stepping and typing must leave the task pending; the confirm button is what answers it, with
    // the count at that moment.
    EXPECT_FALSE(answer.IsCompleted());
    Click(panel->_btnConfirm);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 3);
    EXPECT_FALSE(Root()->ActiveSelf());
    Click(panel->_btnClose);  // answered already: nothing more
}

TEST_F(CountInputer, EveryOtherWayOutAnswersZero) {
    // Nothing affordable: 0 at once, never shown.
    auto poor = Show(2, 3, 5);
    ASSERT_TRUE(poor.IsCompleted());
    EXPECT_EQ(poor.Result(), 0);
    EXPECT_FALSE(Root()->ActiveSelf());

    // The same panel opens again after a refused opening. Without a limit the label takes the
    // plain text 30001 instead of the formatted text 30000.
    auto closed = Show(100, 1, BuyCountInputer::NoLimit);
    EXPECT_EQ(panel->_leftChance.Get(Root())->Text(),
              UI::TranslationManager::GetTransResultById(30001));
    Click(panel->_btnClose);
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_EQ(closed.Result(), 0);

    auto destroyed = Show(100, 1, 4);
    // Destroying the open dialog has to complete the task, or a caller waiting for the count would
    // never continue. The panel is gone after this line, so the remaining checks use the task
    // alone.
    platform::GameObject::DestroyImmediate(Root());
    ASSERT_TRUE(destroyed.IsCompleted());
    EXPECT_EQ(destroyed.Result(), 0);
}

// Opens the real menu through a main menu root instead of assembling it by hand. One answer
// belongs to each SetDescription call, and the buttons and the number field act on the entry given
// there.
class WholeSale : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        MarketFeature::Install();
        main = TestSupport::MakeMainMenuRoot();
        menu = main->popMenuImmediate<WholeSaleMenu>(WholeSaleMenu::MenuName);
        ASSERT_NE(menu, nullptr);
        // One unit is 50 items for 20 diamonds, so a count of n must show n times 50 items and n
        // times 20 as the price.
        entry.set_itemid(100007);
        entry.set_num(50);
        entry.set_coinid(kDiamond);
        entry.set_price(20);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }
    platform::GameObject* Root() const { return menu->GetGameObject(); }
    std::string Text(platform::ui::ChildRef<platform::ui::UiLabel>& l) {
        return l.Get(Root())->Text();
    }
    void Type(const std::string& text) { menu->_numInput.Get(Root())->SetValue(text); }

    UI::MainMenuUIGroupManager* main = nullptr;
    WholeSaleMenu* menu = nullptr;
    Config::OneResourcePriceEntry entry;
};

TEST(WholeSaleInput, TypedCharactersAreDigitsUpToFourWithNoLeadingZero) {
    // The index is the position at which the character is typed, and a kept value of 0 means that
    // the character is refused. A leading 0 turns into 1, a 0 further on stays, and index 4 would
    // be a fifth digit.
    struct Case {
        int index;
        char32_t typed, kept;
    };
    for (const Case& c : {Case{0, U'0', U'1'}, Case{1, U'0', U'0'}, Case{3, U'9', U'9'},
                          Case{4, U'1', 0}, Case{0, U'a', 0}, Case{2, U'-', 0}})
        EXPECT_EQ(WholeSaleMenu::OnNumInputValidate("", c.index, c.typed), c.kept)
            << c.index << " " << static_cast<int>(c.typed);
}

TEST_F(WholeSale, CountsAndTotalsWithinOneTo9999) {
    auto answer = menu->SetDescription(entry);
    EXPECT_EQ(Text(menu->_totalItemCount), "x50");
    EXPECT_FALSE(menu->_btnMinus.Get(Root())->IsEnabled());
    // Two clicks take the count from 1 to 3, which gives 3 * 50 = 150 items and a price of 3 * 20
    // = 60.
    menu->_btnAdd.Get(Root())->OnClick();
    menu->_btnAdd.Get(Root())->OnClick();
    EXPECT_EQ(menu->Count(), 3);
    EXPECT_EQ(Text(menu->_totalItemCount), "x150");
    EXPECT_EQ(Text(menu->_totalPrice), "60");
    EXPECT_EQ(menu->_numInput.Get(Root())->Value(), "3");
    // Emptied above 1: the count and its text go back to 1.
    Type("");
    EXPECT_EQ(menu->Count(), 1);
    EXPECT_EQ(menu->_numInput.Get(Root())->Value(), "1");
    Type("9999");
    EXPECT_FALSE(menu->_btnAdd.Get(Root())->IsEnabled());
    Type("12345");  // a fifth digit is refused
    // The first four digits remain, so the count is 1234; the text is cut short and not clamped to
    // 9999.
    EXPECT_EQ(menu->Count(), 1234);
    // Brings the count down to 1 before the field is emptied, because emptying it from a higher
    // count writes "1" back into the text.
    Type("1");
    // Emptied at 1: the text stays empty and the buy button still answers 1.
    Type("");
    EXPECT_EQ(menu->_numInput.Get(Root())->Value(), "");
    menu->_btnBuy.Get(Root())->OnClick();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 1);
}

TEST_F(WholeSale, ClosingAnswersZeroOnce) {
    auto answer = menu->SetDescription(entry);
    // Any count other than 0 will do here: closing must drop the typed 7 and answer 0.
    Type("7");
    menu->_btnClose.Get(Root())->OnClick();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), 0);
}

}  // namespace
}  // namespace Orvex::Market::test
