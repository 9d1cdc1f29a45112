// The gift cell drawn from its record and the gift tables: counts left, the veil and its text, the
// next turn shown ahead, the discount, gift charges without a limit, and redraws on a count change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/shop/GiftChargeTable.h"
#include "data/shop/GiftTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ExtraParamData.h"
#include "state/records/GiftData.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/GiftBox.h"

namespace Orvex::Market::test {
namespace {

using UI::GiftBox;
using namespace UI::LayoutParts;

// Gift 1: turn 1 of 3 for 100 at 80, turn 2 of 2; gift 2: turn 1 only; gift 3: a turn-0 offer.
constexpr const char* kGifts = R"({"Contents": {
  "1": {"Name": "One", "Icon": "g1", "Gift": [
    {"Order": 1, "Limit": 3, "Price": "100", "Discount": 80},
    {"Order": 2, "Limit": 2, "Price": "200", "Discount": 50}]},
  "2": {"Name": "Two", "Gift": [{"Order": 1, "Limit": 3, "Price": "10", "Discount": 90}]},
  "3": {"Name": "Three", "Gift": [{"Order": 1, "Limit": 1, "Price": "10"},
                                  {"Order": 0, "Limit": 4, "Price": "30", "Discount": 70}]}}})";
constexpr const char* kCharges = R"({"Contents": {
  "101": {"Name": "Pack", "Icon": "c1", "Gift": [{"Limit": 2, "Price": "600", "Discount": 40}]},
  "102": {"Name": "Free", "Gift": [{"Limit": 0, "Price": "300"}]}}})";

class GiftBoxCell : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        rows.Load<Config::GiftTable>(kGifts);
        rows.Load<Config::GiftChargeTable>(kCharges);
        platform::GameObject* root = platform::GameObject::Create("Gift");
        box = root->AddComponent<GiftBox>();
        box->BtnBuy = Ref(Button(root, "BtnBuy", "购买", "Label", 120, 48, 0, -80));
        box->Mask = Ref(Hidden(Child(root, "Mask")));
        box->MaskLabel = Ref(Label(box->Mask.Get(root), "MaskLabel", 200, 0, 0, 24));
        box->NameLabel = Ref(Label(root, "Name", 200, 0, 60, 24));
        box->Icon = Ref(Sprite(root, "Icon", "", 80, 80, 0, 0));
        box->Price = Ref(Label(root, "Price", 80, 30, -40, 20));
        box->_costIcon = Ref(Sprite(root, "CostIcon", "", 28, 28, -20, -40));
        box->Discount = Ref(Label(root, "Discount", 80, 60, 60, 20));
        box->CountLabel = Ref(Label(root, "Count", 120, 0, -20, 20));
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    static std::shared_ptr<Data::GiftData> Record(std::uint32_t id, std::int32_t bought,
                                                  std::int32_t turn) {
        auto record = std::make_shared<Data::GiftData>();
        record->SetID(id);
        record->BoughtTime()->SetValue(bought);
        record->SetTurn(turn);
        return record;
    }
    platform::GameObject* Root() const { return box->GetGameObject(); }
    std::string Text(platform::ui::ChildRef<platform::ui::UiLabel>& label) const {
        return label.Get(Root())->Text();
    }
    bool Veiled() const { return box->Mask.Get(Root())->ActiveSelf(); }
    bool Buyable() const { return box->BtnBuy.Get(Root())->IsEnabled(); }
    static std::string Tr(std::int32_t id) {
        return UI::TranslationManager::GetTransResultById(id);
    }

    TestSupport::TableRows rows;
    GiftBox* box = nullptr;
};

