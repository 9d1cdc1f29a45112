// The building page's layout on the 720 x 1560 UI root: the tab bar and title at the top, the rows of
// this and the next level, the production block with its collect button, the upgrade block (its
// condition, price and duration, or the running upgrade's countdown and finish price), the cap block
// and the expansion button.
#include <string_view>
#include <utility>

#include "features/progression/hub/BuildingAttribute.h"
#include "features/progression/hub/BuildingUpgradeMenu.h"
#include "features/progression/hub/HubFeature.h"
#include "features/progression/hub/UIBuilding.h"
#include "platform/engine/Transform.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using UI::LayoutParts::Button;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

// The four tabs carry this same id, which makes them one group.
constexpr std::int32_t kTabGroup = 26114;

// The helper sits on the point itself and the sprite is a hidden child, so showing or hiding the
// marker does not switch the helper off.
void Dot(GameObject* parent, const char* name, float x, float y) {
    auto* helper = Child(parent, name, x, y)->AddComponent<UI::RedPointHelper>();
    helper->sprite = Hidden(
        Sprite(helper->GetGameObject(), "Marker", "red_point", 14, 14, 0, 0)->GetGameObject());
}

void Tab(GameObject* root, const char* name, const char* caption, float x, bool active) {
    GameObject* go = Button(root, name, caption, "Caption", 150, 64, x, 580)->GetGameObject();
    auto* tab = go->AddComponent<UI::UITab>();
    tab->_groupId = kTabGroup;
    tab->_active = active;
    tab->TabButton = go->GetComponent<platform::ui::UiButton>();
}

// A row starts hidden and is shown by BuildingAttribute once it has content. Title and value lie
// side by side, while the 620 wide description covers the space of both, so only one of the two
// layouts can be visible at a time.
void Row(GameObject* parent, const std::string& name, float y) {
    GameObject* row = Hidden(Child(parent, name.c_str(), 0, y));
    row->AddComponent<BuildingAttribute>();
    Label(row, BuildingAttribute::Function, 300, 32, -160, 0, 22);
    Label(row, BuildingAttribute::FuncParam, 300, 32, 160, 0, 22);
    Label(row, BuildingAttribute::Description, 620, 32, 0, 0, 22);
}

// The fill is laid out at the full 520 width. The progress bar is returned so that the caller can
// scale it.
platform::ui::UiProgressBar* Bar(GameObject* parent, const char* name, float y) {
    GameObject* bar = Child(parent, name, 0, y);
    Sprite(bar, "Bg", "bar_bg", 520, 16, 0, 0);
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_fill", 520, 16, 0, 0));
    return progress;
}

void BuildPage(GameObject& root, BuildingUpgradeMenu& menu) {
    menu.CachedMenu = false;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // Between the top bar and the bottom bar, neither of which it covers; it takes the taps meant
    // for the screen it was opened over.
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(&root, "Bg", "building_bg", 720, 1240, 0, 0)->GetGameObject());
    Tab(&root, "TabDescribe", "建筑", -240, true);
    Tab(&root, "TabFunction", "功能", -80, false);
    Tab(&root, "TabFunction2", "", 80, false);
    Tab(&root, "TabFunction3", "", 240, false);
    // These two tabs have no caption of their own; BuildingUpgradeMenu::Link shows them and copies
    // the captions when the function menu has such tabs.
    root.Find("TabFunction2")->SetActive(false);
    root.Find("TabFunction3")->SetActive(false);
    // The points are siblings of the tabs, not children, each 60 right and 20 up from its tab:
    // -240 + 60 = -180 and 580 + 20 = 600. Moving a tab means moving its point too.
    Dot(&root, "DescribeRedPoint", -180, 600);
    Dot(&root, "FunctionRedPoint", -20, 600);
    Dot(&root, "Function2RedPoint", 140, 600);
    Dot(&root, "Function3RedPoint", 300, 600);
    Button(&root, "btnReturn", "返回", "Caption", 90, 90, -300, 480);
    Label(&root, "Title", 420, 44, 0, 480, 32);

    GameObject* current = Child(&root, "Current", 0, 410);
    // The numbered names are the ones OnAwake searches for, so prefix, numbering from 0 and kRows
    // must agree. Row i lies 40 * i below its parent's origin.
    for (std::size_t i = 0; i < BuildingUpgradeMenu::kRows; ++i)
        Row(current, "_currentFunc" + std::to_string(i), -40.0f * static_cast<float>(i));
    GameObject* next = Child(&root, "NextLevel", 0, 250);
    Label(next, "NextTitle", 300, 32, -160, 40, 22)->SetText("下一级");
    for (std::size_t i = 0; i < BuildingUpgradeMenu::kRows; ++i)
        Row(next, "_nextFunc" + std::to_string(i), -40.0f * static_cast<float>(i));
    // Takes the same place as "NextLevel"; ShowBuildingDetail shows one of them and hides the
    // other.
    GameObject* cap = Hidden(Child(&root, "MaxLevelGo", 0, 250));
    Label(cap, "MaxLevelDescription", 620, 120, 0, 0, 22);

    GameObject* production = Child(&root, "_productionGo", 0, 60);
    UI::LayoutParts::ItemCell(production, "_reward", -280, 0)->AddComponent<UI::ItemBox>();
    Label(production, "_productCount", 200, 32, 0, 20, 22);
    Bar(production, "_productProgress", -20);
    Button(production, "btnGet", "领取", "Caption", 140, 64, 260, 0);
    Dot(production, "RewardRedPoint", 320, 30);
    // Lies at the height of the production block, which it replaces for a building that produces
    // nothing.
    Hidden(Label(&root, "_noProductionGo", 620, 32, 0, 60, 22)->GetGameObject());
    Button(&root, "_btnAdd", "扩充", "Caption", 64, 64, 300, 120);
    // An empty holder, which FillRows moves to the production block's position when that block is
    // hidden.
    Child(&root, "_functionGo", 0, -60);

    GameObject* condition = Child(&root, "_upgradeConditionGo", 0, -200);
    Label(condition, "_upgradeCondition", 620, 32, 0, 40, 22);
    Label(condition, "_upgradeCost", 620, 32, 0, 0, 22);
    Label(condition, "_upgradeTime", 620, 32, 0, -40, 22);
    // Shares its place with the condition block. An upgrade is either offered or running, so
    // RefreshUpgradeCondition shows just one of them.
    GameObject* running = Hidden(Child(&root, "_upgradeProgressGo", 0, -200));
    Label(running, "_leftUpgradeTime", 300, 32, 0, 40, 22);
    Bar(running, "_upgradeProgress", 0);
    // The early finish's price right after the picture of the coin (item 100002) it is paid in.
    Sprite(running, "_finishCostIcon", "icon_coin", 32, 32, -24, -40);
    Label(running, "_finishCost", 200, 32, 96, -40, 22)
        ->SetAlignment(platform::ui::TextAlignment::Left);
    auto* upgrade = Button(&root, "btnUpgrade", "升级", "btnUpgradeLabel", 220, 72, 0, -400);
    Dot(upgrade->GetGameObject(), "UpgradeRedPoint", 100, 30);
    // Lies exactly over the upgrade button and is shown in its place while an upgrade runs.
    Hidden(Button(&root, "_btnFinish", "立即完成", "Caption", 220, 72, 0, -400)->GetGameObject());
}

}  // namespace

