/*
 * Builds the widget trees of the bag menu, the detail pop-up, the slot panel and the equipment
 * list, and stores references to the made widgets in the fields of the component that drives each
 * screen. The two menus are built through the functions RegisterAll names, while a host calls the
 * slot panel and list builders directly with a parent object. Small helpers make one row, socket,
 * dot or scroll grid at a time; the builders place these and keep what they return. Child names
 * count as much as references, because some parts, such as the attribute lines, are later found by
 * name.
 */
#include "features/gear/equipment/EquipScreenLayouts.h"

#include <string>
#include <tuple>

#include "features/gear/equipment/AutoSellMenu.h"
#include "features/gear/equipment/EquipDetailMenu.h"
#include "features/gear/equipment/EquipInfoBase.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/equipment/EquipList.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/EquipWidgetLayouts.h"
#include "features/gear/equipment/GemSelect.h"
#include "features/gear/equipment/UIShowDifference.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/RedPointHelper.h"

namespace Orvex::Equipment::EquipScreenLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiGrid;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Place;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// Sizes shared by the builders: a piece's frame, the cells in one bag line, and one equipment row.
// The equipment list uses the row size as its grid cell and derives its back from the row width,
// so a change here moves several parts together.
constexpr int kCell = 100;
constexpr int kBagColumns = 5;
constexpr int kRowWidth = 560;
constexpr int kRowHeight = 150;

// Shorthand over the shared label builder that adds a default size of 20, so a call gives a size
// only when it differs.
UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, x, y, size);
}

using UI::LayoutParts::Captioned;

// A sprite that takes clicks, with a caption "Label".
GameObject* Clickable(GameObject* parent, const char* name, const char* caption, int w, int h,
                      float x, float y) {
    GameObject* go = Sprite(parent, name, "btn2", w, h, x, y)->GetGameObject();
    // The collider is what makes the sprite take clicks; without it the button would only be a
    // picture.
    UiTools::AddWidgetCollider(go);
    // A null caption leaves the label out, which lets the quality buttons add their own under the
    // name "Quality".
    if (caption)
        Label(go, "Label", w - 10, 0, 0)->SetText(caption);
    return go;
}

// A clipping scroll view of `w` x `h` holding a grid of `cellW` x `cellH` cells, `perLine` a line.
std::pair<platform::ui::UiScrollView*, UiGrid*> ScrollGrid(GameObject* parent, const char* name,
                                                           int w, int h, float x, float y,
                                                           int cellW, int cellH, int perLine) {
    // Depth 5 is a starting value that a caller may replace through the returned view's panel, as
    // BuildEquipList does.
    auto* panel = UiTools::AddPanel(parent, name);
    panel->SetDepth(5);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(w), static_cast<float>(h)});
    Place(panel->GetGameObject(), x, y);
    auto* view = panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    view->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
    // Puts the grid's origin where the centre of the first cell belongs. The bag's view of 540 by
    // 760 with cells of 110 gives x = -270 + 55 = -215 and y = 380 - 55 = 325. A single column
    // stays at x 0, in the middle of the view.
    GameObject* gridGo = Child(panel->GetGameObject(), "Grid",
                               perLine > 1 ? -w / 2.0f + cellW / 2.0f : 0, h / 2.0f - cellH / 2.0f);
    auto* grid = gridGo->AddComponent<UiGrid>();
    grid->SetArrangement(UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(perLine);
    grid->SetCellSize(static_cast<float>(cellW), static_cast<float>(cellH));
    return {view, grid};
}

