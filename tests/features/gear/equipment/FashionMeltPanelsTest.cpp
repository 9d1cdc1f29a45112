// The fashion list, the fashion tab, the market card and the preview on the sample Show rows
// (1 and 5 head, 2 weapon, 3 back, 4 garment; 2 and 4 not for sale), and the melting panel:
// its order, boxes, click block, refresh and the walk through the slots with better equipment.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EquipScreensFixture.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/ShowTable.h"
#include "features/gear/equipment/EquipFashion.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/FashionBox.h"
#include "features/gear/equipment/FashionDetailMenu.h"
#include "features/gear/equipment/MeltMenu.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ModelFixture.h"
#include "state/records/FashionData.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Equipment::Test {
namespace {

using platform::GameObject;

// The fashion tests use this fixture directly and the melting tests derive from it, so whatever
// SetUp loads is present for both groups.
class FashionMeltPanelsTest : public EquipScreensFixture {
protected:
    void SetUp() override {
        // The base is set up before this class adds its tables and torn down after the seams are
        // reset, so nothing here outlives what it was built on.
        EquipScreensFixture::SetUp();
        shows = tables.LoadSample<Config::ShowTable>();
        tables.LoadSample<Config::ArtifactTable>();  // the hero's summary names its weapon
        EquipPanelLayouts::RegisterAll();
    }
    void TearDown() override {
        // The preview test puts a lambda in the seams that captures an object on its own canvas.
        // Without the reset, a later test could call it with a dangling pointer.
        EquipScreenSeams::Reset();
        EquipScreensFixture::TearDown();
    }
    // Adds the fashion to the player's list without wearing it. The returned reference shares the
    // stored object, so passing it to WearFashion wears that same record. Repeated ids are not
    // checked.
    static FashionRef OwnFashion(std::uint32_t id) {
        auto fashion = std::make_shared<Data::FashionData>();
        fashion->SetID(id);
        UserData::Instance().Fashions().push_back(fashion);
        return fashion;
    }
    // Slots count from 1 here, while EquipListFashion::Init counts them from 0: a fashion worn
    // with slot 3 is listed with Init(worn, 2).
    static void WearFashion(int slot, const FashionRef& fashion) {
        UserData::Instance().Fashion(slot)->SetValue(fashion);
    }
    // Cells are named after their fashion id in decimal, so comparing names checks both content
    // and order.
    static std::vector<std::string> Names(const platform::ui::UiGrid* grid) {
        std::vector<std::string> names;
        for (platform::Transform* t : grid->GetChildList())
            names.push_back(t->GetGameObject()->Name());
        return names;
    }
    // Reads the ids through the row component instead of the object name. Each child must carry an
    // EquipListFashionItem with a fashion set, since neither pointer is checked.
    static std::vector<std::uint32_t> RowIds(const platform::ui::UiGrid* grid) {
        std::vector<std::uint32_t> ids;
        for (platform::Transform* t : grid->GetChildList())
            ids.push_back(
                t->GetGameObject()->GetComponent<EquipListFashionItem>()->Fashion()->ID());
        return ids;
    }

