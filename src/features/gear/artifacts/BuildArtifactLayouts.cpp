/*
 * Builds the widget tree of the smithy's build tab in code. Each helper adds one subtree under the
 * object it is given, attaches the component that drives it and stores references to the new
 * widgets in that component's fields. BuildTab joins the parts: the material step, the progress
 * view at the same place, the record list and the handbook. The material step has to exist before
 * the list, which keeps a reference to it. The progress view and the list start hidden.
 */
#include "features/gear/artifacts/BuildArtifactLayouts.h"

#include <string>
#include <vector>

#include "features/gear/artifacts/ArtifactHandBook.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/gear/artifacts/BuildArtifactMenu.h"
#include "features/gear/artifacts/BuildList.h"
#include "features/gear/artifacts/SetBuildMaterial.h"
#include "features/gear/artifacts/ShowBuildProgress.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/DigitAdjustor.h"
#include "ui/widgets/NumberAdjustor.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Artifacts::BuildArtifactLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// Group id of the four rarity tabs; the next number, 6122, is taken by the favourites tab.
constexpr std::int32_t kRarityTabs = 6121;  // the build list's rarity tab bar
constexpr int kCellWidth = 640;
constexpr int kCellHeight = 150;

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, x, y, size);
}

platform::ui::UiButton* Button(GameObject* parent, const char* name, const char* caption, int w,
                               int h, float x, float y) {
    return UI::LayoutParts::Button(parent, name, caption, "Label", w, h, x, y);
}

// Turns a loop index from 0 into a name from 1: "Cost" with 0 gives "Cost1". The result is a
// temporary, so its c_str() may be used only within the same full expression.
std::string Numbered(const char* stem, int i) {
    return stem + std::to_string(i + 1);
}

SetBuildMaterial* MaterialStep(GameObject* tab) {
    GameObject* go = Child(tab, "SetMaterial", 0, -60);
    auto* step = go->AddComponent<SetBuildMaterial>();
    for (int i = 0; i < 4; ++i) {
        // Four columns 160 apart and centred on 0: -240, -80, 80, 240. The tab's own material
        // cells and the progress view's cells use the same columns.
        const float x = -240.0f + 160.0f * i;
        step->_materialIcon[static_cast<std::size_t>(i)] =
            Ref(ArtifactLayouts::ItemCell(go, Numbered("MaterialIcon", i).c_str(), x, 120));
        GameObject* adjuster = Child(go, Numbered("Adjustor", i).c_str(), x, 8);
        // Appended in loop order, so adjustor i belongs to material icon i; skipping one would
        // shift the later pairs.
        step->_adjustor.push_back(Ref(adjuster->AddComponent<UI::NumberAdjustor>()));
        // Three digits, hundreds on the left, each between its own up and down buttons: the
        // smithy caps an amount at 999.
        for (int d = 0; d < 3; ++d) {
            // Digit0 is the units: d = 0, 1, 2 gives x = 44, 0, -44, so the hundreds, Digit2,
            // stand on the left. These names count from 0, unlike the Numbered ones.
            GameObject* digit =
                Child(adjuster, ("Digit" + std::to_string(d)).c_str(), 44.0f * (1 - d), 0);
            // No field of the digit or of its adjustor is set here, so the child names BtnUp,
            // Digit and BtnDown are all that tells the parts apart; keep them when changing the
            // layout.
            digit->AddComponent<UI::DigitAdjustor>();
            Button(digit, "BtnUp", "+", 40, 26, 0, 30);
            Label(digit, "Digit", 40, 0, 0, 22)->SetText("0");
            Button(digit, "BtnDown", "-", 40, 26, 0, -30);
        }
    }
    GameObject* input = Sprite(go, "Input", "input_bg", 240, 50, 0, -60)->GetGameObject();
    auto* field = input->AddComponent<platform::ui::UiInputField>();
    field->SetLabel(Label(input, "Label", 220, 0, 0));
    step->_input = Ref(field);
    // The gold amount right after the gold's picture (item 100001).
    Sprite(go, "ShowedCountIcon", "icon_gold", 32, 32, 146, -60);
    step->_showedCount = Ref(Label(go, "ShowedCount", 120, 226, -60));
    // Taking x as a widget's centre, the icon ends at 146 + 16 = 162 and the label begins at 226 -
    // 60 = 166. Left alignment keeps the amount beside the icon however few digits it has.
    step->_showedCount.Get(go)->SetAlignment(platform::ui::TextAlignment::Left);
    step->_btnMultiplyTen = Ref(Button(go, "BtnMultiplyTen", "x10", 100, 50, -160, -130));
    step->_btnMultiplyHundred = Ref(Button(go, "BtnMultiplyHundred", "x100", 100, 50, 0, -130));
    step->_btnMultiplyThousand =
        Ref(Button(go, "BtnMultiplyThousand", "x1000", 100, 50, 160, -130));
    step->_btnBuild = Ref(Button(go, "BtnBuild", "建造", 200, 70, 0, -220));
    return step;
}

