// The bag menu built from its code template: its starting tab, the bag's cells by rank and their
// quality filter, select-all, the bag count and expansion button, the melting material, the tab
// refusal, the masks, a cell's detail pop-up and the two shortcuts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EquipScreensFixture.h"
#include "features/gear/equipment/EquipDetailMenu.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiToggle.h"
#include "state/model/ItemData.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::Equipment::Test {
namespace {

using platform::GameObject;

// The building screen as the gem-compose shortcut opens it: its parameters are kept.
class BuildingStandIn : public UI::MenuBase {
public:
    BuildingStandIn() = default;
    BuildingStandIn(const BuildingStandIn&) = default;
    PLATFORM_CLONABLE(BuildingStandIn)
    platform::Routine Init(Param param) override {
        // The parameters are stored before the base routine is awaited, so they can be read even
        // if that routine has not finished.
        Params = param;
        co_await UI::MenuBase::Init();
    }
    Param Params;
};

// The helpers resolve the menu's child references against the menu's own object, so a test needs
// only the pointer that OpenBag returns.
class EquipBagMenuTest : public EquipScreensFixture {
protected:
    // Two steps follow the opening because the tests read the grid and its labels at once. The
    // result can be null, so a test asserts on it before using it.
    EquipMenuLogic* OpenBag() {
        EquipMenuLogic* menu = Open<EquipMenuLogic>(Main, EquipMenuLogic::MenuName);
        Step(2);
        return menu;
    }
    // The cells in the grid, by name (the piece's kind).
    static std::vector<std::string> Cells(EquipMenuLogic* menu) {
        // The names come out in the grid's child order, so comparing the whole vector checks the
        // sorting as well as the contents.
        std::vector<std::string> names;
        for (platform::Transform* t : menu->EquipGrid.Get(menu->GetGameObject())->GetChildList())
            names.push_back(t->GetGameObject()->Name());
        return names;
    }
    // Counts the cells under the first layer, inactive ones included, so cells hidden by a filter
    // still count. One EquipItem there does not stand for an owned piece and is subtracted: five
    // pieces give six components and the result 5.
    static int CellObjects(EquipMenuLogic* menu) {
        GameObject* layer = menu->Layers[0].Get(menu->GetGameObject());
        return static_cast<int>(layer->GetComponentsInChildren<EquipItem>(true).size()) - 1;
    }
    static GameObject* Part(EquipMenuLogic* menu, const platform::ui::ChildRef<GameObject>& ref) {
        return ref.Get(menu->GetGameObject());
    }
    static platform::ui::UiToggle* Tab(EquipMenuLogic* menu, std::size_t i) {
        return menu->BtnTabs[i].Get(menu->GetGameObject());
    }
    // Flips the flag of each numbered button and then runs the menu's filter routine. The flags
    // persist between calls, so passing the same numbers again turns them off. Button n stands for
    // rank n + 1.
    void Filter(EquipMenuLogic* menu, std::initializer_list<int> buttons) {
        GameObject* filter = Part(menu, menu->FilterMenu);
        for (int b : buttons)
            menu->OnBtnFilterTypeToggle(filter->Find(std::to_string(b)));
        menu->StartCoroutine(menu->Filter());
        Step(2);
    }
};

// Four tabs allow the indexes 0 to 3, so 7 becomes 3, -2 becomes 0, and 2 is kept as asked.
TEST_F(EquipBagMenuTest, TheStartingTabIsClampedToTheTabs) {
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->BtnTabs.size(), 4u);
    for (const auto& [asked, kept] : {std::pair{7, 3}, {-2, 0}, {2, 2}}) {
        menu->SetStartingTab(asked);
        EXPECT_EQ(menu->StartingTab(), kept) << asked;
    }
}

TEST_F(EquipBagMenuTest, AnEmptyBagShowsItsPictureAndTextAndSelectAllDoesNothing) {
    // The single piece is worn. This shows that the bag counts as empty when the player owns
    // pieces but wears them all.
    Wear(1, Own(11, 1));
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Cells(menu).empty());
    EXPECT_TRUE(Shown(Part(menu, menu->NoItemSprite)));
    EXPECT_EQ(Text(menu->NoItemLabel.Get(menu->GetGameObject())), Says(10394));
    // With no cell to mark, the click must leave both the selected state and the caption
    // unchanged. The caption becomes text 10399 only when something was selected.
    Click(Part(menu, menu->BtnSelectAll));
    EXPECT_FALSE(menu->IsSelected());
    EXPECT_EQ(TextAt(Part(menu, menu->BtnSelectAll), "Label"), Says(10395));
}