    // Kept so that tests can compare row pointers: a card or callback must hand back the table's
    // own row, not an equal copy.
    std::shared_ptr<const Config::ShowTable> shows;
};

// ---- Fashion list ----

TEST_F(FashionMeltPanelsTest, TheListShowsTheWornFashionAboveTheOtherOwnedOnesOfItsSlot) {
    // Of the four owned fashions only 5 may appear in the grid: 1 is worn and goes into the
    // separate current row, 2 belongs to another slot, and 77 has no Show row to give it a slot.
    const FashionRef worn = OwnFashion(1);
    OwnFashion(2);   // weapon: another slot
    OwnFashion(77);  // no Show row
    OwnFashion(5);
    WearFashion(1, worn);
    EquipListFashion* list = EquipPanelLayouts::BuildFashionList(*canvas);
    GameObject* self = list->GetGameObject();
    list->Init(worn, 0);
    Step();
    EquipListFashionItem* current = list->_currentPref.Get(self);
    EXPECT_TRUE(Shown(current->GetGameObject()));
    // The current row and the grid rows use the same item type, so the label tells them apart:
    // take off for the worn one, put on for the others.
    EXPECT_EQ(TextAt(current->GetGameObject(), "BtnSelect/Label"),
              Says(EquipListFashionItem::TakeOffTextId));
    EXPECT_EQ(RowIds(list->_grid.Get(self)), (std::vector<std::uint32_t>{5}));
    EXPECT_TRUE(list->_gridBig.Get(self)->GetChildList().empty());
    GameObject* row = list->_grid.Get(self)->GetChildList()[0]->GetGameObject();
    EXPECT_EQ(TextAt(row, "BtnSelect/Label"), Says(EquipListFashionItem::PutOnTextId));
    EXPECT_FALSE(Shown(list->_noItemSprite.Get(self)));
}

TEST_F(FashionMeltPanelsTest, TheEmptyMarkerShowsOnlyForAnEmptySlotWithNothingToWear) {
    EquipListFashion* list = EquipPanelLayouts::BuildFashionList(*canvas);
    GameObject* self = list->GetGameObject();
    // An empty slot is passed as a fresh FashionData without an id, not as a null reference.
    list->Init(std::make_shared<Data::FashionData>(), 0);
    Step();
    EXPECT_FALSE(Shown(list->_currentPref.Get(self)->GetGameObject()));
    EXPECT_TRUE(list->_gridBig.Get(self)->GetChildList().empty());
    EXPECT_TRUE(Shown(list->_noItemSprite.Get(self)));

    // The same list is initialised again for the third slot. Its grid is empty too, but the worn
    // fashion keeps the marker hidden: the marker needs both an empty slot and nothing to put on.
    const FashionRef worn = OwnFashion(3);
    WearFashion(3, worn);
    list->Init(worn, 2);
    Step();
    EXPECT_TRUE(list->_grid.Get(self)->GetChildList().empty());
    EXPECT_FALSE(Shown(list->_noItemSprite.Get(self)));
}

TEST_F(FashionMeltPanelsTest, TheFashionTabListsOwnedFashionsNotWornAndSkipsUnknownIds) {
    const FashionRef worn = OwnFashion(1);
    OwnFashion(99);
    OwnFashion(2);
    WearFashion(1, worn);
    auto* menu = Open<EquipMenuLogic>(Main, EquipMenuLogic::MenuName);
    ASSERT_NE(menu, nullptr);
    GameObject* layerGo = menu->Layers[3].Get(menu->GetGameObject());
    ASSERT_NE(layerGo, nullptr);
    Flint::FlintLog::LogErrors = true;
    // Capturing starts after the menu has opened, so an error found below was logged by the tab
    // click or the frames that follow it.
    Data::ModelTest::LogCapture log;
    Click(menu->BtnTabs[3].Get(menu->GetGameObject())->GetGameObject());
    Step(3);
    EXPECT_TRUE(Shown(layerGo));
    auto* layer = layerGo->GetComponentInChildren<EquipMenuFashionLayer>();
    // Three are owned: 1 is left out because it is worn, and 99 because no Show row has that id.
    // One bad id must not stop the rest of the list from filling.
    EXPECT_EQ(Names(layer->Grid.Get(layer->GetGameObject())), (std::vector<std::string>{"2"}));
    const auto errors = log.Of(platform::LogType::Error);
    // The expected text says in Chinese that there is no fashion with key 99. Other error lines
    // are tolerated; one match is enough.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("没有Key == 99的时装") != std::string::npos;
    }));
    EXPECT_FALSE(Shown(layer->NoPropSprite.Get(layer->GetGameObject())));
}

// The grid is empty in both passes, first because nothing is owned and then because the only
// fashion is worn. The marker must therefore depend on ownership and not on the number of cells.
TEST_F(FashionMeltPanelsTest, TheFashionTabMarksAPlayerWithoutFashionsButNotOneWearingAll) {
    for (const bool ownsOne : {false, true}) {
        SCOPED_TRACE(ownsOne);
        UserData::Instance().Fashions().clear();
        if (ownsOne)
            WearFashion(2, OwnFashion(2));
        GameObject* layerGo = UI::LayoutParts::Hidden(UI::LayoutParts::Child(canvas, "Layer"));
        EquipMenuFashionLayer* layer = EquipPanelLayouts::BuildFashionLayer(*layerGo);
        // Activated only after the layer has been built on it, so that its members are in place
        // when it starts running.
        layerGo->SetActive(true);
        Step(3);
        EXPECT_TRUE(layer->Grid.Get(layer->GetGameObject())->GetChildList().empty());
        EXPECT_EQ(Shown(layer->NoPropSprite.Get(layer->GetGameObject())), !ownsOne);
        // The first pass's layer is removed and given a frame to go before the second one is built
        // on the same canvas.
        platform::Component::Destroy(layerGo);
        Step();
    }
}

