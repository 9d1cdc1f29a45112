// The treasure-map menu built in code: the tabs, the board with its tile template and meshes, the
// artifact card, and the weekly task list with its row template.
#include "battle/treasure_map/TreasureMapLayouts.h"

#include <algorithm>
#include <string>

#include "battle/treasure_map/SearchMenuLogic.h"
#include "battle/treasure_map/TileMesh.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Place;
using UI::LayoutParts::Sprite;

// The tile art, the grid pitch and the half-cell shift of the grid follow this one size. The
// board's corner in BuildBoard is a plain literal and does not follow it.
constexpr int kCell = TileMeshBase::TILESIZE;

// Returns the sprite's own object with a collider on it, so a caller can hang labels, toggles or
// further sprites on the thing the finger hits.
GameObject* Tappable(GameObject* parent, const char* name, const char* sprite, int w, int h,
                     float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go;
}

// The progress component sits on the holder, and "Fill" is handed to it as the part that shows the
// value. Both sprites share one width and centre, so a full bar covers its background exactly.
platform::ui::UiProgressBar* Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* bar = Child(parent, name, x, y);
    Sprite(bar, "Bg", "bar_bg", w, 20, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", w, 20, 0, 0));
    Label(bar, "Label", w, 24, 0, 0, 18);
    return progress;
}

// A tile's effect plays over it for a moment: a glow the tile's prize shows through.
GameObject* Effect(GameObject* tile, const char* name) {
    // The object name doubles as the sprite name. No Animator is added here, so the tile's
    // InternalPlayEffect takes its timed branch for these glows.
    auto* glow = Sprite(tile, name, name, kCell, kCell, 0, 0);
    glow->SetAlpha(0.5f);
    return Hidden(glow->GetGameObject());
}

// Builds the template that the board's tiles are copied from. The child names are the ones
// TreasureMapTile::FindWidgets looks up, odd spelling included, so a rename has to be made in both
// places.
void BuildTile(GameObject* tile) {
    // The tile's own object takes the finger: its click handler listens there.
    auto* bg = tile->AddComponent<platform::ui::UiSprite>();
    bg->SetSpriteName("tile_bg");
    // Four units less than the cell leaves a gap of two on each side, four between neighbours.
    bg->SetDimensions(kCell - 4, kCell - 4);
    UiTools::AddWidgetCollider(tile);
    auto* logic = tile->AddComponent<TreasureMapTile>();
    // Both lists are indexed by the tile's detail, so their order matters: a monster tile with
    // detail 2 gets "tile_encounter". The tile's copy constructor carries the lists into each
    // copy.
    logic->_bossSprites = {"tile_rogue", "tile_bandit", "tile_encounter"};
    logic->_propSprites = {"tile_mattock", "tile_bomb"};
    logic->_endPoint = "tile_end_point";
    Hidden(Sprite(tile, "shadow", "tile_shadow", 60, 20, 0, -30)->GetGameObject());
    Hidden(Sprite(tile, "itemSprite", "", 69, 69, 0, 22)->GetGameObject());
    // The item of a resource or chest tile, its name and count inside the tile; the tile takes
    // the taps on it, so the cell has no collider of its own.
    GameObject* item = Hidden(Sprite(tile, "itemBox", "cell_bg", 50, 50, 0, 6)->GetGameObject());
    Sprite(item, "QualityFrame", "0_1", 48, 48, 0, 0);
    Sprite(item, "Icon", "", 44, 44, 0, 0);
    Label(item, "Name", 86, 20, 0, -36, 14);
    Label(item, "Count", 50, 20, 10, -16, 14);
    item->AddComponent<UI::ItemBox>()->_showDetail = false;
    Hidden(Sprite(tile, "cross", "tile_cross", 40, 40, 0, 0)->GetGameObject());
    Hidden(Sprite(tile, "highLight", "tile_highlight", kCell, kCell, 0, 0)->GetGameObject());
    Hidden(Label(tile, "remainning", 80, 20, 0, 36, 14)->GetGameObject());
    for (const char* name : {"effectOpen", "effectChest", "effectResourceBlock", "effectMattock",
                             "effectBomb", "effectBattle", "effectEndPoint"})
        Effect(tile, name);
}

