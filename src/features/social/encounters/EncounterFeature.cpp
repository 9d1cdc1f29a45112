/*
 * Builds the widget trees of the met player's card and of the encounter menu in code, and connects
 * the one encounter scheduler to the battle, the HUD and the screens. The builders run through the
 * menu registration, so the layouts are registered before the hooks that can open them. The hooks
 * capture no state of their own: they ask for the shared scheduler, or for the current UI base,
 * each time they are called. Child names in the trees are lookup keys, so renaming one breaks
 * whatever finds it by name.
 */
#include "features/social/encounters/EncounterFeature.h"

#include "battle/flow/BattleEncounterTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "features/social/encounters/EncounterBattle.h"
#include "features/social/encounters/EncounterManager.h"
#include "features/social/encounters/EncounterMenu.h"
#include "features/social/encounters/EncounterMenuItem.h"
#include "features/social/encounters/EncounterRequests.h"
#include "features/social/encounters/SimpleRoleInfoLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/PlayerBoxBase.h"

namespace Orvex::Encounters {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

// Height 60 and the caption part's name "txt" are the same for every button here; only width and
// place vary.
void Button(GameObject* parent, const char* name, const char* caption, int w, float x, float y) {
    UI::LayoutParts::Button(parent, name, caption, "txt", w, 60, x, y);
}

// A fixed caption left of a number's label ("R.", "Lv.", "战力").
void Caption(GameObject* parent, const char* name, const char* text, int w, float x, float y,
             int size) {
    Label(parent, name, w, 30, x, y, size)->SetText(text);
}

// The logic component is part of the builder's signature but is not touched here; the function
// only fills the tree under root.
void BuildCard(GameObject& root, SimpleRoleInfoLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // The collider goes on the full 720 by 1280 mask, so the whole area behind the dialog can take
    // a press, not just the buttons.
    UiTools::AddWidgetCollider(Sprite(&root, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 600, 760, 0, 0);
    Sprite(&root, "Icon", "", 110, 110, -210, 280);
    Sprite(&root, "RankIcon", "", 40, 40, -170, 240);
    Label(&root, "Name", 300, 40, 20, 310, 26);
    Caption(&root, "IdCaption", "ID:", 50, -40, 270, 20);
    // A short id right after its caption (centred in its box one digit stood apart from it).
    Label(&root, "Id", 80, 30, 30, 270, 20)->SetAlignment(platform::ui::TextAlignment::Left);
    // Right alignment ends the caption's text at the edge next to the id. The caption's box, 50
    // wide around -40, ends at -15, and the id's, 80 wide around 30, begins at -10, so the two
    // texts stay 5 apart whatever the id's length.
    root.Find("IdCaption")
        ->GetComponent<platform::ui::UiLabel>()
        ->SetAlignment(platform::ui::TextAlignment::Right);
    Caption(&root, "LevelCaption", "R.", 30, -90, 230, 20);
    Label(&root, "Level", 40, 30, -60, 230, 20);
    Caption(&root, "RankCaption", "Lv.", 40, 5, 230, 20);
    Label(&root, "Rank", 40, 30, 40, 230, 20);
    Caption(&root, "BattlePointCaption", "战力", 50, 105, 230, 20);
    Label(&root, "BattlePoint", 80, 30, 170, 230, 20);
    Label(&root, "Promotion", 200, 30, -120, 180, 20);
    Label(&root, "Guild", 240, 30, 120, 180, 20);
    Label(&root, "Stage", 400, 30, 0, 140, 20);
    Label(&root, "Mood", 480, 60, 0, 90, 18);
    Child(&root, "viewHolder", 0, -80);
    // The three buttons are 140 wide and 180 apart, which leaves gaps of 40; a wider caption box
    // has to stay within that.
    Button(&root, "btnLookAt", "关注", 140, -180, -320);
    Button(&root, "btnGreet", "问候", 140, 0, -320);
    Button(&root, "btnInvite", "邀请", 140, 180, -320);
    Button(&root, "btnClose", "关闭", 60, 270, 350);
}

// Makes the row template for one friend. The background must come first, because the two overlays
// are found through it and hung under it.
void BuildCell(GameObject* cell) {
    UiTools::AddWidgetCollider(Sprite(cell, "bg", "cell_bg", 600, 110, 0, 0)->GetGameObject());
    // Both overlays have the background's size and place, so they cover the whole row once shown;
    // they start inactive, and a new row looks neither disabled nor selected.
    Sprite(cell->Find("bg"), "disable", "cell_disable", 600, 110, 0, 0)
        ->GetGameObject()
        ->SetActive(false);
    Sprite(cell->Find("bg"), "select", "cell_select", 600, 110, 0, 0)
        ->GetGameObject()
        ->SetActive(false);
    Sprite(cell, "Icon", "", 84, 84, -240, 0);
    Label(cell, "Name", 200, 30, -80, 25, 22);
    Caption(cell, "LvCaption", "R.", 30, -170, -20, 18);
    Label(cell, "Lv", 40, 30, -140, -20, 18);
    Caption(cell, "RankCaption", "Lv.", 40, -100, -20, 18);
    Label(cell, "Rank", 40, 30, -65, -20, 18);
    Caption(cell, "ATKCaption", "战力", 50, -5, -20, 18);
    Label(cell, "ATK", 80, 30, 55, -20, 18);
    Caption(cell, "IntimacyCaption", "亲密度", 70, 160, 0, 20);
    Label(cell, "Intimacy", 60, 30, 230, 0, 20);
    // Added last, when the parts of the row already exist.
    cell->AddComponent<EncounterMenuItem>();
}

void BuildMenu(GameObject& root, EncounterMenu&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    UiTools::AddWidgetCollider(Sprite(&root, "Mask", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 660, 1060, 0, 0);
    // The header's parts are placed relative to this node, so moving it moves the whole header.
    GameObject* vs = Child(&root, "Vs", 0, 400);
    Sprite(vs, "Icon", "", 110, 110, -220, 0);
    Label(vs, "Name", 260, 40, 0, 30, 26);
    Caption(vs, "LvCaption", "R.", 30, -90, -20, 20);
    Label(vs, "Lv", 40, 30, -60, -20, 20);
    Caption(vs, "RankCaption", "Lv.", 40, 5, -20, 20);
    Label(vs, "Rank", 40, 30, 40, -20, 20);
    Caption(vs, "ATKCaption", "战力", 50, 115, -20, 20);
    Label(vs, "ATK", 80, 30, 180, -20, 20);
    Child(&root, "FriendInfoLayer", 0, 0);
    Child(&root, "AwardLayer", 0, -380);
    GameObject* view = Child(&root, "Sv", 0, 20);
    auto* panel = view->AddComponent<platform::ui::UiPanel>();
    // Deeper than the root panel's 30, so the list is drawn over the dialog's background.
    panel->SetDepth(35);
    panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 620, 600});
    // The first row's centre sits at 240 and rows are 120 high, so its top edge is at 300, exactly
    // the upper edge of the 600-high clip region. Five rows fit in view (600 / 120); changing the
    // row height means moving this node as well.
    auto* grid = Child(view, "Grid", 0, 240)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(600, 120);
    grid->SetMaxPerLine(0);
    // The template hangs under the root and not under the grid, so the grid does not lay it out as
    // a row of its own.
    BuildCell(Child(&root, "FriendPref"));
    Button(&root, "btnStart", "开始", 200, 0, -460);
    Button(&root, "btnClose", "关闭", 60, 300, 500);
}

}  // namespace