// Three grids of attribute lines under "Attrs", with its "none" text.
void AttrGrids(GameObject* parent, float x, float y,
               std::array<platform::ui::ChildRef<UiGrid>, 3>& grids,
               platform::ui::ChildRef<GameObject>& attrPref) {
    GameObject* attrs = Child(parent, "Attrs", x, y);
    // Grid0 and Grid2 share x 0 and only Grid1 stands apart, at 150. That works because
    // DrawSpecialLines shows either the first two together or the third alone, never all three.
    for (int g = 0; g < 3; ++g) {
        const std::string name = "Grid" + std::to_string(g);
        GameObject* go = Child(attrs, name.c_str(), g == 1 ? 150 : 0, 0);
        auto* grid = go->AddComponent<UiGrid>();
        grid->SetArrangement(UiGrid::Arrangement::Vertical);
        grid->SetCellSize(140, 24);
        grids[static_cast<std::size_t>(g)] = Ref(grid);
    }
    // DrawSpecialLines looks for "none" under the parent of the first grid and shows it when a
    // piece has no special lines, so both the name and the place in the tree must stay.
    Hidden(Label(attrs, "none", 140, 0, 0, 18)->GetGameObject());
    attrs->Find("none")->GetComponent<UiLabel>()->SetText("无");
    // The template of one line: a label with a second label "txt" inside. DrawSpecialLines clones
    // it, finds the inner label by that name and switches each clone on or off, so the template
    // itself can stay hidden.
    UiLabel* line = Label(attrs, "AttrPref", 90, 0, 0, 18);
    Label(line->GetGameObject(), "txt", 50, 70, 0, 18);
    attrPref = Ref(Hidden(line->GetGameObject()));
}

// Builds one equipment row and fills its EquipListItem. The same function makes the worn piece's
// row and the template of the list rows, so a change here shows in both. Positions are relative to
// the row's centre: with a width of 560 the row runs from -280 to 280, the picture takes -270 to
// -170 and the button 155 to 265.
EquipListItem* ListRow(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* row = go->AddComponent<EquipListItem>();
    Sprite(go, "RowBg", "row_bg", kRowWidth, kRowHeight - 8, 0, 0);
    row->Bg = Ref(Sprite(go, "Bg", "0_1", kCell, kCell, -220, 0));
    // The icon is 14 smaller than its frame, which leaves 7 of the frame showing on each side.
    row->Icon = Ref(Sprite(go, "Icon", "", kCell - 14, kCell - 14, -220, 0));
    row->Name = Ref(Label(go, "Name", 160, -90, 50));
    row->LV = Ref(Label(go, "LV", 60, -220, -58, 16));
    row->DropLevel = Ref(Label(go, "DropLevel", 60, -160, -58, 16));
    // The description runs from the name's left edge to the select button, at its own size (a
    // piece's line, "新手护手：提升英雄的属性。", shrank to 9 points in the name's width).
    UiLabel* desc = Label(go, "Desc", 300, -20, 24, 16);
    // Centred at -20 and 300 wide, the label covers -170 to 130. It starts where the name starts
    // (-90 less half of 160) and ends before the button at 155; left alignment makes the text
    // begin at that edge.
    desc->SetAlignment(platform::ui::TextAlignment::Left);
    row->Desc = Ref(desc);
    GameObject* power = Child(go, "Power", 80, 50);
    // The worn piece's row shows no arrow: the caption says what its number is.
    Label(power, "Caption", 50, -53, 0, 16)->SetText("战力");
    power->Find("Caption")->GetComponent<UiLabel>()->SetAlignment(
        platform::ui::TextAlignment::Right);
    row->ATK = Ref(Label(power, "ATK", 100, 0, 0));
    // Both arrows start hidden and no field of the row is given them here, so their names under
    // "Power" are the way to reach them.
    Hidden(Sprite(power, "arrow_green", "arrow_up", 20, 24, 60, 0)->GetGameObject());
    Hidden(Sprite(power, "arrow_red", "arrow_down", 20, 24, 60, 0)->GetGameObject());
    AttrGrids(go, -60, -10, row->BasicAttrGrid, row->AttrPref);
    row->BtnSelect = Ref(UI::LayoutParts::Button(go, "BtnSelect", "装备", "txt", 110, 56, 210, 0));
    return row;
}