// The sort is by rank first and keeps the store order within a rank: 203 was added before 201 and
// stays before it, although its number is higher.
TEST_F(EquipBagMenuTest, CellsGoByRankInStoreOrderAndAKindWithoutRowIsLeftOut) {
    Wear(1, Own(10, 301));  // worn: never a cell
    Own(1, 203);            // A, rank 3
    Own(2, 1);              // B, rank 1
    Own(3, 9999);           // no row
    Own(4, 201);            // C, rank 3
    Own(5, 102, 7);         // D, rank 2, level 7
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Cells(menu), (std::vector<std::string>{"1", "102", "203", "201"}));
    EXPECT_FALSE(Shown(Part(menu, menu->NoItemSprite)));
    // Searches the captured lines for this message instead of comparing the whole list, so other
    // errors logged while opening do not matter.
    EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [](const std::string& line) {
        return line.find("EquipConfig EID = 9999 not Found.") != std::string::npos;
    }));
    // Child 1 is the second cell, kind 102, the one piece here that was given level 7.
    GameObject* d =
        menu->EquipGrid.Get(menu->GetGameObject())->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(TextAt(d, "lv"), "7");
    auto* cell = d->GetComponent<EquipItem>();
    EXPECT_EQ(cell->Bg.Get(d)->SpriteName(), "0_2");
    EXPECT_EQ(cell->Icon.Get(d)->SpriteName(), "equip_2_2");

    // Select-all marks the grid's cells and flips its caption.
    Click(Part(menu, menu->BtnSelectAll));
    EXPECT_TRUE(Shown(cell->Selected.Get(d)));
    EXPECT_EQ(TextAt(Part(menu, menu->BtnSelectAll), "Label"), Says(10399));
    // Clears the marks directly, without a second click on the button.
    menu->ResetSelectStatus();
    EXPECT_FALSE(Shown(cell->Selected.Get(d)));

    // A click opens the piece's detail on the main-menu group.
    Click(d);
    Step();
    // The detail is looked up on Main, because it is opened beside the bag menu and not inside it.
    auto* detail = Main->getMenu<EquipDetailMenu>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Text(detail->_equipLevel.Get(detail->GetGameObject())), "7");
}

// The pieces are added out of rank order, so a correct grid can only come from sorting. Hidden
// cells leave the grid's child list but still exist under the layer.
TEST_F(EquipBagMenuTest, TheFilterShowsTheChosenRanksInRankOrderAndTheBagIsBuiltOnce) {
    for (const auto& [id, eid] :
         {std::pair{1u, 301u}, {2u, 101u}, {3u, 1u}, {4u, 401u}, {5u, 102u}})
        Own(id, eid);
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    // Button 3 is pressed before button 1, yet the rank 2 cells come first: the order of pressing
    // has no effect on the order of the cells.
    Filter(menu, {3, 1});  // ranks 4 and 2
    EXPECT_EQ(Cells(menu), (std::vector<std::string>{"101", "102", "301"}));
    EXPECT_TRUE(Part(menu, menu->FilterMenu)->Find("3/mark")->ActiveSelf());
    Filter(menu, {3, 1});  // no flag: every cell
    EXPECT_EQ(Cells(menu), (std::vector<std::string>{"1", "101", "102", "301", "401"}));

    // A filter that leaves the grid empty, then the bag tab again: no second bag.
    Filter(menu, {2});  // rank 3: none owned
    EXPECT_TRUE(Cells(menu).empty());
    // Turning the tab off and on selects it anew while the menu stays open, which is the moment a
    // second set of cells could be built.
    Tab(menu, 0)->Set(false);
    Tab(menu, 0)->Set(true);
    Step();
    EXPECT_TRUE(Cells(menu).empty());
    // The grid is still filtered to nothing, so its child list cannot tell whether the bag was
    // rebuilt. The object count can: a second build would give ten instead of five.
    EXPECT_EQ(CellObjects(menu), 5);
}

TEST_F(EquipBagMenuTest, ATabWithoutItsLayerKeepsTheShownTab) {
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->CurrentTab(), Tab(menu, 0));
    // Only layer 0 is left, so the tab at index 1 has no layer to show and the switch must be
    // refused.
    menu->Layers.resize(1);
    platform::ui::UiToggle* gems = Tab(menu, 1);
    gems->GetGameObject()->SetActive(true);
    gems->Set(true);
    // A refusal has to restore the whole state: the current tab, its toggle value, its layer and
    // the melting button that goes with it.
    EXPECT_EQ(menu->CurrentTab(), Tab(menu, 0));
    EXPECT_TRUE(Tab(menu, 0)->Value());
    EXPECT_TRUE(Shown(menu->Layers[0].Get(menu->GetGameObject())));
    EXPECT_TRUE(Shown(Part(menu, menu->BtnMelting)));
}

