/*
 * Assembles the panels purely in code: a builder creates an object, adds its behaviour component,
 * then makes the sprites, labels, grids and buttons and stores a Ref to them in that component's
 * fields. The helpers in the unnamed namespace make the shapes that recur, such as attribute
 * lines, scroll views and item cells. Row, cell and line templates stay hidden in the tree, ready
 * to be cloned into the grids. Child names matter as much as the fields, because some widgets are
 * found again by name, here and in the behaviours, so a name must change in both places.
 */
#include "features/gear/equipment/EquipPanelLayouts.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "features/gear/equipment/EquipEvo.h"
#include "features/gear/equipment/EquipFashion.h"
#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipRefine.h"
#include "features/gear/equipment/EquipScreenLayouts.h"
#include "features/gear/equipment/FashionBox.h"
#include "features/gear/equipment/FashionDetailMenu.h"
#include "features/gear/equipment/GemLayer.h"
#include "features/gear/equipment/ItemPropInfo.h"
#include "features/gear/equipment/MeltMenu.h"
#include "features/gear/equipment/PropsLayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiToggle.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIPlayerView.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/NumSelect.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Equipment::EquipPanelLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiGrid;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Button;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// Side of a square item cell. Icons are drawn at kCell - 14 = 86, which leaves a rim of 7 around
// them where the frame shows.
constexpr int kCell = 100;
constexpr int kRowWidth = 560;
// The step from one list row to the next. FashionRow draws its back 8 lower than this, at 122, so
// neighbouring rows keep a gap of 8.
constexpr int kRowHeight = 130;

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, x, y, size);
}

using UI::LayoutParts::Captioned;

// Adds a child at (x, y) that carries the grid. With perLine 1 each item starts a new line, so the
// horizontal arrangement becomes a single column whose step is cellH.
UiGrid* Grid(GameObject* parent, const char* name, float x, float y, float cellW, float cellH,
             int perLine) {
    auto* grid = Child(parent, name, x, y)->AddComponent<UiGrid>();
    grid->SetArrangement(UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(perLine);
    grid->SetCellSize(cellW, cellH);
    return grid;
}

// A clipping vertical scroll view of one column of rows.
UiGrid* ScrollRows(GameObject* parent, const char* name, int h, float y) {
    auto* panel = UiTools::AddPanel(parent, name);
    // A starting depth for a view inside an ordinary page. BuildFashionList raises it to 46, since
    // its own panel sits at 45 and would otherwise cover the rows.
    panel->SetDepth(5);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(kRowWidth), static_cast<float>(h)});
    UI::LayoutParts::Place(panel->GetGameObject(), 0, y);
    panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The grid starts half a row below the view's top edge, as a cell is placed by its centre:
    // with h = 700 the first row sits at 350 - 65 = 285 and its upper edge meets the clip edge at
    // 350.
    return Grid(panel->GetGameObject(), "Grid", 0, h / 2.0f - kRowHeight / 2.0f, kRowWidth,
                kRowHeight, 1);
}

// The clipping vertical scroll view "Sv" of a bag layer's cells.
platform::ui::UiScrollView* LayerView(GameObject* layer) {
    auto* view = UiTools::AddPanel(layer, "Sv");
    view->SetDepth(5);
    view->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Wide enough for the five columns the bag grids use. Their cells step by 120 from x = -266,
    // so the centres are -266, -146, -26, 94 and 214, and the frames reach from -316 to 264,
    // inside the limits of -320 and 320.
    view->SetBaseClipRegion({0, 0, 640, 900});
    UI::LayoutParts::Place(view->GetGameObject(), 0, -20);
    auto* scroll = view->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    scroll->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
    return scroll;
}

// A tappable item cell template of a bag layer; its quality frame is the cell's background.
template <class Cell>
Cell* LayerCell(GameObject* layer, const char* name) {
    // Cell has to be a component with Bg, Icon and Count references, as GemItem and PropItem are.
    // The lookups below use their results directly, so ItemCell must go on creating children named
    // "QualityFrame", "Icon" and "Count".
    GameObject* cell = UI::LayoutParts::ItemCell(layer, name, 0, 0);
    auto* item = cell->AddComponent<Cell>();
    item->Bg = Ref(cell->Find("QualityFrame")->GetComponent<platform::ui::UiSprite>());
    item->Icon = Ref(cell->Find("Icon")->GetComponent<platform::ui::UiSprite>());
    item->Count = Ref(cell->Find("Count")->GetComponent<UiLabel>());
    return item;
}