// Both state parts, "_locked" and "_unlocked", start hidden, so a new widget shows nothing until
// UIBuilding picks one.
void HubFeature::BuildBuildingWidget(GameObject* parent, std::uint32_t type) {
    GameObject* root = Child(parent, "UIBuilding", 0, -44);
    Hidden(Sprite(root, "_locked", "lock", 28, 28, 0, 0)->GetGameObject());
    GameObject* owned = Hidden(Child(root, "_unlocked"));
    Label(owned, "_textUpgrade", 140, 24, 0, 0, 16);
    // Reuses the page's bar at a quarter of its width: 520 * 0.25 = 130, just under the 140 wide
    // label above it.
    Bar(owned, "_productProgress", -18)->GetTransform()->SetLocalScale({0.25f, 1, 1});
    GameObject* upgrade = Hidden(Child(owned, "_upgrade", 0, -36));
    Bar(upgrade, "_upgradeProgress", 0)->GetTransform()->SetLocalScale({0.25f, 1, 1});
    Label(upgrade, "_upgradeLeftTime", 140, 24, 0, -18, 16);
    Hidden(Sprite(owned, "_finishUpgrade", "effect_upgrade", 150, 64, 0, 40)->GetGameObject());
    auto* widget = root->AddComponent<UIBuilding>();
    widget->_type = static_cast<BuildingType>(type);
    // Only the producing buildings show production; the smithy upgrades without producing.
    widget->_haveProduct = type >= 3 && type <= 6;
    // Types 2 to 6 can be upgraded and locked, and type 9 can only be locked. Type 1, for example,
    // gets none of the three flags.
    widget->_canUpgrade = type >= 2 && type <= 6;
    widget->_canLock = (type >= 2 && type <= 6) || type == 9;
}

void HubFeature::RegisterBuildingMenus() {
    ORVEX_MENU(BuildingUpgradeMenu::MenuName, BuildingUpgradeMenu, BuildPage);
}

void HubFeature::InstallBuildingRoutes() {
    auto& followUp = UI::PopupSeams::Current().RouteFollowUp;
    // The former handler is moved into the new one before the assignment replaces it, so the
    // routes form a chain and earlier ones keep working.
    followUp = [next = std::move(followUp)](UI::MenuBase& menu, std::string_view operation,
                                            std::int32_t argument) {
        // Only the three named operations on a building page end here. Another operation on that
        // page, like any other menu, goes on to the former handler, which may be empty.
        if (auto* page = dynamic_cast<BuildingUpgradeMenu*>(&menu)) {
            if (operation == "TabToDescribe")
                return page->TabToDescribe();
            if (operation == "TabToFunction2")
                return page->TabToFunction2();
            if (operation == "TabToFunction3")
                return page->TabToFunction3();
        }
        if (next)
            next(menu, operation, argument);
    };
}

}  // namespace Orvex::Hub
