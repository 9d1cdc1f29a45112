/*
 * Builds the object tree of the daily task menu in code: the window frame, two tabs, the activity
 * bar with its reward boxes, and one scroll list per tab. Small helpers make the recurring pieces,
 * and BuildMenu puts them together under the root that it is given. Each list gets a hidden cell
 * template from BuildCell, so both tabs share one cell design. The object names tie this tree to
 * the code that drives it, since widgets are looked up by name; rename one only together with its
 * lookup. Register makes the builder known under the menu's name.
 */
#include "features/progression/tasks/DailyTaskMenuLayout.h"

#include <string>
#include <utility>
#include <vector>

#include "features/progression/tasks/DailyTaskItem.h"
#include "features/progression/tasks/DailyTaskMenuLogic.h"
#include "features/progression/tasks/DailyTaskRefresher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupMenus.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Tasks {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiSprite;
using platform::ui::UiTools;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

constexpr int kWidth = DailyTaskMenuLayout::kWidth;
constexpr int kCellHeight = DailyTaskMenuLayout::kCellHeight;

UiLabel* Label(GameObject* parent, const char* name, int w, int h, float x, float y,
               int size = 24) {
    return UI::LayoutParts::Label(parent, name, w, h, x, y, size);
}

// A sprite with a collider and one label named txt, inset by 10 on each side: a 150 by 64 button
// gets a 130 by 44 label. As it is the only label under a new button, callers can fetch it by
// type.
GameObject* Button(GameObject* parent, const char* name, const char* sprite, int w, int h, float x,
                   float y) {
    GameObject* b = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(b);
    Label(b, "txt", w - 20, h - 20, 0, 0);
    return b;
}

platform::ui::UiProgressBar* Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* bar = GameObject::Create(name, parent);
    Place(bar, x, y);
    Sprite(bar, "Bg", "bar_bg", w, 20, 0, 0);
    UiSprite* fill = Sprite(bar, "Fill", "bar_fill", w, 20, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    // The fill sprite is handed over before the value is set, so the starting value of 0 has a
    // sprite to act on.
    progress->SetForeground(fill);
    progress->SetValue(0.0f);
    return progress;
}

}  // namespace

// Builds one cell under the given object, for the daily and the growth template alike. Positions
// are relative to the cell's own origin. State marks such as redPoint, finish and mask start
// hidden, so a new cell shows none of them until its item turns them on.
void DailyTaskMenuLayout::BuildCell(GameObject* cell) {
    cell->AddComponent<DailyTaskItem>();
    // The cell's face takes the finger that scrolls the list: more lines than the list shows.
    GameObject* face =
        Sprite(cell, "Bg", "cell_bg", kWidth - 20, kCellHeight - 10, 0, 0)->GetGameObject();
    UiTools::AddWidgetCollider(face);
    face->AddComponent<platform::ui::UiDragScrollView>();
    GameObject* icon = Sprite(cell, "Icon", "icon_task", 90, 90, -270, 0)->GetGameObject();
    UiTools::AddWidgetCollider(icon);
    Label(cell, "Name", 300, 36, -60, 40);
    Label(cell, "ActiveAdd", 200, 30, -110, 0, 20);
    GameObject* grid = GameObject::Create("RewardGrid", cell);
    Place(grid, -180, -40);
    auto* rewardGrid = grid->AddComponent<platform::ui::UiGrid>();
    rewardGrid->SetCellSize(110, 40);
    // The reward entry sits beside RewardGrid, not inside it, so the grid does not count it as one
    // of its rewards.
    GameObject* entry = GameObject::Create("RewardPref", cell);
    Sprite(entry, "rewardPref0", "reward_new", 20, 20, -40, 0);
    Label(entry, "Count", 100, 30, 10, 0, 20);
    GameObject* button = Button(cell, "BtnGoto", "btn_x68_1", 150, 64, 230, 10);
    Sprite(button, "bg", "btn_x68_1", 150, 64, 0, 0)->SetDepth(0);
    Sprite(button, "redPoint", "red_point", 24, 24, 68, 26)->GetGameObject()->SetActive(false);
    // Shares the button's position at 230, 10, so the mark takes the button's place when it is
    // shown.
    Sprite(cell, "finish", "mark_finish", 120, 60, 230, 10)->GetGameObject()->SetActive(false);
    Bar(cell, "ProgressBar", 160, 230, -45);
    // Has the same size as the face and so covers the whole cell when shown.
    Sprite(cell, "mask", "cell_mask", kWidth - 20, kCellHeight - 10, 0, 0)
        ->GetGameObject()
        ->SetActive(false);
}

namespace {

// A tab layer: its scroll list with the grid, and the hidden cell template.
GameObject* Layer(GameObject& root, const char* name, const char* list, const char* pref) {
    // Both layers get the same position, so they overlap and only one should be active at a time.
    GameObject* layer = GameObject::Create(name, &root);
    Place(layer, 0, -140);
    GameObject* view = GameObject::Create(list, layer);
    // The list needs a panel of its own because the clipping applies to a panel; on the root panel
    // it would cut the whole window. Depth 25 keeps it above the root's 20.
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    panel->SetDepth(25);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, kWidth, 860});
    view->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    GameObject* gridObject = GameObject::Create("Grid", view);
    Place(gridObject, 0, 360);
    auto* grid = gridObject->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(kWidth, kCellHeight);
    grid->SetMaxPerLine(0);
    // Cells are ordered by object name, not by when they were added, so code that fills the list
    // controls the order through the names it gives.
    grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    // The template hangs on the layer, outside the grid, so it takes up no row. It is switched off
    // only once it is fully built.
    GameObject* templ = GameObject::Create(pref, layer);
    DailyTaskMenuLayout::BuildCell(templ);
    templ->SetActive(false);
    return layer;
}

