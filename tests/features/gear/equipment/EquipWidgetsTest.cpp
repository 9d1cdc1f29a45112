// The equipment widgets built from their code templates: the value differences, the auto-sell
// switches and their stored flags, the gem picker and the one-key hint's parts.
#include <fstream>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "EquipWidgetFixture.h"
#include "battle/flow/GameManager.h"
#include "data/idle/OnHookCalculater.h"
#include "features/gear/equipment/AutoSellMenu.h"
#include "features/gear/equipment/EquipWidgetLayouts.h"
#include "features/gear/equipment/GemSelect.h"
#include "features/gear/equipment/OneKeyEquipHint.h"
#include "features/gear/equipment/UIShowDifference.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "state/model/ItemData.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Equipment::Test {
namespace {

using Data::LocalSettings;
using platform::GameObject;

class EquipWidgetsTest : public EquipWidgetFixture {};

// ---- Value differences ----

TEST_F(EquipWidgetsTest, ADifferenceShowsItsSignColourAndArrow) {
    UIShowDifference* diff = EquipWidgetLayouts::BuildDifference(*canvas, "Diff");
    diff->_upColor = {0, 1, 0, 1};
    diff->_downColor = {1, 0, 0, 1};
    GameObject* up = diff->_upArrow.Get(diff->GetGameObject());
    GameObject* down = diff->_downArrow.Get(diff->GetGameObject());
    platform::ui::UiLabel* label = diff->_differentLabel.Get(diff->GetGameObject());
    struct Case {
        std::int32_t diff;
        const char* text;
        bool gain;
    };
    // The loss runs before the gain, so the same widget must swap colour and arrow on the second
    // pass. The order also matters further down: the zero check expects the label to still read
    // "+12" from the last case.
    for (const Case c : {Case{-7, "-7", false}, Case{12, "+12", true}}) {
        SCOPED_TRACE(c.diff);
        // A loss brings its own minus sign from the number, while a gain needs the plus put in
        // front: -7 gives "-7" and 12 gives "+12".
        diff->SetDescription(c.diff);
        EXPECT_TRUE(diff->GetGameObject()->ActiveSelf());
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_EQ(label->GetColor(), c.gain ? diff->_upColor : diff->_downColor);
        EXPECT_EQ(up->ActiveSelf(), c.gain);
        EXPECT_EQ(down->ActiveSelf(), !c.gain);
    }
    // Zero counts as no difference: the whole widget hides and the label is left as it was.
    diff->SetDescription(0);
    EXPECT_FALSE(diff->GetGameObject()->ActiveSelf());
    EXPECT_EQ(label->Text(), "+12");  // nothing else changes
}

TEST_F(EquipWidgetsTest, AnAttributeLineRoundsBothValuesUpBeforeTheDifference) {
    UIShowAttrDifference* line = EquipWidgetLayouts::BuildAttrDifference(*canvas, "Line");
    GameObject* owner = line->GetGameObject();
    // The first value is the one shown and the second the one it is compared with. 10.2 rounds up
    // to 11 and 9.9 to 10, so the line reads "+11" and the difference is 11 - 10 = "+1".
    line->SetDescription({100u, {10.2f, 9.9f}});
    EXPECT_EQ(Text(line->_attrName.Get(owner)), "物攻");
    EXPECT_EQ(Text(line->_attrValue.Get(owner)), "+11");
    UIShowDifference* diff = line->_showDiff.Get(owner);
    EXPECT_TRUE(diff->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Text(diff->_differentLabel.Get(diff->GetGameObject())), "+1");

    // An attribute without a name: its line hides, the difference beside it still shows.
    line->SetDescription({999u, {3.0f, 5.5f}});
    EXPECT_FALSE(line->_attrName.Get(owner)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(line->_attrValue.Get(owner)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(diff->GetGameObject()->ActiveSelf());
    // 3.0 stays 3 and 5.5 becomes 6, hence -3. Subtracting first would give -2.5, which rounds up
    // to -2, so this case pins the order of rounding and subtracting.
    EXPECT_EQ(Text(diff->_differentLabel.Get(diff->GetGameObject())), "-3");

    // Without a difference widget the line alone is written.
    line->_showDiff.Set(nullptr);
    // With the reference cleared, SetDescription has to skip the difference and still write the
    // line; 4.0 is already whole and stays "+4".
    line->SetDescription({110u, {4.0f, 1.0f}});
    EXPECT_EQ(Text(line->_attrValue.Get(owner)), "+4");
}

// ---- Auto-sell switches ----

class AutoSellTest : public EquipWidgetFixture {
protected:
    AutoSellMenu* Panel() {
        AutoSellMenu* menu = EquipWidgetLayouts::BuildAutoSellMenu(*canvas);
        Step();
        return menu;
    }
    // Reads the marks as the player sees them, not the stored flags. The result has one entry per
    // mark, so comparing it with a list of five also checks how many marks the template made.
    std::vector<bool> Ticks(AutoSellMenu* menu) {
        std::vector<bool> ticks;
        for (const auto& mark : menu->FilterMark)
            ticks.push_back(mark.Get(menu->GetGameObject())->ActiveSelf());
        return ticks;
    }
    // The index counts from 0 while ranks count from 1: index 0 is the switch of rank 1.
    void ClickRank(AutoSellMenu* menu, std::size_t i) {
        Click(menu->FilterCollider[i].Get(menu->GetGameObject()));
    }
    // Unloading drops the settings held in memory, so the next LocalSettings::Instance() call
    // works for the player id set here. Setting the id alone would not show whether flags survive
    // a reload.
    static void Relogin(std::uint32_t playerId) {
        LocalSettings::Unload();
        UserData::Instance().ID()->SetValue(playerId);
    }
    static const std::vector<bool> None;
};
// The length is part of the value: a vector comparison fails on a list of another size even when
// all its flags are false.
const std::vector<bool> AutoSellTest::None(5, false);

TEST_F(AutoSellTest, TicksAreStoredPerPlayerWhenThePanelHides) {
    Relogin(7);
    AutoSellMenu* menu = Panel();
    menu->InitOnHookSettings();
    EXPECT_EQ(Ticks(menu), None);  // a new player
    ClickRank(menu, 0);
    ClickRank(menu, 1);
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{true, true, false, false, false}));
    menu->GetGameObject()->SetActive(false);  // saved here

    // Going through Unload for the same player means the flags below come from the store, not from
    // the object the panel's clicks changed.
    Relogin(7);
    EXPECT_EQ(LocalSettings::Instance().EquipAutoSell(),
              (std::vector<bool>{true, true, false, false, false}));
    Relogin(8);  // another player on the device
    EXPECT_EQ(LocalSettings::Instance().EquipAutoSell(), None);
    Relogin(7);
    // The same panel is shown again, and InitOnHookSettings must bring its marks in line with the
    // player who is current now.
    menu->GetGameObject()->SetActive(true);
    menu->InitOnHookSettings();
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(AutoSellTest, InitAgainReplacesTheHandlersAndOnlyFiveSwitchesAreWired) {
    AutoSellMenu* menu = Panel();
    // A sixth collider with no sixth mark or flag behind it. Wiring by the length of
    // FilterCollider would give it a handler for an index the five flags do not have.
    GameObject* extra = platform::ui::UiTools::AddChild(menu->GetGameObject(), "Filter6");
    menu->FilterCollider.push_back(UI::LayoutParts::Ref(extra));
    menu->InitOnHookSettings();
    // The second call must replace the click handlers. If it added another set, one click would
    // flip the flag to true and straight back to false.
    menu->InitOnHookSettings();
    ClickRank(menu, 2);
    // The panel is still shown here, so the click itself updates the settings in memory; hiding
    // the panel is what stores them.
    EXPECT_TRUE(LocalSettings::Instance().EquipAutoSell()[2]);  // flipped once, not twice
    EXPECT_EQ(platform::ui::UiEventListener::Get(extra)->onClick.Count(), 0u);
}

TEST_F(AutoSellTest, AStoreThatDoesNotReadOrIsShortGivesFalseFlags) {
    Relogin(9);
    {
        // The player id leads the file name, so this is the store player 9 loads. It is written
        // before the settings are first asked for, and the inner block closes the stream so the
        // text is on disk by then.
        std::ofstream bad(folder.Path() / "9Settings.ini", std::ios::binary);
        bad << "not a settings store";
    }
    AutoSellMenu* menu = Panel();
    menu->InitOnHookSettings();
    EXPECT_EQ(Ticks(menu), None);
    // A click after the failed load must still work, and the hide that follows must replace the
    // unreadable file with one that loads.
    ClickRank(menu, 4);
    menu->GetGameObject()->SetActive(false);
    Relogin(9);
    EXPECT_EQ(LocalSettings::Instance().AutoSellFlags(),
              (std::array<bool, 5>{false, false, false, false, true}));

    // A list of two: the missing ranks read false, and a click fills the list up to five.
    LocalSettings::Instance().SetEquipAutoSell({true, false});
    // AutoSellFlags returns a fixed array of five, whatever length the stored list has: {true,
    // false} reads as true followed by four false.
    EXPECT_EQ(LocalSettings::Instance().AutoSellFlags(),
              (std::array<bool, 5>{true, false, false, false, false}));
    menu->GetGameObject()->SetActive(true);
    menu->InitOnHookSettings();
    EXPECT_EQ(Ticks(menu), (std::vector<bool>{true, false, false, false, false}));
    // Index 3 lies beyond the two stored entries, so the list has to grow before the flip: {true,
    // false} becomes five entries with only 0 and 3 true.
    ClickRank(menu, 3);
    EXPECT_EQ(LocalSettings::Instance().EquipAutoSell(),
              (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(AutoSellTest, TheIdleGoldMultiplierAddsTheGainOfEveryTickedRank) {
    LocalSettings::Instance().SetEquipAutoSell({true, true, false, false, false});
    const auto flags = LocalSettings::Instance().AutoSellFlags();
    const auto smelt = Config::SmeltTable::Instance();
    // The ticked flags 0 and 1 stand for ranks 1 and 2, so these are the two gains the multiplier
    // has to add up.
    const float gains = smelt->GetGoldGainByRank(1) + smelt->GetGoldGainByRank(2);
    // The multiplier starts at 1 and a null buff map adds nothing to it.
    EXPECT_FLOAT_EQ(Data::OnHookCalculater::GetGoldBuff(nullptr, flags), 1 + gains);
    // The buff is added to the same sum, not multiplied in: 0.5 raises the result by exactly 0.5,
    // whatever the smelt gains are.
    Data::OnHookCalculater::BuffMap buffs{{301u, 0.5f}};  // the gold buff
    EXPECT_FLOAT_EQ(Data::OnHookCalculater::GetGoldBuff(&buffs, flags), 1 + gains + 0.5f);
}

// ---- Gem picker ----

constexpr std::uint32_t kGemA = 102001;   // level 4 of family 1, two buffs
constexpr std::uint32_t kGemB = 102002;   // level 4 of family 2
constexpr std::uint32_t kGemC = 102011;   // level 5 of family 3
constexpr std::uint32_t kScale = 101001;  // a bag item that is not a gem

// The tests fill the bag with Hold and then call Open, since the picker builds its lists when it
// is initialised. The socket property is shared with the picker and reused across openings.
class GemSelectTest : public EquipWidgetFixture {
protected:
    // The base set-up comes first because the tables and the canvas used here belong to it. The
    // gem table gets only three rows, which lets a test hold an id that has no gem row.
    void SetUp() override {
        EquipWidgetFixture::SetUp();
        tables.Load<Config::GemTable>(R"({"Contents": {
            "102001": {"Level": 4, "Type": 1, "Param": [1, 2]},
            "102002": {"Level": 4, "Type": 2, "Param": [3]},
            "102011": {"Level": 5, "Type": 3, "Param": [4]}}})");
        picker = EquipWidgetLayouts::BuildGemSelect(*canvas);
        socket = std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(0u);
    }
    // Sets the count on the bag's record, also while the picker is open. A count of 0 is still a
    // record, unlike an id that was never held.
    static void Hold(std::uint32_t id, std::int64_t count) {
        UserData::Instance().GetItemSafely(id)->Count()->SetValue(count);
    }
    // The socket gets its gem before Init, which picks the layout from it. The step lets the work
    // that waits for the next frame finish, such as moving the list to its top.
    void Open(std::uint32_t gem) {
        socket->SetValue(gem);
        picker->Init(socket);
        Step();
    }
    // The list cells by name, in grid order.
    std::vector<std::string> Cells(platform::ui::UiGrid* grid) const {
        std::vector<std::string> names;
        for (platform::Transform* t : grid->GetChildList())
            names.push_back(t->GetGameObject()->Name());
        return names;
    }
    // The shorter list, used while the socket holds a gem and the fixed cell takes up room; an
    // empty socket fills GridBig instead.
    platform::ui::UiGrid* Grid() const { return picker->Grid.Get(picker->GetGameObject()); }
    platform::ui::UiGrid* GridBig() const { return picker->GridBig.Get(picker->GetGameObject()); }
    GemSelectItem* Fixed() const { return picker->EquipedGem.Get(picker->GetGameObject()); }
    GameObject* NoGem() const { return picker->NoGem.Get(picker->GetGameObject()); }
    static std::string Caption(GemSelectItem* cell) {
        return Text(cell->BtnSelect.Get(cell->GetGameObject())
                        ->GetGameObject()
                        ->Find("txt")
                        ->GetComponent<platform::ui::UiLabel>());
    }

    GemSelect* picker = nullptr;
    std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>> socket;
};

TEST_F(GemSelectTest, AnEmptySocketWithoutGemsShowsTheEmptyTallList) {
    // The bag is not empty, so the picker has to find out that its one item is no gem before it
    // shows the empty notice.
    Hold(kScale, 3);
    Open(0);
    EXPECT_TRUE(picker->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Fixed()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Cells(GridBig()).empty());
    EXPECT_TRUE(Cells(Grid()).empty());
    EXPECT_TRUE(NoGem()->ActiveSelf());
}

TEST_F(GemSelectTest, ListsEveryGemByLevelAndLeavesOutEmptyAndUnknownRecords) {
    Hold(kGemA, 2);
    Hold(kScale, 1);
    Hold(kGemB, 1);
    Hold(102003, 4);  // no gem row
    Hold(kGemC, 1);
    Open(0);
    // Cells are named by gem id. The level 5 gem comes first although it was held last, and the
    // two level 4 gems follow with 102001 before 102002.
    EXPECT_EQ(Cells(GridBig()), (std::vector<std::string>{"102011", "102001", "102002"}));
    EXPECT_FALSE(NoGem()->ActiveSelf());
    // Child 1 is the cell of 102001, whose two Param entries turn on the second effect line;
    // 102002 at child 2 has one entry and keeps that line hidden.
    auto* a =
        GridBig()->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<GemSelectItem>();
    EXPECT_EQ(Caption(a), "装备上");
    EXPECT_EQ(Text(a->Count.Get(a->GetGameObject())), "2");
    EXPECT_EQ(Text(a->Name.Get(a->GetGameObject())), "Item_RedGem1");
    EXPECT_TRUE(a->Effect2.Get(a->GetGameObject())->GetGameObject()->ActiveSelf());
    auto* b =
        GridBig()->GetTransform()->GetChild(2)->GetGameObject()->GetComponent<GemSelectItem>();
    EXPECT_FALSE(b->Effect2.Get(b->GetGameObject())->GetGameObject()->ActiveSelf());

    // A count of 0 gets no cell; a new opening rebuilds the list.
    Hold(kGemB, 0);
    Open(0);
    EXPECT_EQ(Cells(GridBig()), (std::vector<std::string>{"102011", "102001"}));
}

TEST_F(GemSelectTest, TheSocketsGemTakesTheFixedCellAndLeavesTheList) {
    Hold(kGemA, 3);
    Open(kGemA);
    EXPECT_TRUE(Fixed()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Caption(Fixed()), "卸下");
    EXPECT_EQ(Text(Fixed()->Count.Get(Fixed()->GetGameObject())), "3");
    // The only gem held is the one in the socket, so leaving it out empties the list even though
    // the bag counts three of it.
    EXPECT_TRUE(Cells(Grid()).empty());
    EXPECT_FALSE(NoGem()->ActiveSelf());  // decided before the exclusion

    // Reopened on a gem the bag has no record of: the cell takes only its caption, and the
    // count of the earlier gem no longer reaches it.
    Open(kGemC);
    EXPECT_EQ(Caption(Fixed()), "卸下");
    EXPECT_EQ(Text(Fixed()->Name.Get(Fixed()->GetGameObject())), "Item_RedGem1");
    Hold(kGemA, 9);
    EXPECT_EQ(Text(Fixed()->Count.Get(Fixed()->GetGameObject())), "3");
    // 102001 is no longer the socket's gem and returns to the list. The list is still the short
    // one, because the socket holds a gem even if the bag has no record of it.
    EXPECT_EQ(Cells(Grid()), (std::vector<std::string>{"102001"}));
}

TEST_F(GemSelectTest, ChoosingHandsTheGemToTheOwnerThenHides) {
    Hold(kGemA, 1);
    Hold(kGemC, 1);
    std::vector<std::string> heard;
    // Notes whether the picker was still shown at the moment of the call, which fixes the order:
    // the owner hears the choice first and the picker hides afterwards.
    picker->GemItem_OnBtnSelectClicked = [&](std::uint32_t gem) {
        heard.push_back("chose " + std::to_string(gem) +
                        (picker->GetGameObject()->ActiveSelf() ? " shown" : " hidden"));
    };
    picker->OnBtnCloseClicked = [&] {
        heard.push_back(std::string("closed") +
                        (picker->GetGameObject()->ActiveSelf() ? " shown" : " hidden"));
    };
    Open(kGemA);
    // With 102001 in the fixed cell, the first list cell is 102011.
    GemSelectItem* cell =
        Grid()->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<GemSelectItem>();
    Click(cell->BtnSelect.Get(cell->GetGameObject())->GetGameObject());
    EXPECT_FALSE(picker->GetGameObject()->ActiveSelf());
    Open(kGemA);
    // The fixed cell's button reports through the same callback with the socket's own gem, so the
    // owner has to tell taking off from putting on by comparing ids.
    Click(Fixed()->BtnSelect.Get(Fixed()->GetGameObject())->GetGameObject());  // take it off
    Open(0);
    // Closing runs the other way round from choosing: the picker is already hidden when the
    // owner's callback runs.
    Click(picker->BtnClose.Get(picker->GetGameObject())->GetGameObject());
    EXPECT_EQ(heard, (std::vector<std::string>{"chose 102011 shown", "chose 102001 shown",
                                               "closed hidden"}));
}

TEST_F(GemSelectTest, TheListStartsAtItsTopOneFrameAfterAnOpening) {
    // Replaces the three rows from SetUp, since the eight gems held below each need a gem row to
    // get a cell.
    tables.LoadSample<Config::GemTable>();
    for (std::uint32_t gem = 102001; gem <= 102008; ++gem)
        Hold(gem, 1);  // more rows than the tall list shows
    Open(0);
    auto* view = picker->SvBig.Get(picker->GetGameObject());
    auto* panel = view->GetComponent<platform::ui::UiPanel>();
    const platform::Vector2 top = panel->ClipOffset();
    view->MoveRelative({0, 150, 0});
    const platform::Vector2 moved = panel->ClipOffset();
    // Makes sure the scroll really moved the list; otherwise the final check would pass on a list
    // that had never left its top.
    ASSERT_NE(moved.y, top.y);
    // These are the steps of Open without its frame step, so the offset can be read between Init
    // and the next frame.
    socket->SetValue(0);
    picker->Init(socket);
    // Init alone leaves the old offset in place; the return to the top happens only in the frame
    // after it.
    EXPECT_EQ(panel->ClipOffset().y, moved.y);
    Step();
    EXPECT_NEAR(panel->ClipOffset().y, top.y, 0.01f);
}

// ---- One-key hint ----

class OneKeyHintTest : public EquipWidgetFixture {
protected:
    // Each call builds another hint on the canvas, so a state the hint should start from has to be
    // set before the call.
    OneKeyEquipHint* Hint() {
        OneKeyEquipHint* hint = EquipWidgetLayouts::BuildOneKeyEquipHint(*canvas);
        Step();
        return hint;
    }
    static GameObject* EquipPart(OneKeyEquipHint* h) {
        return h->_oneKeyEquipGo.Get(h->GetGameObject());
    }
    static GameObject* UpgradePart(OneKeyEquipHint* h) {
        return h->_oneKeyUpgradeGo.Get(h->GetGameObject());
    }
    // Hero rank `rank` at promotion level 1, slot 5 upgraded to `level`.
    static void Slot5(std::uint32_t rank, std::uint32_t level) {
        UserData& user = UserData::Instance();
        user.Level()->SetValue(1);
        user.CurrentLevel()->SetValue(rank);
        user.Upgrade(5)->SetValue(level);
    }
};

TEST_F(OneKeyHintTest, HiddenUntilGuide2025AndInTheTower) {
    auto* manager = GameObject::Create("GameManager")->AddComponent<Data::GameManager>();
    // Raised before the guide is finished, so the equip part has something to show as soon as the
    // hint appears.
    SetRedPoint(RedPointCondition::Equip_Better2, true);
    // Made before the store has its guide cache: hidden for good, not listening.
    UserData::Instance()._cachedFinishedGuides().reset();
    OneKeyEquipHint* early = Hint();
    // Restored only after the first hint was built, so the two hints differ just in whether the
    // cache existed when they started.
    UserData::Instance().InitGuideCache();
    OneKeyEquipHint* hint = Hint();
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
    // Finishing a different guide must not reveal the hint.
    UserData::Instance().AddGuide(2024);
    UserData::Instance().FinishGuide(2024);
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
    UserData::Instance().AddGuide(OneKeyEquipHint::GuideId);
    UserData::Instance().FinishGuide(OneKeyEquipHint::GuideId);
    EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown(EquipPart(hint)));
    // The hint follows the game mode while it runs: entering the tower hides it and leaving shows
    // it again, without a new hint being built.
    manager->CurrentMode_.SetValue(Data::GameMode::TowerUlmarch);
    EXPECT_FALSE(hint->GetGameObject()->ActiveSelf());
    manager->CurrentMode_.SetValue(Data::GameMode::None);
    EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
    // The guide is finished and the mode is back to None, yet the first hint never reacts, because
    // it did not subscribe when it started.
    EXPECT_FALSE(early->GetGameObject()->ActiveSelf());
}

TEST_F(OneKeyHintTest, ABetterPointWithoutABagPieceShowsTheEquipPartAlone) {
    // Finished before the hint is built, so the hint must show from its first look at the store
    // and not only on a later guide change.
    UserData::Instance().FinishGuide(OneKeyEquipHint::GuideId);
    OneKeyEquipHint* hint = Hint();
    // The root is shown even with nothing to offer; only its two parts are hidden.
    EXPECT_TRUE(hint->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(EquipPart(hint)));
    EXPECT_FALSE(Shown(UpgradePart(hint)));
    SetRedPoint(RedPointCondition::Equip_Better2, true);
    EXPECT_TRUE(Shown(EquipPart(hint)));
    // The red point alone shows the equip part. The item box and the value difference need a
    // better piece from the bag, and there is none here.
    EXPECT_FALSE(hint->_betterEquip.Get(hint->GetGameObject())->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(hint->_showDiff.Get(hint->GetGameObject())->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(UpgradePart(hint)));
    SetRedPoint(RedPointCondition::Equip_Better2, false);
    EXPECT_FALSE(Shown(EquipPart(hint)));
}

TEST_F(OneKeyHintTest, TheUpgradePartFollowsTheSlotAndEvolveLevels) {
    UserData::Instance().FinishGuide(OneKeyEquipHint::GuideId);
    Slot5(5, 5);  // at the hero's rank: nothing to offer
    OneKeyEquipHint* hint = Hint();
    SetRedPoint(RedPointCondition::Equip_Upgrade5, true);
    // The raised red point is not enough: slot 5 is at level 5 and the hero's rank is 5, so there
    // is no room to upgrade.
    EXPECT_FALSE(OneKeyEquipHint::CanUpgrade(RedPointCondition::Equip_Upgrade5));
    EXPECT_FALSE(Shown(EquipPart(hint)));
    EXPECT_FALSE(Shown(UpgradePart(hint)));

    UserData::Instance().Upgrade(5)->SetValue(3);  // not watched while nothing is offered
    EXPECT_FALSE(Shown(UpgradePart(hint)));
    // The evolve level belongs to slot 2, but its change makes the hint look at all raised upgrade
    // points again. It then finds slot 5 at 3, below rank 5, and shows the part.
    UserData::Instance().EquipEvolveLevel(2)->SetValue(1);  // an evolve change re-evaluates
    EXPECT_TRUE(Shown(UpgradePart(hint)));

    // The last upgradable slot reaching the rank hides the part before any red point changes.
    UserData::Instance().Upgrade(5)->SetValue(5);
    EXPECT_FALSE(Shown(UpgradePart(hint)));
    // The red point is still raised, which shows that the level change hid the part and not the
    // point.
    EXPECT_TRUE(
        UserData::Instance().RedPointSubjects().at(RedPointCondition::Equip_Upgrade5)->Value());

    // A point outside the upgrade family never counts.
    EXPECT_FALSE(OneKeyEquipHint::CanUpgrade(RedPointCondition::Equip_Better5));
}

}  // namespace
}  // namespace Orvex::Equipment::Test