// ---- Market card ----

TEST_F(FashionMeltPanelsTest, ACardOffersAFashionForSaleAndMasksAnOwnedOne) {
    FashionBox* card = EquipPanelLayouts::BuildFashionBox(*canvas);
    GameObject* self = card->GetGameObject();
    std::vector<const Config::OneShowConfig*> bought;
    card->SetDescription(1, [&](const Config::OneShowConfig* row) { bought.push_back(row); }, {});
    Step();
    EXPECT_TRUE(Shown(card->_btnBuy.Get(self)->GetGameObject()));
    EXPECT_FALSE(Shown(card->_gainDes.Get(self)->GetGameObject()));
    EXPECT_EQ(Text(card->_cost.Get(self)), "500");
    // The sort number is 1 while the fashion can be bought and drops to 0 once it is owned, which
    // lets a list tell the two groups apart.
    EXPECT_EQ(card->SortNumber(), 1);
    Click(card->_btnBuy.Get(self)->GetGameObject());
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0], shows->GetShowConfig(1));

    OwnFashion(1);
    // The card is refreshed by hand after the player's list changes. Both buttons must then be
    // disabled, so an owned fashion can be neither bought again nor previewed from here.
    card->UpdateMe();
    EXPECT_TRUE(Shown(card->_mask.Get(self)));
    EXPECT_FALSE(card->_btnBuy.Get(self)->IsEnabled());
    EXPECT_FALSE(card->_btnPreview.Get(self)->IsEnabled());
    EXPECT_EQ(card->SortNumber(), 0);

    FashionBox* free = EquipPanelLayouts::BuildFashionBox(*canvas);
    free->SetDescription(2, {}, {});
    EXPECT_FALSE(Shown(free->_btnBuy.Get(free->GetGameObject())->GetGameObject()));
    EXPECT_TRUE(Shown(free->_gainDes.Get(free->GetGameObject())->GetGameObject()));
    // There are four fashion slots, so 5 is out of range whether counted from 0 or 1, and gives an
    // empty name instead of failing.
    EXPECT_EQ(FashionBox::GetSlotName(5), "");
    // A null row is ignored: the card keeps row 2 from the call before.
    free->SetDescription(nullptr, {}, {});
    EXPECT_EQ(free->Row(), shows->GetShowConfig(2));
}

// ---- Preview ----

