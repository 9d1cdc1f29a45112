/*
 * Checks scroll views, wrapped lists, grids, tables and centring by comparing positions and label
 * texts with values worked out by hand. The list tests share BuildList, which fills Panel, View
 * and Wrap; VisibleRows then reads what the row objects show, while ExpectedRows computes the same
 * answer from the clip offset, so the two can disagree if wrapping goes wrong. Movement comes from
 * UiDriver drags or direct calls on the view, and Step lets springs and momentum play out.
 * Subscriptions are made before the action whose events they count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/base/Mathf.h"
#include "platform/ui/SpringPanel.h"
#include "platform/ui/UiCenterOnChild.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiWrapContent.h"

namespace platform::ui::test {
namespace {

class ScrollTest : public UiFixture {
protected:
    static constexpr int RowHeight = 50;

    // A vertical scroll view 600 x 400 at the screen centre over a wrapped list of `count` entries
    // shown by 10 row objects; each row's label shows "Row <entry>".
    void BuildList(int count) {
        GameObject* scroll = GameObject::Create("Scroll", Root);
        Panel = scroll->AddComponent<UiPanel>();
        Panel->SetClipping(UiPanel::Clipping::SoftClip);
        Panel->SetBaseClipRegion({0, 0, 600, 400});
        View = scroll->AddComponent<UiScrollView>();
        View->SetMovement(UiScrollView::Movement::Vertical);
        GameObject* content = GameObject::Create("Content", scroll);
        // Row 0 spans 152 to 198 in the region's -200 to 200, and row 7 spans -198 to -152, so
        // eight rows fit at the start. The ten row objects cover 500, which leaves spare ones to
        // wrap.
        content->GetTransform()->SetLocalPosition({0, 175, 0});
        Wrap = content->AddComponent<UiWrapContent>();
        Wrap->ItemSize = RowHeight;
        // Index 0 is the top entry and indices fall downwards: 100 entries end at -99, 4 entries
        // at -3.
        Wrap->MinIndex = 1 - count;
        Wrap->MaxIndex = 0;
        Wrap->OnInitializeItem = [this](GameObject* row, int, int realIndex) {
            row->GetTransform()->Find("Text")->GetComponent<UiLabel>()->SetText(
                "Row " + std::to_string(-realIndex));
        };
        for (int i = 0; i < 10; ++i) {
            GameObject* row = GameObject::Create("Row" + std::to_string(i), content);
            row->GetTransform()->SetLocalPosition({0, -static_cast<float>(i * RowHeight), 0});
            row->AddComponent<UiWidget>()->SetDimensions(560, 46);
            row->AddComponent<UiCollider>();
            row->AddComponent<UiDragScrollView>();
            AddLabel(row, "Text", "", 500, 40);
        }
        // Labels are empty until OnInitializeItem has run, so a frame passes before a test reads
        // them.
        Step();
    }

    // Entries whose row lies (partly) inside the clip region, read from the rows' labels, in order.
    std::vector<std::string> VisibleRows() const {
        std::vector<std::pair<float, std::string>> rows;
        for (Transform* row : Wrap->Rows()) {
            if (!row->GetGameObject()->ActiveInHierarchy())
                continue;
            auto* widget = row->GetGameObject()->GetComponent<UiWidget>();
            if (!Panel->IsVisible(*widget))
                continue;
            // The negated y is the sort key, so ascending order is top to bottom. Sorting by text
            // would put "Row 10" before "Row 2".
            rows.emplace_back(-row->LocalPosition().y,
                              row->Find("Text")->GetComponent<UiLabel>()->Text());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> texts;
        for (auto& r : rows)
            texts.push_back(r.second);
        return texts;
    }

    // Searches inactive and clipped rows too. Returns null when no row object holds the text, so a
    // caller that dereferences the result must know that the entry is bound.
    Transform* RowShowing(const std::string& text) const {
        for (Transform* row : Wrap->Rows()) {
            if (row->Find("Text")->GetComponent<UiLabel>()->Text() == text)
                return row;
        }
        return nullptr;
    }

    // The entries the clip region covers now, from the panel's offset alone.
    std::vector<std::string> ExpectedRows(int count) const {
        // With no offset the edges are 25 and -375, which gives rows 0 to 7. After scrolling down
        // 2000 they are -1975 and -2375, which gives rows 40 to 47.
        const float top =
            200.0f + Panel->ClipOffset().y - 175.0f;  // region edges in the content's space
        const float bottom = -200.0f + Panel->ClipOffset().y - 175.0f;
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            const float y = -static_cast<float>(i * RowHeight);
            // 23 is half of the row height of 46, so a row that overlaps an edge still counts.
            if (y - 23.0f <= top && y + 23.0f >= bottom)
                texts.push_back("Row " + std::to_string(i));
        }
        return texts;
    }

    // Null until BuildList or the test itself sets them; the helpers above dereference them
    // unchecked.
    UiPanel* Panel = nullptr;
    UiScrollView* View = nullptr;
    UiWrapContent* Wrap = nullptr;
};

TEST_F(ScrollTest, DragMovesContentAndRegionOppositelyThenMomentumDiesDown) {
    BuildList(100);
    int started = 0, finished = 0, stopped = 0, momentum = 0;
    View->OnDragStarted.Subscribe([&] { ++started; });
    View->OnDragFinished.Subscribe([&] { ++finished; });
    View->OnStoppedMoving.Subscribe([&] { ++stopped; });
    View->OnMomentumMove.Subscribe([&] { ++momentum; });
    const Vector3 start = Panel->GetTransform()->LocalPosition();
    UiDriver::Drag("UI Root/Scroll/Content/Row2", {0, 240},
                   4);  // 60 px a frame; the drag starts at 60
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    const float afterRelease = Panel->GetTransform()->LocalPosition().y - start.y;
    // Once 60 px have gone into starting the drag, 240 - 60 = 180 remain. The strict comparison
    // asks the panel to have gone further than that.
    EXPECT_GT(afterRelease, 180.0f);
    // The clip region stays on screen while the content moves.
    EXPECT_FLOAT_EQ(Panel->ClipOffset().y, -(Panel->GetTransform()->LocalPosition().y - start.y));
    std::vector<float> steps;
    float last = Panel->GetTransform()->LocalPosition().y;
    // Records how far the panel moves per frame until the stop event, for at most 60 frames. last
    // ends up as the resting position that is compared again after five more frames.
    for (int i = 0; i < 60 && stopped == 0; ++i) {
        Step();
        const float now = Panel->GetTransform()->LocalPosition().y;
        steps.push_back(now - last);
        last = now;
    }
    // An assertion, since the code below reads steps[0] and a slowdown needs several frames to
    // show.
    ASSERT_GE(steps.size(), 5u);
    EXPECT_GT(steps[0], 0.0f);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1]);  // slower every frame
    EXPECT_EQ(stopped, 1);
    EXPECT_GT(momentum, 3);
    Step(5);
    EXPECT_FLOAT_EQ(Panel->GetTransform()->LocalPosition().y, last);  // at rest
    EXPECT_EQ(VisibleRows(), ExpectedRows(100));
}

TEST_F(ScrollTest, PullingPastTheTopSpringsBackFrameByFrame) {
    BuildList(100);
    const float start = Panel->GetTransform()->LocalPosition().y;
    UiDriver::Drag("UI Root/Scroll/Content/Row1", {0, -200},
                   4);  // content pulled down past its top
    const float pulled = Panel->GetTransform()->LocalPosition().y;
    // The 200 px pull would break the lower limit if it moved the panel in full; at half rate it
    // gives at most 100.
    EXPECT_LT(pulled, start - 40.0f);
    EXPECT_GT(pulled, start - 160.0f);  // past the edge it moves only half as far
    // The test adds no SpringPanel itself, so finding an enabled one shows that letting go of the
    // content started it.
    auto* spring = Panel->GetComponent<SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->Enabled());
    float previousGap = start - pulled;
    for (int i = 0; i < 10; ++i) {
        Step();
        const float gap = start - Panel->GetTransform()->LocalPosition().y;
        // Strictly less, so a spring that stalls or overshoots outward within these ten frames
        // fails.
        EXPECT_LT(gap, previousGap);
        previousGap = gap;
    }
    Step(60);
    // The spring has to switch itself off on arrival, otherwise it would keep pulling against
    // later moves.
    EXPECT_FALSE(spring->Enabled());
    // The top row's top (198) rests on the region's top inside its soft border (196).
    EXPECT_FLOAT_EQ(Panel->GetTransform()->LocalPosition().y, start - 2.0f);
    EXPECT_EQ(VisibleRows(), ExpectedRows(100));
}

TEST_F(ScrollTest, WrappedRowsShowTheEntriesOfTheRegionAndStopAtTheLast) {
    BuildList(100);
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Row 0", "Row 1", "Row 2", "Row 3", "Row 4",
                                                       "Row 5", "Row 6", "Row 7"}));
    View->MoveRelative({0, 2000, 0});  // forty rows further down the list
    // No Step comes between the move and this check, so the rows must be rebound within
    // MoveRelative itself.
    EXPECT_EQ(VisibleRows(), ExpectedRows(100));
    EXPECT_EQ(VisibleRows().front(), "Row 40");
    // Asked for the end of the list, rows never go past entry 99 and the list rests at its end.
    View->SetDragAmount(0.0f, 1.0f);
    const auto rows = VisibleRows();
    EXPECT_EQ(rows, ExpectedRows(100));
    EXPECT_EQ(rows.back(), "Row 99");
    // Covers the row objects outside the region as well, which VisibleRows leaves out.
    for (Transform* row : Wrap->Rows()) {
        EXPECT_GE(Wrap->RealIndexOf(row), -99);
        EXPECT_LE(Wrap->RealIndexOf(row), 0);
    }
    // Row objects keep the names Row0 to Row9 whatever entry they show, so the path needs the name
    // of the object whose label reads "Row 97".
    UiDriver::Drag("UI Root/Scroll/Content/" + RowShowing("Row 97")->GetGameObject()->Name(),
                   {0, 300}, 3);
    Step(90);
    EXPECT_EQ(VisibleRows().back(), "Row 99");  // pushed past the end, it springs back to it
}

TEST_F(ScrollTest, AJumpFarPastTheStackBringsEachRowToItsPlaceFilledOnce) {
    BuildList(1000);
    int fills = 0;
    // The copy keeps the original callback; calling through Wrap->OnInitializeItem from inside the
    // wrapper would recurse without end.
    const auto fill = Wrap->OnInitializeItem;
    Wrap->OnInitializeItem = [&](GameObject* row, int wrapIndex, int realIndex) {
        ++fills;
        fill(row, wrapIndex, realIndex);
    };
    View->MoveRelative({0, 25000, 0});  // five hundred rows down: fifty times round the stack
    EXPECT_EQ(VisibleRows(), ExpectedRows(1000));
    EXPECT_EQ(VisibleRows().front(), "Row 500");
    // Ten row objects make ten fills the limit. Filling on each turn round the 500-high stack
    // would take 50 * 10 = 500.
    EXPECT_LE(fills, 10);
    // Cleared so that the jump back is counted on its own.
    fills = 0;
    View->ResetPosition();  // straight back to the top
    EXPECT_EQ(VisibleRows(), ExpectedRows(1000));
    EXPECT_EQ(VisibleRows().front(), "Row 0");
    EXPECT_LE(fills, 10);
}

// A list reset while it is still empty (a page filled after a request) keeps its place: the row it
// is given then shows where it was put, inside the view.
TEST_F(ScrollTest, AnEmptyListResetStaysInPlaceForTheRowsItIsGivenLater) {
    GameObject* scroll = GameObject::Create("Scroll", Root);
    Panel = scroll->AddComponent<UiPanel>();
    Panel->SetClipping(UiPanel::Clipping::SoftClip);
    Panel->SetBaseClipRegion({0, 0, 600, 400});
    View = scroll->AddComponent<UiScrollView>();
    View->SetMovement(UiScrollView::Movement::Vertical);
    GameObject* content = GameObject::Create("Content", scroll);
    content->GetTransform()->SetLocalPosition({0, 175, 0});
    Step();
    // With no widgets there is nothing to align to the region, so the panel must stay at the
    // origin. A row at the content's own position then spans 152 to 198, inside the top edge at
    // 200.
    View->ResetPosition();
    EXPECT_EQ(View->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
    GameObject* row = GameObject::Create("Row0", content);
    auto* widget = row->AddComponent<UiWidget>();
    widget->SetDimensions(560, 46);
    Step();
    EXPECT_TRUE(Panel->IsVisible(*widget));
}

TEST_F(ScrollTest, ShortListsSpringBackAndKeepEveryEntryShown) {
    BuildList(4);
    // The fifth row object would sit at 175 - 200 = -25, well inside the region, so it is missing
    // here because the entries end at index -3 and not because of clipping.
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Row 0", "Row 1", "Row 2", "Row 3"}));
    UiDriver::Drag("UI Root/Scroll/Content/Row0", {0, 150}, 3);
    Step(60);
    // Moved up by the full 150, Row 0 would span 302 to 348, above the region's top at 200, so
    // seeing it again means the list came back.
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Row 0", "Row 1", "Row 2", "Row 3"}));
}

TEST_F(ScrollTest, GridsLayOutCellsSortingNamesAsText) {
    GameObject* g = GameObject::Create("Grid", Root);
    auto* grid = g->AddComponent<UiGrid>();
    grid->SetCellSize(100, 50);
    grid->SetMaxPerLine(2);
    for (const char* name : {"2", "10", "1", "3"})
        GameObject::Create(name, g);
    grid->SetSorting(UiGrid::Sorting::Alphabetic);
    grid->Reposition();
    auto at = [&](const char* name) { return g->GetTransform()->Find(name)->LocalPosition(); };
    EXPECT_EQ(at("1"), Vector3(0, 0, 0));
    EXPECT_EQ(at("10"), Vector3(100, 0, 0));  // "10" comes before "2"
    EXPECT_EQ(at("2"), Vector3(0, -50, 0));
    EXPECT_EQ(at("3"), Vector3(100, -50, 0));
    grid->SetArrangement(UiGrid::Arrangement::Vertical);
    grid->SetPivot(Pivot::Center);
    grid->Reposition();
    // Filling columns first puts the cells at x 0 and 100 and y 0 and -50. Centring that block
    // shifts it by (-50, 25), so "1" moves from (0, 0) to (-50, 25).
    EXPECT_EQ(at("1"), Vector3(-50, 25, 0));
    EXPECT_EQ(at("10"), Vector3(-50, -25, 0));
    GameObject::Create("0", g)->SetActive(false);
    grid->SetHideInactive(true);
    grid->SetSorting(UiGrid::Sorting::Custom);
    grid->OnCustomSort = [](const Transform* a, const Transform* b) {
        return a->GetGameObject()->Name() > b->GetGameObject()->Name();
    };
    // The hidden "0" is left out of the five children. Reposition is not called again, so the list
    // calls must apply the new filter and order themselves.
    EXPECT_EQ(grid->GetChildList().size(), 4u);
    EXPECT_EQ(grid->GetChild(0)->GetGameObject()->Name(), "3");
}

TEST_F(ScrollTest, TablesSizeColumnsAndRowsByTheirWidgets) {
    GameObject* t = GameObject::Create("Table", Root);
    auto* table = t->AddComponent<UiTable>();
    table->SetColumns(2);
    table->SetPadding({5, 5});
    // The largest widget sets the size: columns are 100 and 60 wide, the first row 40 high.
    // Padding counts on both sides of a cell, so the second column starts at 5 + 100 + 5 + 5 =
    // 115.
    const int sizes[4][2] = {{100, 20}, {50, 40}, {80, 30}, {60, 10}};
    for (int i = 0; i < 4; ++i)
        Add<UiWidget>(t, "C" + std::to_string(i), sizes[i][0], sizes[i][1]);
    table->Reposition();
    auto corners = [&](int i) {
        return t->GetTransform()
            ->Find("C" + std::to_string(i))
            ->GetComponent<UiWidget>()
            ->LocalCorners();
    };
    auto topLeft = [&](int i) {
        Transform* c = t->GetTransform()->Find("C" + std::to_string(i));
        // Corner 1 is the top left, relative to the widget's own position, so the sum holds for
        // whichever pivot the widget has.
        return c->LocalPosition() + corners(i)[1];
    };
    EXPECT_EQ(topLeft(0), Vector3(5, -5, 0));
    EXPECT_EQ(topLeft(1), Vector3(115, -5, 0));  // after the first column: 100 wide plus padding
    EXPECT_EQ(topLeft(2), Vector3(5, -55, 0));   // below the first row: 40 high plus padding
    EXPECT_EQ(topLeft(3), Vector3(115, -55, 0));
}

TEST_F(ScrollTest, CenterOnChildSpringsTheNearestItemToTheMiddle) {
    GameObject* scroll = GameObject::Create("Pages", Root);
    auto* panel = scroll->AddComponent<UiPanel>();
    panel->SetClipping(UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 400, 200});
    auto* view = scroll->AddComponent<UiScrollView>();
    view->SetMovement(UiScrollView::Movement::Horizontal);
    GameObject* content = GameObject::Create("Content", scroll);
    for (int i = 0; i < 5; ++i) {
        auto* page = Add<UiWidget>(content, "Page" + std::to_string(i), 380, 180,
                                   {static_cast<float>(i * 400), 0, 0}, true);
        page->GetGameObject()->AddComponent<UiDragScrollView>();
    }
    auto* center = content->AddComponent<UiCenterOnChild>();
    std::vector<std::string> centred;
    // Subscribed before the first Step, because that frame already centres Page0 and the event
    // would be missed.
    center->OnCenter.Subscribe([&](GameObject* o) { centred.push_back(o->Name()); });
    Step();
    EXPECT_EQ(centred, (std::vector<std::string>{"Page0"}));
    // Moved by 330, Page1 sits 70 from the middle and Page0 330 away. Even if the first 110 px
    // step only starts the drag, Page1 is nearer, at 180 against 220.
    UiDriver::Drag("UI Root/Pages/Content/Page0", {-330, 0}, 3);
    Step(90);
    EXPECT_EQ(centred.back(), "Page1");
    EXPECT_EQ(center->CenteredObject()->Name(), "Page1");
    const Vector3 world = content->GetTransform()->Find("Page1")->Position();
    // The middle of a 720-pixel-wide screen; half a pixel is allowed for where the spring comes to
    // rest.
    EXPECT_NEAR(Camera->WorldToScreenPoint(world).x, 360.0f, 0.5f);
}

}  // namespace
}  // namespace platform::ui::test