void Tab(GameObject* tabs, const char* name, const char* text, bool active,
         std::vector<Data::RedPointCondition> redPoints) {
    GameObject* tab = Button(tabs, name, "tab_bg", 200, 64, 0, 0);
    // The search includes inactive objects, so the label is found even if the tab is not active
    // while the tree is being built.
    tab->GetComponentInChildren<UiLabel>(true)->SetText(text);
    tab->AddComponent<platform::ui::UiButton>();
    tab->AddComponent<platform::ui::UiToggle>();
    auto* uiTab = tab->AddComponent<UI::UITab>();
    uiTab->_active = active;
    uiTab->ModifyObject = true;
    // The marker goes near the upper right corner: the tab reaches 100 and 32 from its centre, so
    // 90, 24 lies just inside.
    UI::RedPointHelper::AddMarker(*tab, std::move(redPoints), 90, 24);
}

// Only creates objects and starting texts; the logic object is not used here, so no task data is
// read while building.
void BuildMenu(GameObject& root, DailyTaskMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    root.AddComponent<DailyTaskRefresher>();
    Sprite(&root, "Bg", "dialog_bg", kWidth + 20, 1240, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 44, 0, 590, 30)->SetText("日常任务");
    // The background is kWidth + 20 wide, so its right edge is at kWidth / 2 + 10 and the button's
    // centre lies 20 inside it.
    UiTools::AddWidgetCollider(
        Sprite(&root, "btnClose", "btn_close", 56, 56, kWidth / 2 - 10, 590)->GetGameObject());

    GameObject* tabs = GameObject::Create("Tabs", &root);
    Place(tabs, -100, 520);
    auto* tabGrid = tabs->AddComponent<platform::ui::UiGrid>();
    // Tabs are 200 wide, so a cell width of 210 leaves a gap of 10. The grid places them, which is
    // why Tab creates each one at 0, 0.
    tabGrid->SetCellSize(210, 70);
    // Starts as the active tab and must match the layers below, where DailyLayer stays on and
    // GrowthLayer is switched off.
    Tab(tabs, "TabDaily", "日常", true,
        {Data::RedPointCondition::DailyTask_Reward,
         Data::RedPointCondition::DailyTask_ActiveReward});
    Tab(tabs, "TabGrowth", "成长", false, {Data::RedPointCondition::Activity_Achievement_Reward});

    GameObject* bar = GameObject::Create("ActiveBar", &root);
    Place(bar, 0, 400);
    GameObject* total = GameObject::Create("Total", bar);
    Place(total, -290, 0);
    Label(total, "label", 90, 30, 0, 24, 20)->SetText("活跃度");
    Label(total, "active", 90, 36, 0, -12, 28);
    Bar(bar, "Progress", 420, 10, -60);
    // Boxes are numbered from 1 in their names, while the offset counts from 0: Box1 lands at x =
    // -160, Box2 at -70 and Box3 at 20. Raising kLevelBoxes extends the row to the right, towards
    // the claim button at 280.
    for (int k = 1; k <= DailyTaskMenuLayout::kLevelBoxes; ++k) {
        GameObject* box = GameObject::Create("Box" + std::to_string(k), bar);
        Place(box, -160.0f + 90.0f * static_cast<float>(k - 1), 0);
        // A box ready to open glows behind its picture and count.
        Sprite(box, "Light2", "box_light", 80, 80, 0, 0)->GetGameObject()->SetActive(false);
        Sprite(box, "Icon", "", 70, 70, 0, 0);
        Label(box, "Count", 70, 24, 0, -30, 18);
        // The points the box opens at, after the activity point's mark.
        Sprite(box, "ActiveIcon", "icon_active", 20, 20, -26, -60);
        Label(box, "active", 50, 24, 12, -60, 18)->SetAlignment(platform::ui::TextAlignment::Left);
        Sprite(box, "finish", "box_finish", 50, 50, 20, 20)->GetGameObject()->SetActive(false);
        box->AddComponent<UI::ItemBox>();
    }
    Button(bar, "btnGetActive", "btn_x68_2", 130, 64, 280, 0)
        ->GetComponentInChildren<UiLabel>(true)
        ->SetText("领取");

    Layer(root, "DailyLayer", "SvDaily", "DailyPref");
    // Hidden to agree with the growth tab, which is created inactive.
    Layer(root, "GrowthLayer", "SvGrowth", "GrowthPref")->SetActive(false);
}

}  // namespace

void DailyTaskMenuLayout::Register() {
    // Builds nothing by itself; it ties the menu name to its logic type and to BuildMenu, so it
    // has to run before the menu is opened by that name.
    ORVEX_MENU("DailyTaskMenu", DailyTaskMenuLogic, BuildMenu);
}

}  // namespace Orvex::Tasks
