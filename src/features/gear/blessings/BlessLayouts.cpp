/*
 * Builds the object trees of the blessing suit menu and the blessing chest menu in code. Each
 * builder creates children at fixed offsets from their parent, y upward, adds components and
 * stores references to the parts in the component's public fields, through which the menu logic
 * reaches them. The two root builders call the smaller ones for cells, graphs and overlay panels,
 * and RegisterAll ties them to their menus. Panel depths rank the layers: 40 for the suit menu, 45
 * to 51 for its overlays, 60 for the chest menu.
 */
#include "features/gear/blessings/BlessLayouts.h"

#include <string>
#include <vector>

#include "Configs/Bless.pb.h"
#include "data/gear/BlessTable.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/blessings/BlessChestMenu.h"
#include "features/gear/blessings/BlessGraph.h"
#include "features/gear/blessings/BlessRewardBox.h"
#include "features/gear/blessings/BlessSuitDescriptionBox.h"
#include "features/gear/blessings/BlessSuitList.h"
#include "features/gear/blessings/BlessSuitMenuLogic.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "features/gear/blessings/BlessSuitSocketBox.h"
#include "features/gear/blessings/ConvertSuit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Blessings::BlessLayouts {
namespace {

using platform::GameObject;
using platform::ui::UiButton;
using platform::ui::UiLabel;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// The spacing below is cut to this count: a fourth slot at the step of 170 would stand at x 340,
// beyond the panel's half width of 310.
constexpr int kMaterialSlots = 3;
// A fourth line at the step of 34 would stand at y -22 and run into the "HideWhenFull" label at
// -30.
constexpr int kTierLines = 3;
// Lines stand at y 0 and -30. A third at -60 would sit on the lower edge of the 120 high row.
constexpr int kAttributeLines = 2;

// Scale and rotate of a complete graph on layers 0 and 1; the menu's slides on layer 2. The
// finishing run waits for the ends of "Finish" and "Scale", which their triggers report.
constexpr const char* kGraphController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "scale", "length": 0.5},
            {"name": "rotate", "length": 8, "loop": true}, {"name": "slide", "length": 0.3}],
  "layers": [
    {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                         {"name": "Scale", "clip": "scale",
                                          "behaviours": ["ObservableStateMachineTrigger"]}]},
    {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                         {"name": "Rotate", "clip": "rotate"}]},
    {"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                         {"name": "BlessGraphOutToLeft", "clip": "slide"},
                                         {"name": "BlessGraphOutToRight", "clip": "slide"},
                                         {"name": "BlessGraphInFromLeft", "clip": "slide"},
                                         {"name": "BlessGraphInFromRight", "clip": "slide"}]}]})";
// "Finish" does not loop, so it ends after its one second and the trigger can report it.
// BlessGraph::FinishGraph waits for that before it starts "Scale", and a state without the trigger
// would give it no end to wait for.
constexpr const char* kFinishController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "finish", "length": 1}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                                  {"name": "Finish", "clip": "finish",
                                                   "behaviours": ["ObservableStateMachineTrigger"]}]}]})";

// The height follows the font size with 8 to spare: size 20 makes a label 28 high.
UiLabel* Label(GameObject* parent, const char* name, int w, float x, float y, int size = 20) {
    return UI::LayoutParts::Label(parent, name, w, size + 8, x, y, size);
}

UiButton* Button(GameObject* parent, const char* name, const char* caption, int w, int h, float x,
                 float y) {
    // The caption object is named "Label" for all buttons made here. DescriptionCell finds it by
    // that name, so the two must change together.
    return UI::LayoutParts::Button(parent, name, caption, "Label", w, h, x, y);
}