TEST_F(FashionMeltPanelsTest, ThePreviewSwitchesBetweenTheFashionAndTheCurrentLook) {
    UserData::Instance().Fashion(3)->SetValue(OwnFashion(3));
    GameObject* holder = UI::LayoutParts::Child(canvas, "RaidBossView");
    // The menu gets the boss view through this seam. It has to hide the view while the preview is
    // open and show it again on closing, which the checks on ActiveSelf follow.
    EquipScreenSeams::Current().RaidBossViewHolder = [holder] { return holder; };
    const Config::OneShowConfig* back = shows->GetShowConfig(3);
    Data::SimpleUserData dressed = UserData::Instance().ToSimpleData();
    const Data::SimpleUserData before = dressed;
    shows->GetShowConfig(3);
    FashionDetailMenu::ChangeSimpleUserData(dressed, *shows->GetShowConfig(4));
    EXPECT_EQ(dressed.fashion4(), 4u);
    // Starts again from the untouched copy. Otherwise fashion4 would still be 4 from the previous
    // change, and the check that only the slot of row 3 changes would fail.
    dressed = before;
    FashionDetailMenu::ChangeSimpleUserData(dressed, *back);
    EXPECT_EQ(dressed.fashion3(), 3u);
    EXPECT_EQ(dressed.fashion1(), before.fashion1());
    EXPECT_EQ(dressed.fashion2(), before.fashion2());
    EXPECT_EQ(dressed.fashion4(), before.fashion4());

    // The std::any holds exactly a const OneShowConfig pointer. An any_cast matches the exact
    // type, so passing the id or a row by value would not be recognised as a fashion.
    Global->popMenu<FashionDetailMenu>(FashionDetailMenu::MenuName, {}, true, {std::any(back)});
    Step(3);
    auto* menu = Global->getMenu<FashionDetailMenu>();
    ASSERT_NE(menu, nullptr);
    GameObject* self = menu->GetGameObject();
    EXPECT_FALSE(holder->ActiveSelf());
    EXPECT_TRUE(menu->IsInFashion());
    EXPECT_EQ(Text(menu->_btnRevertAndWearLabel.Get(self)), Says(FashionDetailMenu::RevertTextId));
    // RevertPlayerView is a toggle. The menu starts in the fashion with the button offering the
    // revert; one call shows the current look and hides the buff, and a second call brings both
    // back.
    menu->RevertPlayerView();
    EXPECT_FALSE(menu->IsInFashion());
    EXPECT_FALSE(Shown(menu->_fashionbuff.Get(self)->GetGameObject()));
    EXPECT_EQ(Text(menu->_btnRevertAndWearLabel.Get(self)), Says(FashionDetailMenu::TryOnTextId));
    menu->RevertPlayerView();
    EXPECT_TRUE(menu->IsInFashion());
    EXPECT_TRUE(Shown(menu->_fashionbuff.Get(self)->GetGameObject()));
    Click(menu->_btnClose.Get(self)->GetGameObject());
    Step(3);
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_EQ(Global->getMenu<FashionDetailMenu>(), nullptr);
}

// The text "3" looks like a valid fashion id, but the parameter's type decides: a string is
// refused, no menu remains open and an error is logged.
TEST_F(FashionMeltPanelsTest, APreviewParameterThatIsNoFashionOpensNothingAndLogs) {
    Flint::FlintLog::LogErrors = true;
    Data::ModelTest::LogCapture log;
    Global->popMenu<FashionDetailMenu>(FashionDetailMenu::MenuName, {}, true,
                                       {std::any(std::string("3"))});
    Step(3);
    EXPECT_EQ(Global->getMenu<FashionDetailMenu>(), nullptr);
    EXPECT_FALSE(log.Of(platform::LogType::Error).empty());
}

// ---- Melting ----

class MeltPanelTest : public FashionMeltPanelsTest {
protected:
    // Fill the bag and set the red points before calling this, because Init already picks the
    // pieces and sets the menu state. A test that changes the bag afterwards calls PickSix itself.
    MeltMenu* Panel() {
        MeltMenu* menu = EquipPanelLayouts::BuildMeltMenu(*canvas);
        menu->Init();
        Step();
        return menu;
    }
    // Ids are the positions in the bag counted from 1, so an expected list of ids also shows the
    // bag order. Pieces are appended to whatever the bag already holds.
    static void Bag(const std::vector<std::uint32_t>& qualities) {
        auto& bag = UserData::Instance().EquipsInBag();
        for (std::size_t i = 0; i < qualities.size(); ++i) {
            auto piece = Own(static_cast<std::uint32_t>(i + 1), 1);
            piece->SetQuality(qualities[i]);
            bag.push_back(piece);
        }
    }
    // Reads the menu's own ordered list, not the player's bag, and returns fewer than n ids when
    // the list is shorter.
    static std::vector<std::uint32_t> Ids(const MeltMenu& menu, std::size_t n) {
        std::vector<std::uint32_t> ids;
        for (std::size_t k = 0; k < n && k < menu.EquipsInBag().size(); ++k)
            ids.push_back(menu.EquipsInBag()[k]->ID());
        return ids;
    }
    static int ShownBoxes(MeltMenu& menu) {
        int shown = 0;
        for (const auto& box : menu.Equip_)
            shown += Shown(box.Get(menu.GetGameObject())->GetGameObject()) ? 1 : 0;
        return shown;
    }
};

