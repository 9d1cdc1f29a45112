// Paged scroll views: a third of a page moves one page, less springs back; pages grow with items.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/MultiPageView.h"
#include "ui/widgets/UIPageRespring.h"

namespace Orvex::UI::test {

// The tests scroll a view whose clip window is exactly one page, 300 units, wide, and check the
// page and the scroll offset it ends on. AddGrid lays pages side by side, so page p rests at an
// offset of 300 * (p - 1). A drag is imitated in three steps: DragBy displaces the content,
// OnDragFinished picks the page, and Step runs frames until the spring settles.
class PagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        platform::GameObject* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        View = platform::GameObject::Create("Pages", root);
        Panel = View->AddComponent<platform::ui::UiPanel>();
        Panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        Panel->SetBaseClipRegion({150, 0, 300, 200});  // left edge at x = 0
        View->AddComponent<platform::ui::UiScrollView>();
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    platform::ui::UiGrid* AddGrid(int page) {
        platform::GameObject* g = platform::GameObject::Create("Grid" + std::to_string(page), View);
        auto* grid = g->AddComponent<platform::ui::UiGrid>();
        // Three columns of 100 fill the clip width of 300. The page argument counts from 1.
        grid->SetMaxPerLine(3);
        grid->SetCellSize(100, 100);
        g->GetTransform()->SetLocalPosition({300.0f * static_cast<float>(page - 1), 0, 0});
        return grid;
    }
    // Drags the content left by dx (the window moves right over it).
    void DragBy(float dx) {
        // The transform and the clip offset change by opposite amounts, so the window keeps its
        // place on the screen while the content passes under it. Changing only one would move the
        // window.
        platform::Transform* t = Panel->GetTransform();
        t->SetLocalPosition(t->LocalPosition() + platform::Vector3{-dx, 0, 0});
        Panel->SetClipOffset({Panel->ClipOffset().x + dx, Panel->ClipOffset().y});
    }
    static void Step(int frames) { platform::ui::UiDriver::Step(frames); }

    platform::GameObject* View = nullptr;
    platform::ui::UiPanel* Panel = nullptr;
};

TEST_F(PagerTest, AThirdOfAPageMovesOnePageLessSpringsBack) {
    for (int p = 1; p <= 3; ++p)
        AddGrid(p);
    auto* pager = View->AddComponent<UIPageRespring>();
    ASSERT_EQ(pager->CurrentPage.Value(), 1);
    struct Case {
        float drag;
        int page;
        float offset;
    };
    // The cases run on from one another, so their order matters. 90 is under a third of 300 and
    // springs back, 100 is just enough. From page 2, 400 still ends on page 3; from there, 200
    // finds no further page.
    for (const Case& c : {Case{90, 1, 0}, Case{100, 2, 300}, Case{400, 3, 600}, Case{200, 3, 600},
                          Case{-150, 2, 300}, Case{-150, 1, 0}}) {
        DragBy(c.drag);
        pager->OnDragFinished();
        // Ninety frames of 1/30 s give the spring three seconds to come to rest.
        Step(90);
        EXPECT_EQ(pager->CurrentPage.Value(), c.page) << c.drag;
        EXPECT_NEAR(Panel->ClipOffset().x, c.offset, 0.5f) << c.drag;
    }
    pager->PageTo(2);
    Step(90);
    DragBy(-400);  // before page 1: springs there, the page number is left as it was
    pager->OnDragFinished();
    Step(90);
    EXPECT_EQ(pager->CurrentPage.Value(), 2);
    EXPECT_NEAR(Panel->ClipOffset().x, 0.0f, 0.5f);

    pager->PageTo(3);
    // The third child is page 3's grid. With it hidden two pages remain, so UpdatePages brings the
    // number back to 2.
    View->GetTransform()->GetChild(2)->GetGameObject()->SetActive(false);
    pager->UpdatePages();
    EXPECT_EQ(pager->CurrentPage.Value(), 2);
}

TEST_F(PagerTest, PagesAreAddedByTheItemAfterTheOneThatFillsTheLast) {
    AddGrid(1);
    auto* view = View->AddComponent<MultiPageView>();
    view->GridView = View;
    // Three items at 100 each make a page 300 wide, which is where the second grid is expected.
    view->SetItemCountPerPage(3);
    view->SetSpacePerItem(100);
    for (int i = 0; i < 3; ++i)
        view->AddItem(platform::GameObject::Create("Item" + std::to_string(i)), true);
    EXPECT_EQ(view->Grids.size(), 1u);
    view->AddItem(platform::GameObject::Create("Item3"), true);
    ASSERT_EQ(view->Grids.size(), 2u);
    EXPECT_EQ(view->Grids[1]->GetTransform()->LocalPosition().x, 300.0f);
    EXPECT_EQ(view->Grids[1]->GetTransform()->ChildCount(), 1);
    // The test adds no UIPageRespring, so the view has provided its own.
    ASSERT_NE(view->PageRespring(), nullptr);
    // A page beyond the last is held at the last, here 2.
    view->SwitchTo(99);
    EXPECT_EQ(view->PageRespring()->CurrentPage.Value(), 2);

    // The key is minus the last character's code, so "Item3" gives -51 and "Item0" -48, and the
    // smallest key comes first. Item3 was alone on the second page, so Resort moves items across
    // pages.
    view->SortMethod = [](platform::GameObject* item) {
        return -static_cast<int>(item->Name().back());
    };
    view->Resort();
    EXPECT_EQ(view->Grids[0]->GetTransform()->GetChild(0)->GetGameObject()->Name(), "Item3");

    auto* empty = platform::GameObject::Create("Empty")->AddComponent<MultiPageView>();
    // This view was given no GridView and no grid to take the item, which is reported by an
    // exception.
    EXPECT_THROW(empty->AddItem(platform::GameObject::Create("X")), std::runtime_error);
}

}  // namespace Orvex::UI::test