// Lays out the board but makes only the tile template, not the tiles. The object names used here
// are also the paths that BuildMenu searches when it sets the draw order.
void BuildBoard(GameObject* layer) {
    layer->AddComponent<TreasureMapLayer>();
    Label(layer, "floor", 300, 40, 0, 420, 30);
    Bar(layer, "actionPoint", 300, -120, 360);
    Label(layer, "time", 160, 30, 150, 360, 22);
    for (int i = 0; i < 2; ++i) {
        // The two buttons stand at x -60 and 60. Index 0 is the mattock and 1 the bomb, the same
        // numbering that TreasureMapTile::ProcessClick uses for its effects.
        GameObject* prop = Tappable(layer, i == 0 ? "prop0" : "prop1", "btn_prop", 100, 100,
                                    -60.0f + 120.0f * static_cast<float>(i), -330);
        GameObject* icon = Sprite(prop, "icon", i == 0 ? "icon_mattock" : "icon_bomb", 64, 64, 0, 8)
                               ->GetGameObject();
        // The tween is added switched off, so the icon stays still until something enables it.
        icon->AddComponent<platform::ui::TweenRotation>()->SetEnabled(false);
        Label(prop, "txt", 90, 24, 0, -38, 20);
    }
    GameObject* board = Child(layer, "Board", -225, 225);
    // Half a cell right and down, because tiles are centred on their position: the first tile's
    // top left corner then falls on the board's origin.
    GameObject* grid = Child(board, "TileGrid", kCell / 2.0f, -kCell / 2.0f);
    auto* tiles = grid->AddComponent<platform::ui::UiGrid>();
    tiles->SetCellSize(kCell, kCell);
    tiles->SetMaxPerLine(TileMeshBase::ROW);
    // The template hangs under the layer and not under the grid, so the grid never gives it a cell
    // of its own.
    BuildTile(Hidden(Child(layer, "TilePref")));
    GameObject* bg = Child(board, "TileBg");
    bg->AddComponent<platform::MeshFilter>();
    bg->AddComponent<platform::MeshRenderer>();
    bg->AddComponent<TileMesh>();
    GameObject* mask = Child(board, "TileMask");
    mask->AddComponent<platform::MeshFilter>();
    mask->AddComponent<platform::MeshRenderer>();
    mask->AddComponent<TileMeshMask>();

    GameObject* card = Hidden(Child(layer, "ArtifactBox"));
    // The sprite's full-size collider catches taps beside the card while it is shown, so they do
    // not reach the board.
    UiTools::AddWidgetCollider(
        Sprite(card, "mask", "dialog_mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(card, "bg", "card_bg", 360, 420, 0, 0);
    Label(card, "name", 300, 36, 0, 160, 26);
    GameObject* attributes = Child(card, "grid", 0, 60);
    // Four rows 40 apart, at y 0, -40, -80 and -120. Each "num" is a child of its description
    // label, so it moves with it and lands at x 70 (-60 + 130).
    for (int j = 0; j < 4; ++j) {
        UiLabel* des = Label(attributes, ("attr" + std::to_string(j)).c_str(), 160, 28, -60,
                             -40.0f * static_cast<float>(j), 20);
        Label(des->GetGameObject(), "num", 100, 28, 130, 0, 20);
    }
}

void BuildTaskList(GameObject* layer) {
    layer->AddComponent<SearchMenuDailyTask>();
    GameObject* grid = Child(layer, "Grid", 0, 300);
    auto* rows = grid->AddComponent<platform::ui::UiGrid>();
    rows->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    rows->SetCellSize(640, 120);
    // Zero means no limit per line, so the vertical grid stays a single column however many rows
    // there are.
    rows->SetMaxPerLine(0);
    // Rows are ordered by object name, so the name given to a row decides its place. Names compare
    // as text: "10" would come before "2".
    rows->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    GameObject* row = Child(layer, "TaskPref");
    Sprite(row, "bg", "cell_bg", 620, 110, 0, 0);
    Label(row, "desc", 300, 30, -60, 25, 22);
    UI::LayoutParts::ItemCell(row, "icon", -250, 0)->AddComponent<UI::ItemBox>();
    Label(row, "count", 80, 24, -180, -30, 18);
    Label(row, "count1", 160, 24, -60, -30, 18);
    // The bar, the button and the finish mark all sit at x 210, so showing two of them together
    // makes them overlap.
    Bar(row, "progress", 160, 210, 0);
    Label(Tappable(row, "btnGet", "btn_x68_2", 130, 60, 210, 0), "txt", 120, 28, 0, 0, 22)
        ->SetText("领取");
    Hidden(Sprite(row, "finish", "mark_finish", 120, 60, 210, 0)->GetGameObject());
    Hidden(Sprite(row, "mask", "cell_mask", 620, 110, 0, 0)->GetGameObject());
}

// The order of steps counts: the layers are built first, then lifted over the backdrop, and only
// then are the mesh and card orders worked out from the lifted depths.
void BuildMenu(GameObject& root, SearchMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    UiTools::AddWidgetCollider(
        Sprite(&root, "mask", "dialog_mask", 720, 1280, 0, 0)->GetGameObject());
    // Kept as the base for the lift of the layers' widgets and as the lower bound for the tile
    // depth search.
    const int backdrop = Sprite(&root, "Bg", "dialog_bg", 620, 1000, 0, 0)->Depth();
    Tappable(&root, "btnClose", "btn_close", 56, 56, 280, 470);
    Hidden(Sprite(&root, "doubleReward", "mark_double", 120, 40, -220, 470)->GetGameObject());
    GameObject* tabs = Child(&root, "Tabs", -100, -460);
    for (int i = 0; i < 2; ++i) {
        GameObject* tab = Tappable(tabs, i == 0 ? "0" : "1", "tab_bg", 180, 60,
                                   200.0f * static_cast<float>(i), 0);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        // The first tab starts active, which matches Layer1 being hidden below. The shared group
        // lets one toggle switch the other off.
        toggle->StartsActive = i == 0;
        toggle->Group = SearchMenuLogic::TabGroup;
        // The shown tab's "txt", the other tab's "Label".
        UiLabel* txt = Label(tab, "txt", 160, 28, 0, 0, 24);
        txt->SetText(i == 0 ? "寻宝" : "周任务");
        txt->GetGameObject()->SetActive(i == 0);
        UiLabel* label = Label(tab, "Label", 160, 28, 0, 0, 24);
        label->SetText(i == 0 ? "寻宝" : "周任务");
        label->GetGameObject()->SetActive(i != 0);
    }
    GameObject* layers = Child(&root, "Layers");
    BuildBoard(Child(layers, "Layer0"));
    BuildTaskList(Hidden(Child(layers, "Layer1")));
    // The layers' widgets counted their depths from their own holders (the floor label, the tile
    // and row templates first of all): they draw over the menu's backdrop, not under it.
    for (platform::ui::UiWidget* w : layers->GetComponentsInChildren<platform::ui::UiWidget>(true))
        w->SetDepth(w->Depth() + backdrop);
    // The board's covers draw over every tile (each a copy of the template), the shadow over the
    // cover, and the artifact card over both.
    const platform::Transform* board = layers->GetTransform()->Find("Layer0");
    // Finds the deepest widget of the template, hidden ones included, since the template itself is
    // inactive. With a top of 30 the cover sorts at 31, the shadow at 32 and the card starts at
    // 33.
    int top = backdrop;
    for (const auto* w : board->Find("TilePref")
                             ->GetGameObject()
                             ->GetComponentsInChildren<platform::ui::UiWidget>(true))
        top = std::max(top, w->Depth());
    board->Find("Board/TileBg")
        ->GetGameObject()
        ->GetComponent<platform::MeshRenderer>()
        ->SetSortingOrder(top + 1);
    board->Find("Board/TileMask")
        ->GetGameObject()
        ->GetComponent<platform::MeshRenderer>()
        ->SetSortingOrder(top + 2);
    const auto card = board->Find("ArtifactBox")
                          ->GetGameObject()
                          ->GetComponentsInChildren<platform::ui::UiWidget>(true);
    // Shifts the card as a block so that its lowest widget lands on top + 3 and the order inside
    // it stays. With top 30 and card depths 5, 6 and 8, the shift is 28 and they become 33, 34 and
    // 36. A card that already lies higher gets a shift of zero.
    int lowest = top + 3;
    for (const auto* w : card)
        lowest = std::min(lowest, w->Depth());
    for (platform::ui::UiWidget* w : card)
        w->SetDepth(w->Depth() + top + 3 - lowest);
}

}  // namespace

// BuildMenu is local to this source file, so this registration is how the menu's name and logic
// class get their layout.
void TreasureMapLayouts::Register() {
    ORVEX_MENU(SearchMenuLogic::MenuName, SearchMenuLogic, BuildMenu);
}

}  // namespace Orvex::Data
