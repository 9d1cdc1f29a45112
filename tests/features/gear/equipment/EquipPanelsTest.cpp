// The equipment list, the slot panel and the detail pop-up on tables made for the cases: the list's
// order, grids and arrows, the special attribute lines by rank, the panel's red points, sockets and
// their clicks, and the detail's power and attribute differences.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EquipScreensFixture.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/hero/BattlePointRules.h"
#include "features/gear/equipment/EquipDetailMenu.h"
#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/GemSelect.h"
#include "features/gear/equipment/UIShowDifference.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiTools.h"
#include "state/model/ItemData.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Equipment::Test {
namespace {

using Data::RedPointCondition;
using platform::GameObject;

// Slot 1 has six special attributes, the first 12.9 at level 2; slot 2 has two. Rank 0 rows give
// other values than rank 1.
constexpr const char* kEquipBasic = R"({"Contents": {
  "0": {"Attribute": [
    {"Slot": 1, "Intrinsic": [{"Type": 100, "Numerator": 0, "Constant": 7, "Denominator": 1}],
     "Special": [{"Type": 110, "Numerator": 0, "Constant": 3, "Denominator": 1}]},
    {"Slot": 2, "Intrinsic": [{"Type": 110, "Numerator": 0, "Constant": 5, "Denominator": 1}]}]},
  "1": {"Attribute": [
    {"Slot": 1, "Intrinsic": [{"Type": 100, "Numerator": 10, "Constant": 50, "Denominator": 1}],
     "Special": [{"Type": 100, "Numerator": 9, "Constant": 12, "Denominator": 10},
                 {"Type": 110, "Numerator": 0, "Constant": 20, "Denominator": 1},
                 {"Type": 114, "Numerator": 0, "Constant": 30, "Denominator": 1},
                 {"Type": 201, "Numerator": 0, "Constant": 40, "Denominator": 1},
                 {"Type": 202, "Numerator": 0, "Constant": 50, "Denominator": 1},
                 {"Type": 200, "Numerator": 0, "Constant": 60, "Denominator": 1}]},
    {"Slot": 2, "Intrinsic": [{"Type": 110, "Numerator": 10, "Constant": 50, "Denominator": 1}],
     "Special": [{"Type": 117, "Numerator": 0, "Constant": 8, "Denominator": 1},
                 {"Type": 118, "Numerator": 0, "Constant": 9, "Denominator": 1}]},
    {"Slot": 3, "Intrinsic": [{"Type": 105, "Numerator": 10, "Constant": 50, "Denominator": 1}],
     "Special": [{"Type": 100, "Numerator": 0, "Constant": 1, "Denominator": 1},
                 {"Type": 110, "Numerator": 0, "Constant": 2, "Denominator": 1},
                 {"Type": 114, "Numerator": 0, "Constant": 3, "Denominator": 1},
                 {"Type": 201, "Numerator": 0, "Constant": 4, "Denominator": 1},
                 {"Type": 202, "Numerator": 0, "Constant": 5, "Denominator": 1}]}]}}})";

// Kinds by slot and rank: 1R (slot 1, rank R), 2R (slot 2) and 3R (slot 3).
std::string EquipRows() {
    // Builds 21 kinds, keyed slot * 10 + rank: 11 to 17, 21 to 27 and 31 to 37. A piece's kind
    // number therefore tells both its slot and its rank, and 999 is certain to have no row.
    std::string rows;
    for (int slot = 1; slot <= 3; ++slot) {
        for (int rank = 1; rank <= 7; ++rank) {
            const std::string key = std::to_string(slot * 10 + rank);
            // The comma goes in front of every row but the first, so the joined text stays valid
            // JSON with no comma left at the end.
            rows += (rows.empty() ? "" : ",") + std::string("\"") + key +
                    "\": {\"Type\": " + std::to_string(slot) +
                    ", \"Rank\": " + std::to_string(rank) + ", \"Name\": \"n" + key +
                    "\", \"Des\": \"d" + key + "\", \"Ani\": \"a" + key + "\"}";
        }
    }
    return "{\"Contents\": {" + rows + "}}";
}

