#include "features/gear/godwords/GodWordLayouts.h"

#include <string>
#include <vector>

#include "features/gear/godwords/EquipSupporterGodWordMenu.h"
#include "features/gear/godwords/GodWordBox.h"
#include "features/gear/godwords/GodWordEntry.h"
#include "features/gear/godwords/GodWordMenu.h"
#include "features/gear/godwords/ShowGodWordEvolve.h"
#include "framework/ChildRefList.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/PointsGroup.h"
#include "ui/widgets/RaidBox.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::GodWords::GodWordLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Place;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

constexpr int kCardWidth = 150;
constexpr int kCardHeight = 250;
constexpr int kPathCells = 4;
constexpr int kMaterialCells = 3;

UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, size + 8, x, y, size);
}

GameObject* Button(GameObject* parent, const char* name, const char* caption, int w, int h, float x,
                   float y) {
    GameObject* go = Sprite(parent, name, "btn2", w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    go->AddComponent<platform::ui::UiButton>();
    Label(go, "Label", w - 10, 0, 0)->SetText(caption);
    return go;
}

// An item cell whose widgets carry the names ItemBox looks for.
template <class Box>
Box* Cell(GameObject* parent, const char* name, float x, float y) {
    return UI::LayoutParts::ItemCell(parent, name, x, y)->AddComponent<Box>();
}

UI::AttributeEntry* AttributeRow(GameObject* parent, const char* name, float x, float y) {
    GameObject* go = Child(parent, name, x, y);
    auto* row = go->AddComponent<UI::AttributeEntry>();
    // The value right after its attribute, read as one ("物攻 120").
    UiLabel* des = Label(go, "Des", 180, -60, 0, 18);
    des->SetAlignment(platform::ui::TextAlignment::Right);
    row->_des.Set(des);
    UiLabel* num = Label(go, "Num", 100, 90, 0, 18);
    num->SetAlignment(platform::ui::TextAlignment::Left);
    row->_num.Set(num);
    return row;
}

// A card's attribute row: its name and value side by side inside the card's width.
UI::AttributeEntry* CardAttributeRow(GameObject* parent, const char* name, float y) {
    GameObject* go = Child(parent, name, 0, y);
    auto* row = go->AddComponent<UI::AttributeEntry>();
    const int half = (kCardWidth - 10) / 2;
    row->_des.Set(Label(go, "Des", half, -half / 2.0f, 0, 18));
    row->_num.Set(Label(go, "Num", half, half / 2.0f, 0, 18));
    return row;
}

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

GodWordEntryBox* EntryCell(GameObject* parent, const char* name, float x, float y) {
    auto* box = Cell<GodWordEntryBox>(parent, name, x, y);
    GameObject* go = box->GetGameObject();
    box->_addGo = Ref(Hidden(Sprite(go, "Add", "add_mark", 24, 24, 28, 28)->GetGameObject()));
    // Behind the cell's picture and count, over its own background (a depth tie draws in the
    // order made).
    auto* select = Sprite(go, "Select", "select", 86, 86, 0, 0);
    select->SetDepth(go->GetComponent<platform::ui::UiWidget>()->Depth());
    box->_selectFrame = Ref(Hidden(select->GetGameObject()));
    return box;
}

// A pop-up's screen-wide trigger that closes it, its background and its large item view with two
// buff rows, the view `top` above the centre.
struct PopupParts {
    GameObject* trigger;
    GodWordEntryBox* item;
};
PopupParts Popup(GameObject* root, int w, int h, float top) {
    GameObject* trigger = Sprite(root, "Trigger", "mask_grey", 720, 1280, 0, 0)->GetGameObject();
    UiTools::AddWidgetCollider(trigger);
    Sprite(root, "Bg", "panel_bg", w, h, 0, 0);
    GodWordEntryBox* item = EntryCell(root, "EntryBox", 0, top);
    // The rows lie below the cell, so a copy of the pop-up keeps them the cell's.
    for (int k = 0; k < 2; ++k)
        item->_attributes.push_back(Ref(AttributeRow(
            item->GetGameObject(), ("Attribute" + std::to_string(k)).c_str(), 0, -90 - 30.0f * k)));
    return {trigger, item};
}

// The source panel: the item, the path, the craft view and the drop view.
GodWordEntryApproach* BuildApproach(GameObject* parent) {
    GameObject* root = Child(parent, "Approach", 0, 0);
    auto* approach = root->AddComponent<GodWordEntryApproach>();
    const PopupParts parts = Popup(root, 600, 720, 280);
    approach->_trigger = Ref(parts.trigger);
    approach->_entryBox = Ref(parts.item);
    std::vector<GodWordEntryBox*> path;
    for (int k = 0; k < kPathCells; ++k)
        path.push_back(
            EntryCell(root, ("Path" + std::to_string(k)).c_str(), -210 + 140.0f * k, 110));
    approach->_entries = Flint::ChildRefList<GodWordEntryBox>::Of(path);

    // The views keep the panel's centre clear: a tap there falls through to the closing trigger.
    GameObject* compound = Child(root, "Compound", 0, -160);
    approach->_compoundGo = Ref(compound);
    approach->_target = Ref(Cell<UI::ItemBox>(compound, "Target", 0, 90));
    std::vector<UI::ItemBox*> sources;
    GameObject* materials = Child(compound, "Materials", 0, -40);
    for (int i = 0; i < kMaterialCells; ++i)
        sources.push_back(Cell<UI::ItemBox>(materials, ("Source" + std::to_string(i)).c_str(),
                                            -150 + 150.0f * i, 0));
    approach->_sources = Flint::ChildRefList<UI::ItemBox>::Of(sources);
    auto* center = materials->AddComponent<UI::UIJointCenter>();
    center->SetSpacingX(150);
    approach->_center = Ref(center);
    approach->_lineLeft = Ref(Sprite(compound, "LineLeft", "line", 100, 4, -60, 30));
    approach->_lineRight = Ref(Sprite(compound, "LineRight", "line", 100, 4, 60, 30));
    approach->_btnCompound = Ref(Button(compound, "BtnCompound", "合成", 200, 64, 0, -150)
                                     ->GetComponent<platform::ui::UiButton>());

    GameObject* drops = Hidden(Child(root, "Drops", 0, -160));
    approach->_approachGo = Ref(drops);
    auto* grid = Child(drops, "RaidGrid", 0, 80)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(520, 90);
    approach->_raidGrid = Ref(grid);
    GameObject* raid = Hidden(Child(drops, "RaidBoxTemplate"));
    auto* box = raid->AddComponent<UI::RaidBox>();
    Sprite(raid, "Bg", "row_bg", 520, 80, 0, 0);
    box->_name = Ref(Label(raid, "Name", 200, -140, 12));
    box->_des = Ref(Label(raid, "Des", 260, -100, -18, 16));
    box->_btnGo =
        Ref(Button(raid, "BtnGo", "前往", 120, 56, 190, 0)->GetComponent<platform::ui::UiButton>());
    approach->_raidBoxPrefab = Ref(raid);
    root->SetActive(false);
    return approach;
}

// The six slots with their detail pop-up and source panel. The pop-ups lie inside the panel, as the
// panel, the detail and the source panel refer to one another and a copy of the menu keeps only
// the references into a component's own subtree; (popupX, popupY) puts them at the screen's centre
// and their panel's depth over the rest of the menu.
ShowGodWordEntry* BuildEntryPanel(GameObject* parent, float popupX, float popupY, int depth) {
    GameObject* root = Child(parent, "Entry", 0, -300);
    auto* panel = root->AddComponent<ShowGodWordEntry>();
    std::vector<GodWordEntryBox*> slots;
    for (int i = 0; i < 6; ++i)
        slots.push_back(EntryCell(root, ("Slot" + std::to_string(i)).c_str(),
                                  -110 + 110.0f * (i % 3), 60 - 120.0f * (i / 3)));
    panel->_entries = Flint::ChildRefList<GodWordEntryBox>::Of(slots);

    GameObject* popups = Child(root, "Popups", popupX, popupY);
    popups->AddComponent<platform::ui::UiPanel>()->SetDepth(depth);
    GameObject* detailGo = Child(popups, "EntryDetail", 0, 0);
    auto* detail = detailGo->AddComponent<GodWordEntryDetail>();
    const PopupParts parts = Popup(detailGo, 460, 420, 110);
    detail->_trigger = Ref(parts.trigger);
    detail->_entryBox = Ref(parts.item);
    detail->_btnInsert = Ref(Button(detailGo, "BtnInsert", "镶嵌", 180, 64, 0, -140)
                                 ->GetComponent<platform::ui::UiButton>());
    detail->_btnGet = Ref(Button(detailGo, "BtnGet", "获取", 180, 64, 0, -140)
                              ->GetComponent<platform::ui::UiButton>());
    GodWordEntryApproach* approach = BuildApproach(popups);
    approach->_detail = Ref(detail);
    detail->_approach = Ref(approach);
    detailGo->SetActive(false);
    panel->_detail = Ref(detail);
    panel->_approach = Ref(approach);
    return panel;
}

ShowGodWordEvolve* BuildEvolvePanel(GameObject* parent) {
    GameObject* root = Child(parent, "Evolve", 0, 120);
    auto* panel = root->AddComponent<ShowGodWordEvolve>();
    panel->_title = Ref(Label(root, "Title", 300, 0, 200, 26));
    auto* grid = Child(root, "Attributes", 0, 150)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(300, 30);
    panel->_grid = Ref(grid);
    GameObject* row = AttributeRow(root, "AttributeTemplate", 0, 0)->GetGameObject();
    panel->_attributePrefab = Ref(Hidden(row));
    GameObject* evolve = Child(root, "EvolveView", 0, -60);
    panel->_evolveGo = Ref(evolve);
    panel->_btnEvolve = Ref(
        Button(evolve, "BtnEvolve", "进阶", 180, 64, 0, 0)->GetComponent<platform::ui::UiButton>());
    panel->_evolveCondition =
        Ref(Hidden(Label(evolve, "Condition", 300, 0, -50, 16)->GetGameObject())
                ->GetComponent<UiLabel>());
    GameObject* full = Hidden(Label(root, "FullLevel", 200, 0, -60, 22)->GetGameObject());
    full->GetComponent<UiLabel>()->SetText("已满级");
    panel->_fullLevelGo = Ref(full);
    return panel;
}

void BuildDetailMenu(GameObject& root, GodWordDetailMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    UiTools::AddWidgetCollider(Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0)->GetGameObject());
    menu._btnReturn = Ref(Button(&root, "btnReturn", "返回", 90, 90, -300, 580)
                              ->GetComponent<platform::ui::UiButton>());
    GameObject* body = Child(&root, "Body", 0, 100);
    menu._evolve = Ref(BuildEvolvePanel(body));
    menu._entry = Ref(BuildEntryPanel(body, 0, 200, 45));
}

