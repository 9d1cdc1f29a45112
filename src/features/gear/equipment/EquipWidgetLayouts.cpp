/*
 * Builds the equipment widgets as object trees: each builder makes a child of the parent, adds the
 * widget's component and fills its reference fields with the sprites, labels and buttons created
 * beneath. The builders set only layout, fixed captions and which parts begin hidden; they never
 * call a widget's Init. The gem picker is the largest, put together from GemCell rows and List
 * scroll views, and the attribute line nests a difference widget.
 */
#include "features/gear/equipment/EquipWidgetLayouts.h"

#include <string>
#include <vector>

#include "features/gear/equipment/AutoSellMenu.h"
#include "features/gear/equipment/GemSelect.h"
#include "features/gear/equipment/OneKeyEquipHint.h"
#include "features/gear/equipment/UIShowDifference.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDragScrollView.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Equipment::EquipWidgetLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// Shared by the gem rows and the lists that clip them. Changing the row size moves the grid step,
// the clip width and the row background together, but the x offsets inside GemCell are plain
// numbers and have to be adjusted by hand.
constexpr int kCell = 84;
constexpr int kRowWidth = 460;
constexpr int kRowHeight = 100;
// The gem picker draws over the slot panel's own panel (and the back under its lower half).
constexpr int kPickerDepth = 45;

// Fixes the caption object's name to "txt". GemCell looks the caption up by that name, so both
// must change together.
platform::ui::UiButton* Button(GameObject* parent, const char* name, const char* caption, int w,
                               int h, float x, float y) {
    return UI::LayoutParts::Button(parent, name, caption, "txt", w, h, x, y);
}

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, x, y, size);
}

// One gem row: frame, icon, name, count, two effect lines and the choose button with its looks.
GemSelectItem* GemCell(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* cell = go->AddComponent<GemSelectItem>();
    // Eight less than the grid step, so rows 92 high at steps of 100 leave a gap of 8 between
    // them.
    Sprite(go, "RowBg", "row_bg", kRowWidth, kRowHeight - 8, 0, 0);
    cell->Bg = Ref(Sprite(go, "Bg", "0_1", kCell, kCell, -180, 0));
    cell->Icon = Ref(Sprite(go, "Icon", "", kCell - 14, kCell - 14, -180, 0));
    cell->Name = Ref(Label(go, "Name", 160, -40, 24));
    cell->Count = Ref(Label(go, "Count", 60, -160, -30, 16));
    cell->Effect = Ref(Label(go, "Effect", 160, -40, -4, 16));
    cell->Effect2 = Ref(Label(go, "Effect2", 160, -40, -28, 16));
    auto* button = Button(go, "BtnSelect", "", 120, 56, 160, 0);
    // Both looks fill the same place on the button; with "disable" hidden and "enable" shown, a
    // new row starts out looking pressable.
    Hidden(Sprite(button->GetGameObject(), "disable", "btn_gray", 120, 56, 0, 0)->GetGameObject());
    Sprite(button->GetGameObject(), "enable", "btn2", 120, 56, 0, 0);
    // The caption (镶嵌 / 卸下) over the button's looks, not under them.
    GameObject* looks = button->GetGameObject();
    // The depth is worked out once both looks exist; taken earlier, it would not count them.
    looks->Find("txt")->GetComponent<UiLabel>()->SetDepth(UiTools::CalculateNextDepth(looks));
    cell->BtnSelect = Ref(button);
    return cell;
}