// Sockets of body position 2 (keys 3, 11, 19) with their unlock levels; the rest open at 0.
std::string PositionRows(std::int32_t unlockLevel) {
    // PositionRows(1000) gives keys 3, 11 and 19 the levels 1003, 1011 and 1019 and the costs 103,
    // 111 and 119; the other 21 keys get level 0 and cost 100. The differing numbers show which
    // key a panel really read.
    std::string rows;
    for (int key = 1; key <= 24; ++key) {
        // A key is the socket number plus one. Body position 2 has the sockets 2, 10 and 18, one
        // for each hole, hence 3, 11 and 19.
        const bool own = key == 3 || key == 11 || key == 19;
        rows += (rows.empty() ? "" : ",") + std::string("\"") + std::to_string(key) +
                "\": {\"Type\": 1, \"Unlock\": 0, \"Param\": " +
                std::to_string(own ? unlockLevel + key : 0) +
                ", \"Cost\": " + std::to_string(own ? 100 + key : 100) + "}";
    }
    return "{\"Contents\": {" + rows + "}}";
}

// Every case below relies on both tables. EquipTable turns a kind into its slot, rank, name and
// icon, while EquipBasicTable gives the attributes of that slot for a drop level. Changing a
// constant in either one moves the expected texts.
class EquipPanelsTest : public EquipScreensFixture {
protected:
    void SetUp() override {
        EquipScreensFixture::SetUp();
        tables.Load<Config::EquipBasicTable>(kEquipBasic);
        tables.Load<Config::EquipTable>(EquipRows());
    }

    // The shown attribute lines of a row or panel as (grid, name, number).
    static std::vector<std::tuple<int, std::string, std::string>> Lines(
        const GameObject* owner,
        const std::array<platform::ui::ChildRef<platform::ui::UiGrid>, 3>& grids) {
        std::vector<std::tuple<int, std::string, std::string>> lines;
        for (int g = 0; g < 3; ++g) {
            platform::ui::UiGrid* grid = grids[static_cast<std::size_t>(g)].Get(owner);
            // A switched-off grid is skipped whole, whatever it still holds. The grid number in
            // the result tells the layouts apart: two lines appear in grid 2, while four lines are
            // split into three in grid 0 and one in grid 1.
            if (!grid->GetGameObject()->ActiveSelf())
                continue;
            for (platform::Transform* t : grid->GetChildList()) {
                GameObject* line = t->GetGameObject();
                // Lines that exist but are switched off are not counted, so the result is what a
                // player would see and not how many line objects the grid has.
                if (line->ActiveSelf())
                    lines.emplace_back(g, Text(line->GetComponent<platform::ui::UiLabel>()),
                                       TextAt(line, "txt"));
            }
        }
        return lines;
    }
    // Reads the piece ids in child order, so one comparison checks which pieces are listed and in
    // what order.
    static std::vector<std::string> RowNames(
        EquipList* list, const platform::ui::ChildRef<platform::ui::UiGrid>& grid) {
        std::vector<std::string> names;
        for (platform::Transform* t : grid.Get(list->GetGameObject())->GetChildList())
            names.push_back(
                std::to_string(t->GetGameObject()->GetComponent<EquipListItem>()->Piece()->ID()));
        return names;
    }
    // The arrows are looked up under the parent of the ATK label, so a layout change that moves
    // the label away from its arrows breaks this helper before it breaks the list.
    static bool ArrowShown(EquipListItem* row, const char* arrow) {
        return Shown(row->ATK.Get(row->GetGameObject())
                         ->GetTransform()
                         ->Parent()
                         ->GetGameObject()
                         ->Find(arrow));
    }
};

// ---- Equipment list ----

TEST_F(EquipPanelsTest, TheListSortsByWholePowerAndKeepsStoreOrderOnTies) {
    // The powers 100.2 and 100.9 differ as floats but both count as 100. They are there to prove
    // that the comparison uses the whole number.
    std::vector<std::pair<EquipRef, float>> pieces;
    for (const auto& [id, power] :
         {std::pair{1u, 100.2f}, {2u, 100.9f}, {3u, 101.0f}, {4u, -3.5f}}) {
        auto piece = std::make_shared<Data::EquipData>();
        piece->SetID(id);
        pieces.emplace_back(piece, power);
    }
    EquipList::OrderByPower(pieces);
    std::vector<std::uint32_t> ids;
    for (const auto& [piece, power] : pieces)
        ids.push_back(piece->ID());
    // Piece 3 leads with 101, then 1 and 2 tie at 100 and keep the order they came in, and 4 is
    // last with -3. Comparing the raw floats would put 2 before 1, and an unstable sort could do
    // so too.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 1, 2, 4}));
    // The fraction is cut towards zero, so -3.5 becomes -3 and not -4. A power of 5e9 does not fit
    // an int and is held at the largest one, because converting an out-of-range float is undefined
    // in C++.
    EXPECT_EQ(EquipList::GetATK(100.9f), 100);
    EXPECT_EQ(EquipList::GetATK(-3.5f), -3);
    EXPECT_EQ(EquipList::GetATK(5e9f), 2147483647);
}

