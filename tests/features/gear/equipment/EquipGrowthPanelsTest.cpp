// The refining and evolution panels on tables made for the cases: the one-key plan's target, walk
// and refusals, the attribute lines before and after the next level, the evolution costs with
// their cells, and the refusals that send nothing.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EquipScreensFixture.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipEvo.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/EquipRefine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiGrid.h"
#include "state/model/ItemData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Equipment::Test {
namespace {

using platform::GameObject;

// Rank 1: levels 1 to 30 at 10 gold a level number (level 3 costs 30).
std::string UpgradeRows() {
    // Builds the table as JSON text, with a comma before each entry except the first, since a
    // trailing comma would not be valid JSON.
    std::string entries;
    for (int level = 1; level <= 30; ++level)
        entries += (level > 1 ? "," : "") + std::string("{\"Level\": ") + std::to_string(level) +
                   ", \"Gold\": " + std::to_string(level * 10) + "}";
    return "{\"Contents\": {\"1\": {\"Param\": [" + entries + "]}}}";
}

// Rank 1 slot 1: base 100 (50 + 10 a level) and 105 (2 + 0.5 a level); upgrade 100 (4 + 2 a
// level) and 120 (7).
constexpr const char* kEquipBasic = R"({"Contents": {"1": {"Attribute": [
  {"Slot": 1,
   "Intrinsic": [{"Type": 100, "Numerator": 10, "Constant": 50, "Denominator": 1},
                 {"Type": 105, "Numerator": 1, "Constant": 2, "Denominator": 2}],
   "Upgrade": [{"Type": 100, "Numerator": 2, "Constant": 4, "Denominator": 1},
               {"Type": 120, "Numerator": 0, "Constant": 7, "Denominator": 1}]}]}}})";

// The tables are small enough to work out the results by hand, and the cases below rely on their
// exact numbers.
class EquipGrowthPanelsTest : public EquipScreensFixture {
protected:
    void SetUp() override {
        EquipScreensFixture::SetUp();
        // The table is kept as a member because Plan hands it to the planner directly, without a
        // panel.
        upgrade = tables.Load<Config::EquipUpgradeTable>(UpgradeRows());
        tables.Load<Config::EquipBasicTable>(kEquipBasic);
        tables.Load<Config::EquipTable>(
            R"({"Contents": {"1": {"Type": 1, "Rank": 1, "Name": "n1", "Ani": "a1",
                "param1": 0, "param2": 0, "param3": 0}}})");
        // The upgrade, basic and equipment tables here hold only rank 1, so the player is put on
        // that rank.
        UserData::Instance().Level()->SetValue(1);
        Data::UserDataConfigsPlayer::Install();  // the attribute lists read the hero's levels
    }
    // Calls the planner as a plain function of slot level, hero level and gold. The row comes from
    // the current upgrade member, so a test that loads another table must assign it there too.
    EquipRefine::OneKeyPlan Plan(std::uint32_t level, std::uint32_t hero, std::int64_t gold) {
        const auto& row = upgrade->GetConfigByLevel(1);
        return EquipRefine::PlanOneKey(*upgrade, row, level, hero, gold);
    }
    // GetItemSafely creates the record when there is none, so holding 0 of an item is not the same
    // state as never having owned it.
    static void Hold(std::uint32_t item, std::int64_t count) {
        UserData::Instance().GetItemSafely(item)->Count()->SetValue(count);
    }

    std::shared_ptr<const Config::EquipUpgradeTable> upgrade;
};

