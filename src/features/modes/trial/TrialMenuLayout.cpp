// The trial menu's layout on the 720 x 1560 UI root: the map picture and title, the progress bar
// with its three chest marks, the floor's chest and its items, the sweep's chest list, the monster
// skills, the attempt counter with its add button, the sweep, battle and return buttons, and the
// hidden map detail and skill description panels.
#include <string>

#include "features/hero/SkillBox.h"
#include "features/modes/trial/TrialMenuLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Trial {
namespace {

using platform::GameObject;
using UI::LayoutParts::Button;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

platform::ui::UiGrid* TrialGrid(GameObject* grid, float width, float height) {
    auto* layout = grid->AddComponent<platform::ui::UiGrid>();
    layout->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    layout->SetCellSize(width, height);
    return layout;
}

void BuildTrialMenu(GameObject& root, TrialMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "menu_bg", 720, 1560, 0, 0)->SetDepth(0);
    Sprite(&root, "BackGround", "trial_map", 680, 420, 0, 480);
    Label(&root, "MapTitle", 600, 50, 0, 720, 34);
    Button(&root, "BtnMapDetail", "详情", "Label", 120, 56, 260, 300);

    GameObject* bar = Child(&root, "Progress", 0, 220);
    Sprite(bar, "Background", "bar_bg", 600, 24, 0, 0);
    bar->AddComponent<platform::ui::UiProgressBar>();
    Label(bar, "Label", 120, 0, -40, 22);
    for (int i = 0; i < 3; ++i) {
        const float x =
            -300.0f + 600.0f * static_cast<float>(TrialMenuLogic::MarkPercents[i]) / 100;
        Sprite(bar, ("box" + std::to_string(i)).c_str(), "chest", 56, 56, x, 30);
    }

    GameObject* best = Child(&root, "BestChest", 0, 60);
    Sprite(best, "Chest", "chest", 100, 100, -250, 0);
    for (int i = 0; i < TrialMenuLogic::RewardBoxes; ++i) {
        GameObject* cell = UI::LayoutParts::ItemCell(best, ("reward" + std::to_string(i)).c_str(),
                                                     -140.0f + 90.0f * static_cast<float>(i), 0);
        cell->AddComponent<UI::ItemBox>();
    }

    Label(&root, "SweepTitle", 300, 40, -180, -80, 26)->SetText("扫荡奖励");
    TrialGrid(Child(&root, "GridReward", -200, -160), 130, 130);
    GameObject* reward =
        Hidden(Sprite(&root, "PrefabReward", "chest", 100, 100, 0, -900)->GetGameObject());
    Label(reward, "count", 100, 0, -50, 20);
    Label(Child(reward, "info"), "desc", 300, 120, 0, -120, 18);

    Label(&root, "SkillTitle", 300, 40, -180, -260, 26)->SetText("怪物技能");
    TrialGrid(Child(&root, "GridSkill", -200, -340), 100, 100);
    GameObject* skill =
        Hidden(Sprite(&root, "PrefabSkill", "skill_bg", 80, 80, 0, -900)->GetGameObject());
    skill->AddComponent<Hero::SkillBox>();
    platform::ui::UiLabel* noSkill = Label(&root, "noSkillLable", 300, 40, 0, -340, 24);
    noSkill->SetText("无额外技能");
    Hidden(noSkill->GetGameObject());

    GameObject* counter = Child(&root, "Counter", 0, -460);
    Label(counter, "ticketName", 200, -100, 0, 24);
    Label(counter, "ticketCount", 120, 40, 0, 24);
    Hidden(Label(counter, "KeyCount", 80, 120, 0, 24)->GetGameObject());
    Button(counter, "BtnAddKey", "+", "Label", 56, 56, 170, 0);

    Button(&root, "BtnFarm", "扫荡", "Label", 220, 80, -150, -580);
    Button(&root, "BtnBattle", "挑战", "Label", 220, 80, 150, -580);
    Button(&root, "BtnReturn", "返回", "Label", 120, 64, 280, -700);

    // The detail panel lies on its own panel over the page (a child's widgets alone would count
    // their depths from 0, under the page's); its veil takes the taps around it, so the trial's
    // own buttons under it, the return at the screen's foot among them, are out of reach.
    GameObject* detail = Hidden(Child(&root, "CommonMenu", 0, 0));
    detail->AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    platform::ui::UiTools::AddWidgetCollider(
        Sprite(detail, "Mask", "mask", 720, 1560, 0, 0)->GetGameObject());
    Sprite(detail, "Bg", "popup_bg", 660, 700, 0, 0);
    Label(detail, "Caption", 400, 0, 300, 28)->SetText("详情");
    Button(detail, "BtnClose", "关闭", "Label", 120, 56, 0, -300);
    GameObject* info = Hidden(Child(&root, "SkillInfoPanle", 0, 0));
    Sprite(info, "Bg", "tip_bg", 320, 160, 0, 0);
    Label(info, "des", 300, 140, 0, 0, 20);
}

}  // namespace

void TrialMenuLogic::Register() {
    ORVEX_MENU(MenuName, TrialMenuLogic, BuildTrialMenu);
}

}  // namespace Orvex::Trial
