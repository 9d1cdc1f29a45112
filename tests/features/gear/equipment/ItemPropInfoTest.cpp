// The bag's item information panel: the sell offer of monster materials, the blessing piece's
// condition colour and reused attribute lines, the element and gem choices that gate the sure
// button, the live counts that end with the panel, and the build-material boxes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Configs/BlessSuitConfig.pb.h"
#include "EquipWidgetFixture.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/ItemPropInfo.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/NumSelect.h"

namespace Orvex::Equipment::Test {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;

// One panel is built for each test and opened again and again through its Init methods, so the
// tests also show what an opening must reset from the one before.
class ItemPropInfoTest : public EquipWidgetFixture {
protected:
    void SetUp() override {
        EquipWidgetFixture::SetUp();
        info = EquipPanelLayouts::BuildItemPropInfo(*canvas, "PropInfo");
    }
    // Returns the user's own stack, not a copy. A test that changes its count later changes what
    // an open panel follows.
    static std::shared_ptr<Data::ItemData> Stack(std::uint32_t id, std::int64_t count) {
        auto item = UserData::Instance().GetItemSafely(id);
        item->Count()->SetValue(count);
        return item;
    }
    template <class T>
    T* Of(const platform::ui::ChildRef<T>& ref) const {
        // A ChildRef holds no widget by itself; it is resolved against the panel's game object at
        // each call.
        return ref.Get(info->GetGameObject());
    }
    bool SureEnabled() const { return Of(info->BtnSure)->IsEnabled(); }
    // The step after the toggle lets the panel react before the test reads the choice or the sure
    // button.
    void Choose(const platform::ui::ChildRef<platform::ui::UiToggle>& toggle) {
        Of(toggle)->Set(true);
        Step();
    }
    // Rewrites one row of the sample table and loads the whole table again. The properties get the
    // ids 1 to the given number, so 3 gives 1, 2 and 3. An id the sample lacks changes nothing, as
    // no row is added.
    void LoadBlessPiece(std::uint32_t id, std::uint32_t rank, int properties) {
        auto rows =
            Data::SchemaCodec::ParseJson<Config::BlessSuitConfig>(platform::Files::ReadAllText(
                TestSupport::TableRows::SampleFile(Config::BlessSuitConfigTable::TableName())));
        for (auto& e : *rows.mutable_contents())
            if (e.key() == id) {
                e.mutable_value()->set_equiprank(rank);
                e.mutable_value()->clear_property();
                for (int p = 0; p < properties; ++p)
                    e.mutable_value()->add_property(static_cast<std::uint32_t>(p + 1));
            }
        tables.Load<Config::BlessSuitConfigTable>(rows);
    }
    ItemPropInfo* info = nullptr;
};

TEST_F(ItemPropInfoTest, OnlyMonsterMaterialsOfferASaleAtTwoHundredEach) {
    struct Case {
        std::uint32_t id;
        bool sellable;
    };
    // Both stacks go through the same panel, the sellable one first, so the second opening must
    // take the sell button and the price of 200 away again.
    for (const Case c : {Case{101001, true}, Case{100014, false}}) {
        info->Init(Stack(c.id, 3));
        Step();
        EXPECT_EQ(Shown(Of(info->BtnSell)->GetGameObject()), c.sellable) << c.id;
        EXPECT_EQ(info->Price(), c.sellable ? 200 : 0) << c.id;
        EXPECT_EQ(Text(Of(info->Count)), "3") << c.id;
    }
    info->Init(Stack(101001, 3));
    Step();
    // Starting at -1 keeps a callback that never ran apart from an offer of 0.
    std::int64_t offered = -1;
    info->OnBtnSellClicked = [&](const std::shared_ptr<Data::ItemData>& stack, std::int64_t total) {
        EXPECT_EQ(stack->ID(), 101001u);
        offered = total;
    };
    // The callback receives the total, 3 × 200 = 600, while the button's Cost label keeps the
    // price of a single piece, 200.
    Click(Of(info->BtnSell)->GetGameObject());
    EXPECT_EQ(offered, 600);
    EXPECT_EQ(Text(Of(info->BtnSell)->GetGameObject()->Find("Cost")->GetComponent<UiLabel>()),
              "200");
    EXPECT_TRUE(Shown(info->GetGameObject()));  // a sale keeps the panel open
}

TEST_F(ItemPropInfoTest, BlessPieceColoursItsConditionAndReusesAttributeLines) {
    UserData::Instance().CurrentLevel()->SetValue(10);
    // The user is at level 10. A piece of rank 11 is out of reach and red; rank 10 is just met and
    // green, so the level may equal the rank.
    for (const auto& [rank, red] : {std::pair{11u, true}, std::pair{10u, false}}) {
        LoadBlessPiece(700011, rank, 4);
        info->InitBless(Stack(700011, 1));
        Step();
        const UiLabel* condition = Of(info->BlessCondition);
        EXPECT_EQ(condition->Text(), UI::TranslationManager::FormatById(10497, rank));
        const auto want = red ? info->Red : info->Green;
        EXPECT_EQ(condition->GetColor().r, want.r) << rank;
        EXPECT_EQ(condition->GetColor().g, want.g) << rank;
    }
    EXPECT_EQ(info->Price(), 100);
    auto lines = info->BlessLines();
    ASSERT_EQ(lines.size(), 4u);
    // Two properties after four: lines 3 and 4 hidden, none cloned.
    LoadBlessPiece(700011, 1, 2);
    info->InitBless(Stack(700011, 1));
    Step();
    // BlessLines also returns the hidden lines. Its size stays 4 after a piece with two
    // properties, so visibility has to be checked line by line.
    lines = info->BlessLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        (std::vector<bool>{Shown(lines[0]->GetGameObject()), Shown(lines[1]->GetGameObject()),
                           Shown(lines[2]->GetGameObject()), Shown(lines[3]->GetGameObject())}),
        (std::vector<bool>{true, true, false, false}));
}