// The target is the lower of the hero's level and the next multiple of ten above the slot's level.
// The walk then buys one level at a time until the target is reached or the next price exceeds the
// remaining gold.
TEST_F(EquipGrowthPanelsTest, OneKeyAimsAtTheHeroLevelOrTheNextTenAndWalksWithinTheGold) {
    struct Case {
        std::uint32_t level, hero;
        std::int64_t gold;
        std::int32_t refusal;
        std::uint32_t target;
        std::int32_t levels;
        std::int64_t cost;
    };
    // In the first case levels 11 to 20 cost 110 up to 200, together 1550. With 65 gold the levels
    // 1 to 3 cost 10 + 20 + 30 = 60, and the remaining 5 cannot pay the 40 for level 4.
    const Case cases[] = {
        {10, 25, 1'000'000, 0, 20, 10, 1550},  // the next ten
        {17, 18, 1'000'000, 0, 18, 1, 180},    // the hero level
        {19, 40, 1'000'000, 0, 20, 1, 200},    // one level to the boundary
        {0, 20, 65, 0, 10, 3, 60},             // gold for three of ten levels
        {0, 20, 60, 0, 10, 3, 60},             // gold exactly the sum
        {0, 20, 9, EquipRefine::LackTextId, 10, 0, 0},
        {29, 40, 1'000'000, EquipRefine::LevelLimitTextId, 0, 0, 0},  // one below the row's 30
        {12, 12, 1'000'000, EquipRefine::LevelLimitTextId, 0, 0, 0},  // the hero's level
    };
    for (const Case& c : cases) {
        const auto plan = Plan(c.level, c.hero, c.gold);
        SCOPED_TRACE("slot " + std::to_string(c.level) + ", hero " + std::to_string(c.hero));
        EXPECT_EQ(plan.refusalTextId, c.refusal);
        // A plan refused for the level limit is judged by its text alone. One refused for lack of
        // gold still has its target checked, with 0 levels and cost 0.
        if (c.refusal == EquipRefine::LevelLimitTextId)
            continue;
        EXPECT_EQ(plan.target, c.target);
        EXPECT_EQ(plan.levels, c.levels);
        EXPECT_EQ(plan.cost, c.cost);
    }
}

// One price of 2,000,000,000 still fits a signed 32-bit number, but the sum of two does not. Three
// make 6,000,000,000, and the 1,000,000,000 left over is too little for a fourth.
TEST_F(EquipGrowthPanelsTest, TheWalkSumsCostsInSixtyFourBits) {
    std::string entries;
    for (int level = 1; level <= 20; ++level)
        entries += (level > 1 ? "," : "") + std::string("{\"Level\": ") + std::to_string(level) +
                   ", \"Gold\": 2000000000}";
    // Assigned to the member so that Plan uses these prices and not the ones loaded in SetUp.
    upgrade = tables.Load<Config::EquipUpgradeTable>("{\"Contents\": {\"1\": {\"Param\": [" +
                                                     entries + "]}}}");
    const auto plan = Plan(0, 20, 7'000'000'000);
    EXPECT_EQ(plan.levels, 3);
    EXPECT_EQ(plan.cost, 6'000'000'000);
}

TEST_F(EquipGrowthPanelsTest, AttributeLinesJoinBothListsAndRoundHalvesToEven) {
    auto piece = Own(7, 1, 2, 1);
    Wear(1, piece);
    // Slot level 0: no upgrade attributes now, so 120 (next only) is not shown; 105 is 2.5 → 2.
    auto lines = EquipRefine::AttrChanges(*piece);
    ASSERT_EQ(lines.size(), 2u);
    // The base formula counts levels from zero: at piece level 2 attribute 100 is 50 + 10 = 60, at
    // level 3 it is 70. Attribute 105 goes from 2 + 0.5 = 2.5, shown as 2, to 2 + 1 = 3.
    EXPECT_EQ(lines[0].id, 100u);
    EXPECT_EQ(lines[0].before, 60);
    EXPECT_EQ(lines[0].after, 74);  // 70 base at level 3 and 4 of upgrade level 1
    EXPECT_EQ(lines[1].id, 105u);
    EXPECT_EQ(lines[1].before, 2);
    EXPECT_EQ(lines[1].after, 3);

    // Slot level 1: the upgrade list comes first, so 120 stands before 105.
    UserData::Instance().Upgrade(1)->SetValue(1);
    // Attribute 100 is now 60 + 4 = 64 before. After the next level it is 70 + 6 = 76, since both
    // the piece's level and the slot's level go up by one. Attribute 120 is a constant 7 on both
    // sides.
    lines = EquipRefine::AttrChanges(*piece);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].id, 100u);
    EXPECT_EQ(lines[0].before, 64);
    EXPECT_EQ(lines[0].after, 76);
    EXPECT_EQ(lines[1].id, 120u);
    EXPECT_EQ(lines[1].before, 7);
    EXPECT_EQ(lines[1].after, 7);
    EXPECT_EQ(lines[2].id, 105u);

    // The panel draws them as name and "+before", and "+gain".
    EquipRefine* panel = EquipPanelLayouts::BuildEquipRefine(*canvas);
    panel->Init(piece, 0);
    // The rows are built over several frames, so the grid is read only after these steps.
    Step(3);
    platform::ui::UiGrid* grid = panel->Grid.Get(panel->GetGameObject());
    ASSERT_EQ(grid->GetChildList().size(), 3u);
    GameObject* first = grid->GetChildList()[0]->GetGameObject();
    // The first row is attribute 100: its value of 64, and the gain 76 - 64 = 12 instead of the
    // new total.
    EXPECT_EQ(TextAt(first, "before/txt1"), "+64");
    EXPECT_EQ(TextAt(first, "after"), "+12");
    // The price is that of the next slot level: from level 1 to level 2 it is 20.
    EXPECT_EQ(panel->Price(), 20);
    EXPECT_EQ(TextAt(panel->GetGameObject(), "BtnRefine/cost"), "20");
    EXPECT_TRUE(panel->GetGameObject()->Find("BtnRefine/costIcon")->ActiveInHierarchy())
        << "the price in gold beside the gold's icon";
}

