// The recycled list: visible window by lines, recycling outside a drag, springs after a drag, the pool
// limits and refreshes after the data changed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "TestRows.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace Orvex::UI::test {

// Drives a list that creates widgets just for the lines its clip window touches and takes them
// back once they leave it. Each test sets a count, calls Init and MarkDirty, moves the content and
// compares the shown entry indices. With an offset of y, a 300-high window and lines of 100, the
// shown lines run from floor(y/100) to floor((y+300)/100), cut at the last line. The fixture
// rebuilds root, camera, panel, scroll view and row template for each test, because the engine is
// global.
class ReuseListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        // The counter is static and outlives a test, so it has to start at zero for the pool test
        // to count its own destroyed rows.
        Row::destroyed = 0;
        platform::GameObject* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        platform::GameObject* listObject = platform::GameObject::Create("List", root);
        Panel = listObject->AddComponent<platform::ui::UiPanel>();
        Panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        Panel->SetBaseClipRegion({150, -150, 300, 300});  // top edge at y = 0
        Scroll = listObject->AddComponent<platform::ui::UiScrollView>();
        Template = platform::GameObject::Create("RowTemplate", root);
        Template->AddComponent<platform::ui::UiSprite>()->SetDimensions(90, 90);
        Template->AddComponent<Row>();
        Template->SetActive(false);
        List = listObject->AddComponent<RowList>();
        List->_targetPanel = Panel;
        List->_itemTemplate = Template;
        List->_cellWidth = 100;
        List->_cellHeight = 100;
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    // The keys of the shown list are entry indices. The comparisons, and the uses of front and
    // back, rely on it iterating in ascending order.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& [index, item] : List->ShowedList())
            shown.push_back(index);
        return shown;
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }

    platform::ui::UiPanel* Panel = nullptr;
    platform::ui::UiScrollView* Scroll = nullptr;
    platform::GameObject* Template = nullptr;
    RowList* List = nullptr;
};

TEST_F(ReuseListTest, ThreeCellsALineShowSevenEntriesWithOneOnTheLastLine) {
    List->_coloumLimit = 3;
    List->SetCount(7);
    List->Init();
    List->MarkDirty();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(List->TotalLine(), 3);
    const auto* sixth = List->ShowedList().at(6)->Widget();
    EXPECT_EQ(sixth->GetTransform()->LocalPosition().x,
              45.0f);  // column 0, centre of a 90-wide cell
    EXPECT_EQ(sixth->GetTransform()->LocalPosition().y, -245.0f);  // line 2
}

TEST_F(ReuseListTest, AWindowCuttingLinesTwoAndFiveShowsTwoToFive) {
    List->SetCount(10);
    List->Init();
    List->MarkDirty();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    List->MoveRelative({0, 250, 0});  // window from -250 to -550
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5}));
    auto* row = static_cast<Row*>(List->ShowedList().at(3));
    const int refreshes = row->refreshes;
    List->ShowData(3);
    EXPECT_EQ(row->refreshes, refreshes + 1);  // shown again: refreshed only
    EXPECT_EQ(List->ShowedList().at(3), row);
}

TEST_F(ReuseListTest, ADragKeepsItemsUntilItEndsAndThenSprings) {
    List->SetCount(20);
    List->Init();
    List->MarkDirty();
    Scroll->OnDragStarted.Invoke();
    List->MoveRelative({0, 500, 0});
    EXPECT_EQ(Shown().front(), 0);
    EXPECT_EQ(Shown().back(), 8);
    Scroll->OnDragFinished.Invoke();  // inside the content: the window is recomputed
    EXPECT_EQ(Shown(), (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(ReuseListTest, ReleasedListsSpringToTheTopOrTheEnd) {
    struct Case {
        int entries;
        float moveUp;
        float offsetAfter;
    };
    // Pulled down from the top → top; past the end → 10 units below the last line; short → top.
    for (const Case& c : {Case{20, -80, 0}, Case{20, 1900, -1710}, Case{2, 500, 0}}) {
        List->SetCount(c.entries);
        List->Init();
        List->MarkDirty();
        List->MoveRelative({0, c.moveUp, 0});
        List->Respring(true);
        // Ninety frames of 1/30 s give the spring three seconds to settle.
        Step(90);
        EXPECT_NEAR(Panel->ClipOffset().y, c.offsetAfter, 0.5f) << c.entries << " " << c.moveUp;
        // The cases share one list, so the next one must start from the top again.
        List->ToTop(false);
    }
}

TEST_F(ReuseListTest, ThePoolKeepsTwentyAndInitWarmsItOnce) {
    List->Init();
    EXPECT_EQ(List->PoolCount(), 10);
    List->Init();
    EXPECT_EQ(List->PoolCount(), 10);  // an Init at each opening no longer grows the pool
    std::vector<IReusableItem<int>*> extra;
    // InstantiateItem makes new rows and leaves the ten warmed ones in the pool. Returning eleven
    // would make 21, so the pool stops at 20 and one row is destroyed.
    for (int i = 0; i < 11; ++i)
        extra.push_back(List->InstantiateItem());
    for (auto* item : extra)
        List->ReuseItem(item);
    EXPECT_EQ(List->PoolCount(), 20);
    EXPECT_EQ(Row::destroyed, 1);
}

TEST_F(ReuseListTest, ForceRefreshAfterTheDataShrankRedrawsFromTheTop) {
    List->SetCount(20);
    List->Init();
    List->MarkDirty();
    List->MoveRelative({0, 1000, 0});
    EXPECT_EQ(Shown().front(), 10);
    // Offset 1000 is now far beyond the 500 units of content. ForceRefresh must therefore also
    // move the window back, or no line would fall inside it.
    List->SetCount(5);
    List->ForceRefresh();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Panel->ClipOffset().y, 0.0f);

    // With no entries left, MarkDirty has to take back the rows still showing from the previous
    // count.
    List->SetCount(0);
    List->MarkDirty();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace Orvex::UI::test