TEST_F(ItemPropInfoTest, ABlessPieceTheSuitTableLacksIsShownUnpricedAndLogged) {
    // A valid piece is shown first, so the failed opening below has a price, a condition text and
    // three lines to clear.
    LoadBlessPiece(700011, 1, 3);
    info->InitBless(Stack(700011, 1));
    Step();
    ASSERT_EQ(info->BlessLines().size(), 3u);
    Config::BlessSuitConfig none;
    // Loading an empty message replaces the table, so the same id that was found a moment ago is
    // now missing.
    tables.Load<Config::BlessSuitConfigTable>(none);
    EXPECT_NO_THROW(info->InitBless(Stack(700011, 1)));
    Step();
    EXPECT_TRUE(Logged("id700011不是有效的祝福套件id"));
    EXPECT_EQ(info->Price(), 0);
    EXPECT_TRUE(Shown(info->GetGameObject()));
    EXPECT_EQ(Of(info->BlessCondition)->Text(), "");
    for (const UiLabel* line : info->BlessLines())
        EXPECT_FALSE(Shown(line->GetGameObject()));
}

TEST_F(ItemPropInfoTest, ElementChoiceStartsEmptyOnEveryOpeningAndGatesSure) {
    info->InitElement(Stack(103010, 5));
    Step();
    // This label uses the multiplication sign ×, while the gem toggles put a plain letter x before
    // their number.
    EXPECT_EQ(Text(Of(info->Count)), "×5");
    EXPECT_FALSE(SureEnabled());
    // The index counts from 0, so this is the third toggle, which stands for id 103003. Choosing
    // it also moves the number from empty to 1, and with both set the sure button is enabled.
    Choose(info->ElementToggles[2]);
    EXPECT_EQ(info->CurrentElementID.Value(), 103003u);
    EXPECT_EQ(Of(info->NumSelect)->Current.Value(), 1);
    EXPECT_TRUE(SureEnabled());
    bool sure = false;
    info->OnSureClicked = [&] { sure = true; };
    Click(Of(info->BtnSure)->GetGameObject());
    EXPECT_TRUE(sure);
    EXPECT_FALSE(Shown(info->GetGameObject()));

    // The same stack is opened a second time, so the choice left over from the first opening must
    // be gone: the id is back at 0 and sure is disabled.
    info->InitElement(Stack(103010, 5));
    Step();
    EXPECT_EQ(info->CurrentElementID.Value(), 0u);
    EXPECT_FALSE(SureEnabled());
}

TEST_F(ItemPropInfoTest, GemBagListsTheGemsOfItsLevelWithTheBagsHeld) {
    info->InitGem(Stack(102103, 2));
    Step();
    std::vector<std::string> names;
    // A gem toggle's object is named after its gem id, which is how the names can be compared with
    // the table. Toggles without a gem are hidden and skipped.
    for (const auto& ref : info->GemToggles) {
        GameObject* go = Of(ref)->GetGameObject();
        if (!Shown(go))
            continue;
        names.push_back(go->Name());
        EXPECT_EQ(Text(go->Find("num")->GetComponent<UiLabel>()), "x2");
    }
    const auto& level3 = Config::GemTable::Instance()->GetGemsIdByLevel(3);
    ASSERT_GE(level3.size(), 1u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], std::to_string(level3[i]));
    // The panel has a fixed number of toggles, so a level with more gems than toggles is cut to
    // what fits.
    EXPECT_EQ(names.size(), std::min(level3.size(), info->GemToggles.size()));
    EXPECT_FALSE(SureEnabled());
    Choose(info->GemToggles[0]);
    EXPECT_EQ(info->GemId.Value(), level3[0]);
    EXPECT_TRUE(SureEnabled());
    // A chosen gem is not enough: with the number at 0 sure is disabled again, at once and without
    // a step.
    Of(info->NumSelect)->Current.SetValue(0);
    EXPECT_FALSE(SureEnabled());
}

TEST_F(ItemPropInfoTest, LiveCountsLastWhileThePanelIsOpen) {
    auto bag = Stack(100014, 2);
    info->InitGodWord(bag);
    Step();
    // The label follows the count without a step in between. After the close button the count goes
    // on to 7, and the label must stay at 5.
    bag->Count()->SetValue(5);
    EXPECT_EQ(Text(Of(info->Count)), "5");
    Click(Of(info->BtnClose)->GetGameObject());
    bag->Count()->SetValue(7);
    EXPECT_EQ(Text(Of(info->Count)), "5");

    auto materials = Stack(100016, 4);
    info->InitBuildMaterial(materials);
    Step();
    const platform::ui::ChildRef<UI::ItemBox>* boxes[] = {
        &info->BuildMaterial1, &info->BuildMaterial2, &info->BuildMaterial3, &info->BuildMaterial4};
    // The four boxes show the items 100014 to 100017 in order, and the loop raises the id by one
    // for each. Every box carries the number of bags held, 4.
    std::uint32_t id = 100014;
    for (const auto* ref : boxes) {
        const UI::ItemBox* box = Of(*ref);
        EXPECT_EQ(box->_name, Config::ItemTable::Instance()->GetName(
                                  Config::ItemTable::Instance()->GetItemById(id)))
            << id;
        EXPECT_EQ(Text(box->Count), "x4") << id;
        ++id;
    }
}

}  // namespace
}  // namespace Orvex::Equipment::Test