// Sits at the same offset as the material step, with its cells at the same height, so the used
// materials appear where the chosen ones stood.
ShowBuildProgress* ProgressView(GameObject* tab) {
    GameObject* go = Hidden(Child(tab, "BuildProgress", 0, -60));
    auto* view = go->AddComponent<ShowBuildProgress>();
    for (int i = 0; i < 4; ++i)
        view->_materialUsed[static_cast<std::size_t>(i)] = Ref(ArtifactLayouts::ItemCell(
            go, Numbered("MaterialUsed", i).c_str(), -240.0f + 160.0f * i, 120));
    view->_shadow = Ref(Sprite(go, "Shadow", "", 160, 160, 0, 0));
    view->_building = Ref(Child(go, "Building", 0, -100));
    // A child of Building, so hiding that object hides the counter too. Building and Finished
    // share one position, and Finished starts hidden.
    view->_counter = Ref(Label(view->_building.Get(go), "Counter", 240, 0, 0, 26));
    view->_finished = Ref(Hidden(Child(go, "Finished", 0, -100)));
    Label(view->_finished.Get(go), "Caption", 240, 0, 0, 26)->SetText("建造完成");
    view->_btnFinish = Ref(Button(go, "BtnFinish", "加速", 200, 70, 0, -200));
    view->_finishCost = Ref(Label(view->_btnFinish.Get(go)->GetGameObject(), "Cost", 60, 80, 0));
    // Occupies exactly the place of BtnFinish and neither button is hidden here, so whatever shows
    // this view must leave only one of them visible.
    view->_btnGet = Ref(Button(go, "BtnGet", "领取", 200, 70, 0, -200));
    return view;
}

// Every tab starts in the rarity group; a caller that wants another group overwrites the id
// afterwards. Within a group only one tab should be passed as active.
UI::UITab* Tab(GameObject* parent, const char* name, const char* caption, float x, bool active) {
    auto* button = Button(parent, name, caption, 110, 50, x, 420);
    auto* tab = button->GetGameObject()->AddComponent<UI::UITab>();
    tab->_groupId = kRarityTabs;
    tab->_active = active;
    tab->TabButton = button;
    return tab;
}

void ListCell(GameObject* panel) {
    GameObject* cell = Hidden(Child(panel, "CellTemplate"));
    // The background is 630 by 140 in a cell of 640 by 150, which leaves a gap of 10 between
    // neighbouring rows.
    cell->AddComponent<platform::ui::UiSprite>()->SetDimensions(kCellWidth - 10, kCellHeight - 10);
    auto* box = cell->AddComponent<ArtifactBuildInfoBox>();
    box->_userName = Ref(Label(cell, "UserName", 200, -200, 45));
    box->_time = Ref(Label(cell, "Time", 220, -200, 15, 16));
    for (int i = 0; i < 4; ++i)
        box->_costs.push_back(Ref(
            ArtifactLayouts::ItemCell(cell, Numbered("Cost", i).c_str(), -60.0f + 70.0f * i, 0)));
    // The two buttons are stacked at the right: with a height of 44 around y = 30 and y = -30 they
    // stay 16 apart.
    box->_btnMark = Ref(Button(cell, "BtnMark", "收藏", 90, 44, 260, 30));
    box->_btnApply = Ref(Button(cell, "BtnApply", "使用", 90, 44, 260, -30));
    box->_marked = Ref(Hidden(Sprite(cell, "Marked", "mark", 30, 30, -290, 50)->GetGameObject()));
}

