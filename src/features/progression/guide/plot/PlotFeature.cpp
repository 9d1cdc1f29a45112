/*
 * Builds the plot book's menu tree in code and connects the book to the battle, menu and vault
 * seams. Install registers the menu with its builder and role, adds the manager and fills the
 * seams; the builder then lays out one tab and one layer per story line, matched by name: "trunk",
 * "branch" and the decimal key of each hero line. The helpers only create objects, many of them
 * hidden, at fixed names and paths; PlotMenuLogic and PlotMenuLayer work on that tree, so a
 * renamed child must be renamed there too.
 */
#include "features/progression/guide/plot/PlotFeature.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/AppManager.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleAnswers.h"
#include "data/gear/SupportTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "framework/FlintLog.h"
#include "features/gear/artifacts/ArtifactBox.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "features/progression/guide/plot/PlotBranchRequests.h"
#include "features/progression/guide/plot/PlotManager.h"
#include "features/progression/guide/plot/PlotMenuLayer.h"
#include "features/progression/guide/plot/PlotMenuLogic.h"
#include "net/OXRestClient.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Guide {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Ref;
using UI::LayoutParts::Sprite;

// The frame is 40 wider than this (700), and the close button sits 24 inside its right half, at x
// 306.
constexpr int kPlotWidth = 660;
// Applies to the trunk and branch layers; hero layers have two reward places of their own.
constexpr int kRewardSlots = 3;