TEST_F(EquipPanelsTest, AnEmptySlotListsItsPiecesInTheBigGridWithGreenArrows) {
    Own(1, 12, 1);
    Own(2, 15, 3);
    Own(3, 23, 9);  // another slot
    EquipList* list = EquipScreenLayouts::BuildEquipList(*canvas);
    // Nothing is worn, so slot 1 supplies an empty record. The slot accessor counts from 1 while
    // the body position passed beside it counts from 0, which makes slot 1 position 0.
    list->Init(UserData::Instance().Equip(1)->Value(), 0);
    Step();
    EXPECT_TRUE(list->GetGameObject()->ActiveSelf());
    // Without a worn piece there is nothing to show on top, so the current row is hidden and the
    // rows go to the big grid; the normal grid has to stay empty.
    EXPECT_FALSE(Shown(list->CurrentEquip.Get(list->GetGameObject())->GetGameObject()));
    EXPECT_TRUE(list->EquipGrid.Get(list->GetGameObject())->GetChildList().empty());
    // Piece 2, rank 5 at level 3, comes before piece 1, rank 2 at level 1. Piece 3 is of kind 23,
    // which belongs to slot 2, and is left out.
    ASSERT_EQ(RowNames(list, list->EquipGridBig), (std::vector<std::string>{"2", "1"}));
    for (platform::Transform* t : list->EquipGridBig.Get(list->GetGameObject())->GetChildList()) {
        auto* row = t->GetGameObject()->GetComponent<EquipListItem>();
        // Against an empty slot any piece is a gain, so both rows point up.
        EXPECT_TRUE(ArrowShown(row, "arrow_green"));
        EXPECT_FALSE(ArrowShown(row, "arrow_red"));
    }
}

TEST_F(EquipPanelsTest, AWornPieceShowsAboveTheListAndIsNeverListed) {
    auto worn = Own(1, 13, 2);
    Wear(1, worn);
    // Same kind and level as the worn piece, so the powers are equal and the row must show neither
    // arrow.
    Own(2, 13, 2);  // as strong as the worn one
    Own(3, 11, 1);  // weaker
    Own(4, 17, 5);  // stronger
    Own(5, 23, 9);  // another slot
    EquipList* list = EquipScreenLayouts::BuildEquipList(*canvas);
    list->Init(worn, 0);
    Step();
    EquipListItem* current = list->CurrentEquip.Get(list->GetGameObject());
    ASSERT_TRUE(Shown(current->GetGameObject()));
    EXPECT_EQ(current->Piece(), worn);
    EXPECT_FALSE(ArrowShown(current, "arrow_green"));
    // Strongest first: 4, then the equal piece 2, then the weaker 3. Piece 1 is missing because it
    // is worn, and piece 5 because it fits another slot.
    ASSERT_EQ(RowNames(list, list->EquipGrid), (std::vector<std::string>{"4", "2", "3"}));
    const auto rows = list->EquipGrid.Get(list->GetGameObject())->GetChildList();
    const auto row = [&](std::size_t i) {
        return rows[i]->GetGameObject()->GetComponent<EquipListItem>();
    };
    EXPECT_TRUE(ArrowShown(row(0), "arrow_green"));
    EXPECT_FALSE(ArrowShown(row(1), "arrow_green"));
    EXPECT_FALSE(ArrowShown(row(1), "arrow_red"));
    EXPECT_TRUE(ArrowShown(row(2), "arrow_red"));
    // Piece 3 was made without a drop level, and the label prints that as zero instead of staying
    // blank.
    EXPECT_EQ(Text(row(2)->DropLevel.Get(row(2)->GetGameObject())), "R.0");

    // A second Init keeps no row of the first.
    list->Init(worn, 0);
    // No Step runs between the second Init and this check, so the old rows must have left the grid
    // within Init itself. Rows left over would make six.
    EXPECT_EQ(RowNames(list, list->EquipGrid).size(), 3u);
}

