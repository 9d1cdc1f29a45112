// The odds panel: one entry per draw type up to its labels, chances in percent with two decimals,
// the background's height, the supporter rows of each section reused and hidden between fills, a
// cell opening the supporter detail, a missing pool that changes nothing; the reveal's name plate.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "data/shop/DrawProbTable.h"
#include "features/shop/draw/DrawDetail.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawOperation.h"
#include "features/shop/draw/SummonInfo.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "state/records/SupporterData.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::Draw::test {
namespace {

// Pool 1: seven types; six legendary supporters, two epic, one rare. Pool 2: weights 1, 9 and 90,
// three legendary supporters and no epic ones.
constexpr const char* kPools = R"({"Contents": {
  "1": {"Pool": [
    {"ID": 1, "Rank": 5, "Name": "传说", "Prob": 2, "Goods": [{"Id": 1001}, {"Id": 1002},
      {"Id": 1003}, {"Id": 1004}, {"Id": 1005}, {"Id": 1006}]},
    {"ID": 3, "Rank": 4, "Name": "史诗", "Prob": 8, "Goods": [{"Id": 1007}, {"Id": 1008}]},
    {"ID": 5, "Rank": 3, "Name": "稀有", "Prob": 20, "Goods": [{"Id": 1001}]},
    {"ID": 7, "Rank": 4, "Name": "神器", "Prob": 10, "Goods": [{"Id": 3001}]},
    {"ID": 2, "Rank": 1, "Name": "熔炼值", "Prob": 30, "Goods": [{"Id": 100007}]},
    {"ID": 6, "Rank": 2, "Name": "小药水", "Prob": 20, "Goods": [{"Id": 105001}]},
    {"ID": 10, "Rank": 3, "Name": "中药水", "Prob": 10, "Goods": [{"Id": 105002}]}]},
  "2": {"Pool": [
    {"ID": 1, "Rank": 5, "Name": "传说", "Prob": 1, "Goods": [{"Id": 1004}, {"Id": 1007},
      {"Id": 1001}]},
    {"ID": 5, "Rank": 3, "Name": "稀有", "Prob": 9, "Goods": [{"Id": 1003}]},
    {"ID": 2, "Rank": 1, "Name": "熔炼值", "Prob": 90, "Goods": [{"Id": 100007}]}]}
}})";

// A minimal page that supplies a pool id, the one thing these tests vary between fills. Its other
// members do nothing, and gameObject returns null.
class Page final : public IDrawUI {
public:
    explicit Page(std::uint32_t id) : id_(id) {}
    void Init(DrawMenuLogic*) override {}
    void SetActive(bool) override {}
    std::uint32_t PoolId() const override { return id_; }
    platform::GameObject* gameObject() const override { return nullptr; }

private:
    std::uint32_t id_;
};

// Loads the two pools, then builds one panel that each test fills through Init, often twice,
// because much of what is checked is what a second fill keeps, hides or replaces.
class SummonInfoTest : public DrawUiTest {
protected:
    void SetUp() override {
        DrawUiTest::SetUp();
        Tables.Load<Config::DrawProbTable>(kPools);
        info = DrawLayouts::AddSummonInfo(Screen, "SummonInfo");
    }
    std::string Text(const platform::ui::ChildRef<platform::ui::UiLabel>& label) const {
        return label.Get(info->GetGameObject())->Text();
    }
    // Kept apart from Text because a label can be hidden and still hold the text of an earlier
    // fill.
    bool LabelShown(const platform::ui::ChildRef<platform::ui::UiLabel>& label) const {
        return Shown(label.Get(info->GetGameObject())->GetGameObject());
    }
    // Per row of a section: its name, whether it shows and its live cells (a frame after a fill).
    struct Row {
        std::string Name;
        // The row's own switch, whatever its parents do.
        bool Visible;
        int Cells;
        // Lets EXPECT_EQ compare whole lists of rows, so an extra or missing row fails as well as
        // a wrong one.
        bool operator==(const Row&) const = default;
    };
    // Hidden rows are listed too, which is how a test sees that a row was kept for reuse and not
    // removed.
    static std::vector<Row> Rows(const SummonInfo::Lines& lines) {
        std::vector<Row> rows;
        for (const auto& line : lines)
            rows.push_back({line->Name(), line->ActiveSelf(), line->GetTransform()->ChildCount()});
        return rows;
    }

    SummonInfo* info = nullptr;
};