TEST_F(GiftBoxCell, MarketGiftByTurnAndCount) {
    struct Case {
        std::uint32_t id;
        std::int32_t bought, turn;
        bool veiled;
        std::string count, veil, price, discount;
    };
    const Case cases[] = {
        {1, 1, 1, false, "[168b00]2 [-][240505]/ 3[-]", "", "100", "20%OFF"},
        // Sold out with a next turn: 10448, and the next turn's price and discount ahead.
        {1, 3, 1, true, "[ff0000]0 [-][240505]/ 3[-]", Tr(10448), "200", "50%OFF"},
        // Sold out for good: no next turn, no turn 0.
        {2, 3, 1, true, "[ff0000]0 [-][240505]/ 3[-]", Tr(10447), "10", "10%OFF"},
        {1, 2, 2, true, "[ff0000]0 [-][240505]/ 2[-]", Tr(10447), "200", "50%OFF"},
        // A turn with no offer of its own and no turn 0: the last offer, sold.
        {2, 0, 4, true, "[ff0000]0 [-][240505]/ 3[-]", Tr(10447), "10", "10%OFF"},
        // The turn-0 offer serves every later turn, so it is never sold for good.
        {3, 1, 1, true, "[ff0000]0 [-][240505]/ 1[-]", Tr(10448), "30", "30%OFF"},
        {3, 4, 7, true, "[ff0000]0 [-][240505]/ 4[-]", Tr(10448), "30", "30%OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " bought " + std::to_string(c.bought) + " turn " +
                     std::to_string(c.turn));
        box->SetGiftDescription(Record(c.id, c.bought, c.turn), {});
        EXPECT_EQ(Veiled(), c.veiled);
        EXPECT_EQ(Buyable(), !c.veiled);
        EXPECT_EQ(Text(box->CountLabel), c.count);
        if (c.veiled) {
            EXPECT_EQ(Text(box->MaskLabel), c.veil);
        }
        EXPECT_EQ(Text(box->Price), c.price);
        EXPECT_EQ(Text(box->Discount), c.discount);
    }
}

TEST_F(GiftBoxCell, RedrawsWithItsRecordAndHandsItToTheBuyButton) {
    auto record = Record(1, 0, 1);
    std::shared_ptr<Data::GiftData> clicked;
    box->SetGiftDescription(record, [&](const std::shared_ptr<Data::GiftData>& g) { clicked = g; });
    EXPECT_EQ(Text(box->NameLabel), "One");
    EXPECT_EQ(box->Icon.Get(Root())->SpriteName(), "g1");
    EXPECT_EQ(Text(box->CountLabel), "[168b00]3 [-][240505]/ 3[-]");
    box->BtnBuy.Get(Root())->OnClick();
    EXPECT_EQ(clicked, record);
    record->BoughtTime()->SetValue(3);
    EXPECT_TRUE(Veiled());
    EXPECT_FALSE(Buyable());

    // Bound to another record, the first one's changes no longer reach the cell.
    box->SetGiftDescription(Record(2, 0, 1), {});
    record->BoughtTime()->SetValue(0);
    EXPECT_EQ(Text(box->CountLabel), "[168b00]3 [-][240505]/ 3[-]");
    EXPECT_EQ(Text(box->Price), "10");

    box->SetGiftDescription(nullptr, {});
    EXPECT_FALSE(Root()->ActiveSelf());
}

TEST_F(GiftBoxCell, GiftChargesCountTheirWindowAndMayHaveNoLimit) {
    auto counter = std::make_shared<Data::ExtraParamData>();
    counter->Value()->SetValue(1);
    std::uint32_t clickedKey = 0;
    box->SetGiftChargeDescription(
        counter, 101,
        [&](const std::shared_ptr<Data::ExtraParamData>&, std::uint32_t key) { clickedKey = key; });
    EXPECT_EQ(Text(box->CountLabel), "[168b00]1 [-][240505]/ 2[-]");
    EXPECT_EQ(Text(box->Price), UI::TranslationManager::Format(Tr(10936), "600"));
    EXPECT_EQ(Text(box->Discount), "60%OFF");
    EXPECT_FALSE(box->_costIcon.Get(Root())->GetGameObject()->ActiveSelf());
    EXPECT_EQ(box->Price.Get(Root())->GetTransform()->LocalPosition().x, 0.0f);
    box->BtnBuy.Get(Root())->OnClick();
    EXPECT_EQ(clickedKey, 101u);
    // The purchase push raises the counter: the cell redraws by itself.
    counter->Value()->SetValue(2);
    EXPECT_TRUE(Veiled());
    EXPECT_EQ(Text(box->MaskLabel), Tr(10447));
    EXPECT_EQ(Text(box->CountLabel), "[ff0000]0 [-][240505]/ 2[-]");
    EXPECT_FALSE(Buyable());

    // Limit 0: never sold out, no count shown.
    auto free = std::make_shared<Data::ExtraParamData>();
    free->Value()->SetValue(50);
    box->SetGiftChargeDescription(free, 102, {});
    EXPECT_FALSE(Veiled());
    EXPECT_TRUE(Buyable());
    EXPECT_FALSE(box->CountLabel.Get(Root())->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Market::test