TEST_F(EquipPanelsTest, ARowShowsOneSpecialLinePerRankAboveOneAndAtMostFour) {
    // Each case fixes the kind and the lines it should give. The number of lines is rank minus
    // one, limited to four and to what the table has for the slot: rank 3 gives two, rank 7 gives
    // four instead of six, and kind 25 gives two because slot 2 has only two specials.
    struct Case {
        const char* what;
        std::uint32_t eid;
        std::vector<std::tuple<int, std::string, std::string>> lines;
        // Whether the row's "none" object is shown, which is expected only when there is no line
        // at all.
        bool none;
    };
    const Case cases[] = {
        {"rank 1", 11, {}, true},
        {"rank 3", 13, {{2, "物攻", "+12"}, {2, "魔攻", "+20"}}, false},
        {"rank 5 of six",
         15,
         {{0, "物攻", "+12"}, {0, "魔攻", "+20"}, {0, "暴击", "+30"}, {1, "物穿", "+40"}},
         false},
        {"rank 7 of six",
         17,
         {{0, "物攻", "+12"}, {0, "魔攻", "+20"}, {0, "暴击", "+30"}, {1, "物穿", "+40"}},
         false},
        {"rank 5 of two", 25, {{2, "物防", "+8"}, {2, "魔防", "+9"}}, false},
    };
    EquipList* list = EquipScreenLayouts::BuildEquipList(*canvas);
    GameObject* prefab = list->EquipPref.Get(list->GetGameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case fills a fresh clone, so lines left from an earlier case cannot be counted.
        GameObject* go = Flint::FlintExtensions::Clone(prefab);
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        go->SetActive(true);
        auto* row = go->GetComponent<EquipListItem>();
        auto piece = std::make_shared<Data::EquipData>();
        piece->SetID(1);
        piece->SetEID(c.eid);
        // The value is Constant + Numerator * (level - 1) / Denominator, here 12 + 9 * 1 / 10 =
        // 12.9. The row cuts it to +12. The piece has no drop level, yet the expected lines are
        // those of table row 1, unlike in the detail pop-up, which reads row 0 for such a piece.
        piece->SetLevel(2);  // 12.9 on the first line
        row->Init(piece, 0, 0.0f);
        EXPECT_EQ(Lines(go, row->BasicAttrGrid), c.lines);
        EXPECT_EQ(Shown(go->Find("Attrs/none")), c.none);
    }
}

// ---- Slot panel ----

class SlotPanelTest : public EquipPanelsTest {
protected:
    // The table is loaded before the panel is built. With the default of -100 the levels of
    // position 2 come to -97, -89 and -81, so a test that does not care about unlocking is not
    // held up by them.
    EquipInfoBase* Panel(std::int32_t unlockLevel = -100) {
        tables.Load<Config::GemPositionTable>(PositionRows(unlockLevel));
        EquipInfoBase* panel = EquipScreenLayouts::BuildEquipInfo(*canvas);
        Step();
        return panel;
    }
    // The hole counts from 0 to 2 within the panel's own body position; it is not the socket
    // number.
    static GameObject* Hole(EquipInfoBase* panel, int h) {
        return panel->GemHoles[static_cast<std::size_t>(h)].Get(panel->GetGameObject());
    }
};