// Returns the button's object, so callers can hide it or hang a red point on it. The caption is
// the child "txt".
GameObject* PlotButton(GameObject* parent, const char* name, const char* text, float x, float y) {
    GameObject* b = Sprite(parent, name, "btn_x68_1", 200, 64, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(b);
    Label(b, "txt", 180, 40, 0, 0, 24)->SetText(text);
    return b;
}

// Placed at 0, 0 because the grid on the parent arranges the tabs. The chosen look and the red
// point start hidden.
GameObject* Tab(GameObject* tabs, const std::string& name, const std::string& text) {
    GameObject* tab = Sprite(tabs, name.c_str(), "tab_bg", 150, 64, 0, 0)->GetGameObject();
    UiTools::AddWidgetCollider(tab);
    // Every tab joins the same group, which ties their toggles together as one choice.
    tab->AddComponent<platform::ui::UiToggle>()->Group = PlotMenuLogic::TabGroup;
    // The chosen look lies under the caption.
    Hidden(Sprite(tab, "selected", "tab_selected", 150, 64, 0, 0)->GetGameObject());
    Label(tab, "Label", 140, 40, 0, 0, 22)->SetText(text);
    Hidden(Sprite(tab, "redPoint", "red_point", 24, 24, 66, 24)->GetGameObject());
    return tab;
}

// A tab's lock over its picture but under its chosen look, caption and red point: a locked tab
// still reads, and reads lit while it is the current one.
void LockUnderCaption(GameObject* tab, platform::ui::UiSprite* mask) {
    // Depths are counted from the tab's own picture: with a base of 10 the lock gets 11, the
    // chosen look 12, the caption 13 and the red point 14. The order of names in the loop is
    // therefore the drawing order.
    const int base = tab->GetComponent<platform::ui::UiSprite>()->Depth();
    mask->SetDepth(base + 1);
    // Rises only for parts that are found, so a missing part leaves no gap.
    int depth = base + 2;
    for (const char* part : {"selected", "Label", "redPoint"})
        if (GameObject* go = tab->Find(part))
            go->GetComponent<platform::ui::UiWidget>()->SetDepth(depth++);
}

// The five chapter texts at the paths the layer fills.
void ChapterTexts(GameObject* root, float y) {
    // The chapter name is a child of the chapter label, so its -44 is relative to it. With y at
    // 420 the name lands at 376, the description at 270, the notice at 180 and the task at 120.
    Label(Label(root, "chapter", 500, 40, 0, y, 30)->GetGameObject(), "chapterName", 500, 36, 0,
          -44, 26);
    Label(root, "desc", 560, 120, 0, y - 150, 20);
    Label(root, "notice", 560, 30, 0, y - 240, 18);
    Label(Child(root, "task", 0, y - 300), "txt", 560, 30, 0, 0, 22);
}

// Lays two rows over each other, one for items and one for artifacts, with the same x for the same
// index. A slot can thus show either kind, and the artifact cells start hidden.
void RewardSlots(GameObject* root, float y) {
    GameObject* items = Child(root, "Rewards", 0, y);
    GameObject* artifacts = Child(root, "ArtifactRewards", 0, y);
    for (int i = 0; i < kRewardSlots; ++i) {
        // Slots 0, 1 and 2 land at x -120, 0 and 120.
        const float x = -120.0f + 120.0f * static_cast<float>(i);
        const std::string name = std::to_string(i);
        UI::LayoutParts::ItemCell(items, name.c_str(), x, 0)->AddComponent<UI::ItemBox>();
        GameObject* cell =
            Hidden(Sprite(artifacts, name.c_str(), "cell_bg", 84, 84, x, 0)->GetGameObject());
        auto* box = cell->AddComponent<Artifacts::ArtifactBox>();
        // The box gets its references by hand here because the cell is built in code. The icon has
        // no sprite name yet.
        box->Icon = Ref(Sprite(cell, "Icon", "", 72, 72, 0, 0));
        box->Name = Ref(Label(cell, "Name", 120, 0, -56, 16));
    }
}

// The layer component is added last, when the texts, slots and button already exist.
void TrunkLayer(GameObject* layers) {
    GameObject* layer = Child(layers, "trunk");
    ChapterTexts(layer, 420);
    RewardSlots(layer, -40);
    Hidden(Sprite(PlotButton(layer, "BtnGet", "领取", 0, -300), "redPoint", "red_point", 24, 24, 90,
                  26)
               ->GetGameObject());
    layer->AddComponent<PlotMenuLayer>();
}

// The info, choose and select parts and the claim button all start hidden, so the branch layer
// shows nothing until one of them is switched on. The info texts lie one level deeper than the
// trunk's, under "BranchInfoLayer/info".
void BranchLayer(GameObject* layers) {
    GameObject* layer = Child(layers, "branch");
    GameObject* info = Hidden(Child(layer, "BranchInfoLayer"));
    ChapterTexts(Child(info, "info"), 420);
    Hidden(Sprite(info, "progress", "bar_bg", 420, 24, 0, 40)->GetGameObject());
    RewardSlots(info, -40);
    PlotButton(info, "BtnStartSubline", "开始", 0, -300);
    Hidden(PlotButton(layer, "BtnGet", "领取", 0, -300));
    GameObject* choose = Hidden(Child(layer, "BranchChooseLayer"));
    // Counts from 1, as do the object and sprite names: Icon1 to Icon4 stand at x -225, -75, 75
    // and 225.
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "Icon" + std::to_string(k);
        GameObject* icon =
            Sprite(choose, name.c_str(), ("branch_icon_" + std::to_string(k)).c_str(), 140, 140,
                   -225.0f + 150.0f * static_cast<float>(k - 1), 200)
                ->GetGameObject();
        UiTools::AddWidgetCollider(icon);
        Sprite(icon, "di", "branch_di", 150, 150, 0, 0);
    }
    GameObject* select = Hidden(Child(layer, "BranchSelectLayer"));
    // Depth 45 puts the dialog above the menu's own panel at 20 and below the supporter panels at
    // 50.
    select->AddComponent<platform::ui::UiPanel>()->SetDepth(45);
    select->AddComponent<platform::Animator>();
    // The mask carries a collider over the full 720 by 1280, so clicks beside the dialog land on
    // it and not on the icons behind.
    UiTools::AddWidgetCollider(
        Sprite(select, "Mask (1)", "mask", 720, 1280, 0, 0)->GetGameObject());
    Sprite(select, "Bg", "dialog_bg", 520, 420, 0, 0);
    GameObject* unlock =
        Sprite(select, "btnUnlock", "btn_x68_1", 220, 70, 0, -120)->GetGameObject();
    UiTools::AddWidgetCollider(unlock);
    // The price beside the picture of the item it is paid in.
    GameObject* open = Child(unlock, "open");
    // Created without a sprite name, since the item the price is paid in is not known while
    // building.
    Sprite(open, "icon", "", 40, 40, -40, 0);
    Label(open, "txt", 100, 40, 20, 0, 24);
    // The lock is a sibling of "open", so price and lock can be switched separately.
    Hidden(Sprite(unlock, "lock", "lock", 40, 40, 0, 0)->GetGameObject());
    layer->AddComponent<PlotMenuLayer>();
}