TEST_F(SummonInfoTest, SevenTypesFillSevenOfEightLabelsWithTheirChancesAndFourRowsOfBackground) {
    info->Init(Page(1));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(LabelShown(info->_summonName[i])) << i;
    EXPECT_FALSE(LabelShown(info->_summonName[7]));
    // Labels follow the order of the pool's entries, not their IDs: the fifth entry has ID 2 and
    // lands at index 4. The colour goes with the rank, here 5 and then 1.
    EXPECT_EQ(Text(info->_summonName[0]), "[ff9d00]传说");
    EXPECT_EQ(Text(info->_summonName[4]), "[ffffff]熔炼值");
    // The weights of each pool add up to 100, so a chance reads as its weight: 2 becomes "2.00%".
    const char* chances[] = {"2.00%", "8.00%", "20.00%", "10.00%", "30.00%", "20.00%", "10.00%"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Text(info->_summonProp[i]), chances[i]) << i;
    // Two entries share a row and each row takes 33: seven entries need four rows, 4 * 33 = 132.
    // Pool 2 has three entries, which need two rows and give 66.
    EXPECT_EQ(info->_bg.Get(info->GetGameObject())->Height(), 132);

    info->Init(Page(2));
    EXPECT_EQ(Text(info->_summonProp[0]), "1.00%");
    EXPECT_EQ(Text(info->_summonProp[1]), "9.00%");
    EXPECT_EQ(Text(info->_summonProp[2]), "90.00%");
    EXPECT_FALSE(LabelShown(info->_summonName[3]));
    EXPECT_EQ(Text(info->_summonProp[3]), "10.00%");  // the chances beyond are left as they were
    EXPECT_EQ(info->_bg.Get(info->GetGameObject())->Height(), 66);
}

TEST_F(SummonInfoTest, MoreTypesThanLabelsShowAsManyAsThereAreLabels) {
    // Names and chances are parallel lists, so both are cut to the same length.
    info->_summonName.resize(4);
    info->_summonProp.resize(4);
    info->Init(Page(1));
    EXPECT_EQ(Text(info->_summonProp[3]), "10.00%");
    // The height follows the entries shown, not those in the pool: four labels make two rows, 66,
    // although pool 1 has seven types.
    EXPECT_EQ(info->_bg.Get(info->GetGameObject())->Height(), 66);
}

TEST_F(SummonInfoTest, SectionRowsHoldFiveCellsAndAreReusedThenHiddenByALaterFill) {
    info->Init(Page(1));
    Step();
    // Six legendary supporters split into a full row of five and a second row with one.
    EXPECT_EQ(Rows(info->_legendaryLines),
              (std::vector<Row>{{"LineD0", true, 5}, {"LineD1", true, 1}}));
    // Two and not three: the pool's other rank 4 entry, ID 7 with goods 3001, adds nothing to this
    // section, so rank alone does not decide what is listed.
    EXPECT_EQ(Rows(info->_epicLines), (std::vector<Row>{{"LineF0", true, 2}}));
    EXPECT_EQ(Rows(info->_rareLines), (std::vector<Row>{{"LineH0", true, 1}}));
    EXPECT_TRUE(Shown(info->_lineEpic.Get(info->GetGameObject())));
    // Remembered so that the second fill can be shown to use the very same object.
    platform::GameObject* firstRow = info->_legendaryLines[0].Get();
    auto* box = firstRow->GetTransform()
                    ->GetChild(0)
                    ->GetGameObject()
                    ->GetComponentInChildren<Supporters::SupporterBoxBase>(true);
    // Cells keep the order of the pool's goods, and 1001 is listed first.
    EXPECT_EQ(box->Id(), 1001u);

    info->Init(Page(2));
    Step();
    // Three supporters fit in one row. The second row stays in the list, hidden and emptied, ready
    // for a later fill.
    EXPECT_EQ(Rows(info->_legendaryLines),
              (std::vector<Row>{{"LineD0", true, 3}, {"LineD1", false, 0}}));
    EXPECT_EQ(info->_legendaryLines[0].Get(), firstRow);
    // Pool 2 has no epic entry, so the section's own object is hidden along with its row.
    EXPECT_FALSE(Shown(info->_lineEpic.Get(info->GetGameObject())));
    EXPECT_EQ(Rows(info->_epicLines), (std::vector<Row>{{"LineF0", false, 0}}));
}