std::shared_ptr<Data::EncounterManager> EncounterFeature::Manager() {
    // A function-local static is built once, on the first call, and kept until the process ends.
    // The scheduler has to be owned by a shared_ptr, since its subscriptions and timers reach it
    // through weak_from_this.
    static const auto manager =
        std::make_shared<Data::EncounterManager>(std::make_shared<Data::EncounterBattle>());
    return manager;
}

void EncounterFeature::RegisterLayouts() {
    ORVEX_MENU(SimpleRoleInfoLogic::MenuName, SimpleRoleInfoLogic, BuildCard);
    ORVEX_MENU(EncounterMenu::MenuName, EncounterMenu, BuildMenu);
    Data::EncounterBattle::RegisterTag();
}

namespace {

// The battle's calls on the scheduler; the battle manager adopts the scheduler as the main battle's
// checks start.
class BattleEncounters final : public Data::BattleEncounterTargets {
public:
    void Init() override {
        auto manager = EncounterFeature::Manager();
        // The battle manager gets the scheduler before Init runs, and the comparison skips the
        // write when it already holds this one. Without a battle manager the scheduler is still
        // initialised.
        if (auto* game = Data::GameManager::Instance(); game && game->EncounterManager != manager)
            game->EncounterManager = manager;
        manager->Init();
    }
    void Clear() override { EncounterFeature::Manager()->Clear(); }
    void OnBossFight() override { EncounterFeature::Manager()->OnFigthWithBoss(); }
};

}  // namespace

void EncounterFeature::Install() {
    RegisterLayouts();
    Encounters::InstallEncounterBattleRequests();
    Data::BattleEncounterTargets::Install(std::make_shared<BattleEncounters>());
    // A function is handed over instead of the data, so the HUD reads the current met player at
    // each call and gets null once the encounter is over.
    Data::UIShowEncounter::EncounterData() = [] { return Manager()->EncounterData(); };
    SimpleRoleInfoLogic::Manager() = [] { return Manager(); };
    // A player card of a lower layer's screen (the raid's statistics) shows the player's model.
    UI::CardSeams::Current().ShowPlayer = [](GameObject* card,
                                             std::shared_ptr<Data::UserData> player) {
        // A null card, or one without a player box, is left as it is.
        auto* box = card != nullptr ? card->GetComponent<UI::PlayerBoxBase>() : nullptr;
        if (box == nullptr)
            return;
        // A null player hides the card, so it does not keep showing an earlier model; otherwise
        // the card is made active before its box is filled.
        card->SetActive(player != nullptr);
        if (player != nullptr)
            box->Init(*player);
    };
    // A treasure-map tile's encounter opens this area's screen in the battle group.
    Data::TreasureMapTile::TileBattles().StartEncounter = [] {
        // The base both creates the opening routine and runs it, so without one nothing is opened.
        auto* base = UI::UIManager::BaseInstance();
        if (base == nullptr)
            return;
        base->StartCoroutine(
            base->popMenuAsync<EncounterMenu>(EncounterMenu::MenuName, UI::MenuGroup::BattleMenu));
    };
}

}  // namespace Orvex::Encounters