void BuildEquipMenu(GameObject& root, EquipSupporterGodWordMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    // The screen's backdrop takes the taps meant for the screen it was opened over.
    UiTools::AddWidgetCollider(Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0)->GetGameObject());
    menu._btnReturn = Ref(Button(&root, "btnReturn", "返回", 90, 90, -300, 580)
                              ->GetComponent<platform::ui::UiButton>());
    menu._physicalBox = Ref(BuildGodWordCard(*Child(&root, "PhysicalBox", -90, 380)));
    menu._magicBox = Ref(BuildGodWordCard(*Child(&root, "MagicBox", 90, 380)));
    auto* grid = Child(&root, "Grid", -160, 120)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(3);
    grid->SetCellSize(kCardWidth + 10, kCardHeight + 10);
    menu._grid = Ref(grid);
    GameObject* card = Hidden(Child(&root, "CardTemplate"));
    BuildGodWordCard(*card);
    menu._equipGodWordPrefab = Ref(card);
    GameObject* none = Hidden(Label(&root, "NoItem", 300, 0, 0, 22)->GetGameObject());
    none->GetComponent<UiLabel>()->SetText("暂无可用神语");
    menu._noItemSprite = Ref(none);
}

}  // namespace

GodWordBox* BuildGodWordCard(GameObject& root) {
    auto* box = root.AddComponent<GodWordBox>();
    GameObject* go = &root;
    GameObject* arrange = Button(go, "btnArrange", "", kCardWidth, kCardHeight, 0, 0);
    box->_btnArrange = Ref(arrange->GetComponent<platform::ui::UiButton>());
    GameObject* have = Child(go, "HaveData");
    box->_haveDataGo = Ref(have);
    box->_noDataGo = Ref(Sprite(go, "NoData", "godword_add", 80, 80, 0, 0)->GetGameObject());
    // Top to bottom inside the card: the picture, the name, the attributes, the cost (a smaller
    // cell, its name at the card's foot).
    box->_qualityFrame = Ref(Sprite(have, "QualityFrame", "0_1", 90, 90, 0, 62));
    box->_icon = Ref(Sprite(have, "Icon", "", 80, 80, 0, 62));
    box->_profession = Ref(Sprite(have, "Profession", "", 28, 28, -50, 100));
    box->_user = Ref(Sprite(have, "User", "", 40, 40, 50, 100));
    box->_name = Ref(Label(have, "Name", 140, 0, 2, 18));
    box->_level = Ref(Label(have, "Level", 40, 45, 30, 16));
    box->_withLevel = true;
    box->_noAttrGo = Ref(Hidden(Label(have, "NoAttr", 140, 0, -32, 14)->GetGameObject()));
    std::vector<UI::AttributeEntry*> rows;
    for (int k = 0; k < 2; ++k)
        rows.push_back(
            CardAttributeRow(have, ("Attribute" + std::to_string(k)).c_str(), -22 - 20.0f * k));
    box->_attributes = Flint::ChildRefList<UI::AttributeEntry>::Of(rows);
    // The cost at the card's foot: a small icon with its name and amount beside it, on the card
    // (printed on the icon, and shrunk with it, they could not be read).
    GameObject* cost = Sprite(have, "Cost", "cell_bg", 44, 44, -44, -96)->GetGameObject();
    UiTools::AddWidgetCollider(cost);
    Sprite(cost, "QualityFrame", "0_1", 42, 42, 0, 0);
    Sprite(cost, "Icon", "", 36, 36, 0, 0);
    Label(cost, "Name", 90, 68, 10, 16);
    Label(cost, "Count", 90, 68, -12, 16);
    box->_cost = Ref(cost->AddComponent<UI::ItemBox>());
    // The selection lights the card behind its print, over the card's own button (a depth tie
    // draws in the order made).
    auto* selected = Sprite(go, "Selected", "select", kCardWidth + 6, kCardHeight + 6, 0, 0);
    selected->SetDepth(arrange->GetComponent<platform::ui::UiWidget>()->Depth());
    box->_selectedFrame = Ref(Hidden(selected->GetGameObject()));
    UI::LayoutParts::LiftAbove(have, selected->Depth());
    return box;
}