// The attribute line template: "before" with its number "txt1", and optionally "after".
GameObject* AttrLine(GameObject* parent, bool after) {
    // The line is a template and stays hidden; PanelParts::AddClone switches each copy on.
    GameObject* line = Hidden(Child(parent, "AttrPref"));
    // The number right after its attribute's name: centred apart, "+50" stood alone.
    UiLabel* before = Label(line, "before", 120, -100, 0, 18);
    before->SetAlignment(platform::ui::TextAlignment::Right);
    // The number is a child of "before", so its x counts from that label: -100 + 96 puts it at -4
    // in the line. EquipRefine looks it up as "before/txt1", so the nesting must stay as it is.
    Label(before->GetGameObject(), "txt1", 60, 96, 0, 18)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    // Refining asks for this label and writes the gain of the next level into it; the evolution
    // panel passes false and gets lines without it.
    if (after)
        Label(line, "after", 80, 120, 0, 18);
    return line;
}

// A detail panel draws over the screen that holds it, its lower half on a back of its own that
// hides and keeps the taps from what that screen shows there (down to its bottom row of buttons).
void OverHolder(GameObject* panel) {
    // The back is centred at y = -303 and 366 high, so it covers -486 to -120. The panels' buttons
    // have to stay inside that band: the evolution button, lowest of them, spans -475 to -405.
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(21);
    UiTools::AddWidgetCollider(
        Sprite(panel, "Back", "panel_bg", 680, 366, 0, -303)->GetGameObject());
}

// A slot panel on the left of a panel.
EquipInfoBase* SlotPanel(GameObject* panel) {
    EquipInfoBase* info = EquipScreenLayouts::BuildEquipInfo(*panel);
    // Raised by 200 so that the attribute grid and the buttons, which sit at negative y, have the
    // lower half to themselves.
    UI::LayoutParts::Place(info->GetGameObject(), 0, 200);
    return info;
}

// Builds both the fixed "CurrentFashion" row and the template of the scrolling rows, so a change
// of layout here reaches the two alike.
EquipListFashionItem* FashionRow(GameObject* parent, const char* name, float y) {
    GameObject* go = Child(parent, name, 0, y);
    auto* row = go->AddComponent<EquipListFashionItem>();
    Sprite(go, "RowBg", "row_bg", kRowWidth, kRowHeight - 8, 0, 0);
    row->_icon = Ref(Sprite(go, "Icon", "", kCell - 14, kCell - 14, -220, 0));
    row->_name = Ref(Label(go, "Name", 200, -60, 36));
    row->_desc = Ref(Label(go, "Desc", 200, -60, 6, 16));
    row->_partName = Ref(Label(go, "PartName", 100, 100, 36, 16));
    row->_buff = Ref(Label(go, "Buff", 200, -60, -28, 16));
    // The select button is a sprite with a collider rather than a UiButton made by Button, and the
    // row keeps a reference to its object.
    GameObject* button = Sprite(go, "BtnSelect", "btn2", 110, 56, 210, 0)->GetGameObject();
    UiTools::AddWidgetCollider(button);
    Label(button, "Label", 100, 0, 0);
    row->_btnSelect = Ref(button);
    return row;
}