BuildList* List(GameObject* tab, SetBuildMaterial* step) {
    GameObject* go = Hidden(Child(tab, "BuildList", 0, 0));
    // Over the building page: its own panel and a back from below the menu's tabs down, so the
    // materials' row neither shows through nor draws over the list's tabs.
    go->AddComponent<platform::ui::UiPanel>()->SetDepth(25);
    Sprite(go, "Bg", "panel_bg", 720, 1000, 0, -40);
    auto* list = go->AddComponent<BuildList>();
    // The same constants size the cell template and the clip region, so a change to them keeps all
    // three in step.
    list->_cellWidth = kCellWidth;
    list->_cellHeight = kCellHeight;
    // Six rows of 150 make 900, more than the 800 of the visible window.
    list->_initCount = 6;
    list->_setMeterial = Ref(step);
    list->_btnClose = Ref(Button(go, "BtnClose", "关闭", 90, 50, 305, 420));
    list->_tabFilterAll = Ref(Tab(go, "TabAll", "全部", -280, true));
    list->_tabFilterRare = Ref(Tab(go, "TabRare", "稀有", -160, false));
    list->_tabFilterEpic = Ref(Tab(go, "TabEpic", "史诗", -40, false));
    list->_tabFilterLegendary = Ref(Tab(go, "TabLegendary", "传说", 80, false));
    list->_tabFavorite = Ref(Tab(go, "TabFavorite", "收藏", 200, false));
    // Moved out of the rarity group into 6122, so favourites is not one of the exclusive rarity
    // choices and can be combined with them.
    list->_tabFavorite.Get(go)->_groupId = kRarityTabs + 1;
    auto* panel = platform::ui::UiTools::AddPanel(go, "List");
    // Above the list's own panel at 25, so the rows draw over its background.
    panel->SetDepth(30);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Centre and size: the window covers x from 0 to 640 and y from 0 down to -800, which puts the
    // panel's origin at the top left corner. Placed at (-320, 370), it spans -320 to 320 across
    // and ends at -430, below the tabs at 420.
    panel->SetBaseClipRegion({kCellWidth / 2.0f, -400, kCellWidth, 800});
    UI::LayoutParts::Place(panel->GetGameObject(), -kCellWidth / 2.0f, 370);
    panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    ListCell(panel->GetGameObject());
    // Half the cell width is the middle of the window, as the origin is at its left edge. Hidden
    // returns the game object, so the label is fetched from it again to set the text.
    Hidden(
        Label(panel->GetGameObject(), "NoItem", 300, kCellWidth / 2.0f, -200, 22)->GetGameObject())
        ->GetComponent<UiLabel>()
        ->SetText("暂无记录");
    return list;
}

}  // namespace

// The returned component lives on a new child of the parent, with all its references already set.
BuildArtifactMenu* BuildTab(GameObject& parent) {
    GameObject* go = Child(&parent, "BuildArtifact", 0, 0);
    auto* tab = go->AddComponent<BuildArtifactMenu>();
    for (int i = 0; i < 4; ++i)
        tab->_material[static_cast<std::size_t>(i)] = Ref(ArtifactLayouts::ItemCell(
            go, Numbered("Material", i).c_str(), -240.0f + 160.0f * i, 380));
    // Kept in a local because both the tab and the list need this same step.
    auto* step = MaterialStep(go);
    tab->_setMaterial = Ref(step);
    tab->_buildProgress = Ref(ProgressView(go));
    tab->_btnBuildList = Ref(Button(go, "BtnBuildList", "建造记录", 140, 56, -200, -420));
    tab->_btnBook = Ref(Button(go, "BtnBook", "图鉴", 140, 56, 200, -420));
    tab->_buildList = Ref(List(go, step));
    tab->_artifactBook = Ref(SupporterArtifactLayouts::BuildHandBook(*go));
    return tab;
}

}  // namespace Orvex::Artifacts::BuildArtifactLayouts