// The pool has to be looked up before any label or row is touched, or the failed fill would leave
// the panel half changed.
TEST_F(SummonInfoTest, APoolTheTableLacksRaisesItsErrorAndChangesNothing) {
    info->Init(Page(2));
    Step();
    // Caught by hand so that the message can be compared. FAIL records the failure and returns
    // from the test, so it never reaches the handler.
    try {
        info->Init(Page(9));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "没有ID为9的卡池");
    }
    // A frame passes before the check, so that a removal put off to the next frame would show up
    // too.
    Step();
    EXPECT_EQ(Text(info->_summonProp[0]), "1.00%");
    EXPECT_EQ(Rows(info->_legendaryLines), (std::vector<Row>{{"LineD0", true, 3}}));
}

// Takes the place of the detail menu and keeps the parameters it was opened with. Declaring the
// copy constructor suppresses the implicit default one, so both are spelled out.
class DetailMenu : public UI::MenuBase {
public:
    DetailMenu() = default;
    DetailMenu(const DetailMenu&) = default;
    PLATFORM_CLONABLE(DetailMenu)
    platform::Routine Init(UI::MenuBase::Param param) override {
        Given = std::move(param);
        // Nothing is awaited, but this is what makes the function a coroutine, as its Routine
        // return type requires.
        co_return;
    }
    UI::MenuBase::Param Given;
};

TEST_F(SummonInfoTest, TappingACellOpensTheSupporterDetailAsDrawn) {
    // Registered before the tap, since the panel opens the menu by this name.
    ORVEX_MENU("SupporterDetailMenu", DetailMenu);
    UI::MenuBase* shownFirstGain = nullptr;
    DrawSeams::Current().SupporterDetailMenuShowAsFirstGain = [&](UI::MenuBase* menu) {
        shownFirstGain = menu;
    };
    info->Init(Page(2));
    Step(2);
    // The cells share one name: tap the second one where it lies.
    platform::GameObject* second =
        info->_legendaryLines[0]->GetTransform()->GetChild(1)->GetGameObject();
    // The tap goes through the screen position, and the returned object proves that the second
    // cell was hit and not a neighbour or something lying above it.
    EXPECT_EQ(platform::ui::UiDriver::TapScreen(platform::ui::UiDriver::ScreenPointOf(second)),
              second);
    // Opening the menu takes some frames. The limit of 60 keeps a menu that never opens from
    // hanging the test; the assertion below then reports it.
    for (int i = 0; i < 60 && !shownFirstGain; ++i)
        Step();
    auto* menu = Main->getMenu<DetailMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownFirstGain, menu);
    ASSERT_EQ(menu->Given.size(), 1u);
    // The cast needs exactly this shared pointer type and throws on any other, so it checks the
    // parameter's type as well.
    const auto sd = std::any_cast<std::shared_ptr<Data::SupporterData>>(menu->Given[0]);
    // Pool 2 lists 1004, 1007 and 1001 as legendary, so the second cell is 1007. The values below
    // are those of a supporter just drawn: level, rank and skill level 1, no experience.
    EXPECT_EQ(sd->ID(), 1007u);
    EXPECT_EQ(sd->Level()->Value(), 1u);
    EXPECT_EQ(sd->Rank()->Value(), 1u);
    EXPECT_EQ(sd->SkillLevel()->Value(), 1u);
    EXPECT_EQ(sd->Exp()->Value(), 0u);
}

TEST_F(SummonInfoTest, TheNamePlateMarksOnlyTheQualityItNames) {
    DrawDetail* plate = DrawLayouts::AddDrawDetail(Screen, "Plate");
    // The order is rare, epic, legendary, matching the expected lists below.
    auto marks = [&] {
        const platform::GameObject* root = plate->GetGameObject();
        return std::vector<bool>{Shown(plate->_rareGo.Get(root)), Shown(plate->_epicGo.Get(root)),
                                 Shown(plate->_legendaryGo.Get(root))};
    };
    // One plate goes through all the cases in turn, so each call must also clear the mark set by
    // the one before. Quality 2 comes last and has no mark, so it must switch off the rare one
    // left by 3.
    const std::pair<std::uint32_t, std::vector<bool>> cases[] = {{5, {false, false, true}},
                                                                 {4, {false, true, false}},
                                                                 {3, {true, false, false}},
                                                                 {2, {false, false, false}}};
    for (const auto& [quality, expected] : cases) {
        plate->SetDescription("Supporter_Name_1004", quality);
        EXPECT_EQ(marks(), expected) << quality;
    }
    EXPECT_EQ(plate->_name.Get(plate->GetGameObject())->Text(), "Supporter_Name_1004");
}

}  // namespace
}  // namespace Orvex::Draw::test