// At slot level 29 the next level is 30, which costs 300. At 30 there is no next level, so the
// second Init on the same panel finds no new price and leaves the old one in place.
TEST_F(EquipGrowthPanelsTest, AtTheRowMaximumThePriceKeepsItsLastValue) {
    auto piece = Own(7, 1, 1, 1);
    Wear(1, piece);
    EquipRefine* panel = EquipPanelLayouts::BuildEquipRefine(*canvas);
    UserData::Instance().Upgrade(1)->SetValue(29);
    panel->Init(piece, 0);
    EXPECT_EQ(panel->Price(), 300);
    UserData::Instance().Upgrade(1)->SetValue(30);
    panel->Init(piece, 0);
    EXPECT_EQ(panel->Price(), 300);
}

// Gold is set to 5, below the 10 for level 1, which gives the lack text. With the slot then raised
// to the hero's level 20 the limit text appears, although the gold is still short: the limit is
// tested before the gold.
TEST_F(EquipGrowthPanelsTest, OneKeyRefusalsShowTheirTextAndSendNothing) {
    auto piece = Own(7, 1, 1, 1);
    Wear(1, piece);
    UserData& user = UserData::Instance();
    EquipRefine* panel = EquipPanelLayouts::BuildEquipRefine(*canvas);
    panel->Init(piece, 0);
    user.CurrentLevel()->SetValue(20);
    user.Gold()->SetValue(5);
    panel->BtnOneKeyRefineClicked();
    // The message appears on the bar only after a step, so each click is followed by one.
    Step();
    EXPECT_EQ(BarText(), Says(EquipRefine::LackTextId));
    user.Upgrade(1)->SetValue(20);
    panel->BtnOneKeyRefineClicked();
    Step();
    EXPECT_EQ(BarText(), Says(EquipRefine::LevelLimitTextId));
}

// ---- Evolution ----

TEST_F(EquipGrowthPanelsTest, EvolutionCostsKeepTheirOrderAndMergeEqualIds) {
    Config::OneEquipEvolve entry;
    entry.set_cost1id(100001);
    entry.set_cost1(5000);
    entry.set_cost2id(102001);
    entry.set_cost2(2);
    // Different ids stay two entries, in the order of the row's cost fields.
    EXPECT_EQ(EquipEvo::Costs(entry), (EquipEvo::CostList{{100001, 5000}, {102001, 2}}));
    entry.set_cost2id(100001);
    // With the same id in both fields the amounts are added, 5000 + 2 = 5002, into one entry, so
    // the check against the owned amount sees the whole need.
    EXPECT_EQ(EquipEvo::Costs(entry), (EquipEvo::CostList{{100001, 5002}}));

    // Owning exactly the needed amount counts as enough, and one less changes the colour tag. An
    // item without a record is printed as 0.
    EXPECT_EQ(EquipEvo::CountText(3, 3), "[00ac0a]3[-]/3");
    EXPECT_EQ(EquipEvo::CountText(2, 3), "[f61616]2[-]/3");
    EXPECT_EQ(EquipEvo::CountText(std::nullopt, 3), "[f61616]0[-]/3");
}