// A tap area over a cell: it takes the cell's taps and draws nothing over its piece, lock or price.
UiButton* TapArea(GameObject* parent, const char* name, int w, int h) {
    // The sprite is there to give the collider a widget, w by h in size.
    GameObject* go = UI::LayoutParts::Sprite(parent, name, "", w, h, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(go);
    return go->AddComponent<UiButton>();
}

// Gives repeated parts distinct names: "Socket" and 3 make "Socket3".
std::string Indexed(const char* name, int i) {
    return name + std::to_string(i);
}

// An item cell whose widgets carry the names ItemBox looks for.
template <class Box>
Box* Cell(GameObject* parent, const char* name, float x, float y) {
    return UI::LayoutParts::ItemCell(parent, name, x, y)->AddComponent<Box>();
}

// A socket or slot: open or locked, with or without a piece.
BlessSuitSocketBox* SocketCell(GameObject* parent, const char* name, float x, float y) {
    // The three looks are nested: "HaveSuit" and "NoSuit" lie under "Unlock", so hiding "Unlock"
    // hides both together with their buttons, and "Locked" stands beside it. The red point and the
    // grey mask hang on the cell itself and can show over any of the looks.
    auto* box = Cell<BlessSuitSocketBox>(parent, name, x, y);
    GameObject* go = box->GetGameObject();
    GameObject* open = Child(go, "Unlock");
    box->_unlockGo = Ref(open);
    GameObject* have = Child(open, "HaveSuit");
    box->_haveSuitGo = Ref(have);
    box->_btnChange = Ref(TapArea(have, "BtnChange", 84, 84));
    GameObject* empty = Child(open, "NoSuit");
    box->_noSuitGo = Ref(empty);
    box->_btnEquip = Ref(TapArea(empty, "BtnEquip", 84, 84));
    box->_iconPlus = Ref(Sprite(empty, "IconPlus", "add_mark", 32, 32, 0, 0));
    // Only the locked look starts hidden. "HaveSuit" and "NoSuit" both start active, so the
    // socket's own code has to choose between them.
    GameObject* locked = Hidden(Child(go, "Locked"));
    box->_lockedGo = Ref(locked);
    Sprite(locked, "LockIcon", "lock", 40, 40, 0, 10);
    box->_unlockCost = Ref(Label(locked, "UnlockCost", 80, 0, -24, 16));
    box->_btnPunch = Ref(TapArea(locked, "BtnPunch", 84, 84));
    box->_redPoint =
        Ref(Hidden(Sprite(go, "RedPoint", "red_point", 20, 20, 34, 34)->GetGameObject()));
    box->_lockGo = Ref(Hidden(Sprite(go, "Lock", "mask_grey", 84, 84, 0, 0)->GetGameObject()));
    return box;
}

// A slot of the conversion panel: always open, its button the change button.
BlessSuitSocketBox* SlotCell(GameObject* parent, const char* name, float x, float y) {
    // With no "Unlock" level, "HaveSuit" and "NoSuit" sit directly on the cell. _unlockGo,
    // _lockedGo, _btnEquip and the other locking parts are left unset here, so code shared with
    // SocketCell's boxes has to cope with their absence.
    auto* box = Cell<BlessSuitSocketBox>(parent, name, x, y);
    GameObject* go = box->GetGameObject();
    box->_haveSuitGo = Ref(Child(go, "HaveSuit"));
    GameObject* empty = Child(go, "NoSuit");
    box->_noSuitGo = Ref(empty);
    box->_iconPlus = Ref(Sprite(empty, "IconPlus", "add_mark", 32, 32, 0, 0));
    // The tap area lies on the cell and not under "HaveSuit", so an empty slot takes taps as well
    // as a filled one.
    box->_btnChange = Ref(TapArea(go, "BtnChange", 84, 84));
    box->_lockGo = Ref(Hidden(Sprite(go, "Lock", "mask_grey", 84, 84, 0, 0)->GetGameObject()));
    return box;
}

// Makes the hidden template for one blessing. The id decides later whether a graph is drawn
// complete or by sockets, and the table row supplies only the two sprites.
BlessGraph* BuildGraph(GameObject* parent, std::uint32_t id, const Config::OneBless& row) {
    GameObject* go = Hidden(Child(parent, Indexed("BlessGraph", static_cast<int>(id)).c_str()));
    auto* graph = go->AddComponent<BlessGraph>();
    graph->_id = id;
    // BlessGraph switches the inner graph between the first two material names, while the third
    // names the material it makes anew for the outer fan at each Init.
    graph->_normal = "BlessNormal";
    graph->_gray = "BlessGray";
    graph->_multiFan = "BlessMultiFan";
    // The outer fan takes the row's ani2 and the inner graph ani1. BuildMenu tests ani1 alone
    // before it calls this.
    graph->_outerGraph = Ref(Sprite(go, "OuterGraph", row.ani2().c_str(), 360, 360, 0, 0));
    graph->_innerGraph = Ref(Sprite(go, "InnerGraph", row.ani1().c_str(), 220, 220, 0, 0));
    graph->_animator = Ref(go->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BlessGraph", kGraphController)));
    // Starts hidden. FinishGraph activates this object before it plays "Finish" on the animator
    // added below.
    GameObject* finish = Hidden(Child(go, "FinishEffect"));
    Sprite(finish, "Glow", "bless_finish", 380, 380, 0, 0);
    graph->_finishEffect = Ref(finish->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BlessGraphFinish", kFinishController)));
    for (int i = 0; i < 8; ++i) {
        // Around the fan, slot 0 at the top right, clockwise.
        constexpr float kAt[8][2] = {{60, 150},   {150, 60},   {150, -60}, {60, -150},
                                     {-60, -150}, {-150, -60}, {-150, 60}, {-60, 150}};
        // The index here is the socket number, not the mask bit: slot 0 has its light at (60,
        // 150), while BlessGraph lights bit 1 of the fan for it.
        graph->_effectEquiped[static_cast<std::size_t>(i)] =
            Ref(Hidden(Sprite(go, Indexed("EffectEquiped", i).c_str(), "bless_light", 48, 48,
                              kAt[i][0], kAt[i][1])
                           ->GetGameObject()));
    }
    return graph;
}

// Makes the hidden row template of the suit list. It is 560 wide and 120 high, which the list's
// grid cell and clip region are measured for.
BlessSuitDescriptionBox* DescriptionCell(GameObject* parent) {
    GameObject* go = Hidden(
        Sprite(parent, "SuitDescriptionTemplate", "row_bg", 560, 120, 0, 0)->GetGameObject());
    // The item widgets of the row, by the names ItemBox looks for.
    Sprite(go, "QualityFrame", "0_1", 80, 80, -220, 0);
    Sprite(go, "Icon", "", 70, 70, -220, 0);
    Label(go, "Name", 140, -220, -50, 16);
    auto* box = go->AddComponent<BlessSuitDescriptionBox>();
    box->_unlockHint = Ref(Label(go, "UnlockHint", 200, -60, 30, 18));
    // Names and numbers are pushed in step, so index i means the same line in both vectors.
    for (int i = 0; i < kAttributeLines; ++i) {
        box->_attributeDes.push_back(
            Ref(Label(go, Indexed("AttributeDes", i).c_str(), 120, -80, -30.0f * i, 16)));
        box->_attributeNum.push_back(
            Ref(Label(go, Indexed("AttributeNum", i).c_str(), 80, 40, -30.0f * i, 16)));
    }
    UiButton* choose = Button(go, "BtnChoose", "", 140, 56, 200, 0);
    box->_btnChoose = Ref(choose);
    // The button is made with an empty caption. Its label is kept in a field of its own so that
    // the text can be set per row.
    box->_btnChooseLabel = Ref(choose->GetGameObject()->Find("Label")->GetComponent<UiLabel>());
    box->_haveHint = Ref(Hidden(Label(go, "HaveHint", 100, 200, 40, 16)->GetGameObject()));
    // The field holds the object, not the label, so the text is set through the component.
    box->_haveHint.Get(go)->GetComponent<UiLabel>()->SetText("已拥有");
    return box;
}

// Builds the suit list that opens over the menu. Its depth of 50 lies above the conversion panel
// and the shop at 45, so it covers either of them when both are open.
BlessSuitList* BuildList(GameObject* parent) {
    GameObject* root = Child(parent, "SuitList");
    auto* list = root->AddComponent<BlessSuitList>();
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    Sprite(root, "Bg", "panel_bg", 620, 900, 0, 0);
    list->_btnClose = Ref(Button(root, "BtnClose", "关闭", 90, 60, 250, 410));
    auto* top = UiTools::AddWidget<platform::ui::UiWidget>(root, "TopWidget");
    top->SetDimensions(560, 2);
    UI::LayoutParts::Place(top->GetGameObject(), 0, 340);
    list->_topWidget = Ref(top);
    auto* view = UiTools::AddPanel(root, "ScrollView");
    // One above the list's own panel, so the scrolled rows draw over the "Bg" sprite.
    view->SetDepth(51);
    view->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    // The clip region is centred on the view and reaches 310 up and down. With the view at y -60,
    // the rows are visible from 250 down to -370 in the list, below the top widget at 340.
    view->SetBaseClipRegion({0, 0, 580, 620});
    UI::LayoutParts::Place(view->GetGameObject(), 0, -60);
    view->GetGameObject()->AddComponent<platform::ui::UiScrollView>()->SetMovement(
        platform::ui::UiScrollView::Movement::Vertical);
    // The first row is centred at y 240 and, being 120 high, ends at 300, which is 10 inside the
    // clip edge at 310.
    GameObject* gridGo = Child(view->GetGameObject(), "Grid", 0, 240);
    auto* grid = gridGo->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    // Rows are 120 high, so the cell height of 130 leaves a gap of 10 between them.
    grid->SetCellSize(560, 130);
    list->_suitGrid = Ref(grid);
    list->_cacheList = Ref(Hidden(Child(root, "CacheList")));
    list->_suitDescriptionPrefab = Ref(DescriptionCell(root)->GetGameObject());
    GameObject* tip = Hidden(Label(root, "NoBlessTip", 400, 0, 0, 22)->GetGameObject());
    tip->GetComponent<UiLabel>()->SetText("暂无可用的祝福套件");
    list->_noBlessTip = Ref(tip);
    return list;
}

// Builds the conversion panel: a row of material slots, the target slot under them, then the cost
// and the two buttons. Its root is left active here, unlike the shop's.
ConvertSuit* BuildConvert(GameObject* parent) {
    GameObject* root = Child(parent, "Convert");
    auto* convert = root->AddComponent<ConvertSuit>();
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    Sprite(root, "Bg", "panel_bg", 620, 720, 0, 0);
    Label(root, "Title", 300, 0, 320, 26)->SetText("套装转换");
    convert->_btnClose = Ref(Button(root, "BtnClose", "关闭", 90, 60, 250, 320));
    // The slots stand at x -170, 0 and 170, so the middle one is straight above the target.
    for (int i = 0; i < kMaterialSlots; ++i)
        convert->_suitsToForge.push_back(
            Ref(SlotCell(root, Indexed("Material", i).c_str(), -170.0f + 170.0f * i, 150)));
    convert->_targetSuit = Ref(SlotCell(root, "Target", 0, -40));
    Sprite(root, "CostIcon", "item_100004", 32, 32, -40, -170);
    convert->_convertCost = Ref(Label(root, "ConvertCost", 100, 30, -170, 22));
    convert->_btnOneKeyAdd = Ref(Button(root, "BtnOneKeyAdd", "一键添加", 180, 64, -120, -270));
    convert->_btnConvert = Ref(Button(root, "BtnConvert", "转换", 180, 64, 120, -270));
    // Both effects are centred on the target slot at (0, -40) and start hidden, one for each field
    // the panel can switch on.
    convert->_effectRare =
        Ref(Hidden(Sprite(root, "EffectRare", "convert_rare", 200, 200, 0, -40)->GetGameObject()));
    convert->_effectEpic =
        Ref(Hidden(Sprite(root, "EffectEpic", "convert_epic", 200, 200, 0, -40)->GetGameObject()));
    return convert;
}

// Builds the shop with a hidden root, an empty grid and one hidden good. The goods on sale are not
// laid out here: the shop gets the template and the grid to fill.
BlessSuitShop* BuildShop(GameObject* parent) {
    GameObject* root = Hidden(Child(parent, "BlessShop"));
    auto* shop = root->AddComponent<BlessSuitShop>();
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    Sprite(root, "Bg", "panel_bg", 620, 720, 0, 0);
    Label(root, "Title", 300, 0, 320, 26)->SetText("祝福商店");
    shop->_btnClose = Ref(Button(root, "BtnClose", "关闭", 90, 60, 250, 320));
    auto* grid = Child(root, "Grid", -180, 200)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    // Three columns of 180 from x -180 put the goods at -180, 0 and 180. Each is 170 wide, so the
    // outer edges at 265 stay within the panel's half width of 310.
    grid->SetMaxPerLine(3);
    grid->SetCellSize(180, 220);
    shop->_grid = Ref(grid);
    GameObject* good = Hidden(Child(root, "GoodTemplate"));
    auto* box = good->AddComponent<UI::CommodityBox>();
    Sprite(good, "Bg", "row_bg", 170, 210, 0, 0);
    // The item is a plain ItemBox cell. The price, its icon and the buy button belong to the
    // CommodityBox around it.
    box->_item = Ref<UI::ItemBox>(Cell<UI::ItemBox>(good, "Item", 0, 40));
    box->_priceIcon = Ref(Sprite(good, "PriceIcon", "", 28, 28, -30, -40));
    box->_price = Ref(Label(good, "Price", 80, 20, -40, 18));
    box->_btnBuy = Ref(Button(good, "BtnBuy", "购买", 120, 48, 0, -85));
    shop->_blessShopBoxPrefab = Ref(good);
    return shop;
}

// Fills the suit menu from the backdrop up: header, graph templates, arrows, bonus lines, sockets,
// buttons and last the overlay panels. The backdrop, 720 by 1280, sets the space that the offsets
// below are chosen for.
void BuildMenu(GameObject& root, BlessSuitMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    GameObject* top = &root;
    // The town's buttons under the screen take no tap through it (a greyed button passes it on).
    UiTools::AddWidgetCollider(
        Sprite(top, "Backdrop", "panel_bg", 720, 1280, 0, 0)->GetGameObject());
    menu._btnReturn = Ref(Button(top, "btnReturn", "返回", 90, 90, -300, 580));
    menu._blessName = Ref(Label(top, "BlessName", 300, 0, 560, 28));
    menu._itemHave = Ref<UI::ItemBox>(Cell<UI::ItemBox>(top, "ItemHave", 280, 560));
    GameObject* graphs = Child(top, "Bless", 0, 300);
    menu._bless = Ref(graphs);
    // The templates sit under a hidden parent, apart from "Bless", which is handed to the menu as
    // an empty holder.
    GameObject* templates = Hidden(Child(top, "GraphTemplates"));
    // Without the table the menu is still built, only with no graph templates, so
    // _blessGraphPrefabs can be empty.
    if (const auto blessings = Config::BlessTable::Instance()) {
        for (const auto& e : blessings->Contents()) {
            // A blessing without graph art has no graph.
            if (!e.value().ani1().empty())
                menu._blessGraphPrefabs.push_back(Ref(BuildGraph(templates, e.key(), e.value())));
        }
    }
    // The arrows show once there is a blessing to page from.
    for (auto [field, name, caption, x] :
         {std::tuple{&BlessSuitMenuLogic::_btnArrowLeft, "BtnArrowLeft", "<", -300.0f},
          std::tuple{&BlessSuitMenuLogic::_btnArrowRight, "BtnArrowRight", ">", 300.0f}}) {
        UiButton* arrow = Button(top, name, caption, 70, 90, x, 300);
        Hidden(arrow->GetGameObject());
        menu.*field = Ref(arrow);
    }
    // Each pass pushes one entry to each of the three vectors, so an index names one bonus line.
    // The lines stand at y 80, 46 and 12.
    for (int i = 0; i < kTierLines; ++i) {
        const float y = 80.0f - 34.0f * i;
        menu._tierAttributeLabel.push_back(
            Ref(Label(top, Indexed("TierLabel", i).c_str(), 120, -240, y)));
        // The bonus's value right after its attribute, as the role page reads "物攻 20".
        UiLabel* attribute = Label(top, Indexed("TierDes", i).c_str(), 180, -60, y);
        // Right and left alignment make the two texts meet: the attribute's box ends at x 30 (-60
        // + 90) and the value's begins at 40 (90 - 50), whatever the length of either text.
        attribute->SetAlignment(platform::ui::TextAlignment::Right);
        menu._tierAttributeDes.push_back(Ref(attribute));
        UiLabel* value = Label(top, Indexed("TierNum", i).c_str(), 100, 90, y);
        value->SetAlignment(platform::ui::TextAlignment::Left);
        menu._tierAttributeNum.push_back(Ref(value));
    }
    GameObject* notFull = Label(top, "HideWhenFull", 400, 0, -30, 18)->GetGameObject();
    notFull->GetComponent<UiLabel>()->SetText("集齐八件史诗部件完成祝福");
    menu._hideWhenFull = Ref(notFull);
    for (int i = 0; i < 8; ++i) {
        // Two rows of four: i % 4 picks the column and i / 4 the row. Socket 5 is column 1, row 1,
        // so it stands at x -85, y -300. The index must match the slot number used by the graph's
        // lights.
        menu._soctets[static_cast<std::size_t>(i)] =
            Ref(SocketCell(top, Indexed("Socket", i).c_str(), -255.0f + 170.0f * (i % 4),
                           -150.0f - 150.0f * (i / 4)));
    }
    UiButton* forge = Button(top, "BtnForge", "转换", 180, 64, -150, -520);
    UiButton* buy = Button(top, "BtnBuy", "商店", 180, 64, 150, -520);
    menu._btnForge = Ref(forge);
    menu._btnBuy = Ref(buy);
    // Before the first blessing both are greyed and say when they open.
    for (UiButton* button : {forge, buy}) {
        // The tip is kept in no field here. Its name comes from the menu's own constant, which is
        // what identifies it under either button.
        GameObject* tip =
            Label(button->GetGameObject(), BlessSuitMenuLogic::LockTipName, 180, 0, -50, 16)
                ->GetGameObject();
        tip->GetComponent<UiLabel>()->SetText("转职后开启");
        Hidden(tip);
    }
    // A common parent for the three overlays. Their order here does not decide what covers what,
    // as each brings a panel with its own depth.
    GameObject* overlay = Child(top, "Overlay");
    menu._convert = Ref(BuildConvert(overlay));
    menu._blessShop = Ref(BuildShop(overlay));
    menu._suitList = Ref(BuildList(overlay));
}

// A chest card flips ("Show") and is bought ("Buy"); both report their end.
constexpr const char* kCardController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "flip", "length": 0.4},
            {"name": "buy", "length": 0.4}],
  "layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Show", "clip": "flip", "behaviours": ["ObservableStateMachineTrigger"]},
    {"name": "Buy", "clip": "buy", "behaviours": ["ObservableStateMachineTrigger"]}]}]})";
