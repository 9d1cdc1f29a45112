// The communication frame and side bar the main menu and the battle HUD each carry, on the 720 x
// 1560 UI root: the empty centre, its mask over the screen while the side menu is out (a tap on it
// slides the side menu back), and the side menu layer above the screen's top edge, which slides down
// into view: the town column of five buttons on its background and the battle column (the side bar
// shows one), the menu toggle (lent to the button layer) and the layer lent buttons come back to.
#include "features/progression/hub/HubBars.h"

#include "features/progression/hub/BattleHudFrame.h"
#include "features/progression/hub/DragSideMenu.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Hub::HubBars {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

constexpr float kSideCellHeight = 80;
// Above the mask (40), which lies above the building buttons.
constexpr int kSideDepth = 50;
// The layer's place while the side menu is in: its column lies wholly above the top edge (780).
constexpr float kSideLayerX = 200, kSideLayerY = 960;

GameObject* FrameTap(GameObject* parent, const char* name, const char* sprite, int w, int h,
                     float x, float y) {
    GameObject* o = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(o);
    return o;
}

GameObject* SideColumn(GameObject* layer, const char* name,
                       std::initializer_list<std::pair<const char*, const char*>> buttons) {
    GameObject* holder = Child(layer, name, 0, 200);
    auto* grid = holder->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(220, kSideCellHeight);
    for (const auto& [button, caption] : buttons) {
        GameObject* b = FrameTap(holder, button, "side_btn", 200, 70, 0, 0);
        b->GetComponent<platform::ui::UiSprite>()->SetDepth(kSideDepth);
        Label(b, "Caption", 180, 32, 0, 0, 24)->SetText(caption);
    }
    return holder;
}

// The frame below `owner` with both columns; each screen's side bar shows its own at Init.
GameObject* BuildFrame(GameObject& owner) {
    GameObject* frame = Child(&owner, "Comm");
    // No collider on the centre: the main menu's panel lies above the button layer's, so a full
    // screen collider would take every tap meant for the layer's buttons.
    GameObject* centre =
        Sprite(frame, UIShowMainComm::CenterArea, "", 720, 1560, 0, 0)->GetGameObject();
    auto* mask = Sprite(centre, "mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(40);
    mask->SetAlpha(0.4f);
    UiTools::AddWidgetCollider(mask->GetGameObject());
    Hidden(mask->GetGameObject());
    Child(frame, UIShowMainComm::Top);

    GameObject* layer = Child(frame, UIShowMainComm::MenuLayer, kSideLayerX, kSideLayerY);
    Sprite(layer, UIShowSideBar::Bg, "side_bar_bg", 240, 510, 0, 80)->SetDepth(45);
    SideColumn(layer, UIShowSideBar::MainHolder,
               {{"btnMagicBook", "剧情"},
                {"btnSetting", "设置"},
                {"btnRank", "排行"},
                {"btnMail", "邮件"},
                {"btnQuit", "退出"}});
    Hidden(SideColumn(layer, UIShowSideBar::BattleHolder,
                      {{"btnSetting", "设置"},
                       {"btnSkill", "图书馆"},
                       {"btnArtifact", "宝库"},
                       {"btnSupporter", "酒馆"}}));
    Child(layer, UIShowSideBar::RightLayer);
    GameObject* drag = FrameTap(layer, "DragArea", "", 240, 60, 0, 290);
    drag->AddComponent<DragSideMenu>();
    auto* bar = layer->AddComponent<UIShowSideBar>();
    (void)bar;
    // The toggle's place is the button layer's right column, where it is lent.
    GameObject* toggle = FrameTap(layer, UIShowSideBar::BtnMenu, "btn_side_menu", 80, 80, 300, 40);
    Sprite(toggle, "icon", "side_menu_arrow", 40, 40, 0, 0);
    Label(toggle, "Caption", 110, 28, 0, -54, 20)->SetText("菜单");
    frame->AddComponent<UIShowMainComm>();
    return frame;
}

}  // namespace

void BuildMainMenuFrame(GameObject& mainMenu) {
    BuildFrame(mainMenu);
}

void BuildBattleHudFrame(GameObject& hud) {
    BuildFrame(hud)->AddComponent<BattleHudFrame>();
}

void InitMainMenuFrame(MainMenuLogic& menu) {
    GameObject* root = menu.GetGameObject();
    auto* comm = root->GetComponentInChildren<UIShowMainComm>(true);
    if (comm == nullptr)
        return;
    comm->InitMenu();
    if (auto* bar = root->GetComponentInChildren<UIShowSideBar>(true))
        bar->Init(true);
}

}  // namespace Orvex::Hub::HubBars