// Builds one gem socket named by its hole index; holes 0, 1 and 2 land at x -150, 0 and 150. Its
// three groups "forge", "punchCost" and "attr" all start hidden, so a new socket shows just its
// background until other code switches a group on.
GameObject* GemHole(GameObject* parent, int hole) {
    const std::string name = std::to_string(hole);
    GameObject* go =
        Sprite(parent, name.c_str(), "socket_bg", 90, 90, -150 + 150.0f * hole, 0)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    Sprite(go, "bg", "0_1", 80, 80, 0, 0);
    GameObject* forge = Hidden(Child(go, "forge"));
    Label(forge, "value", 80, 0, 0, 18);
    // Opening the socket costs melting material: its amount beside the material's icon.
    GameObject* punch = Hidden(Child(go, "punchCost"));
    Sprite(punch, "icon", "icon_melting", 28, 28, -22, -28);
    Label(punch, "cost", 50, 14, -30, 18);
    GameObject* attr = Hidden(Child(go, "attr"));
    Sprite(attr, "btnPlus", "btn_plus", 40, 40, 0, 0);
    for (const char* line : {"attr1", "attr2"}) {
        // The fifth character tells the two names apart: "attr1" goes to y -56 and "attr2" 24
        // lower, to -80.
        UiLabel* label = Label(attr, line, 80, 0, line[4] == '1' ? -56 : -80, 16);
        Label(label->GetGameObject(), "num", 50, 60, 0, 16);
    }
    Sprite(attr, "icon", "", 64, 64, 0, 0);
    return go;
}

// Makes a red point with its marker hidden and a condition list of the given length: two entries
// for a gem socket, one for each of the slot panel's own dots. Every entry starts as
// Equip_Better1, so a dot that stands for something else needs its entries set after this call.
UI::RedPointHelper* Dot(GameObject* parent, const char* name, float x, float y, int conditions) {
    GameObject* go = Child(parent, name, x, y);
    Sprite(go, "Marker", "red_point", 14, 14, 0, 0)->GetGameObject()->SetActive(false);
    auto* dot = go->AddComponent<UI::RedPointHelper>();
    dot->conditions.resize(static_cast<std::size_t>(conditions),
                           Data::RedPointCondition::Equip_Better1);
    return dot;
}