// Adds an evolution row for slot level 10 to the tables of the base fixture.
class EquipEvoPanelTest : public EquipGrowthPanelsTest {
protected:
    // The first cost is fixed at 3 of item 102001 and only the second one varies. A second id of 0
    // means that the row has a single cost.
    void LoadEntry(std::uint32_t cost2Id, std::int64_t cost2) {
        tables.Load<Config::EquipEvolveTable>(
            R"({"Contents": {"1": {"Param": [{"Level": 10, "Cost1id": 102001, "Cost1": 3,
                "Cost2id": )" +
            std::to_string(cost2Id) + ", \"Cost2\": " + std::to_string(cost2) + "}]}}}");
    }
    EquipEvo* Open() {
        auto piece = Own(7, 1, 1, 1);
        Wear(1, piece);
        // The slot level must match the row's level 10 before Init looks the entry up.
        UserData::Instance().Upgrade(1)->SetValue(10);
        EquipEvo* panel = EquipPanelLayouts::BuildEquipEvo(*canvas);
        panel->Init(piece, 0);
        Step();
        return panel;
    }
    // A hidden cell gets a text of its own, so the cases can tell a missing second cost from a
    // cell that shows a count of 0.
    std::string Cell(EquipEvo* panel, int i) {
        GameObject* mat = panel->Mats[static_cast<std::size_t>(i)].Get(panel->GetGameObject());
        return Shown(mat) ? TextAt(mat, "Count") : "<hidden>";
    }
};

TEST_F(EquipEvoPanelTest, CellsShowOwnedCountsAndShortMaterialIsRefused) {
    struct Case {
        std::uint32_t cost2Id;
        std::optional<std::int64_t> gems;
        std::int64_t gold;
        std::string first, second;
        bool refused;
    };
    // In the last case both costs name 102001, so 3 + 500 = 503 are needed in the first cell and
    // the second one is hidden.
    const Case cases[] = {
        {0, 3, 0, "[00ac0a]3[-]/3", "<hidden>", false},              // one cost, equal: allowed
        {0, 2, 0, "[f61616]2[-]/3", "<hidden>", true},               // one less
        {100002, 3, 0, "[00ac0a]3[-]/3", "[f61616]0[-]/500", true},  // never owned
        {100001, 3, 500, "[00ac0a]3[-]/3", "[00ac0a]500[-]/500", false},  // gold, held apart
        {102001, 503, 0, "[00ac0a]503[-]/503", "<hidden>", false},        // merged sum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        // The store is emptied at the start of each round, since amounts from the previous case
        // would change the counts. The rank and the gold must therefore be set again after it.
        UserData::Instance().Clear();
        UserData::Instance().Level()->SetValue(1);
        // Gold has a field of its own, while the item record 100001 stays empty. The fourth case
        // shows 500 owned only if the panel reads that field.
        UserData::Instance().Gold()->SetValue(c.gold);
        UserData::Instance().GetItemSafely(100001);  // as a login fills it: an empty record
        LoadEntry(c.cost2Id, 500);
        if (c.gems)
            Hold(102001, *c.gems);
        EquipEvo* panel = Open();
        EXPECT_EQ(Cell(panel, 0), c.first);
        EXPECT_EQ(Cell(panel, 1), c.second);
        // A known text is put on the bar first, so a refusal left from an earlier round cannot be
        // taken for a new one.
        UI::KZExtensions::PopFloatingBar("-");
        panel->BtnEvoClicked();
        Step();
        // Checks both directions: the lack text must appear when the material is short and must
        // not appear when it suffices.
        EXPECT_EQ(BarText() == Says(EquipEvo::LackTextId), c.refused);
        // The panel is removed and a step is run, so the next round starts without it on the
        // canvas.
        platform::Component::Destroy(panel->GetGameObject());
        Step();
    }
}