// Unlike the Build functions below, this one creates neither the root nor the component: it
// receives both and only fills them in.
void BuildFashionDetailMenu(GameObject& root, FashionDetailMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The collider makes the shade take the taps over the whole 720 by 1280 area, so the widgets
    // beneath the menu don't react while it is open.
    UiTools::AddWidgetCollider(Sprite(&root, "Shade", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(&root, "Bg", "panel_bg", 560, 860, 0, 0);
    GameObject* view = Child(&root, "Preview", 0, 80);
    menu._preview = Ref(view->AddComponent<UI::UIPlayerView>());
    menu._fashionbuff = Ref(Label(&root, "FashionBuff", 440, 0, -260, 20));
    auto* revert = Button(&root, "BtnRevert", "还原", "Label", 160, 60, 0, -350);
    menu._btnRevert = Ref(revert);
    // The caption is fetched by the child name passed to Button above, "Label". The two strings
    // have to stay equal, because the result of Find is used at once.
    menu._btnRevertAndWearLabel =
        Ref(revert->GetGameObject()->Find("Label")->GetComponent<UiLabel>());
    menu._btnClose = Ref(Button(&root, "BtnClose", "X", "txt", 56, 56, 250, 400));
}

}  // namespace

// Ties the menu's name to its component type and to the builder above; the tree itself is built by
// BuildFashionDetailMenu, not here.
void RegisterAll() {
    ORVEX_MENU(FashionDetailMenu::MenuName, FashionDetailMenu, BuildFashionDetailMenu);
}

EquipRefine* BuildEquipRefine(GameObject& parent) {
    // Built hidden; EquipRefine::Init switches the panel on once it has a piece to show.
    GameObject* root = Hidden(Child(&parent, "EquipRefine"));
    auto* panel = root->AddComponent<EquipRefine>();
    OverHolder(root);
    panel->EquipInfoBase = Ref(SlotPanel(root));
    // One line per row and 30 high, so the attribute lines run downwards from y = -160 in steps of
    // 30.
    panel->Grid = Ref(Grid(root, "Grid", 0, -160, 400, 30, 1));
    panel->AttrPref = Ref(AttrLine(root, true));
    auto* refine = Button(root, "BtnRefine", "精练", "txt", 160, 70, -120, -420);
    // A refining is paid in gold: its price beside the gold's icon.
    Sprite(refine->GetGameObject(), "costIcon", "icon_gold", 20, 20, -22, -24);
    // EquipRefine::RecomputePrice writes the price into the child "cost" of this button, so the
    // label must keep both its name and its parent.
    Label(refine->GetGameObject(), "cost", 60, 12, -24, 16);
    panel->BtnRefine = Ref(refine);
    panel->BtnOneKeyRefine =
        Ref(Button(root, "BtnOneKeyRefine", "一键精练", "txt", 160, 70, 120, -420));
    return panel;
}

EquipEvo* BuildEquipEvo(GameObject& parent) {
    GameObject* root = Hidden(Child(&parent, "EquipEvo"));
    auto* panel = root->AddComponent<EquipEvo>();
    OverHolder(root);
    panel->EquipInfoBase = Ref(SlotPanel(root));
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Mat" + std::to_string(i);
        // The two materials stand at x = -80 and x = 80, which centres the pair and leaves 60
        // between their 100 wide frames.
        GameObject* mat = Child(root, name.c_str(), -80 + 160.0f * i, -180);
        Sprite(mat, "Bg", "0_1", kCell, kCell, 0, 0);
        auto* icon = Sprite(mat, "Icon", "", kCell - 14, kCell - 14, 0, 0);
        // The icon gets a collider of its own so that the material itself can take a tap.
        UiTools::AddWidgetCollider(icon->GetGameObject());
        const auto n = static_cast<std::size_t>(i);
        // The same index ties icon, count and holder of one material together across the three
        // arrays, so they must be filled in step.
        panel->Icons[n] = Ref(icon);
        panel->Counts[n] = Ref(Label(mat, "Count", 140, 0, -66, 18));
        panel->Mats[n] = Ref(mat);
    }
    // Starts 120 lower than the refining panel's grid, below the materials and their counts, which
    // take up the space from -130 downwards.
    panel->Grid = Ref(Grid(root, "Grid", 0, -280, 400, 30, 1));
    panel->AttrPref = Ref(AttrLine(root, false));
    panel->BtnEvo = Ref(Button(root, "BtnEvo", "进阶", "txt", 160, 70, 0, -440));
    return panel;
}