// A list: a clipping scroll view of `height` with a one-column grid inside.
std::pair<platform::ui::UiScrollView*, platform::ui::UiGrid*> List(GameObject* parent,
                                                                   const char* name, int height,
                                                                   float y) {
    auto* panel = UiTools::AddPanel(parent, name);
    panel->SetDepth(kPickerDepth + 1);  // above the picker's background, which takes stray taps
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // Centred on the panel, so a list of height 560 shows y 280 to -280 in its own coordinates.
    panel->SetBaseClipRegion({0, 0, static_cast<float>(kRowWidth), static_cast<float>(height)});
    UI::LayoutParts::Place(panel->GetGameObject(), 0, y);
    auto* view = panel->GetGameObject()->AddComponent<platform::ui::UiScrollView>();
    view->SetMovement(platform::ui::UiScrollView::Movement::Vertical);
    // Puts the first row's centre half a row below the clip's top edge: for height 560 that is 280
    // - 50 = 230, so the row spans 280 to 180 and none of it is cut off.
    GameObject* gridGo =
        Child(panel->GetGameObject(), "Grid", 0, height / 2.0f - kRowHeight / 2.0f);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(kRowWidth, kRowHeight);
    return {view, grid};
}

}  // namespace

// Leaves the root visible but both parts hidden, so a new hint shows its background alone until
// one part is switched on. The parts overlap on that background, so showing both at once would
// draw one over the other.
OneKeyEquipHint* BuildOneKeyEquipHint(GameObject& parent) {
    GameObject* root = Child(&parent, "OneKeyEquipHint");
    auto* hint = root->AddComponent<OneKeyEquipHint>();
    Sprite(root, "Bg", "panel_bg", 300, 130, 0, 0);

    GameObject* equip = Hidden(Child(root, "OneKeyEquip"));
    hint->_oneKeyEquipGo = Ref(equip);
    // An item cell whose widgets carry the names ItemBox looks for.
    GameObject* cell =
        Sprite(equip, "BetterEquip", "cell_bg", kCell, kCell, -90, 10)->GetGameObject();
    Sprite(cell, "QualityFrame", "0_1", kCell - 4, kCell - 4, 0, 0);
    Sprite(cell, "Icon", "", kCell - 14, kCell - 14, 0, 0);
    Label(cell, "Name", 120, 0, -54, 16);
    Label(cell, "Count", 80, 20, -28, 16);
    // Added after its named children, so they exist whenever the box looks for them.
    hint->_betterEquip = Ref(cell->AddComponent<UI::ItemBox>());
    auto* gain = Label(equip, "ShowDiff", 120, 40, 30, 22);
    gain->SetColor({0, 1, 0, 1});
    hint->_showDiff = Ref(gain);
    hint->_btnEquip = Ref(Button(equip, "BtnEquip", "一键装备", 140, 50, 60, -25));

    GameObject* upgrade = Hidden(Child(root, "OneKeyUpgrade"));
    hint->_oneKeyUpgradeGo = Ref(upgrade);
    hint->_btnUpgrade = Ref(Button(upgrade, "BtnUpgrade", "一键强化", 200, 60, 0, 0));
    return hint;
}

// Returns the picker hidden. The fixed cell's background spans y 366 to 274. Sv, 560 high around
// -60, covers 220 to -340 and stays clear of it; SvBig, 680 high around 0, covers 340 to -340 and
// reaches over it. The lists overlap at equal depth, so showing both at once would mix their rows.
GemSelect* BuildGemSelect(GameObject& parent) {
    GameObject* root = Hidden(Child(&parent, "GemSelect"));
    auto* picker = root->AddComponent<GemSelect>();
    // Modal over the whole screen: a veil under it takes the taps beside it (and closes it), so
    // the panel's buttons under it are not pressed through it.
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(kPickerDepth);
    auto* veil = Sprite(root, "Veil", "mask", 1600, 3200, 0, 0);
    // The veil at -2 lies beneath the background at -1, so where they overlap the background gets
    // the tap first.
    veil->SetDepth(-2);
    UiTools::AddWidgetCollider(veil->GetGameObject());
    picker->Veil = Ref(veil->GetGameObject());
    auto* bg = Sprite(root, "Bg", "panel_bg", 520, 820, 0, 0);
    bg->SetDepth(-1);
    // Without its own collider, a tap on a bare spot of the background would reach the veil and
    // close the picker.
    UiTools::AddWidgetCollider(bg->GetGameObject());
    picker->EquipedGem = Ref(GemCell(root, "EquipedGem", 0, 320));
    const auto [sv, grid] = List(root, "Sv", 560, -60);
    picker->Sv = Ref(sv);
    picker->Grid = Ref(grid);
    const auto [svBig, gridBig] = List(root, "SvBig", 680, 0);
    picker->SvBig = Ref(svBig);
    picker->GridBig = Ref(gridBig);
    GemSelectItem* templ = GemCell(root, "ItemPref", 0, 0);
    // Only the template gets the drag component, since its copies belong in the scroll views while
    // the fixed cell stands outside them.
    templ->GetGameObject()->AddComponent<platform::ui::UiDragScrollView>();
    picker->ItemPref = Ref(Hidden(templ->GetGameObject()));
    GameObject* noGem = Hidden(Child(root, "NoGem", 0, 0));
    Label(noGem, "Label", 300, 0, 0, 22)->SetText("暂无宝石");
    picker->NoGem = Ref(noGem);
    // Sits flush in the panel's upper right corner: 230 + 30 = 260 and 380 + 30 = 410, the half
    // sizes of the 520 by 820 background.
    picker->BtnClose = Ref(Button(root, "BtnClose", "X", 60, 60, 230, 380));
    return picker;
}

