// The tower menus' templates and where each menu finds its parts in them.
#include "features/idle/tower/TowerLayouts.h"

#include <string>

#include "features/idle/tower/BoxAwardMenu.h"
#include "features/idle/tower/TestTowerMenuLogic.h"
#include "features/idle/tower/TowerOfflineRewardMenu.h"
#include "features/idle/tower/TowerTabLayers.h"
#include "features/idle/tower/TowerTabLayouts.h"
#include "features/idle/tower/TowerUpperBarLogic.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Tower {
namespace {

using platform::GameObject;
using platform::ui::UiButton;
using platform::ui::UiLabel;
namespace parts = UI::LayoutParts;

constexpr int kTabCount = 4;
constexpr const char* kTabCaptions[kTabCount] = {"试炼", "天赋", "排行", "角色"};
constexpr int kTasksTab = 0;
constexpr int kTalentTab = 1;
constexpr int kRankTab = 2;
constexpr int kRoleTab = 3;

// Toggles "Tabs/0".."Tabs/3" and their layers "Layers/0".."Layers/3": the weekly tasks, the talents,
// the rankings and the tower character.
void BuildTabs(GameObject& root, float y) {
    GameObject* tabs = parts::Child(&root, "Tabs", 0, y);
    GameObject* layers = parts::Child(&root, "Layers", 0, -40);
    for (int index = 0; index < kTabCount; ++index) {
        const std::string name = std::to_string(index);
        GameObject* tab =
            parts::Sprite(tabs, name.c_str(), "tab_bg", 140, 56, -225.0f + 150.0f * index, 0)
                ->GetGameObject();
        platform::ui::UiTools::AddWidgetCollider(tab);
        auto* toggle = tab->AddComponent<platform::ui::UiToggle>();
        toggle->Group = TowerTabs::ToggleGroup;
        toggle->StartsActive = index == 0;
        // The shown tab's picture, under its caption: the toggle shows it while on.
        toggle->SetActiveSprite(parts::Sprite(tab, "Selected", "tab_selected", 140, 56, 0, 0));
        parts::Label(tab, "Label", 120, 0, 0, 22)->SetText(kTabCaptions[index]);
        parts::Label(tab, "txt", 120, 0, 0, 24)->SetText(kTabCaptions[index]);
        GameObject* layer = parts::Hidden(parts::Child(layers, name.c_str()));
        if (index == kTasksTab)
            TowerTabLayouts::BuildTasksLayer(*layer);
        else if (index == kTalentTab)
            TowerTabLayouts::BuildTalentLayer(*layer);
        else if (index == kRankTab)
            TowerTabLayouts::BuildRankLayer(*layer);
        else if (index == kRoleTab)
            TowerTabLayouts::BuildRoleLayer(*layer);
    }
}

void FindTabs(GameObject* root, TowerTabs& tabs) {
    tabs._btnTabs.clear();
    tabs._layers.clear();
    if (GameObject* toggles = root->Find("Tabs")) {
        for (int i = 0; i < toggles->GetTransform()->ChildCount(); ++i) {
            GameObject* tab = toggles->GetTransform()->GetChild(i)->GetGameObject();
            if (auto* toggle = tab->GetComponent<platform::ui::UiToggle>())
                tabs._btnTabs.push_back(toggle);
        }
    }
    if (GameObject* layers = root->Find("Layers")) {
        for (int i = 0; i < layers->GetTransform()->ChildCount(); ++i)
            tabs._layers.push_back(layers->GetTransform()->GetChild(i)->GetGameObject());
    }
}

void BuildTowerMenu(GameObject& root, TestTowerMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    // From the upper bar's foot to the bottom bar: the town's notice does not show between them.
    // It takes the taps meant for the town under it (its secretary button).
    auto* bg = parts::Sprite(&root, "Bg", "dialog_bg", 720, 1166, 0, 43);
    bg->SetDepth(1);
    platform::ui::UiTools::AddWidgetCollider(bg->GetGameObject());
    // The week's countdown after what it counts to.
    parts::Label(&root, "RemainingCaption", 130, -110, 440, 20)->SetText("距离本周重置");
    parts::Label(&root, "RemainingTime", 200, 70, 440, 26);
    BuildTabs(root, 360);
    parts::Button(&root, "btnBack", "返回", "Label", 120, 64, -280, 480);
    parts::Button(&root, "btnEternalBlessing", "永恒祝福", "Label", 200, 64, 220, -380);
    parts::Button(&root, "btnContinueTest", "开始试炼", "Label", 240, 72, 0, -460);
    TowerTabLayouts::BuildEternalBlessing(*parts::Hidden(parts::Child(&root, "EternalBlessing")));

    GameObject* lastWeek = parts::Hidden(parts::Child(&root, "LastWeek"));
    parts::Sprite(lastWeek, "Bg", "dialog_bg", 600, 520, 0, 0)->SetDepth(30);
    parts::Label(lastWeek, "Floor", 300, 0, 160, 30);
    GameObject* reward = parts::Child(lastWeek, "Reward", 0, 40);
    parts::Sprite(reward, "RewardIcon", "", 84, 84, -200, 0);
    GameObject* buff = parts::Child(reward, "Buff", 60, 0);
    parts::Sprite(buff, "BuffIcon", "", 64, 64, -120, 0);
    parts::Label(buff, "Name", 300, 40, 0, 24, 24);
    parts::Label(buff, "Desc", 300, 60, 0, -24, 20);
    parts::Label(lastWeek, "DoBetterNext", 480, 0, 40, 24)->SetText("下周继续努力");
    parts::Button(lastWeek, "btnSure", "确定", "Label", 200, 64, 0, -180);
}

void BuildBattleMenu(GameObject& root, TestTowerBattleMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    parts::Sprite(&root, "Bg", "dialog_bg", 720, 900, 0, -40)->SetDepth(1);
    BuildTabs(root, 360);
    // The panel's top holds the tab row right under the tower bar: back sits at its foot, between
    // the talent page's shop and rebirth (over the shop it took its taps).
    parts::Button(&root, "btnBack", "返回", "Label", 120, 64, 0, -455);
}

void BuildUpperBar(GameObject& root, TowerUpperBarLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    // The tower's bar takes the screen's top, where the town's bar sits (hidden in the tower's
    // battle): below it the battle's button column begins with 回城, which it must leave clear.
    GameObject* top = parts::Child(&root, "Top", 0, 720);
    // The bar takes the taps on it: a finger on the bar does not reach the battle's buttons below.
    auto* barBg = parts::Sprite(top, "Bg", "upperbar_bg", 720, 80, 0, 0);
    barBg->SetDepth(1);
    platform::ui::UiTools::AddWidgetCollider(barBg->GetGameObject());
    auto* exp = parts::Sprite(top, "Exp", "exp_bar", 200, 12, -200, -28);
    exp->SetDepth(2);
    // Each number after its caption, as the town's bar reads: bare, the four read as one row of
    // figures.
    parts::Label(top, "UserLv", 100, -300, 10, 24);
    parts::Label(top, "AtkCaption", 40, -222, 10, 18)->SetText("战力");
    parts::Label(top, "ATK", 90, -150, 10, 22);
    parts::Label(top, "MagicCoreCaption", 40, -82, 10, 18)->SetText("魔核");
    parts::Label(top, "MagicCore", 80, -15, 10, 22);
    parts::Label(top, "TestCoinCaption", 56, 62, 10, 18)->SetText("试炼币");
    parts::Label(top, "TestCoin", 70, 130, 10, 22);
    parts::Label(top, "FloorCaption", 40, 205, 10, 18)->SetText("楼层");
    parts::Label(top, "Floor", 70, 270, 10, 28);
    GameObject* under = parts::Child(&root, "Under", 0, 650);
    parts::Label(under, "ExpCaption", 40, -335, 0, 18)->SetText("经验");
    parts::Label(under, "ExpPerMinute", 120, -245, 0, 20);
    parts::Label(under, "Target", 420, 60, 0, 20);
    // The wave on the line's right end: below it the boss's bar shows its name.
    parts::Label(under, "Wave", 120, 290, 0, 22);
    parts::Hidden(parts::Child(&root, "FloorEffect", 0, 300));
    parts::Hidden(parts::Child(&root, "ExpGetEffect", -290, 730));
    GameObject* cache = parts::Child(&root, "FlyExpCache");
    for (int i = 0; i < TowerUpperBarLogic::FlyCount; ++i)
        parts::Hidden(parts::Sprite(cache, "FlyExp", "exp_ball", 24, 24, 0, 0)->GetGameObject());
    cache->AddComponent<Flint::LocalPrefabCache>();
}

}  // namespace

void TestTowerMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    FindTabs(root, _tabs);
    _testTowerLayer = UI::PartAt<TestTowerTestLayer>(root, "Layers/0");
    _eternalBlessingMenu = root->Find("EternalBlessing");
    _lastWeekMenu = root->Find("LastWeek");
    _lastWeekReward = root->Find("LastWeek/Reward");
    _buffReward = root->Find("LastWeek/Reward/Buff");
    _doBetterNext = root->Find("LastWeek/DoBetterNext");
    _btnBack = UI::PartAt<UiButton>(root, "btnBack");
    _btnEternalBlessing = UI::PartAt<UiButton>(root, "btnEternalBlessing");
    _btnContinueTest = UI::PartAt<UiButton>(root, "btnContinueTest");
    _lastWeekBtnSure = UI::PartAt<UiButton>(root, "LastWeek/btnSure");
    _remainingTime = UI::PartAt<UiLabel>(root, "RemainingTime");
    _lastWeekFloor = UI::PartAt<UiLabel>(root, "LastWeek/Floor");
    _rewardIcon = UI::PartAt<platform::ui::UiSprite>(root, "LastWeek/Reward/RewardIcon");
    _buffIcon = UI::PartAt<platform::ui::UiSprite>(root, "LastWeek/Reward/Buff/BuffIcon");
    _rewardBuffName = UI::PartAt<UiLabel>(root, "LastWeek/Reward/Buff/Name");
    _rewardBuffDesc = UI::PartAt<UiLabel>(root, "LastWeek/Reward/Buff/Desc");
    _btnLastWeekSureLabel = UI::PartAt<UiLabel>(root, "LastWeek/btnSure/Label");
    _btnContinueTestLabel = UI::PartAt<UiLabel>(root, "btnContinueTest/Label");
    if (GameObject* back = root->Find("btnBack"))
        BackButton = back;
}

void TestTowerBattleMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    FindTabs(root, _tabs);
    _testTowerLayer = UI::PartAt<TestTowerTestLayer>(root, "Layers/0");
    _btnBack = UI::PartAt<UiButton>(root, "btnBack");
    if (GameObject* back = root->Find("btnBack"))
        BackButton = back;
}

void TowerUpperBarLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    Exp = UI::PartAt<platform::ui::UiSprite>(root, "Top/Exp");
    UserLv = UI::PartAt<UiLabel>(root, "Top/UserLv");
    ATK = UI::PartAt<UiLabel>(root, "Top/ATK");
    _magicCore = UI::PartAt<UiLabel>(root, "Top/MagicCore");
    _testCoin = UI::PartAt<UiLabel>(root, "Top/TestCoin");
    _floor = UI::PartAt<UiLabel>(root, "Top/Floor");
    _expPerMinute = UI::PartAt<UiLabel>(root, "Under/ExpPerMinute");
    _target = UI::PartAt<UiLabel>(root, "Under/Target");
    _monsterWave = UI::PartAt<UiLabel>(root, "Under/Wave");
    _floorEffect = root->Find("FloorEffect");
    _expGetEffect = root->Find("ExpGetEffect");
    _flyExpCache = UI::PartAt<Flint::LocalPrefabCache>(root, "FlyExpCache");
}

void TowerLayouts::RegisterMenus() {
    ORVEX_MENU(TestTowerMenuLogic::MenuName, TestTowerMenuLogic, BuildTowerMenu);
    ORVEX_MENU(TestTowerBattleMenuLogic::MenuName, TestTowerBattleMenuLogic, BuildBattleMenu);
    ORVEX_MENU(TowerUpperBarLogic::MenuName, TowerUpperBarLogic, BuildUpperBar);
    TowerOfflineRewardMenu::Register();
    BoxAwardMenuLogic::Register();
}

}  // namespace Orvex::Tower