// The layer takes the line's id as its name, the same text as its tab.
void HeroLayer(GameObject* layers, std::uint32_t id) {
    GameObject* layer = Child(layers, std::to_string(id).c_str());
    ChapterTexts(layer, 420);
    Child(layer, "anchor", -200, 0);
    Hidden(Sprite(layer, "anchorBg", "figure_bg", 240, 320, -200, 0)->GetGameObject());
    Label(layer, "notHide", 400, 30, 0, 300, 22)->SetText("未获得该伙伴");
    // Each index has an item cell and a hidden artifact cell at one place, x 60 for the first pair
    // and 190 for the second.
    for (int i = 0; i < 2; ++i) {
        const float x = 60.0f + 130.0f * static_cast<float>(i);
        UI::LayoutParts::ItemCell(layer, ("award" + std::to_string(i)).c_str(), x, -40)
            ->AddComponent<UI::ItemBox>();
        Hidden(Sprite(layer, ("artifact" + std::to_string(i)).c_str(), "cell_bg", 84, 84, x, -40)
                   ->GetGameObject());
    }
    Hidden(Sprite(PlotButton(layer, "BtnGet", "前往", 0, -300), "redPoint", "red_point", 24, 24, 90,
                  26)
               ->GetGameObject());
    layer->AddComponent<PlotMenuLayer>();
}

// The two panels, index 0 and 1, are alike except for the "iconBg" anchor, which only index 1 has.
// Each starts hidden and brings its own full-screen collider, so a click anywhere on it is caught.
void SupporterupPanel(GameObject* root, int index) {
    GameObject* panel = Hidden(Child(root, ("Supporterup" + std::to_string(index)).c_str()));
    panel->AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    panel->AddComponent<platform::Animator>();
    UiTools::AddWidgetCollider(Sprite(panel, "collider", "mask", 720, 1280, 0, 0)->GetGameObject());
    Child(panel, "avatar", 0, 200);
    UI::LayoutParts::ItemCell(panel, "icon", -100, -100)->AddComponent<UI::ItemBox>();
    GameObject* tips = Hidden(Child(panel, "tips2", 100, -100));
    UI::LayoutParts::ItemCell(tips, "icon", 0, 0)->AddComponent<UI::ItemBox>();
    Label(tips, "Label", 100, 0, -60, 20);
    Hidden(Label(panel, "tips3", 300, 0, -300, 20)->GetGameObject())
        ->GetComponent<platform::ui::UiLabel>()
        ->SetText("点击任意位置关闭");
    Label(panel, "Label", 400, 0, -200, 24);
    Label(panel, "level", 120, 0, 60, 22);
    if (index == 1)
        Child(panel, "iconBg", 100, -100);
}

// The supporter of a hero line (the line's key), or a plain caption for a line without one.
std::string SupporterName(std::uint32_t id) {
    // A table that is not loaded and a line without a row end in the same fallback caption, so a
    // tab is never left without text.
    const auto supporters = Config::SupportTable::Instance();
    const auto* row = supporters ? supporters->Contents().Find(id) : nullptr;
    return row != nullptr ? supporters->GetName(row->value()) : std::string("伙伴");
}

// Adds things from back to front: frame, title and close button, then the tabs with their layers,
// then the supporter panels. The tree depends on the hero table as it is at build time; lines
// loaded later get no tab.
void BuildPlotMenu(GameObject& root, PlotMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "dialog_bg", kPlotWidth + 40, 1240, 0, 0)->SetDepth(0);
    Hidden(Sprite(&root, "_blurTexture", "blur", 720, 1560, 0, 0)->GetGameObject());
    Label(&root, "Title", 300, 44, 0, 590, 30)->SetText("魔法书");
    UiTools::AddWidgetCollider(
        Sprite(&root, "btnClose", "btn_close", 56, 56, kPlotWidth / 2 - 24, 590)->GetGameObject());
    GameObject* center = Child(&root, "center");
    GameObject* tabs = Child(center, "Tabs", -240, 500);
    auto* grid = tabs->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(160, 70);
    // With four tabs to a line the fifth wraps: trunk, branch and three hero lines already need
    // two rows.
    grid->SetMaxPerLine(4);
    // The only tab that starts chosen, so the book opens on the main story unless a start tab is
    // set.
    Tab(tabs, "trunk", "主线")->GetComponent<platform::ui::UiToggle>()->StartsActive = true;
    GameObject* branch = Tab(tabs, "branch", "支线");
    // The branch lock is left visible, so that tab starts out locked; the hero tabs' locks below
    // are hidden after creation.
    LockUnderCaption(branch, Sprite(branch, "mask", "tab_lock", 150, 64, 0, 0));
    // The animator is present but off, so nothing plays on the tab until it is enabled.
    branch->AddComponent<platform::Animator>()->SetEnabled(false);
    GameObject* layers = Child(center, "Layers", 0, -80);
    TrunkLayer(layers);
    BranchLayer(layers);
    // Without the table the book still opens, with the trunk and branch tabs only.
    if (const auto lines = Config::HeroGrowthConfigTable::Instance()) {
        for (const auto& line : lines->Contents()) {
            // A hero line is one supporter's story: its tab reads that supporter's name.
            GameObject* tab = Tab(tabs, std::to_string(line.key()), SupporterName(line.key()));
            auto* mask = Sprite(tab, "mask", "tab_lock", 150, 64, 0, 0);
            LockUnderCaption(tab, mask);
            Hidden(mask->GetGameObject());
            // The tab's effect glows round its rim, under the tab: the chosen look and the caption
            // stay on top, and neighbouring tabs stay apart.
            auto* effect = Sprite(tab, "effect", "tab_effect", 156, 70, 0, 0);
            // One below the tab's own picture, so only the rim shows: the effect is 156 by 70
            // against the tab's 150 by 64.
            effect->SetDepth(tab->GetComponent<platform::ui::UiSprite>()->Depth() - 1);
            Hidden(effect->GetGameObject());
            HeroLayer(layers, line.key());
        }
    }
    SupporterupPanel(&root, 0);
    SupporterupPanel(&root, 1);
}