EquipListFashion* BuildFashionList(GameObject& parent) {
    GameObject* root = Hidden(Child(&parent, "FashionList"));
    auto* list = root->AddComponent<EquipListFashion>();
    // Over the role page in a panel of its own, as the equipment list: drawn with the page, the
    // page's fashion slots lay over its close button and its rows.
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    UiTools::AddWidgetCollider(Sprite(root, "clickMask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(root, "Bg", "panel_bg", kRowWidth + 40, 1000, 0, 0);
    // A fixed row outside both scroll views, so it stays in place while the others scroll.
    list->_currentPref = Ref(FashionRow(root, "CurrentFashion", 400));
    // The shorter view spans -430 to 270 and so ends below the current row, whose back begins at
    // 339. The taller one spans -430 to 430 and takes over that row's space. Both stop where the
    // shop button begins.
    list->_grid = Ref(ScrollRows(root, "Sv", 700, -80));
    list->_gridBig = Ref(ScrollRows(root, "SvBig", 860, 0));
    // The rows' views over the list's own back and mask.
    for (const char* view : {"Sv", "SvBig"})
        root->Find(view)->GetComponent<platform::ui::UiPanel>()->SetDepth(46);
    EquipListFashionItem* templ = FashionRow(root, "FashionPref", 0);
    // Lets a drag that starts on a row move the view around it. It is added to the template so
    // that the clones carry it too.
    templ->GetGameObject()->AddComponent<platform::ui::UiDragScrollView>();
    list->_pref = Ref(Hidden(templ->GetGameObject()));
    list->_noItemSprite =
        Ref(Hidden(Sprite(root, "NoItemSprite", "no_item", 200, 200, 0, 0)->GetGameObject()));
    list->_btnClose = Ref(Button(root, "BtnClose", "X", "txt", 56, 56, 270, 480));
    list->_btnGotoShop = Ref(Button(root, "BtnGotoShop", "前往商城", "txt", 160, 60, 0, -460));
    return list;
}

EquipMenuFashionLayer* BuildFashionLayer(GameObject& layer) {
    auto* content = Child(&layer, "Fashion")->AddComponent<EquipMenuFashionLayer>();
    GameObject* self = content->GetGameObject();
    // Five columns of 110 centre on -200, -90, 20, 130 and 240. The rows are 140 high because each
    // cell has its text below the frame, at y = -64.
    content->Grid = Ref(Grid(self, "Grid", -200, 380, kCell + 10, kCell + 40, 5));
    GameObject* cell = Child(self, "ItemPref");
    Sprite(cell, "Bg", "0_1", kCell, kCell, 0, 0);
    Sprite(cell, "icon", "", kCell - 14, kCell - 14, 0, 0);
    Label(cell, "txt", kCell + 10, 0, -64, 16);
    // The cell is hidden only after its parts are in place, and the field keeps the object itself
    // as the template to clone.
    content->ItemPref = Ref(Hidden(cell));
    content->NoPropSprite =
        Ref(Hidden(Sprite(self, "NoPropSprite", "no_item", 200, 200, 0, 80)->GetGameObject()));
    content->NoPropLabel = Ref(Label(self, "NoPropLabel", 400, 0, -60, 22));
    return content;
}

// Creates the full set of widgets; BuildPropsLayer then switches off those a variant has no use
// for. With gemToggles 0 the "Gems" holder still exists, but it has no children and GemToggles
// stays empty.
ItemPropInfo* BuildItemPropInfo(GameObject& parent, const char* name, int gemToggles) {
    GameObject* panel = Hidden(Child(&parent, name));
    // Depth 30 puts the pop-up over the bag's scroll view, which LayerView sets to 5.
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // A pop-up over the bag: its veil dims the grid and takes its taps (a tap there closes it).
    UiTools::AddWidgetCollider(Sprite(panel, "Veil", "mask", 1440, 3120, 0, 0)->GetGameObject());
    Sprite(panel, "PanelBg", "panel_bg", 560, 720, 0, 0);
    auto* info = panel->AddComponent<ItemPropInfo>();
    // The frame serves twice: its own sprite is the panel's Bg, and it also carries an ItemBox.
    // The panel's Icon is a separate sprite laid on the same spot, so the two positions must
    // change together.
    GameObject* frame = UI::LayoutParts::ItemCell(panel, "Bg", -190, 270);
    frame->AddComponent<UI::ItemBox>();
    info->Bg = Ref(frame->GetComponent<platform::ui::UiSprite>());
    info->Icon = Ref(Sprite(panel, "Icon", "", kCell - 14, kCell - 14, -190, 270));
    info->Name = Ref(Label(panel, "Name", 300, 40, 300, 24));
    info->Count = Ref(Captioned(panel, "Count", "数量", 10, 260));
    info->Effect = Ref(Label(panel, "Effect", 480, 0, 190, 18));
    info->From = Ref(Label(panel, "From", 480, 0, 150, 18));
    info->BlessCondition = Ref(Label(panel, "BlessCondition", 300, 0, 110, 18));
    info->BoxKeyCount = Ref(Label(panel, "BoxKeyCount", 160, 40, 220));
    info->BlessAttrGrid = Ref(Grid(panel, "BlessAttrGrid", 0, 70, 480, 30, 1));
    // Hidden hands back the game object, so the label component has to be fetched from it again
    // before the reference is made.
    info->BlessAttr = Ref(
        Hidden(Label(panel, "BlessAttr", 460, 0, 0, 18)->GetGameObject())->GetComponent<UiLabel>());
    GameObject* elements = Child(panel, "Elements", -200, 20);
    for (int i = 0; i < 5; ++i) {
        // The toggle's name is the item id it stands for, 103001 for the first and 103005 for the
        // last. The five are 90 apart, which puts them at x = -200 to 160 in the panel.
        GameObject* t =
            Sprite(elements, std::to_string(103001 + i).c_str(), "toggle_bg", 72, 72, 90.0f * i, 0)
                ->GetGameObject();
        UiTools::AddWidgetCollider(t);
        auto* toggle = t->AddComponent<platform::ui::UiToggle>();
        toggle->Group = ItemPropInfo::ElementToggleGroup;
        // A shared group keeps at most one toggle on; this flag also allows the chosen one to be
        // switched off again, which leaves none chosen.
        toggle->OptionCanBeNone = true;
        info->ElementToggles.push_back(Ref(toggle));
    }
    GameObject* gems = Child(panel, "Gems", -200, -70);
    for (int i = 0; i < gemToggles; ++i) {
        GameObject* t = Sprite(gems, ("gem" + std::to_string(i)).c_str(), "", 64, 64, 80.0f * i, 0)
                            ->GetGameObject();
        UiTools::AddWidgetCollider(t);
        Label(t, "num", 60, 0, -24, 14);
        Label(t, "Label", 80, 0, -44, 14);
        auto* toggle = t->AddComponent<platform::ui::UiToggle>();
        // The gems have a group of their own, so choosing a gem does not clear a chosen element.
        toggle->Group = ItemPropInfo::GemToggleGroup;
        toggle->OptionCanBeNone = true;
        info->GemToggles.push_back(Ref(toggle));
    }
    GameObject* select = Child(panel, "NumSelect", 0, -160);
    info->NumSelect = Ref(select->AddComponent<UI::NumSelect>());
    // The four boxes are separate fields and not an array. Their addresses are collected here so
    // that one loop can build and assign them; entry i belongs to "BuildMaterial" followed by i +
    // 1.
    platform::ui::ChildRef<UI::ItemBox>* materials[] = {
        &info->BuildMaterial1, &info->BuildMaterial2, &info->BuildMaterial3, &info->BuildMaterial4};
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = UI::LayoutParts::ItemCell(
            panel, ("BuildMaterial" + std::to_string(i + 1)).c_str(), -180 + 120.0f * i, -240);
        *materials[i] = Ref(cell->AddComponent<UI::ItemBox>());
    }
    info->BtnClose = Ref(Button(panel, "BtnClose", "X", "Label", 56, 56, 250, 330));
    info->BtnSure = Ref(Button(panel, "BtnSure", "确定", "txt", 140, 60, -170, -320));
    info->BtnAll = Ref(Button(panel, "BtnAll", "全部", "txt", 140, 60, 0, -320));
    platform::ui::UiButton* sell = Button(panel, "BtnSell", "出售", "txt", 140, 60, 170, -320);
    // The price is a child of the sell button, so variants that switch "BtnSell" off lose the
    // price with it.
    Label(sell->GetGameObject(), "Cost", 100, 0, -40, 16);
    info->BtnSell = Ref(sell);
    return info;
}

GemLayer* BuildGemLayer(GameObject& layer) {
    auto* page = Child(&layer, "Gem")->AddComponent<GemLayer>();
    GameObject* self = page->GetGameObject();
    platform::ui::UiScrollView* scroll = LayerView(self);
    page->Sv = Ref(scroll);
    // Headers and grids go under the scroll view's object and move with it. The cell template, the
    // empty state and the information panel hang on the page itself and stay still.
    GameObject* content = scroll->GetGameObject();
    GameObject* equipped = Label(content, "TipsEquiped", 300, 0, 420, 22)->GetGameObject();
    equipped->GetComponent<UiLabel>()->SetText("已镶嵌");
    page->_tipsEquiped = Ref(equipped);
    // The grid's first row is centred 70 below its header, so the 100 high frames begin at y =
    // 400, just under the text at 420.
    page->Grid = Ref(Grid(content, "Grid", -266, 350, kCell + 20, kCell + 40, 5));
    GameObject* loose = Label(content, "TipsNotEquiped", 300, 0, 0, 22)->GetGameObject();
    loose->GetComponent<UiLabel>()->SetText("未镶嵌");
    page->_tipsNotEquiped = Ref(loose);
    page->Grid2 = Ref(Grid(content, "Grid2", -266, 0, kCell + 20, kCell + 40, 5));
    // LayerCell returns the component, while Hidden works on objects, hence the step through
    // GetGameObject before the reference is taken.
    page->GemPref = Ref(Hidden(LayerCell<GemItem>(self, "GemPref")->GetGameObject()));
    page->NoGemSprite =
        Ref(Hidden(Sprite(self, "NoGemSprite", "no_item", 200, 200, 0, 80)->GetGameObject()));
    page->NoGemLabel = Ref(Label(self, "NoGemLabel", 400, 0, -60, 22));

    GameObject* panel = Hidden(Child(self, "GemInfo"));
    // Above the depth 5 of the scroll view, so the cells do not show through the information
    // panel.
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(panel, "PanelBg", "panel_bg", 520, 520, 0, 0);
    auto* info = panel->AddComponent<GemInfo>();
    info->Bg = Ref(Sprite(panel, "Bg", "0_1", kCell, kCell, -170, 170));
    info->Icon = Ref(Sprite(panel, "Icon", "", kCell - 14, kCell - 14, -170, 170));
    info->Name = Ref(Label(panel, "Name", 240, 40, 190, 24));
    info->Count = Ref(Captioned(panel, "Count", "数量", 10, 150));
    info->Effect = Ref(Label(panel, "Effect", 440, 0, 60, 18));
    info->Effect2 = Ref(Label(panel, "Effect2", 440, 0, 20, 18));
    info->From = Ref(Label(panel, "From", 440, 0, -60, 18));
    info->BtnClose = Ref(Button(panel, "BtnClose", "X", "Label", 56, 56, 230, 230));
    platform::ui::UiButton* action = Button(panel, "BtnCompose", "卸下", "Label", 160, 60, 0, -190);
    info->BtnCompose = Ref(action);
    // The caption has its own reference beside the button's, so its wording can change from the
    // one given here without a lookup.
    info->BtnComposeText = Ref(action->GetGameObject()->Find("Label")->GetComponent<UiLabel>());
    page->GemInfo = Ref(info);
    return page;
}

PropsLayer* BuildPropsLayer(GameObject& layer) {
    auto* page = Child(&layer, "Props")->AddComponent<PropsLayer>();
    GameObject* self = page->GetGameObject();
    platform::ui::UiScrollView* scroll = LayerView(self);
    page->Sv = Ref(scroll);
    page->Grid = Ref(Grid(scroll->GetGameObject(), "Grid", -266, 400, kCell + 20, kCell + 40, 5));
    GameObject* cell = LayerCell<PropItem>(self, "ItemPref")->GetGameObject();
    // The cell carries two components: PropItem, which LayerCell has already bound to the frame,
    // icon and count, and an ItemBox on the same object.
    cell->AddComponent<UI::ItemBox>();
    // At an offset of 36 the 16 wide dot ends at 44, just inside the upper right corner of the
    // cell, whose edge is at 50. It starts switched off.
    Hidden(Sprite(cell, "redPoint", "red_point", 16, 16, 36, 36)->GetGameObject());
    page->ItemPref = Ref(Hidden(cell));
    page->NoPropSprite =
        Ref(Hidden(Sprite(self, "NoPropSprite", "no_item", 200, 200, 0, 80)->GetGameObject()));
    page->NoPropLabel = Ref(Hidden(Label(self, "NoPropLabel", 400, 0, -60, 22)->GetGameObject())
                                ->GetComponent<UiLabel>());

    const char* mats[] = {"BuildMaterial1", "BuildMaterial2", "BuildMaterial3", "BuildMaterial4"};
    // Gives the names a variant must hide, with the four material boxes added on request: the six
    // names of plain become ten. The names are copied into a vector, so the result does not depend
    // on the lifetime of the braced list.
    const auto with = [&mats](std::initializer_list<const char*> names, bool materials) {
        std::vector<const char*> all(names);
        if (materials)
            all.insert(all.end(), std::begin(mats), std::end(mats));
        return all;
    };
    // One panel per kind of stack, each showing only the widgets its variant uses.
    const auto build = [&](const char* name, const std::vector<const char*>& unused,
                           int gemToggles = 0) {
        ItemPropInfo* info = BuildItemPropInfo(*self, name, gemToggles);
        // The parts are switched off and not removed, so the references in ItemPropInfo stay set
        // and the remaining widgets keep their places. A name that finds nothing is skipped.
        for (const char* part : unused)
            if (GameObject* go = info->GetGameObject()->Find(part))
                go->SetActive(false);
        return Ref(info);
    };
    // These are the names to hide, not to show. What remains of the buttons is close, sure and
    // sell, and the texts keep count, effect and origin.
    const std::initializer_list<const char*> plain = {"Elements", "Gems",           "NumSelect",
                                                      "BtnAll",   "BlessCondition", "BoxKeyCount"};
    page->itempropinfo = build("itempropinfo", with(plain, true));
    // Keeps "BlessCondition", which the plain variants hide, and gives up "Count" instead.
    page->blesspropinfo =
        build("blesspropinfo",
              with({"Elements", "Gems", "NumSelect", "BtnAll", "BoxKeyCount", "Count"}, true));
    // The element toggles and the count picker stay; selling and the origin text go.
    page->ElementPropInfo =
        build("ElementPropInfo",
              with({"Gems", "BtnAll", "BtnSell", "BlessCondition", "BoxKeyCount", "From"}, true));
    // Asks for seven gem toggles, gem0 to gem6. The lambda's own default of 0 applies to the other
    // variants, not the default of 6 declared in the header.
    page->GemPropInfo = build(
        "GemPropInfo",
        with({"Elements", "BtnAll", "BtnSell", "BlessCondition", "BoxKeyCount", "From"}, true), 7);
    page->BoxInfo =
        build("BoxInfo",
              with({"Elements", "Gems", "NumSelect", "BtnAll", "BtnSell", "BlessCondition"}, true));
    page->VowInfo = build("VowInfo", with(plain, true));
    // Keeps both "BtnAll" and "BtnSell", as the skill book variant below does.
    page->GodWordInfo =
        build("GodWordInfo",
              with({"Elements", "Gems", "NumSelect", "BlessCondition", "BoxKeyCount"}, true));
    page->SkillBookBagInfo =
        build("SkillBookBagInfo",
              with({"Elements", "Gems", "NumSelect", "BlessCondition", "BoxKeyCount"}, true));
    // Passing false keeps the four material boxes, which the other variants hide; the effect and
    // origin texts make way for them.
    page->BuildMaterialInfo =
        build("BuildMaterialInfo", with({"Elements", "Gems", "NumSelect", "BtnAll", "BtnSell",
                                         "BlessCondition", "BoxKeyCount", "From", "Effect"},
                                        false));
    return page;
}

FashionBox* BuildFashionBox(GameObject& parent) {
    // A card is left visible when it is built, unlike the panels that wait for their Init.
    GameObject* root = Child(&parent, "FashionBox");
    auto* card = root->AddComponent<FashionBox>();
    // As tall as the shop's grid cell, so a row's buy buttons stop short of the next row's names;
    // the name on the left of the top line, the preview button on its right.
    Sprite(root, "Bg", "card_bg", 200, 256, 0, 0);
    card->_frame = Ref(Sprite(root, "Frame", "0_1", kCell, kCell, 0, 45));
    card->_fashionIcon = Ref(Sprite(root, "Icon", "", kCell - 14, kCell - 14, 0, 45));
    card->_name = Ref(Label(root, "Name", 120, -30, 110));
    card->_slot = Ref(Label(root, "Slot", 120, 0, -20, 16));
    // The price rides on the buy button: a fashion that is not sold shows how it is gained alone.
    card->_gainDes = Ref(Label(root, "GainDes", 180, 0, -50, 16));
    platform::ui::UiButton* buy = Button(root, "BtnBuy", "购买", "txt", 170, 50, 0, -100);
    card->_btnBuy = Ref(buy);
    GameObject* buyGo = buy->GetGameObject();
    // The caption moves left from the middle to make room on the button: the icon then spans 4 to
    // 32, and the price, centred at 58, follows it.
    UI::LayoutParts::Place(buyGo->Find("txt"), -40, 0);
    card->_costIcon = Ref(Sprite(buyGo, "CostIcon", "", 28, 28, 18, 0));
    card->_cost = Ref(Label(buyGo, "Cost", 60, 58, 0, 18));
    // Centred at 64 and 72 wide, the button ends at x = 100, exactly the right edge of the card.
    // The name's box ends at 30, so the two barely meet.
    card->_btnPreview = Ref(Button(root, "BtnPreview", "预览", "txt", 72, 36, 64, 110));
    // As large as the card's back, so once switched on it covers the whole card.
    card->_mask = Ref(Hidden(Sprite(root, "Mask", "mask", 200, 256, 0, 0)->GetGameObject()));
    return card;
}

MeltMenu* BuildMeltMenu(GameObject& parent) {
    GameObject* root = Child(&parent, "MeltMenu");
    auto* menu = root->AddComponent<MeltMenu>();
    for (int k = 0; k < static_cast<int>(MeltMenu::MeltCount); ++k) {
        const std::string name = "Equip_" + std::to_string(k);
        // The step equals kCell, so the boxes stand edge to edge from x = -250: -250, -150, -50
        // and so on. A different MeltCount changes where the row ends, not where it starts.
        GameObject* box = Sprite(root, name.c_str(), "0_1", kCell, kCell, -250 + 100.0f * k, 200)
                              ->GetGameObject();
        Sprite(box, "QualityFrame", "0_1", kCell, kCell, 0, 0);
        Sprite(box, "Icon", "", kCell - 14, kCell - 14, 0, 0);
        Label(box, "Count", 60, 24, -36, 16);
        // Boxes are appended in order, so Equip_[k] is the object "Equip_k".
        menu->Equip_.push_back(Ref(box->AddComponent<UI::ItemBox>()));
    }
    menu->NoEquipTip = Ref(Hidden(Label(root, "NoEquipTip", 400, 0, 200, 22)->GetGameObject()));
    // The label is looked up again by name because the line above kept only its object. The tip
    // shares y = 200 with the row of boxes.
    root->Find("NoEquipTip")->GetComponent<UiLabel>()->SetText("没有可熔炼的装备");
    GameObject* have = Sprite(root, "ItemHave", "0_1", 80, 80, 220, 40)->GetGameObject();
    Sprite(have, "QualityFrame", "0_1", 80, 80, 0, 0);
    Sprite(have, "Icon", "", 70, 70, 0, 0);
    Label(have, "Count", 100, 0, -50, 18);
    menu->_itemHave = Ref(have->AddComponent<UI::ItemBox>());
    menu->btnMelt = Ref(Button(root, "BtnMelt", "熔炼", "txt", 160, 70, 0, -60));

    GameObject* hint = Hidden(Child(root, "BetterEquipHint", 0, -220));
    Sprite(hint, "Bg", "panel_bg", 460, 200, 0, 0);
    Label(hint, "Text", 420, 0, 50, 18)->SetText("有更好的装备可以穿戴，是否先去穿戴？");
    GameObject* dot = Child(hint, "RedPoint", 200, 80);
    Sprite(dot, "Marker", "red_point", 14, 14, 0, 0)->GetGameObject()->SetActive(false);
    auto* helper = dot->AddComponent<UI::RedPointHelper>();
    // Adds eight conditions, Equip_Better1 plus 0 to 7, one per equipment slot. This relies on
    // those eight enumerators having consecutive values in that order.
    for (int slot = 0; slot < 8; ++slot)
        helper->Conditions().push_back(static_cast<Data::RedPointCondition>(
            static_cast<int>(Data::RedPointCondition::Equip_Better1) + slot));
    menu->_btnRefuseChangeEquip =
        Ref(Button(hint, "BtnRefuse", "直接熔炼", "txt", 150, 56, -100, -50));
    menu->_btnChangeEquip = Ref(Button(hint, "BtnChange", "去穿戴", "txt", 150, 56, 100, -50));
    menu->_betterEquipHintGo = Ref(hint);

    // A hidden template: the player component holds the three effect sprites, and the menu refers
    // to the player and not to the separate sprites.
    GameObject* effect = Hidden(Child(root, "MeltEffect"));
    auto* player = effect->AddComponent<MeltEffectPlayer>();
    player->_effect1 = Ref(Sprite(effect, "Effect1", "melt_flash", 80, 80, 0, 0)->GetGameObject());
    player->_effect2 = Ref(Sprite(effect, "Effect2", "melt_fly", 40, 40, 0, 0)->GetGameObject());
    player->_effect3 = Ref(Sprite(effect, "Effect3", "melt_hit", 60, 60, 0, 0)->GetGameObject());
    menu->_meltEffectPrefab = Ref(player);
    // The equipment list is built under the melting panel itself, so it is shown, hidden and
    // destroyed along with it.
    menu->_equipList = Ref(EquipScreenLayouts::BuildEquipList(*root));
    return menu;
}

}  // namespace Orvex::Equipment::EquipPanelLayouts