TEST_F(SlotPanelTest, BodyPositionTwoWatchesItsRedPointsAndSockets) {
    UserData& user = UserData::Instance();
    // Kind 35 belongs to slot 3, which is body position 2, the one whose keys PositionRows marks
    // with their own numbers.
    Wear(3, Own(1, 35, 2));
    EquipInfoBase* panel = Panel(1000);
    panel->Init(user.Equip(3)->Value(), 2);
    const GameObject* self = panel->GetGameObject();
    EXPECT_EQ(panel->ChangeEquipRedPoint.Get(self)->Conditions()[0],
              RedPointCondition::Equip_Better3);
    EXPECT_EQ(panel->EquipUpgradeRedPoint.Get(self)->Conditions()[0],
              static_cast<RedPointCondition>(1113));
    EXPECT_EQ(panel->EquipEvolveRedPoint.Get(self)->Conditions()[0],
              static_cast<RedPointCondition>(1113));
    // Both conditions of a hole end in its key: 11300 + 3 and 11500 + 3 for hole 0, then + 11 and
    // + 19 for the next two. A panel that used the hole number or the body position alone would
    // watch another socket.
    const std::pair<int, int> gemPoints[] = {{11303, 11503}, {11311, 11511}, {11319, 11519}};
    for (int h = 0; h < 3; ++h) {
        const auto& conditions =
            panel->GemInsertRedPoint[static_cast<std::size_t>(h)].Get(self)->Conditions();
        // A fatal check, because the next lines read the first two entries and would run past the
        // end of a shorter list.
        ASSERT_GE(conditions.size(), 2u);
        EXPECT_EQ(static_cast<int>(conditions[0]), gemPoints[h].first);
        EXPECT_EQ(static_cast<int>(conditions[1]), gemPoints[h].second);
        EXPECT_EQ(panel->GemUnlockLevel(h), 1000 + 3 + 8 * h);  // keys 3, 11 and 19
    }
    // Above the level rule (rank 3) the socket bits 2, 10 and 18 decide.
    user.Level()->SetValue(3);
    // Every bit is set except the panel's three, so reading any other socket by mistake would
    // return true here. The second half sets only those three and turns the answer round. The
    // panel is not initialised again in between, so IsPunched has to follow the store.
    user.EquipSocket()->SetValue(~((1 << 2) | (1 << 10) | (1 << 18)));
    for (int h = 0; h < 3; ++h)
        EXPECT_FALSE(panel->IsPunched(h)) << h;
    user.EquipSocket()->SetValue((1 << 2) | (1 << 10) | (1 << 18));
    for (int h = 0; h < 3; ++h)
        EXPECT_TRUE(panel->IsPunched(h)) << h;
}

TEST_F(SlotPanelTest, ThePanelShowsThePieceItsLinesAndItsSpecialPairs) {
    UserData& user = UserData::Instance();
    // Set before Init, so the first text comes from the value already stored; the later change to
    // 5 checks that the label follows the store without another Init.
    user.Upgrade(1)->SetValue(4);
    Wear(1, Own(1, 16, 2, 1));
    EquipInfoBase* panel = Panel();
    panel->Init(user.Equip(1)->Value(), 0);
    const GameObject* self = panel->GetGameObject();
    EXPECT_EQ(Text(panel->Name.Get(self)), "n16");
    EXPECT_EQ(Text(panel->DropLevel.Get(self)), "R.1");
    EXPECT_EQ(Text(panel->RefineCount.Get(self)), "+4");
    // The label shows the power without its fraction, and the cast here cuts it in the same way.
    EXPECT_EQ(Text(panel->ATK.Get(self)),
              std::to_string(static_cast<int>(user.CalculateEquipBuff(1))));
    EXPECT_EQ(panel->Bg.Get(self)->SpriteName(), "0_6");
    // Kind 16 is rank 6, which would allow five lines; the limit of four holds on the panel as it
    // does in the list. The fourth line sits in grid 1.
    EXPECT_EQ(Lines(self, panel->BasicAttrGrid).size(), 4u);
    EXPECT_EQ(std::get<2>(Lines(self, panel->BasicAttrGrid)[0]), "+12");  // 12.9
    EXPECT_EQ(std::get<0>(Lines(self, panel->BasicAttrGrid)[3]), 1);
    EXPECT_EQ(Text(panel->SpecialAttrDes[0].Get(self)), "物攻");
    // The special pairs are arrays indexed from 0, so the fourth number is at index 3 and shows
    // the table's fourth special, 40.
    EXPECT_EQ(Text(panel->SpecialAttrNum[4 - 1].Get(self)), "+40");
    user.Upgrade(1)->SetValue(5);
    EXPECT_EQ(Text(panel->RefineCount.Get(self)), "+5");

    // A kind the table lacks keeps what the panel showed.
    panel->Init(Own(2, 999), 0);
    EXPECT_EQ(Text(panel->Name.Get(self)), "n16");
    // Keeping the old display must not hide the problem, so the log has to name the kind that was
    // not found.
    EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [](const std::string& l) {
        return l.find("EquipConfig Error : EID 999 not found") != std::string::npos;
    }));
}