// Fills the bag tab: the scrolling grid with its hidden cell template, the empty-bag notice, the
// counters and buttons, then the two overlays. Each overlay appends its close button to
// menu.BtnClose, the filter first and auto-sell second, so the order of these blocks fixes the
// indices.
void BuildBagLayer(GameObject* layer, EquipMenuLogic& menu) {
    const auto [sv, grid] = ScrollGrid(layer, "Sv", kCell * kBagColumns + 40, 760, 0, 40,
                                       kCell + 10, kCell + 10, kBagColumns);
    menu.Sv = Ref(sv);
    menu.EquipGrid = Ref(grid);
    GameObject* cell = Child(layer, "EquipPref");
    auto* item = cell->AddComponent<EquipItem>();
    item->Bg = Ref(Sprite(cell, "Bg", "0_1", kCell, kCell, 0, 0));
    item->Icon = Ref(Sprite(cell, "Icon", "", kCell - 14, kCell - 14, 0, 0));
    Label(cell, "lv", 60, 24, -36, 16);
    item->Selected = Ref(Hidden(Sprite(cell, "Selected", "tick", 40, 40, 30, 30)->GetGameObject()));
    UiTools::AddWidgetCollider(cell);
    // The cell has a collider of its own and so takes the press; this component hands a drag that
    // starts on a cell to the scroll view, which would otherwise not move.
    cell->AddComponent<platform::ui::UiDragScrollView>()->SetScrollView(sv);
    menu.EquipPref = Ref(Hidden(cell));
    GameObject* none =
        Hidden(Sprite(layer, "NoItemSprite", "no_item", 200, 200, 0, 80)->GetGameObject());
    menu.NoItemSprite = Ref(none);
    menu.NoItemLabel = Ref(Label(layer, "NoItemLabel", 400, 0, -60, 22));
    menu.BagContent = Ref(Label(layer, "BagContent", 160, -200, -380));
    // The melting material's icon says what the count beside it counts.
    Sprite(layer, "MeltingIcon", "item_100004", 40, 40, -10, -380);
    auto* melting = Label(layer, "MeltingCount", 120, 74, -380);
    // Centred at 74 and 120 wide, the label starts at 14, just past the icon's right edge at 10.
    // Left alignment keeps a short number next to the icon.
    melting->SetAlignment(platform::ui::TextAlignment::Left);
    menu.MeltingCount = Ref(melting);
    menu.BtnBagExpand = Ref(Clickable(layer, "BtnBagExpand", "+", 50, 50, -100, -380));
    menu.BtnFilter = Ref(Clickable(layer, "BtnFilter", "筛选", 120, 56, -200, -450));
    menu.BtnSelectAll = Ref(Clickable(layer, "BtnSelectAll", "全选", 120, 56, -60, -450));
    EquipWidgetLayouts::BuildOneKeyEquipHint(*layer);
    // The hint is fetched by name to be placed, so this name must match the one its builder gives
    // it.
    Place(layer->Find("OneKeyEquipHint"), 120, -320);

    // The quality filter: buttons "0" to "4" (qualities 1 to 5), its OK and close buttons, and a
    // mask that closes it.
    GameObject* filter = Hidden(Child(layer, "Filter", 0, 0));
    GameObject* shade = Child(filter, "Shade");
    // The mask needs the collider to take taps over its whole 720 by 1280 area.
    UiTools::AddWidgetCollider(
        Sprite(shade, "clickMask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(filter, "Bg", "panel_bg", 480, 420, 0, 0);
    // Five buttons from x -180 to 180 in steps of 90. The object names count from 0 and the
    // captions from 1, so button "0" reads 品质1.
    for (int q = 0; q < 5; ++q) {
        const std::string name = std::to_string(q);
        GameObject* button = Clickable(filter, name.c_str(), nullptr, 80, 80, -180 + 90.0f * q, 60);
        Label(button, "Quality", 70, 0, 0, 18)->SetText("品质" + std::to_string(q + 1));
        // The tick is left active, so every quality looks chosen until other code hides its mark.
        Sprite(button, "mark", "tick", 40, 40, 24, 24);
    }
    // No field keeps this button; it can be found by its name under the filter.
    Clickable(filter, "btnOK", "确定", 140, 56, 0, -120);
    menu.BtnClose.push_back(Ref(Clickable(filter, "btnClose", "X", 56, 56, 210, 180)));
    menu.FilterMenu = Ref(filter);

    // The auto-sell panel behind its settings button.
    GameObject* sell = Hidden(Child(layer, "AutoSell"));
    GameObject* sellShade = Child(sell, "Shade");
    UiTools::AddWidgetCollider(
        Sprite(sellShade, "clickMask", "mask", 720, 1280, 0, 0)->GetGameObject());
    menu._autoSell = Ref(EquipWidgetLayouts::BuildAutoSellMenu(*sell));
    menu.BtnClose.push_back(Ref(Clickable(sell, "btnClose", "X", 56, 56, 230, 160)));
    menu._btnSellSetting = Ref(Clickable(layer, "BtnSellSetting", "出售设置", 140, 56, 200, -450));
}

// Builds the bag menu: frame, title and back button, then one tab and one layer per index, then
// the buttons common to the whole menu. Toggles and layers are appended in the same loop, so
// BtnTabs[i] and Layers[i] belong together. The bag layer starts visible and the others hidden.
void BuildEquipMenu(GameObject& root, EquipMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", 700, 1240, 0, 0)->SetDepth(0);
    Label(&root, "Title", 300, 0, 590, 30)->SetText("背包");
    menu.BtnBack = Ref(Clickable(&root, "BtnBack", "返回", 120, 56, -280, 590));
    GameObject* tabs = Child(&root, "Tabs", 0, 520);
    // The array has TabCount places, so raising the count without adding a caption here would
    // leave a null entry.
    const char* captions[TabCount] = {"装备", "宝石", "道具", "时装"};
    GameObject* layers = Child(&root, "Layers");
    for (int i = 0; i < TabCount; ++i) {
        const std::string name = std::to_string(i);
        GameObject* tab =
            Sprite(tabs, name.c_str(), "tab_bg", 150, 64, -240 + 160.0f * i, 0)->GetGameObject();
        UiTools::AddWidgetCollider(tab);
        Label(tab, "Label", 140, 0, 0)->SetText(captions[i]);
        Hidden(Label(tab, "txt", 140, 0, 0)->GetGameObject())
            ->GetComponent<UiLabel>()
            ->SetText(captions[i]);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        // All tabs get the same group, which is how toggles are made to exclude one another.
        toggle->Group = EquipMenuLogic::TabGroup;
        menu.BtnTabs.push_back(Ref(toggle));
        if (i == 0) {
            GameObject* bag = Child(layers, "0");
            BuildBagLayer(bag, menu);
            menu.Layers.push_back(Ref(bag));
        } else if (i == 1) {
            GameObject* gems = Hidden(Child(layers, name.c_str()));
            EquipPanelLayouts::BuildGemLayer(*gems);
            menu.Layers.push_back(Ref(gems));
        } else if (i == 2) {
            GameObject* props = Hidden(Child(layers, name.c_str()));
            EquipPanelLayouts::BuildPropsLayer(*props);
            menu.Layers.push_back(Ref(props));
        } else if (i == FashionTab) {
            GameObject* fashion = Hidden(Child(layers, name.c_str()));
            EquipPanelLayouts::BuildFashionLayer(*fashion);
            menu.Layers.push_back(Ref(fashion));
        } else {
            // An index without a builder still gets an empty reference, so the layers stay in step
            // with the toggles, and its tab is hidden. With four tabs the branches above take 0 to
            // 3, so this is reached only if TabCount grows.
            menu.Layers.emplace_back();
            tab->SetActive(false);
        }
    }
    // These three hang on the root and not on a layer, so hiding a layer does not hide them; code
    // that changes the tab has to switch them itself.
    menu.BtnMelting = Ref(Clickable(&root, "BtnMelting", "熔炼", 120, 56, 280, -380));
    menu.BtnUnmountAll =
        Ref(Hidden(Clickable(&root, "BtnUnmountAll", "一键卸下", 140, 56, -200, -520)));
    menu.BtnGemCompose =
        Ref(Hidden(Clickable(&root, "BtnGemCompose", "宝石合成", 140, 56, 200, -520)));
    Hidden(Sprite(&root, "mask", "mask", 700, 1240, 0, 0)->GetGameObject());
}

// Builds the detail pop-up: picture, name and power at the top, then the attribute lines and the
// close button. Its panel depth of 40 puts it over the bag menu at 20 and under the equipment list
// at 45.
void BuildEquipDetailMenu(GameObject& root, EquipDetailMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The shade and the panel lie under every row, the rows' own children included.
    platform::ui::UiSprite* shade = Sprite(&root, "Shade", "mask", 720, 1280, 0, 0);
    shade->SetDepth(-2);
    UiTools::AddWidgetCollider(shade->GetGameObject());
    Sprite(&root, "Bg", "panel_bg", 520, 700, 0, 0)->SetDepth(-1);
    menu._frame = Ref(Sprite(&root, "Frame", "0_1", kCell, kCell, -170, 260));
    menu._equipIcon = Ref(Sprite(&root, "Icon", "", kCell - 14, kCell - 14, -170, 260));
    menu._equipName = Ref(Label(&root, "Name", 240, 20, 290, 24));
    menu._dropLevel = Ref(Label(&root, "DropLevel", 100, -40, 250));
    menu._equipLevel = Ref(Captioned(&root, "Level", "等级", 90, 250));
    menu._equipBattlePoint = Ref(Captioned(&root, "BattlePoint", "战力", -10, 200, 24));
    UIShowDifference* diff = EquipWidgetLayouts::BuildDifference(root, "BattlePointDiff");
    Place(diff->GetGameObject(), 130, 200);
    menu._battlePointDiff = Ref(diff);
    menu._equipDescription = Ref(Label(&root, "Description", 440, 0, 150, 18));
    // Basic lines stand at y 90, 54 and 18, and the extra lines below run from -40 to -148 in the
    // same steps of 36. The vectors are filled from top to bottom, so an index is also a line's
    // place.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Basic" + std::to_string(i);
        UIShowAttrDifference* line = EquipWidgetLayouts::BuildAttrDifference(root, name.c_str());
        Place(line->GetGameObject(), 0, 90 - 36.0f * i);
        menu._basicAttr.push_back(Ref(line));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Extra" + std::to_string(i);
        UIShowAttrDifference* line = EquipWidgetLayouts::BuildAttrDifference(root, name.c_str());
        Place(line->GetGameObject(), 0, -40 - 36.0f * i);
        menu._extraAttr.push_back(Ref(line));
    }
    menu._btnClose = Ref(UI::LayoutParts::Button(&root, "BtnClose", "X", "txt", 56, 56, 230, 320));
}

}  // namespace