AutoSellMenu* BuildAutoSellMenu(GameObject& parent) {
    GameObject* root = Child(&parent, "AutoSellMenu");
    auto* menu = root->AddComponent<AutoSellMenu>();
    Sprite(root, "Bg", "panel_bg", 520, 360, 0, 0);
    // Each pass appends to both vectors, so one index means the same switch in FilterCollider and
    // FilterMark; index 0 is Filter1. Rows run down from y 120 in steps of 60, the fifth at 120 -
    // 240 = -120.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Filter" + std::to_string(i + 1);
        GameObject* toggle =
            Sprite(root, name.c_str(), "checkbox", 48, 48, -200, 120 - 60.0f * i)->GetGameObject();
        UiTools::AddWidgetCollider(toggle);
        Label(root, (name + "Label").c_str(), 200, -40, 120 - 60.0f * i)
            ->SetText("品质 " + std::to_string(i + 1));
        menu->FilterCollider.push_back(Ref(toggle));
        // The tick is a child of its switch, so it moves and hides with it; hidden here, it leaves
        // a new panel without ticks.
        menu->FilterMark.push_back(
            Ref(Hidden(Sprite(toggle, "Mark", "tick", 40, 40, 0, 0)->GetGameObject())));
    }
    return menu;
}

// Both arrows stand at the same place and neither is hidden here, so they draw over each other
// until one is switched off.
UIShowDifference* BuildDifference(GameObject& parent, const char* name) {
    GameObject* root = Child(&parent, name);
    auto* diff = root->AddComponent<UIShowDifference>();
    diff->_differentLabel = Ref(Label(root, "Different", 100, 0, 0));
    diff->_upArrow = Ref(Sprite(root, "UpArrow", "arrow_up", 20, 24, 60, 0)->GetGameObject());
    diff->_downArrow = Ref(Sprite(root, "DownArrow", "arrow_down", 20, 24, 60, 0)->GetGameObject());
    return diff;
}

UIShowAttrDifference* BuildAttrDifference(GameObject& parent, const char* name) {
    GameObject* root = Child(&parent, name);
    auto* line = root->AddComponent<UIShowAttrDifference>();
    line->_attrName = Ref(Label(root, "AttrName", 140, -120, 0));
    line->_attrValue = Ref(Label(root, "AttrValue", 100, 0, 0));
    UIShowDifference* diff = BuildDifference(*root, "ShowDiff");
    // Moves the difference as a whole, label and arrows together; the arrows, at 60 inside it, end
    // up at 120 + 60 = 180 on the line.
    UI::LayoutParts::Place(diff->GetGameObject(), 120, 0);
    line->_showDiff = Ref(diff);
    return line;
}

}  // namespace Orvex::Equipment::EquipWidgetLayouts
