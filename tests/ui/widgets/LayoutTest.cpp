// Layout helpers: centred rows and columns with gaps or a fixed length, grid cells from a content
// widget, and page dots.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/GridAutoLayout.h"
#include "ui/widgets/PagePoint.h"
#include "ui/widgets/PointsGroup.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::UI::test {

// Each test builds a small tree of engine objects, runs a layout component on it and compares the
// resulting transform positions with values worked out by hand. SetUp gives every test a parent
// holding a UIJointCenter; Widgets fills that parent, and Xs and Ys read the positions back in the
// order of the list they are given. The page dot and grid tests build their own objects instead.
// The engine is one shared instance, so it is reset before and after each test.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        Parent = platform::GameObject::Create("Row");
        Joint = Parent->AddComponent<UIJointCenter>();
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // The widgets are square, so one list of sizes serves rows and columns alike. They share the
    // name "W", which is why the clone test renames its two.
    std::vector<platform::ui::UiWidget*> Widgets(const std::vector<int>& sizes) {
        std::vector<platform::ui::UiWidget*> out;
        for (int s : sizes) {
            auto* w =
                platform::GameObject::Create("W", Parent)->AddComponent<platform::ui::UiSprite>();
            w->SetDimensions(s, s);
            out.push_back(w);
        }
        return out;
    }
    // Positions are local to the parent, so 0 is the middle of the row.
    static std::vector<float> Xs(const std::vector<platform::ui::UiWidget*>& ws) {
        std::vector<float> xs;
        for (auto* w : ws)
            xs.push_back(w->GetTransform()->LocalPosition().x);
        return xs;
    }
    static std::vector<float> Ys(const std::vector<platform::ui::UiWidget*>& ws) {
        std::vector<float> ys;
        for (auto* w : ws)
            ys.push_back(w->GetTransform()->LocalPosition().y);
        return ys;
    }

    platform::GameObject* Parent = nullptr;
    UIJointCenter* Joint = nullptr;
};

TEST_F(LayoutTest, ARowCentresItsActiveWidgetsAroundTheOrigin) {
    auto ws = Widgets({100, 50, 100});
    Joint->SetSpacingX(10);
    Joint->SetTargets(ws);
    // Widths of 250 and two gaps of 10 make 270, so the row starts at -135 and the first centre is
    // -135 + 50 = -85. SetTargets lays the row out itself.
    EXPECT_EQ(Xs(ws), (std::vector<float>{-85, 0, 85}));

    ws[1]->GetGameObject()->SetActive(false);
    Joint->Reposition();
    // The hidden widget takes neither room nor a gap: 100 + 10 + 100 = 210, starting at -105.
    EXPECT_EQ(Xs({ws[0], ws[2]}), (std::vector<float>{-55, 55}));

    ws[1]->SetPivot(platform::ui::Pivot::Left);  // pivots do not move the centres
    ws[1]->GetGameObject()->SetActive(true);
    Joint->Reposition();
    // With a left pivot the position is the left edge, so the 50 wide widget centred on 0 reads
    // -25.
    EXPECT_EQ(Xs(ws), (std::vector<float>{-85, -25, 85}));

    for (auto* w : ws)
        w->GetGameObject()->SetActive(false);
    // With no active widget there is nothing to lay out, and a position set by hand must survive
    // Reposition.
    ws[0]->GetTransform()->SetLocalPosition({7, 7, 0});
    Joint->Reposition();
    EXPECT_EQ(ws[0]->GetTransform()->LocalPosition().x, 7.0f);

    Joint->SetSpacingX(-5);
    Joint->SetTotalLength(-1);
    // Negative values are held at 0.
    EXPECT_EQ(Joint->SpacingX(), 0.0f);
    EXPECT_EQ(Joint->TotalLength(), 0.0f);
}

// A menu made from a template lines up its own cells: the template's stay where they were.
TEST_F(LayoutTest, ACloneLinesUpItsOwnCopiesOfTheTargets) {
    auto ws = Widgets({100, 100});
    ws[0]->GetGameObject()->SetName("Reward0");  // a copy finds its own by the path of names
    ws[1]->GetGameObject()->SetName("Reward1");
    Joint->SetSpacingX(20);
    Joint->SetTargets(ws);
    platform::GameObject* copy = platform::GameObject::Instantiate(Parent);
    ws[0]->GetTransform()->SetLocalPosition({0, 0, 0});
    ws[1]->GetTransform()->SetLocalPosition({0, 0, 0});
    // If the copy's joint still held the template's widgets, both active, Reposition would put
    // those at -60 and 60.
    copy->GetTransform()->GetChild(1)->GetGameObject()->SetActive(false);
    copy->GetComponent<UIJointCenter>()->Reposition();
    EXPECT_EQ(copy->GetTransform()->GetChild(0)->LocalPosition().x, 0.0f);  // alone, centred
    EXPECT_EQ(Xs(ws), (std::vector<float>{0, 0}));
}