// Panel depth of the equipment list; its scroll views take one more.
constexpr int kListDepth = 45;

// Builds the hidden list with the worn piece's row, two scroll grids and a row template. "Sv"
// covers y -440 to 280 and leaves room for the worn row around 400, while "SvBig" reaches up to
// 440 and takes that room, so the two are alternatives.
EquipList* BuildEquipList(GameObject& parent) {
    GameObject* root = Hidden(Child(&parent, "EquipList"));
    auto* list = root->AddComponent<EquipList>();
    // The list and its mask lie over the host's panel and the rows over the mask, so a tap on a
    // row's button reaches the button and one beside the list reaches the mask.
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(kListDepth);
    // The mask and the back under every part of the list: the worn piece's row, drawn in the
    // list's own panel, lay under the back by part (its power and its row's picture).
    auto* mask = Sprite(root, "clickMask", "mask", 720, 1280, 0, 0);
    mask->SetDepth(-2);
    UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(root, "Bg", "panel_bg", kRowWidth + 40, 1000, 0, 0)->SetDepth(-1);
    list->CurrentEquip = Ref(ListRow(root, "CurrentEquip", 0, 400));
    // The last tuple entry points at the field to fill, so one loop body builds both grids.
    for (const auto& [name, h, y, grid] : {std::tuple{"Sv", 720, -80.0f, &list->EquipGrid},
                                           std::tuple{"SvBig", 880, 0.0f, &list->EquipGridBig}}) {
        const auto [view, cells] =
            ScrollGrid(root, name, kRowWidth, h, 0, y, kRowWidth, kRowHeight, 1);
        // Replaces the depth ScrollGrid set; left at 5, the rows would lie under the list's own
        // panel and its mask.
        view->GetGameObject()->GetComponent<platform::ui::UiPanel>()->SetDepth(kListDepth + 1);
        *grid = Ref(cells);
    }
    EquipListItem* templ = ListRow(root, "EquipPref", 0, 0);
    // Unlike the bag cell, the template is bound to no scroll view here, since there are two grids
    // its copies could go into.
    templ->GetGameObject()->AddComponent<platform::ui::UiDragScrollView>();
    list->EquipPref = Ref(Hidden(templ->GetGameObject()));
    list->BtnClose = Ref(UI::LayoutParts::Button(root, "BtnClose", "X", "txt", 56, 56, 270, 480));
    return list;
}