TEST_F(EquipBagMenuTest, TheBagCountTheExpansionButtonAndTheMeltingStackFollowTheStore) {
    UserData& user = UserData::Instance();
    // Capacity is 50 plus 10 for each expansion: 2 give 70, 9 give 140 and 10 give 150.
    user.BagExpansion()->SetValue(2);
    // This piece is worn and does not count, so 38 owned pieces show as 37.
    Wear(1, Own(100, 1));
    for (std::uint32_t i = 0; i < 37; ++i)
        Own(200 + i, 2);
    // The material has no record yet. Opening the menu must create one with count 0, so that the
    // label has a value to follow.
    ASSERT_EQ(user.GetItem(100004), nullptr);
    // The red point is lit before the menu opens, so finding it off afterwards shows that the
    // opening cleared it.
    user.RedPointSubjects()[Data::RedPointCondition::Item_SpecialB] =
        Data::MakeReactive<bool>(true);
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    const GameObject* self = menu->GetGameObject();
    EXPECT_EQ(Text(menu->BagContent.Get(self)), "37/70");
    ASSERT_NE(user.GetItem(100004), nullptr);
    EXPECT_EQ(user.GetItem(100004)->Count()->Value(), 0);
    EXPECT_EQ(Text(menu->MeltingCount.Get(self)), "0");
    // The count stands beside the melting material's icon, on its row, clear of it.
    {
        const GameObject* icon = self->Find("Layers/0/MeltingIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(Shown(icon));
        EXPECT_EQ(icon->GetComponent<platform::ui::UiSprite>()->SpriteName(), "item_100004");
        // Corner 0 is read as the left edge and corner 2 as the right edge, while corners 0 and 1
        // give the bottom and top of that left edge.
        const auto iconBox = icon->GetComponent<platform::ui::UiWidget>()->WorldCorners();
        auto* count = menu->MeltingCount.Get(self);
        const auto countBox = count->WorldCorners();
        EXPECT_EQ(count->Alignment(), platform::ui::TextAlignment::Left);
        // The icon must end before the text begins, with a gap below 20 units, and their vertical
        // centres may differ by at most 1.
        EXPECT_LE(iconBox[2].x, countBox[0].x);
        EXPECT_GT(iconBox[2].x, countBox[0].x - 20.0f);
        EXPECT_NEAR((iconBox[0].y + iconBox[1].y) / 2, (countBox[0].y + countBox[1].y) / 2, 1.0f);
    }
    EXPECT_FALSE(user.RedPointSubjects().at(Data::RedPointCondition::Item_SpecialB)->Value());
    user.GetItem(100004)->Count()->SetValue(40);
    EXPECT_EQ(Text(menu->MeltingCount.Get(self)), "40");

    // The button is still offered at 9 expansions and disappears at 10. Both the button and the
    // label react to the changed value without reopening the menu.
    for (const auto& [expansions, shown, content] :
         {std::tuple{9, true, "37/140"}, {10, false, "37/150"}}) {
        user.BagExpansion()->SetValue(expansions);
        EXPECT_EQ(Shown(Part(menu, menu->BtnBagExpand)), shown) << expansions;
        EXPECT_EQ(Text(menu->BagContent.Get(self)), content);
    }
    Own(300, 3);
    EXPECT_EQ(Text(menu->BagContent.Get(self)), "38/150");
    EXPECT_EQ(Cells(menu).size(), 37u);  // the cells are not rebuilt
}

TEST_F(EquipBagMenuTest, AClickMaskClosesItsPanelAndShowsTheMenusMask) {
    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    GameObject* filter = Part(menu, menu->FilterMenu);
    Click(Part(menu, menu->BtnFilter));
    ASSERT_TRUE(Shown(filter));
    Click(filter->Find("Shade/clickMask"));
    EXPECT_FALSE(filter->ActiveSelf());
    // ActiveSelf reads the object's own flag, so the result does not depend on whether its parents
    // are shown.
    EXPECT_TRUE(menu->GetGameObject()->Find("mask")->ActiveSelf());
    menu->ShowMask(false);
    EXPECT_FALSE(menu->GetGameObject()->Find("mask")->ActiveSelf());
}

TEST_F(EquipBagMenuTest, TheShortcutsCloseTheMenuThenRunTheSmithyOrOpenGemComposing) {
    ORVEX_MENU("BuildingUpgradeMenu", BuildingStandIn);
    int smithyClicks = 0;
    UI::MenuBase* switched = nullptr;
    // The handler is a coroutine, so it needs the co_return although it has nothing to wait for.
    // It captures locals by reference, which stay alive through the steps below.
    EquipScreenSeams::Current().SmithyClick = [&]() -> platform::Routine {
        ++smithyClicks;
        co_return;
    };
    EquipScreenSeams::Current().TabToFunction2 = [&](UI::MenuBase& building) {
        switched = &building;
    };

    EquipMenuLogic* menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    menu->OnBtnMeltingClicked();
    // The smithy handler runs after the menu has closed, so time has to pass before both results
    // can be checked.
    StepSeconds(2);
    EXPECT_EQ(Main->getMenu<EquipMenuLogic>(), nullptr);
    EXPECT_EQ(smithyClicks, 1);

    menu = OpenBag();
    ASSERT_NE(menu, nullptr);
    menu->OnBtnGemComposeClicked();
    StepSeconds(3);
    EXPECT_EQ(Main->getMenu<EquipMenuLogic>(), nullptr);
    ASSERT_NE(switched, nullptr);
    auto* building = dynamic_cast<BuildingStandIn*>(switched);
    ASSERT_NE(building, nullptr);
    ASSERT_EQ(building->Params.size(), 1u);
    // any_cast needs the exact stored type: a plain int 2 would throw here instead of comparing
    // equal.
    EXPECT_EQ(std::any_cast<std::uint32_t>(building->Params[0]), 2u);
}

}  // namespace
}  // namespace Orvex::Equipment::Test