GodWordMenu* BuildGodWordPage(GameObject& page) {
    auto* menu = page.AddComponent<GodWordMenu>();
    GameObject* root = &page;
    auto* view = UiTools::AddPanel(root, "GridView");
    view->SetDepth(22);
    view->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // A page's first card sits at the view's origin, its grid runs right and down: the clipping
    // is the page's two by two cards, the view placed so that they fall where the clipping was.
    constexpr float kCellW = kCardWidth + 10, kCellH = kCardHeight + 10;
    view->SetBaseClipRegion({kCellW / 2, -kCellH / 2, 2 * kCellW, 2 * kCellH});
    Place(view->GetGameObject(), -180 - kCellW / 2, 150 + kCellH / 2);
    view->GetGameObject()->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Horizontal);
    menu->_gridView = Ref(view->GetGameObject());
    auto* pageTemplate = Hidden(Child(root, "PageTemplate"))->AddComponent<platform::ui::UiGrid>();
    pageTemplate->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    pageTemplate->SetMaxPerLine(2);
    pageTemplate->SetCellSize(kCardWidth + 10, kCardHeight + 10);
    menu->_gridPrefab = Ref(pageTemplate);
    GameObject* card = Hidden(Child(root, "CardTemplate"));
    BuildGodWordCard(*card);
    menu->_godWordBoxPrefab = Ref(card);
    GameObject* points = Child(root, "Points", -180, -160);
    auto* group = points->AddComponent<UI::PointsGroup>();
    group->PointTemplate =
        Hidden(Sprite(points, "PointTemplate", "point", 16, 16, 0, 0)->GetGameObject());
    menu->_pointsGroup = Ref(group);

    GameObject* have = Child(root, "HaveGodWord", 180, 0);
    menu->_haveGodWord = Ref(have);
    menu->_evolve = Ref(BuildEvolvePanel(have));
    menu->_entry = Ref(BuildEntryPanel(have, -180, 300, 25));
    GameObject* overlay = Child(root, "Overlay");
    GameObject* none = Hidden(Label(root, "NoGodWord", 300, 180, 0, 22)->GetGameObject());
    none->GetComponent<UiLabel>()->SetText("暂无神语");
    menu->_noGodWord = Ref(none);

    GameObject* createGo = Hidden(Child(overlay, "Create"));
    // Over the page's cards and the screen's tabs; its backdrop takes the taps meant for them.
    createGo->AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    auto* create = createGo->AddComponent<CreateGodWord>();
    UiTools::AddWidgetCollider(
        Sprite(createGo, "Bg", "panel_bg", 700, 1100, 0, 0)->GetGameObject());
    create->_btnHide = Ref(Button(createGo, "BtnHide", "关闭", 90, 60, 290, 500)
                               ->GetComponent<platform::ui::UiButton>());
    std::vector<GodWordBox*> samples;
    // Four cards a row, each clear of the next.
    for (int i = 0; i < 10; ++i)
        samples.push_back(
            BuildGodWordCard(*Child(createGo, ("Sample" + std::to_string(i)).c_str(),
                                    -240 + 160.0f * (i % 4), 300 - 280.0f * (i / 4))));
    create->_godWords = Flint::ChildRefList<GodWordBox>::Of(samples);
    menu->_create = Ref(create);
    return menu;
}

void RegisterAll() {
    ORVEX_MENU(GodWordDetailMenu::MenuName, GodWordDetailMenu, BuildDetailMenu);
    // Nothing opens it yet; it stays registered for the supporter screens.
    ORVEX_MENU(EquipSupporterGodWordMenu::MenuName, EquipSupporterGodWordMenu, BuildEquipMenu);
}

}  // namespace Orvex::GodWords::GodWordLayouts