EquipInfoBase* BuildEquipInfo(GameObject& parent) {
    GameObject* root = Child(&parent, "EquipInfo");
    auto* panel = root->AddComponent<EquipInfoBase>();
    Sprite(root, "PanelBg", "panel_bg", 560, 640, 0, 0);
    panel->Bg = Ref(Sprite(root, "Bg", "0_1", kCell, kCell, -190, 230));
    panel->Icon = Ref(Sprite(root, "Icon", "", kCell - 14, kCell - 14, -190, 230));
    panel->Name = Ref(Label(root, "Name", 200, -30, 270, 24));
    // The refine count and the level each after its caption.
    panel->DropLevel = Ref(Label(root, "DropLevel", 80, -120, 236));
    // `split` is the x between a caption and its value. The caption, 60 wide, ends 4 before it and
    // the value, 50 wide, starts 4 after it: with split -30 the caption ends at -34 and the value
    // starts at -26.
    const auto captioned = [root](const char* name, const char* caption, float split) {
        auto* c = Label(root, (std::string(name) + "Caption").c_str(), 60, split - 34, 236);
        c->SetText(caption);
        c->SetAlignment(platform::ui::TextAlignment::Right);
        auto* value = Label(root, name, 50, split + 29, 236);
        value->SetAlignment(platform::ui::TextAlignment::Left);
        return value;
    };
    panel->RefineCount = Ref(captioned("RefineCount", "精练", -30));
    panel->LV = Ref(captioned("LV", "等级", 70));
    panel->ATK = Ref(Label(root, "ATK", 120, 180, 270, 24));
    panel->Desc = Ref(Label(root, "Desc", 400, 0, 180, 16));
    AttrGrids(root, -120, 100, panel->BasicAttrGrid, panel->AttrPref);
    // Description and number of one line share an index in the two vectors and a height on screen:
    // 100, 74, 48 and 22.
    for (int i = 0; i < 4; ++i) {
        const std::string des = "SpecialDes" + std::to_string(i);
        const std::string num = "SpecialNum" + std::to_string(i);
        panel->SpecialAttrDes.push_back(
            Ref(Label(root, des.c_str(), 100, 100, 100 - 26.0f * i, 16)));
        panel->SpecialAttrNum.push_back(
            Ref(Label(root, num.c_str(), 60, 190, 100 - 26.0f * i, 16)));
    }
    GameObject* holes = Child(root, "GemHoles", 0, -120);
    for (int h = 0; h < 3; ++h) {
        GameObject* hole = GemHole(holes, h);
        panel->GemHoles[static_cast<std::size_t>(h)] = Ref(hole);
        // The dot is a child of its socket, so it moves and hides with it.
        panel->GemInsertRedPoint[static_cast<std::size_t>(h)] =
            Ref(Dot(hole, "GemRedPoint", 40, 40, 2));
    }
    panel->BtnChange = Ref(Clickable(root, "BtnChange", "更换", 120, 56, 190, -270));
    // The panel's own way out, on its corner (the panel wires a child of this name to its close).
    Clickable(root, "btnClose", "X", 56, 56, 250, 352);
    panel->ChangeEquipRedPoint = Ref(Dot(root, "ChangeRedPoint", 240, -250, 1));
    panel->EquipUpgradeRedPoint = Ref(Dot(root, "UpgradeRedPoint", -240, -250, 1));
    panel->EquipEvolveRedPoint = Ref(Dot(root, "EvolveRedPoint", -160, -250, 1));
    panel->BlackMask = Ref(Sprite(root, "BlackMask", "mask", 560, 640, 0, 0));
    // The cover starts switched off; shown, it spans the panel's full 560 by 640.
    panel->BlackMask.Get(root)->GetGameObject()->SetActive(false);
    panel->GemSelect = Ref(EquipWidgetLayouts::BuildGemSelect(*root));
    // The returned list is not kept, so a host finds it under `parent` by the name "EquipList".
    BuildEquipList(parent);
    return panel;
}

// Ties each menu's name to its class and build function. The three must agree, as a builder takes
// a reference to exactly that class.
void RegisterAll() {
    ORVEX_MENU(EquipMenuLogic::MenuName, EquipMenuLogic, BuildEquipMenu);
    ORVEX_MENU(EquipDetailMenu::MenuName, EquipDetailMenu, BuildEquipDetailMenu);
}

}  // namespace Orvex::Equipment::EquipScreenLayouts
