// One session through the list and preview widgets by on-screen input: a finger drags a recycled list of
// 1,000 entries, pages a pager, holds a picker's plus button, and a menu shows and turns the hero
// preview dressed by a recording model builder; the screen is written as a PNG.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "MenuFixture.h"
#include "../widgets/TestRows.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MeshWidget.h"
#include "ui/menu/UIPlayerView.h"
#include "ui/widgets/NumSelect.h"
#include "ui/widgets/ReuseItemScrollView.h"
#include "ui/widgets/UIPageRespring.h"

namespace Orvex::UI::test {

class ScenarioTest : public MenuFixture {
protected:
    // A clipping, scrolling panel at (x, y) in the root whose region starts at its origin and runs
    // right and down by width and height.
    platform::GameObject* ScrollPanel(const std::string& name, float x, float y, float w, float h,
                                      platform::ui::UiScrollView::Movement movement) {
        platform::GameObject* go = platform::GameObject::Create(name, Root);
        go->GetTransform()->SetLocalPosition({x, y, 0});
        auto* panel = go->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({w / 2, -h / 2, w, h});
        go->AddComponent<platform::ui::UiScrollView>()->SetMovement(movement);
        return go;
    }
    // A touchable sprite that drags the scroll view above it.
    static platform::GameObject* Cell(platform::GameObject* parent, const std::string& name,
                                      float w, float h) {
        auto* sprite = platform::ui::UiTools::AddWidget<platform::ui::UiSprite>(parent, name);
        sprite->SetDimensions(static_cast<int>(w), static_cast<int>(h));
        platform::ui::UiTools::AddWidgetCollider(sprite->GetGameObject());
        sprite->GetGameObject()->AddComponent<platform::ui::UiDragScrollView>();
        return sprite->GetGameObject();
    }
    static platform::Vector2 ScreenOf(float x, float y) {
        return {360 + x, 640 + y};
    }  // root units = pixels
};

TEST_F(ScenarioTest, DragsAListPagesAPagerHoldsAPickerAndShowsTheHeroPreview) {
    // A recycled list of 1,000 friends, three to a line, in the top left.
    platform::GameObject* listObject =
        ScrollPanel("Friends", -350, 600, 300, 400, platform::ui::UiScrollView::Movement::Vertical);
    platform::GameObject* rowTemplate = Cell(Root, "FriendTemplate", 90, 90);
    rowTemplate->AddComponent<Row>();
    rowTemplate->SetActive(false);
    auto* list = listObject->AddComponent<RowList>();
    list->_targetPanel = listObject->GetComponent<platform::ui::UiPanel>();
    list->_itemTemplate = rowTemplate;
    list->_cellWidth = 100;
    list->_cellHeight = 100;
    list->_coloumLimit = 3;
    list->SetCount(1000);
    list->Init();
    list->MarkDirty();
    Step();
    ASSERT_EQ(list->ShowedList().begin()->first, 0);

    platform::ui::UiDriver::DragScreen(ScreenOf(-305, 555), {0, 300}, 10);  // a finger flings it up
    Step(60);
    int first = list->ShowedList().begin()->first;
    EXPECT_GT(first, 0);
    EXPECT_LE(list->ShowedList().size(), 18u);  // the visible lines only (a line or two of slack)

    // A pager of three 300-wide pages in the top right: a drag of half a page turns one page.
    platform::GameObject* pages =
        ScrollPanel("Pages", 50, 600, 300, 200, platform::ui::UiScrollView::Movement::Horizontal);
    for (int p = 0; p < 3; ++p) {
        platform::GameObject* g =
            platform::GameObject::Create("Grid" + std::to_string(p + 1), pages);
        auto* grid = g->AddComponent<platform::ui::UiGrid>();
        grid->SetCellSize(300, 200);
        g->GetTransform()->SetLocalPosition({150.0f + 300.0f * static_cast<float>(p), -100, 0});
        Cell(g, "Page", 280, 180);
    }
    auto* pager = pages->AddComponent<UIPageRespring>();
    Step();
    platform::ui::UiDriver::DragScreen(ScreenOf(200, 500), {-150, 0}, 10);
    Step(90);
    EXPECT_EQ(pager->CurrentPage.Value(), 2);

    // A count picker held on plus for two seconds: 0.5 s, then ever shorter steps.
    platform::GameObject* picker = platform::GameObject::Create("Picker", Root);
    picker->GetTransform()->SetLocalPosition({0, -100, 0});
    auto* select = picker->AddComponent<NumSelect>();
    platform::GameObject* plus = Cell(picker, "Plus", 80, 80);
    select->_btnAdd = plus->GetComponent<platform::ui::UiCollider>();
    select->Init(50, 0);
    Step();
    platform::ui::UiDriver::Press("UI Root/Picker/Plus");
    StepSeconds(2.0f);
    platform::ui::UiDriver::Release();
    const std::int64_t held = select->Current.Value();
    EXPECT_EQ(held, 11);  // at 0.5 s, then 0.19 s, 0.18 s, ... later: the eleventh at 1.95 s
    Step(30);
    EXPECT_EQ(select->Current.Value(), held);

    // The hero preview of a role menu, dressed by a recording builder and turned once.
    std::vector<std::string> dressed;
    MenuSeams::Current().InitSkin = [&](platform::GameObject& model,
                                        const Data::SimpleUserData& who, float halo) {
        dressed.push_back(model.Name() + " as " + who.name() + " halo " +
                          std::to_string(halo).substr(0, 5));
    };
    platform::Resources::RegisterPrefab(
        "Client/Characters/PlayerUI",
        [](platform::GameObject& root) { platform::GameObject::Create("View", &root); });
    auto* rolePanel =
        platform::GameObject::Create("Role", Root)->AddComponent<platform::ui::UiPanel>();
    platform::GameObject* holder =
        platform::GameObject::Create("Holder", rolePanel->GetGameObject());
    holder->GetTransform()->SetLocalPosition({0, -400, 0});
    holder->AddComponent<MeshWidget>();
    auto* view = holder->AddComponent<UIPlayerView>();
    auto* turn = Cell(rolePanel->GetGameObject(), "Turn", 100, 60);
    turn->GetTransform()->SetLocalPosition({200, -400, 0});
    view->_btnRotateClockwise = turn->AddComponent<platform::ui::UiButton>();
    view->Init();
    Step();
    Data::SimpleUserData me;
    me.set_name("Ayla");
    view->Show(me);
    platform::ui::UiDriver::Click("UI Root/Role/Turn");
    ASSERT_TRUE(Global->_playerView);
    EXPECT_EQ(Global->_playerView->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(dressed, (std::vector<std::string>{"Player as Ayla halo 0.091"}));
    EXPECT_FLOAT_EQ(view->TotalRotation().y, 30);

    Step();
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/lists-and-preview.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

}  // namespace Orvex::UI::test