// Wraps whatever follow-up was installed before. The old handler is moved into the new one, so
// other features' operations still reach it; each further call would add one more layer to the
// chain.
void InstallStartTab() {
    auto& followUp = UI::PopupSeams::Current().RouteFollowUp;
    followUp = [next = std::move(followUp)](UI::MenuBase& menu, std::string_view operation,
                                            std::int32_t argument) {
        // Both the menu type and the operation must match; a plot menu with another operation goes
        // on to the earlier handler.
        if (auto* plot = dynamic_cast<PlotMenuLogic*>(&menu); plot && operation == "SetStartTab")
            return plot->SetStartTab(argument);
        if (next)
            next(menu, operation, argument);
    };
}

}  // namespace

// Must run before the menu, the manager or the battle seams are used.
void PlotFeature::Install() {
    ORVEX_MENU(PlotMenuLogic::MenuName, PlotMenuLogic, BuildPlotMenu);
    InstallStartTab();
    UI::MenuRoles::Register<PlotMenuLogic>(UI::MenuRole::PlotMenu);
    // Init runs inside the factory, so the manager already follows the player's data when it is
    // handed back.
    App::AppManager::InstallManager("PlotManager", [](App::AppManager& app) {
        auto* manager = app.AddMissingManagerObject<PlotManager>();
        manager->Init();
        return static_cast<Flint::IManager*>(manager);
    });
    Data::BattleFlowSeams& battle = Data::BattleFlowSeams::Current();
    battle.BranchSuccessId = &PlotManager::BranchSuccessId;
    // The branch battles' outcomes, answered with the plot's reports.
    Data::BattleAnswers::Answer<Data::BranchTaskWon>(
        [](const Data::BranchTaskWon& won) { PlotManager::ReportBranchFinish(won.answered); });
    // Goes straight to the request, without the manager. With no client the find is logged and
    // `accepted` is not called, whereas a won task is answered even then.
    Data::BattleAnswers::Answer<Data::BranchItemFound>([](const Data::BranchItemFound& found) {
        if (auto* rest = Net::OXRestClient::Instance())
            Guide::ReportBranchGetItem(*rest, found.accepted);
        else
            Flint::FlintLog::LogError("ReportBranchGetItem: no request client");
    });
    // A battle of the main mode opens the book when its current main chapter is done.
    UI::MenuSeams::Current().PlotMenuDue = [] {
        // Looked up on every call because the manager may not exist yet. The pointer and the
        // finish property are tested before the value is read, and every missing piece counts as
        // not due.
        const PlotManager* plot = PlotManager::Instance();
        return Data::BattleGuideSeam::Mode() == Data::GameMode::Ulmarch && plot != nullptr &&
               plot->CurrentMainFinish() && plot->CurrentMainFinish()->Value();
    };
    // The vault's own way to the start tab; a menu of another type is ignored.
    Artifacts::VaultSeams::Current().SetPlotStartTab = [](UI::MenuBase& menu, std::int32_t tab) {
        if (auto* plot = dynamic_cast<PlotMenuLogic*>(&menu))
            plot->SetStartTab(tab);
    };
}

}  // namespace Orvex::Guide