TEST_F(MeltPanelTest, TheSixLowestQualitiesComeFirstInBagOrder) {
    Bag({3, 1, 2, 1, 5, 2, 4, 1, 3, 2});
    MeltMenu* menu = Panel();
    // Quality 1 is held by pieces 2, 4 and 8, and quality 2 by 3, 6 and 10, which fills the six
    // places. Equal qualities must keep their bag order, so the ordering has to be stable.
    EXPECT_EQ(Ids(*menu, 6), (std::vector<std::uint32_t>{2, 4, 8, 3, 6, 10}));
    EXPECT_EQ(ShownBoxes(*menu), 6);
    EXPECT_TRUE(menu->btnMelt.Get(menu->GetGameObject())->IsEnabled());
    EXPECT_FALSE(Shown(menu->NoEquipTip.Get(menu->GetGameObject())));
}

TEST_F(MeltPanelTest, AnEmptyBagShowsTheTipAndDisablesTheButton) {
    Bag({2, 1, 1, 3});
    MeltMenu* menu = Panel();
    EXPECT_EQ(ShownBoxes(*menu), 4);
    UserData::Instance().EquipsInBag().clear();
    // Picking again from the emptied bag must also hide the four boxes filled before, not just
    // skip filling new ones.
    menu->PickSix(false);
    EXPECT_EQ(ShownBoxes(*menu), 0);
    EXPECT_TRUE(Shown(menu->NoEquipTip.Get(menu->GetGameObject())));
    EXPECT_FALSE(menu->btnMelt.Get(menu->GetGameObject())->IsEnabled());
}

TEST_F(MeltPanelTest, ThePressIsBlockedUntilTheNextPick) {
    Bag({1, 1});
    MeltMenu* menu = Panel();
    EXPECT_TRUE(menu->EnableClick());
    menu->Melt();  // no request client: the press is taken all the same
    EXPECT_FALSE(menu->EnableClick());
    // A second press while blocked must not lift the block; only the new pick below does.
    menu->Melt();
    EXPECT_FALSE(menu->EnableClick());
    menu->PickSix(false);
    EXPECT_TRUE(menu->EnableClick());
}

TEST_F(MeltPanelTest, TheWalkOpensTheListSlotBySlotByTheRedPoints) {
    Bag({1});
    // The red points number slots from 1 and BodyPart from 0, so Better2 and Better5 are expected
    // as body parts 1 and 4.
    SetRedPoint(RedPointCondition::Equip_Better2, true);
    SetRedPoint(RedPointCondition::Equip_Better5, true);
    MeltMenu* menu = Panel();
    GameObject* self = menu->GetGameObject();
    EquipList* list = menu->_equipList.Get(self);
    EXPECT_EQ(menu->GetMenuState(), MeltMenu::StateHint);
    menu->PopChangeEquipPanel(0);
    EXPECT_TRUE(list->GetGameObject()->ActiveSelf());
    EXPECT_EQ(list->BodyPart(), 1);
    EXPECT_EQ(menu->GetMenuState(), MeltMenu::StateListOpen);
    // Closing the list continues the walk instead of ending it: from part 1 it passes 2 and 3,
    // which have no red point, and reopens at 4. The next close finds nothing further, so the list
    // and hint go away, the state returns to 0 and clicks are accepted.
    Click(list->BtnClose.Get(list->GetGameObject())->GetGameObject());
    EXPECT_TRUE(list->GetGameObject()->ActiveSelf());
    EXPECT_EQ(list->BodyPart(), 4);
    Click(list->BtnClose.Get(list->GetGameObject())->GetGameObject());
    EXPECT_FALSE(list->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(menu->_betterEquipHintGo.Get(self)));
    EXPECT_EQ(menu->GetMenuState(), 0);
    EXPECT_TRUE(menu->EnableClick());
}

TEST_F(MeltPanelTest, WithoutRedPointsTheWalkJustHidesTheHint) {
    Bag({1});
    MeltMenu* menu = Panel();
    GameObject* self = menu->GetGameObject();
    EXPECT_TRUE(Shown(menu->_betterEquipHintGo.Get(self)));
    EXPECT_EQ(menu->GetMenuState(), 0);  // the hint without an active red point
    // With no red point to stop at, the walk ends at once: the hint is hidden and the list is
    // never opened.
    menu->PopChangeEquipPanel(0);
    EXPECT_FALSE(Shown(menu->_betterEquipHintGo.Get(self)));
    EXPECT_FALSE(menu->_equipList.Get(self)->GetGameObject()->ActiveSelf());
    menu->PopChangeEquipPanel(8);
    EXPECT_FALSE(menu->_equipList.Get(self)->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Equipment::Test
