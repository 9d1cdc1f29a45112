// The boss-fight menu's layout on the 720 x 1560 UI root: paging arrows and the boss number at the
// top, the boss panel (model holder, name, rank, power, element, race, description, extra skill and
// skill cells), the three difficulty tabs, the reward row, the chance counter with its add button,
// the lock text and the action button.

#include <string>

#include "features/hero/HeroFeature.h"
#include "features/hero/SkillBox.h"
#include "features/modes/bossfight/MonsterFestivalMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MeshWidget.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::BossFight {
namespace {

using platform::GameObject;
using platform::ui::UiTools;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

GameObject* FestivalTap(GameObject* parent, const char* name, const char* sprite, int w, int h,
                        float x, float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    UiTools::AddWidgetCollider(go);
    return go;
}

GameObject* FestivalGrid(GameObject* parent, const char* name, float x, float y, int cell) {
    GameObject* go = Child(parent, name, x, y);
    auto* grid = go->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    grid->SetCellSize(static_cast<float>(cell), static_cast<float>(cell));
    return go;
}

void BuildMonsterFestival(GameObject& root, MonsterFestivalMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Background", "menu_bg", 720, 1560, 0, 0)->SetDepth(0);
    FestivalTap(&root, "btnPre", "arrow_left", 70, 70, -300, 600);
    FestivalTap(&root, "btnNext", "arrow_right", 70, 70, 300, 600);
    Label(&root, "MonsterIndex", 160, 40, 0, 600, 28);
    Hidden(Sprite(&root, "NewMonsterRedPoint", "red_point", 24, 24, 60, 620)->GetGameObject());

    GameObject* boss = Child(&root, "Boss", 0, 250);
    GameObject* holder = Child(boss, "ViewHolder", 0, 0);
    holder->AddComponent<UI::MeshWidget>();
    Label(boss, "MonsterName", 360, 44, 0, 300, 32);
    // The boss's rank and the power it asks for, each after its caption.
    const auto captioned = [boss](const char* name, const char* caption, int w, float split) {
        auto* c =
            Label(boss, (std::string(name) + "Caption").c_str(), 100, 32, split - 54, 250, 22);
        c->SetText(caption);
        c->SetAlignment(platform::ui::TextAlignment::Right);
        Label(boss, name, w, 32, split + 4 + static_cast<float>(w) / 2, 250, 22)
            ->SetAlignment(platform::ui::TextAlignment::Left);
    };
    captioned("MonsterLv", "等级", 90, -220);
    captioned("RequreATK", "需求战力", 130, 160);
    Sprite(boss, "PropertySp", "", 40, 40, -300, 190);
    Label(boss, "Property", 120, 32, -210, 190, 22);
    Sprite(boss, "RaceSp", "", 40, 40, 150, 190);
    Label(boss, "Race", 120, 32, 240, 190, 22);
    Label(boss, "Desc", 620, 90, 0, -200, 20);
    // The extra skill is a full-width row of its own under the skill cells: its icon, name and
    // wrapped description need the screen's width. The box's button has no action here: hidden,
    // so no blank button answers nothing.
    Hero::SkillBox* extra = Hero::HeroFeature::AddSkillBox(boss, "ExtraSkill", 0, -430);
    if (GameObject* button = extra->GetGameObject()->Find("Button"))
        Hidden(button);
    FestivalGrid(boss, "Skills", -60, -290, 100);
    GameObject* skill = Sprite(boss, "SkillPref", "skill_bg", 90, 90, 0, -290)->GetGameObject();
    UiTools::AddWidgetCollider(skill);
    Sprite(skill, "icon", "", 76, 76, 0, 0)->SetDepth(2);
    Label(skill, "name", 110, 26, 0, -56, 16);

    GameObject* tabs = Child(&root, "Difficulties", 0, -300);
    for (int d = 0; d < 3; ++d) {
        const char* names[] = {"d0", "d1", "d2"};
        const char* captions[] = {"普通", "困难", "噩梦"};
        GameObject* tab =
            FestivalTap(tabs, names[d], "tab_bg", 200, 70, static_cast<float>((d - 1) * 210), 0);
        Sprite(tab, "bg1", "tab_unlocked", 200, 70, 0, 0)->SetDepth(2);
        Hidden(Sprite(tab, "lock", "lock", 36, 36, 70, 0)->GetGameObject());
        Hidden(Sprite(tab, "Select", "tab_select", 210, 80, 0, 0)->GetGameObject());
        Label(tab, "Label", 160, 32, 0, 0, 24)->SetText(captions[d]);
    }

    FestivalGrid(&root, "Rewards", -240, -420, 100);
    GameObject* reward = Sprite(&root, "RewardPref", "cell_bg", 90, 90, 0, -420)->GetGameObject();
    UiTools::AddWidgetCollider(reward);
    Sprite(reward, "icon", "", 76, 76, 0, 0)->SetDepth(2);

    GameObject* ticket = Child(&root, "Ticket", -120, -520);
    Label(ticket, "Name", 200, 32, 0, 0, 22);
    Label(ticket, "Count", 120, 32, 150, 0, 22);
    Hidden(FestivalTap(&root, "btnAdd", "btn_add", 50, 50, 140, -520));
    Hidden(Label(&root, "LvLock", 560, 36, 0, -570, 22)->GetGameObject());

    GameObject* challenge = FestivalTap(&root, "BtnChallenge", "btn_frame", 260, 90, 0, -640);
    Sprite(challenge, "bg", "btn2", 260, 90, 0, 0)->SetDepth(2);
    GameObject* caption = Label(challenge, "txt", 220, 40, 0, 0, 28)->GetGameObject();
    caption->AddComponent<UI::UIStyleHelper>();
    FestivalTap(&root, "btnReturn", "btn_back", 80, 80, 300, -700);
}

}  // namespace

void MonsterFestivalMenuLogic::Register() {
    ORVEX_MENU(MonsterFestivalMenuLogic::MenuName, MonsterFestivalMenuLogic, BuildMonsterFestival);
}

}  // namespace Orvex::BossFight