// Each cost cell draws its item's icon: the sample's gold and meteor iron, the sword's evolution.
TEST_F(EquipEvoPanelTest, EachCostCellDrawsItsItemsIcon) {
    // The icon names come from the item rows, so the sample's item table is needed here beside the
    // test's own evolution row.
    tables.LoadSample<Config::ItemTable>();
    tables.Load<Config::EquipEvolveTable>(
        R"({"Contents": {"1": {"Param": [{"Level": 10, "Cost1id": 100001, "Cost1": 5000,
            "Cost2id": 100007, "Cost2": 50}]}}})");
    EquipEvo* panel = Open();
    const char* icons[] = {"icon_gold", "icon_meteorite"};
    // The icons follow the order of the costs: the first belongs to the gold, the second to item
    // 100007.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* icon = panel->Icons[i].Get(panel->GetGameObject());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->SpriteName(), icons[i]);
        EXPECT_TRUE(icon->GetGameObject()->ActiveInHierarchy());
    }
}

// The only row is for level 20 while Open puts the slot at 10, so the lookup finds no entry.
TEST_F(EquipEvoPanelTest, AMissingEntryLogsTwoErrorsAndTheButtonDoesNothing) {
    tables.Load<Config::EquipEvolveTable>(
        R"({"Contents": {"1": {"Param": [{"Level": 20, "Cost1id": 102001, "Cost1": 3}]}}})");
    Flint::FlintLog::LogErrors = true;
    // The capture has to exist before the panel opens, because the errors are logged while it is
    // initialised.
    Data::ModelTest::LogCapture log;
    EquipEvo* panel = Open();
    const auto errors = log.Of(platform::LogType::Error);
    // The size is asserted first, so that reading errors[0] below is valid.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].find("进阶配置错误，无法进阶"), std::string::npos);
    EXPECT_FALSE(panel->HasEntry());
    UI::KZExtensions::PopFloatingBar("-");
    panel->BtnEvoClicked();
    Step();
    // The marker is still on the bar, so the click without an entry showed no message at all.
    EXPECT_EQ(BarText(), "-");
}

// The buff lines are the row's buff ids that are not 0, in order; an id without a buff row ends
// the lines there, with an error.
TEST_F(EquipEvoPanelTest, BuffLinesSkipEmptyParamsAndStopAtAMissingBuff) {
    // Only the buffs 31 and 32 have rows. That makes 99 the missing id in the last case.
    tables.Load<Config::BuffsPropertyTable>(R"({"Contents": {
        "31": {"BuffId": 100, "BuffValue": [{"Lv": 10, "Value": 5}]},
        "32": {"BuffId": 105, "BuffValue": [{"Lv": 10, "Value": 7}]}}})");
    struct Case {
        std::uint32_t p1, p2, p3;
        std::size_t lines;
        bool error;
    };
    // In the third case 99 ends the list after the line for 31, so 32 is not drawn although its
    // row exists. A 0, as in the second case, is passed over without an error.
    const Case cases[] = {
        {31, 0, 0, 1, false},   // a rank-1 row: one buff
        {31, 0, 32, 2, false},  // a 0 between two buffs
        {31, 99, 32, 1, true},  // an id without a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p1) + "," + std::to_string(c.p2) + "," +
                     std::to_string(c.p3));
        // The buff ids belong to the equipment row, so that table is loaded again for each case.
        tables.Load<Config::EquipTable>(
            R"({"Contents": {"1": {"Type": 1, "Rank": 1, "Name": "n1", "Ani": "a1", "param1": )" +
            std::to_string(c.p1) + ", \"param2\": " + std::to_string(c.p2) +
            ", \"param3\": " + std::to_string(c.p3) + "}}}");
        // An entry for level 10 must exist, or its absence would log errors of its own and the
        // error check below would no longer speak of the buffs alone.
        LoadEntry(0, 0);
        Flint::FlintLog::LogErrors = true;
        // A new capture in each round keeps the errors of one case out of the next.
        Data::ModelTest::LogCapture log;
        EquipEvo* panel = Open();
        Step(2);
        platform::ui::UiGrid* grid = panel->Grid.Get(panel->GetGameObject());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetChildList().size(), c.lines);
        EXPECT_EQ(!log.Of(platform::LogType::Error).empty(), c.error);
        platform::Component::Destroy(panel->GetGameObject());
        Step();
    }
}

}  // namespace
}  // namespace Orvex::Equipment::Test