// The clicked hole is hole 0 of body position 2: socket 2, key 3, cost 103. Every case runs the
// same click with another store, and exactly one of the message bar, the dialog and the picker may
// answer.
TEST_F(SlotPanelTest, ASocketClickFollowsTheLevelRuleThenPunchesOrOpensThePicker) {
    UserData& user = UserData::Instance();
    Wear(3, Own(1, 33));
    struct Case {
        const char* what;
        std::uint32_t rank, level;
        std::int32_t unlock;  // added to the key
        std::int64_t melting;
        std::int32_t sockets;
        std::string bar, dialog;
        bool picker;
    };
    // The dialog text is built from the cost of key 3 and the 500 melting material that both
    // dialog cases hold. If either case changes its amount, this text has to change with it.
    const std::string ask = UI::TranslationManager::FormatById(10388, 103, 500);
    // At rank 1 the unlock level is 20 + 3 = 23, above the hero's 10, so the bar refuses. In the
    // second case it is -1 and no longer stops the click. At rank 5 the level 0 is ignored and the
    // bit decides: closed, 500 covers the cost of 103 and the dialog asks, while 10 does not. With
    // bit 2 set the picker opens even though only 10 is held.
    const Case cases[] = {
        {"rank 1 below the unlock level", 1, 10, 20, 500, 0, Says(10389), "<none>", false},
        {"rank 1, unlock level -1", 1, 10, -1 - 3, 500, 0, "<none>", ask, false},
        {"rank 5 without the bit, enough melting", 5, 0, 20, 500, 0, "<none>", ask, false},
        {"rank 5 without the bit, too little", 5, 0, 20, 10, 0, Says(10387), "<none>", false},
        {"an open socket", 5, 0, 20, 10, 1 << 2, "<none>", "<none>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.Level()->SetValue(c.rank);
        user.CurrentLevel()->SetValue(c.level);
        user.EquipSocket()->SetValue(c.sockets);
        user.GetItemSafely(100004)->Count()->SetValue(c.melting);
        // The whole state is written before the panel is built and initialised, so no case depends
        // on what the one before it showed.
        EquipInfoBase* panel = Panel(c.unlock);
        panel->Init(user.Equip(3)->Value(), 2);
        Click(Hole(panel, 0));
        Step();
        EXPECT_EQ(BarText(), c.bar);
        EXPECT_EQ(DialogText(), c.dialog);
        EXPECT_EQ(Shown(panel->GemSelect.Get(panel->GetGameObject())->GetGameObject()), c.picker);
        // The dialog, the bar and the objects on the canvas outlive an iteration. They are removed
        // here because the next case would otherwise read the old text, or find the old panel, and
        // could pass or fail for the wrong reason.
        if (auto* dialog = Global->getMenu<UI::CommonMenuLogic>())
            dialog->unpopMe();
        if (auto* bar = UI::UIPopMenuManager::Instance().FloatingBar())
            GameObject::DestroyImmediate(bar->GetGameObject());
        GameObject::DestroyImmediate(panel->GetGameObject());
        GameObject::DestroyImmediate(canvas->Find("EquipList"));
        Step();
    }
}

TEST_F(SlotPanelTest, ASocketShowsItsGemLinesOrIsDrawnEmpty) {
    UserData& user = UserData::Instance();
    Wear(1, Own(1, 13));
    // For position 0 only bit 0 matters. Its holes 1 and 2 are sockets 8 and 16, which stay
    // closed, so hole 1 can serve below as the closed example.
    user.EquipSocket()->SetValue(0b111);  // holes 0 of positions 0 to 2
    user.Gem(1)->SetValue(102001);        // one Param
    EquipInfoBase* panel = Panel();
    panel->Init(user.Equip(1)->Value(), 0);
    GameObject* hole = Hole(panel, 0);
    EXPECT_TRUE(Shown(hole->Find("attr")));
    EXPECT_FALSE(Shown(hole->Find("attr/btnPlus")));
    EXPECT_TRUE(Shown(hole->Find("attr/attr1")));
    EXPECT_FALSE(Shown(hole->Find("attr/attr2")));
    EXPECT_EQ(hole->Find("attr/icon")->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              "RedGem1");

    // Only the store changes from here on, with no further Init, so each check also proves that
    // the hole redraws itself when its gem does.
    user.Gem(1)->SetValue(102061);  // two
    EXPECT_TRUE(Shown(hole->Find("attr/attr2")));

    user.Gem(1)->SetValue(777);  // no Gem row
    // A gem without a row must not leave the lines or the icon of the previous gem standing, and
    // the log has to name it.
    EXPECT_FALSE(Shown(hole->Find("attr/attr1")));
    EXPECT_FALSE(Shown(hole->Find("attr/icon")));
    EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [](const std::string& l) {
        return l.find("holds gem 777") != std::string::npos;
    }));

    user.Gem(1)->SetValue(0);
    // Gem 0 means an open but empty socket, which offers the plus button again.
    EXPECT_TRUE(Shown(hole->Find("attr/btnPlus")));
    // Closed sockets show their price.
    GameObject* closed = Hole(panel, 1);
    EXPECT_TRUE(Shown(closed->Find("punchCost")));
    // Hole 1 of position 0 has key 9, which gets the plain cost of 100 in PositionRows.
    EXPECT_EQ(TextAt(closed, "punchCost/cost"), "100");
    // The amount reads as melting material: its icon beside it.
    EXPECT_TRUE(closed->Find("punchCost/icon")->ActiveInHierarchy());
}