// BlessChestMenu binds the smaller of cards and rewards: a chest with seven rewards would use
// these five, one with three would leave two cards unbound.
constexpr int kChestCards = 5;

// Makes one card in its face-down state: the back is shown, while the face, the artifact, the
// effects, the price and the progress bar are hidden.
BlessRewardBox* ChestCard(GameObject* parent, const char* name, float x, float y) {
    auto* card = Cell<BlessRewardBox>(parent, name, x, y);
    GameObject* go = card->GetGameObject();
    card->_cardForeground =
        Ref(Hidden(Sprite(go, "CardForeground", "card_face", 120, 170, 0, 0)->GetGameObject()));
    card->_cardBackground =
        Ref(Sprite(go, "CardBackground", "card_back", 120, 170, 0, 0)->GetGameObject());
    GameObject* artifact = Hidden(Child(go, "Artifact"));
    // A card carries both an item cell and this artifact box, so it has a place for either kind of
    // reward.
    auto* box = artifact->AddComponent<Artifacts::SupporterArtifactBox>();
    box->_qualityFrame = Ref(Sprite(artifact, "QualityFrame", "0_1", 84, 84, 0, 0));
    box->_icon = Ref(Sprite(artifact, "Icon", "", 74, 74, 0, 0));
    box->_name = Ref(Label(artifact, "Name", 140, 0, -56, 16));
    card->_artifact = Ref(box);
    // One string serves as both object name and sprite name, and the member pointer says which
    // field receives the object.
    for (auto [field, sprite] : {std::pair{&BlessRewardBox::_effectRare, "effect_rare"},
                                 std::pair{&BlessRewardBox::_effectEpic, "effect_epic"},
                                 std::pair{&BlessRewardBox::_effectBless, "effect_bless"}})
        card->*field = Ref(Hidden(Sprite(go, sprite, sprite, 130, 180, 0, 0)->GetGameObject()));
    // The button has the size of the card, 120 by 170, so a touch anywhere on the card counts.
    card->_btnShow = Ref(Button(go, "BtnShow", "", 120, 170, 0, 0));
    GameObject* buy = Hidden(Child(go, "BuyCard", 0, -110));
    card->_buyCardGo = Ref(buy);
    Sprite(buy, "CoinIcon", "item_100002", 24, 24, -30, 0);
    card->_costLabel = Ref(Label(buy, "Cost", 70, 14, 0, 16));
    // The label hangs on the card and not on "BuyCard", so hiding the price does not hide it.
    card->_buyLabel = Ref(Label(go, "BuyLabel", 120, 0, -140, 16));
    GameObject* appraisal = Hidden(Child(go, "Progress", 0, 70));
    Sprite(appraisal, "Bg", "bar_bg", 110, 12, 0, 0);
    auto* bar = appraisal->AddComponent<platform::ui::UiProgressBar>();
    // The fill has the size of the bar's background, so a full bar covers it exactly.
    bar->SetForeground(Sprite(appraisal, "Fill", "bar_fill", 110, 12, 0, 0));
    card->_progress = Ref(bar);
    card->_animator = Ref(go->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BlessRewardCard", kCardController)));
    return card;
}

// Builds the chest menu as it stands before the first touch: the cards and the hint to pick one
// are visible, while the opened chest, the hint to buy and the confirm button are hidden.
void BuildChestMenu(GameObject& root, BlessChestMenu& menu) {
    // It hides the other menus while open: the town under it is covered too.
    menu.IsFullScreenMenu = true;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    GameObject* top = &root;
    Sprite(top, "Bg", "mask_black", 720, 1280, 0, 0);
    menu._openChestGo = Ref(
        Hidden(Sprite(top, "OpenChest", "bless_chest_open", 300, 300, 0, 200)->GetGameObject()));
    GameObject* pick = Label(top, "ClickCardHint", 400, 0, 300, 24)->GetGameObject();
    pick->GetComponent<UiLabel>()->SetText("选择一张卡牌");
    menu._clickCardHintGo = Ref(pick);
    // It shares its place with the first hint at (0, 300), so only one of them can be readable at
    // a time.
    GameObject* buy = Hidden(Label(top, "BuyCardHint", 400, 0, 300, 24)->GetGameObject());
    buy->GetComponent<UiLabel>()->SetText("可再购买卡牌");
    menu._buyCardHintGo = Ref(buy);
    GameObject* row = Child(top, "Cards", 0, 40);
    // The cards stand at x -272, -136, 0, 136 and 272. At 120 wide they leave gaps of 16, and the
    // outer edges at 332 stay within the background's half width of 360.
    for (int i = 0; i < kChestCards; ++i)
        menu._rewards.push_back(
            Ref(ChestCard(row, Indexed("Card", i).c_str(), -272.0f + 136.0f * i, 0)));
    // Hidden works on the object, so the button is fetched from it again for the field. It starts
    // hidden because confirming discards the opened chest, and none is open yet.
    menu._btnConfirm =
        Ref(Hidden(Button(top, "BtnConfirm", "确定", 200, 70, 0, -360)->GetGameObject())
                ->GetComponent<UiButton>());
}

}  // namespace

// A menu needs its name, class and builder given together here. The names are the classes' own
// MenuName constants, so code that opens a menu by the constant stays in step.
void RegisterAll() {
    ORVEX_MENU(BlessChestMenu::MenuName, BlessChestMenu, BuildChestMenu);
    ORVEX_MENU(BlessSuitMenuLogic::MenuName, BlessSuitMenuLogic, BuildMenu);
}

}  // namespace Orvex::Blessings::BlessLayouts