TEST_F(LayoutTest, AFixedLengthSpreadsRowsAndColumnsAlike) {
    auto ws = Widgets({50, 50, 50});
    Joint->_fixWidth = true;
    Joint->SetTotalLength(300);
    Joint->SetTargets(ws);
    EXPECT_EQ(Xs(ws), (std::vector<float>{-125, 0, 125}));  // gaps 75, edges at -150 and 150
    Joint->SetAlign(UIJointCenter::AlignType::Vertical);
    // The first target goes to the top, since y grows upwards.
    EXPECT_EQ(Ys(ws), (std::vector<float>{125, 0, -125}));

    Joint->SetAlign(UIJointCenter::AlignType::Horizontal);
    Joint->SetTotalLength(100);  // longer than the length: they touch, centred
    EXPECT_EQ(Xs(ws), (std::vector<float>{-50, 0, 50}));
    ws[1]->GetGameObject()->SetActive(false);
    ws[2]->GetGameObject()->SetActive(false);
    // A single widget leaves no gap to share the spare length over, so it goes to the centre.
    Joint->Reposition();
    EXPECT_EQ(Xs({ws[0]}), (std::vector<float>{0}));
}

TEST_F(LayoutTest, PageDotsGrowNeverShrinkAndHighlightTheCurrentPage) {
    platform::GameObject* templ = platform::GameObject::Create("Dot");
    templ->AddComponent<platform::ui::UiSprite>()->SetDimensions(20, 20);
    platform::GameObject* highlight = platform::GameObject::Create("On", templ);
    highlight->SetActive(false);
    templ->AddComponent<PagePoint>()->ActivePoint = highlight;
    auto* group = platform::GameObject::Create("Dots")->AddComponent<PointsGroup>();
    group->PointTemplate = templ;

    group->InitPoints(1);
    // For a single page the point exists but is hidden.
    EXPECT_FALSE(group->Point(0)->GetGameObject()->ActiveSelf());
    group->InitPoints(5);
    group->InitPoints(3);
    ASSERT_EQ(group->PointCount(), 5);
    EXPECT_TRUE(group->Point(0)->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(group->Point(0)->IsActive());
    // Pages count from 1 and points from 0, so page 3 lights Point(2).
    group->SwitchTo(3);
    EXPECT_FALSE(group->Point(0)->IsActive());
    EXPECT_TRUE(group->Point(2)->IsActive());
    EXPECT_TRUE(group->Point(2)->ActivePoint->ActiveSelf());
    // There is no sixth point, so the highlight stays where it was.
    group->SwitchTo(6);
    EXPECT_TRUE(group->Point(2)->IsActive());
    EXPECT_EQ(group->Point(0)->GetTransform()->LocalPosition().x,
              -108.0f);  // 5 dots of 20, gaps of 34
}

TEST_F(LayoutTest, AGridTakesItsCellsFromTheContentAndSitsAtItsTopLeft) {
    auto* content = platform::GameObject::Create("Content")->AddComponent<platform::ui::UiSprite>();
    content->SetDimensions(400, 300);
    platform::GameObject* gridObject = platform::GameObject::Create("Grid");
    auto* grid = gridObject->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(4);
    platform::GameObject::Create("Item", gridObject)
        ->AddComponent<platform::ui::UiSprite>()
        ->SetDimensions(80, 50);
    auto* layout = gridObject->AddComponent<GridAutoLayout>();
    layout->_content = content;
    layout->_limit = 3;
    layout->Excute();
    // 400 over 4 columns and 300 over the limit of 3 rows both give 100.
    EXPECT_EQ(grid->CellWidth(), 100.0f);
    EXPECT_EQ(grid->CellHeight(), 100.0f);
    const platform::Vector3 at = gridObject->GetTransform()->Position();
    // The content's top left corner is at (-200, 150). The inset equals half of what the 80 by 50
    // item leaves free in its cell: (100 - 80) / 2 = 10 and (100 - 50) / 2 = 25.
    EXPECT_EQ(at.x, -200.0f + 10.0f);
    EXPECT_EQ(at.y, 150.0f - 25.0f);
}

}  // namespace Orvex::UI::test