// ---- Detail pop-up ----

class DetailTest : public EquipPanelsTest {
protected:
    // Returns the menu after one Step. EXPECT_NE with a null test is used because the fatal ASSERT
    // macros of GoogleTest can only stand in functions returning void.
    EquipDetailMenu* Detail(const std::shared_ptr<Data::EquipData>& piece) {
        auto* menu = Main->popMenuImmediate<EquipDetailMenu>(EquipDetailMenu::MenuName);
        EXPECT_NE(menu, nullptr);
        if (menu)
            menu->SetDescription(piece);
        Step();
        return menu;
    }
    static std::string DiffText(EquipDetailMenu* menu) {
        UIShowDifference* diff = menu->_battlePointDiff.Get(menu->GetGameObject());
        // A switched-off difference is reported as "hidden" without reading its label, whose text
        // could be left from an earlier piece.
        return diff->GetGameObject()->ActiveSelf()
                   ? Text(diff->_differentLabel.Get(diff->GetGameObject()))
                   : "hidden";
    }
    // Gives each visible widget as "name value difference", with "=" where the difference is
    // switched off. Inside DetailTest this name hides the Shown for single game objects that the
    // tests above use, so that one cannot be called unqualified here.
    static std::vector<std::string> Shown(
        EquipDetailMenu* menu,
        const std::vector<platform::ui::ChildRef<UIShowAttrDifference>>& widgets) {
        std::vector<std::string> lines;
        for (const auto& ref : widgets) {
            UIShowAttrDifference* w = ref.Get(menu->GetGameObject());
            if (!w->GetGameObject()->ActiveSelf())
                continue;
            UIShowDifference* diff = w->_showDiff.Get(w->GetGameObject());
            lines.push_back(Text(w->_attrName.Get(w->GetGameObject())) + " " +
                            Text(w->_attrValue.Get(w->GetGameObject())) + " " +
                            (diff->GetGameObject()->ActiveSelf()
                                 ? Text(diff->_differentLabel.Get(diff->GetGameObject()))
                                 : "="));
        }
        return lines;
    }
};

TEST_F(DetailTest, APieceForAnEmptySlotDiffersByItsWholePower) {
    auto piece = Own(1, 13, 2, 1);
    EquipDetailMenu* menu = Detail(piece);
    const GameObject* self = menu->GetGameObject();
    const auto power = static_cast<std::int64_t>(UserData::Instance().CalculateEquipBuff(1));
    // Guards the comparisons that follow: with a power of 0 they would prove very little.
    ASSERT_GT(power, 0);
    EXPECT_EQ(Text(menu->_equipBattlePoint.Get(self)), std::to_string(power));
    EXPECT_EQ(DiffText(menu), "+" + std::to_string(power));
    EXPECT_EQ(Text(menu->_equipName.Get(self)), "n13");
    EXPECT_EQ(Text(menu->_dropLevel.Get(self)), "R.1");
    EXPECT_EQ(menu->_frame.Get(self)->SpriteName(), "0_3");
    // Rank 3: two special attributes for four widgets; every value against 0.
    EXPECT_EQ(Shown(menu, menu->_extraAttr),
              (std::vector<std::string>{"物攻 +13 +13", "魔攻 +20 +20"}));
    // The intrinsic value is 50 + 10 * (2 - 1) = 60. The special above it is 12.9 and reads +13
    // here, while the list row cuts the same value to +12.
    EXPECT_EQ(Shown(menu, menu->_basicAttr), (std::vector<std::string>{"物攻 +60 +60"}));
}

TEST_F(DetailTest, DropLevelZeroPricesAtTheHerosRankAndReadsRowZero) {
    UserData::Instance().Level()->SetValue(1);
    auto piece = Own(1, 12, 1, 0);
    EquipDetailMenu* menu = Detail(piece);
    Config::BattlePointRules::BuffDictionary buffs;
    // The last argument is the drop level. It is 1, the hero's rank, although the piece itself
    // carries 0, so the expected power comes from table row 1.
    Config::BattlePointRules::AddEquipBuff(UserData::Instance(), buffs, 12, 1, 1);
    EXPECT_EQ(Text(menu->_equipBattlePoint.Get(menu->GetGameObject())),
              std::to_string(Config::BattlePointRules::Calculate(buffs, 1, nullptr)));
    // The attribute lines do not take the rank in its place: row 0 has 7 and 3 for slot 1, where
    // row 1 would give 50 and 12.
    EXPECT_EQ(Shown(menu, menu->_basicAttr), (std::vector<std::string>{"物攻 +7 +7"}));
    EXPECT_EQ(Shown(menu, menu->_extraAttr), (std::vector<std::string>{"魔攻 +3 +3"}));
}

TEST_F(DetailTest, AttributesCompareWithTheWornPieceAndTheWornPieceItselfShowsNoDifference) {
    auto worn = Own(1, 15, 1, 1);  // four specials
    Wear(1, worn);
    auto piece = Own(2, 12, 1, 1);  // one special
    EquipDetailMenu* menu = Detail(piece);
    // Only what the shown piece has; its first special against the worn one's 12.
    EXPECT_EQ(Shown(menu, menu->_extraAttr), (std::vector<std::string>{"物攻 +12 ="}));
    // The same menu is given a second piece, so the lines have to grow from one to the four that
    // rank 5 allows.
    menu->SetDescription(worn);
    EXPECT_EQ(DiffText(menu), "hidden");
    EXPECT_EQ(Shown(menu, menu->_extraAttr).size(), 4u);
}

TEST_F(DetailTest, NoPieceOrAKindWithoutRowClosesThePopUp) {
    for (const auto& piece : {std::shared_ptr<Data::EquipData>{}, Own(1, 999)}) {
        EquipDetailMenu* menu = Detail(piece);
        // The menu is given a second to close before the group is asked whether it still holds it.
        StepSeconds(1);
        EXPECT_EQ(Main->getMenu<EquipDetailMenu>(), nullptr);
        (void)menu;
    }
}

TEST_F(DetailTest, ARewardPieceInAnItemBoxShowsItsLevelAndOpensItsDetailOnTheGlobalGroup) {
    auto piece = Own(1, 13, 4);
    // The cell is put together by hand with its children in place before the ItemBox is added. The
    // test never assigns the box's label or frame, so the box has to take them from the cell.
    GameObject* cell =
        UI::LayoutParts::Sprite(canvas, "Reward", "cell_bg", 84, 84, 0, 0)->GetGameObject();
    UI::LayoutParts::Sprite(cell, "Icon", "", 70, 70, 0, 0);
    UI::LayoutParts::Sprite(cell, "QualityFrame", "0_1", 80, 80, 0, 0);
    UI::LayoutParts::Label(cell, "Count", 80, 0, -30, 16);
    platform::ui::UiTools::AddWidgetCollider(cell);
    auto* box = cell->AddComponent<UI::ItemBox>();
    box->SetEquipDescription(piece);
    EXPECT_EQ(Text(box->Count), UI::TranslationManager::FormatById(10755, 4));
    EXPECT_EQ(box->QualityFrame->SpriteName(), "0_3");
    Click(cell);
    StepSeconds(1);
    // The pop-up is looked for on the global group, not on the main one that Detail() uses,
    // because a reward cell can be clicked from other screens.
    auto* detail = Global->getMenu<EquipDetailMenu>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Text(detail->_equipLevel.Get(detail->GetGameObject())), "4");
    // Without a piece the whole cell is switched off, not just emptied.
    box->SetEquipDescription(std::shared_ptr<Data::EquipData>{});
    EXPECT_FALSE(cell->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Equipment::Test
