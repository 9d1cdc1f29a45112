#include "features/hero/HeroLayouts.h"

#include <string>

#include "features/hero/ConfigEditorMenu.h"
#include "features/hero/ConfigSelectMenu.h"
#include "features/hero/LevelUpMenu.h"
#include "features/hero/PromotionMenuLogic.h"
#include "features/hero/SkillBox.h"
#include "features/hero/UIShowOneBattleConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIShowPopUpItem.h"
#include "ui/widgets/UIShowPopUpList.h"

namespace Orvex::Hero::HeroLayouts {
namespace {

using platform::GameObject;
using UI::LayoutParts::Button;
using UI::LayoutParts::Child;
using UI::LayoutParts::Hidden;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

platform::ui::UiProgressBar* Bar(GameObject* parent, const char* name, int w, float x, float y) {
    GameObject* bar = Child(parent, name, x, y);
    // A dim track under a fill of its own colour: with the shared bar pictures the track read
    // brighter than the fill, and a full bar (30/30) looked empty against the menu.
    Sprite(bar, "Bg", "bar_bg", w, 16, 0, 0)->SetColor(platform::Color(0.35f, 0.35f, 0.35f, 1.0f));
    auto* progress = bar->AddComponent<platform::ui::UiProgressBar>();
    progress->SetForeground(Sprite(bar, "Fill", "bar_value", w, 16, 0, 0));
    return progress;
}

platform::ui::UiGrid* Grid(GameObject* parent, const char* name, float y, int cellHeight) {
    auto* grid = Child(parent, name, 0, y)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(600, static_cast<float>(cellHeight));
    return grid;
}

// The pop-up of one size: `scale` 1 for the small form, larger for the big one.
void BuildLevelUp(GameObject& root, float scale) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    Sprite(&root, "_btnClose", "mask_black", 720, 1280, 0, 0);
    platform::ui::UiTools::AddWidgetCollider(root.Find("_btnClose"));
    GameObject* frame = Child(&root, "Frame");
    frame->GetTransform()->SetLocalScale({scale, scale, 1});
    Sprite(frame, "Bg", "popup_bg", 560, 520, 0, 0);
    auto* icon = Child(frame, "_lvIcon", 0, 170)->AddComponent<platform::ui::Ui2DSprite>();
    icon->SetDimensions(120, 120);
    Label(frame, "_lvName", 480, 0, 80, 30);
    // The new skill's icon, its two lines beside it (clear of the icon).
    Sprite(frame, "_newSkillIcon", "", 64, 64, -120, 0);
    Label(frame, "_newSkillDes1", 240, 40, 16, 22);
    Label(frame, "_newSkillDes2", 240, 40, -16, 22);
    Label(frame, "_maxLevelDes", 480, 0, -70, 22);
    Label(frame, "_currentLv", 200, -160, -140, 22);
    Bar(frame, "_expSlider", 300, 80, -140);
    auto* tag = Label(frame, "_maxLevelTag", 80, 250, -140, 18);
    tag->SetText("MAX");
    Hidden(tag->GetGameObject());
}

void BuildConditionRow(GameObject* row) {
    Label(row, "desc", 360, -100, 14, 20);
    Bar(row, "progress", 300, -130, -18);
    Label(row->Find("progress"), "txt", 200, 0, 0, 16);
    Hidden(Button(row, "btnGoto", "前往", "txt", 120, 56, 230, 0)->GetGameObject());
    Hidden(Sprite(row, "finish", "mark_finish", 64, 64, 230, 0)->GetGameObject());
}

void BuildPromotion(GameObject& root, PromotionMenuLogic& menu) {
    menu.CachedMenu = false;
    menu.IsFullScreenMenu = true;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "promotion_bg", 720, 1280, 0, 0);
    Button(&root, "btnBack", "返回", "Caption", 90, 90, -300, 580);
    Label(&root, "MenuTitle", 420, 0, 580, 32);
    Button(&root, "btnIllustration", "?", "Caption", 64, 64, 300, 580);
    Child(&root, "ViewHolder", -180, 340);
    Label(&root, "MenuType", 240, 160, 440, 26);
    Label(&root, "Title", 320, 160, 390, 30);
    Label(&root, "NextLevelPrivilege", 600, 0, 200, 24);
    GameObject* skills = Child(&root, "SkillSv", 0, 150);
    Grid(skills, "SkillGrid", 0, 56);
    GameObject* conditions = Child(&root, "ConditionSv", 0, -160);
    Grid(conditions, "ConditionGrid", 0, 80);
    GameObject* templates = Hidden(Child(&root, "Templates"));
    GameObject* ability = Child(templates, "SkillPref");
    Sprite(ability, "icon", "", 44, 44, -260, 0);
    Label(ability, "desc", 480, 20, 0, 22);
    BuildConditionRow(Child(templates, "ConditionPref"));
    Button(&root, "btnUpgrade", "", "Label", 240, 80, 0, -520);
    GameObject* panel = Hidden(Child(&root, "CommonMenu"));
    GameObject* front = Child(panel, "frontLayer");
    Sprite(front, "Bg", "popup_bg", 600, 600, 0, 0);
    Label(front, "title", 520, 0, 240, 28)->SetText("晋升说明");
    Label(front, "content", 520, 400, 0, 0, 22)->SetText("完成全部条件后即可晋升");
    Button(front, "btnClose", "关闭", "Caption", 64, 64, 260, 260);
}

// A drop-down entry: its background, label and icon.
UI::UIShowPopUpItem* Entry(GameObject* parent, const char* name, float y) {
    GameObject* go = Sprite(parent, name, "list_item_bg", 300, 56, 0, y)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(go);
    Sprite(go, "DescriptionIcon", "", 44, 44, -120, 0);
    Label(go, "DescriptionText", 220, 30, 0, 22);
    return go->AddComponent<UI::UIShowPopUpItem>();
}

// The card holders' height in their block: the team's cards' centres this far below its origin,
// the assists' this far above theirs (in the blocks' own, four-fifths units).
constexpr float kCardsBelow = -81;
constexpr float kAssistCardsAbove = 265;

void Holders(GameObject* parent, const char* prefix, int first, int count, float y) {
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(first + i);
        Child(parent, name.c_str(), -240.0f + 160.0f * static_cast<float>(i), y);
    }
}

void BuildEditor(GameObject& root, ConfigEditorMenu& menu) {
    menu.CachedMenu = false;
    menu.IsFullScreenMenu = true;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(20);
    Sprite(&root, "Bg", "config_bg", 720, 1280, 0, 0);
    // The role page's back arrow: the editor opens from it and goes back to it.
    GameObject* back = Sprite(&root, "_btnReturn", "btn_back", 90, 90, -300, 580)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(back);
    back->AddComponent<platform::ui::UiButton>();
    GameObject* edit = Child(&root, "_toHide");
    // The loadouts' list, opened, drops over the artifact and skill rows below it.
    edit->AddComponent<platform::ui::UiPanel>()->SetDepth(21);
    GameObject* list = Sprite(edit, "_popUpList", "list_bg", 300, 56, -160, 480)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(list);
    list->AddComponent<UI::UIShowPopUpList>();
    Hidden(Child(list, "_dropDownHolder", 0, -56));
    // Hangs from the closed box's foot and grows down behind the entries, covering what lies under
    // the open list.
    Sprite(list, "_downBg", "list_down_bg", 300, 0, 0, -28)->SetRawPivot(platform::ui::Pivot::Top);
    Sprite(list, "_downTag", "arrow_down", 24, 24, 130, 0);
    Button(edit, "_btnChangeName", "改名", "Caption", 120, 56, 80, 480);
    Button(edit, "_btnSave", "保存", "Caption", 160, 64, -100, -560);
    Button(edit, "_btnApply", "应用", "Caption", 160, 64, 100, -560);
    GameObject* view = Child(&root, "_toShow");
    Hidden(Label(view, "_name", 300, 0, 480, 28)->GetGameObject());
    GameObject* templates = Hidden(Child(&root, "Templates"));
    Entry(templates, "_popUpItemPrefab", 0);
    GameObject* gem = UI::LayoutParts::ItemCell(templates, "_gemPrefab", 0, 0);
    gem->AddComponent<UI::ItemBox>();
    Hidden(Sprite(gem, "LostTag", "tag_lost", 40, 24, 26, 26)->GetGameObject());
    Hidden(Entry(&root, "_popUpItemBuy", 0)->GetGameObject());

    auto* artifact = Sprite(&root, "_artifactSprite", "", 96, 96, -240, 340);
    platform::ui::UiTools::AddWidgetCollider(artifact->GetGameObject());
    // The name and level right of the list's column, which the opened list covers: one row of
    // their own, so the level's "+2" reads as the name's bonus.
    GameObject* title = Child(&root, "ArtifactTitle", 0, 370);
    Label(title, "_artifactName", 240, 110, 0, 24);
    Label(title, "_artifactLv", 80, 280, 0, 22);
    Sprite(&root, "ArtifactSkill", "", 56, 56, -80, 310);
    Label(&root, "ArtifactSkillName", 200, 60, 310, 20);
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "_skill" + std::to_string(i);
        GameObject* skill = Sprite(&root, name.c_str(), "cell_bg", 96, 96,
                                   -160.0f + 160.0f * static_cast<float>(i - 1), 200)
                                ->GetGameObject();
        platform::ui::UiTools::AddWidgetCollider(skill);
        auto* box = skill->AddComponent<OpponentSkillBox>();
        box->SkillIcon.Set(Sprite(skill, "SkillIcon", "", 80, 80, 0, 0));
        box->SkillName.Set(Label(skill, "SkillName", 150, 0, -60, 18));
        box->RuneIcon.Set(Sprite(skill, "RuneIcon", "", 28, 28, -36, -34));
        Hidden(box->RuneIcon.Get(skill)->GetGameObject());
        box->RuneName.Set(Label(skill, "RuneName", 150, 0, -84, 16));
    }
    GameObject* gems = Child(&root, "Gems", 0, 80);
    auto* grid = Child(gems, "_gemGrid", -225, 0)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Horizontal);
    grid->SetMaxPerLine(6);
    grid->SetCellSize(90, 90);
    auto* noGem = Label(gems, "_noGem", 400, 0, 0, 22);
    noGem->SetText("无宝石");
    Hidden(noGem->GetGameObject());
    // The team's and the assists' cards at four fifths, below the gem rows (the menu moves both
    // blocks down by the rows it shows, the assists' from 514 points lower): a team card's top 10
    // points below the rows, an assist card's 10 points below the team card's artifact slots and
    // god word.
    GameObject* battle = Child(gems, "_inBattle", 0, -91);
    battle->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    Holders(battle, "_supportBox", 1, 3, kCardsBelow);
    GameObject* tavern = Child(battle, "_btnGotoSupports");
    Button(tavern, "GotoTavern", "+", "Caption", 64, 64, 280, kCardsBelow);
    GameObject* assist = Child(gems, "_inAssist", 0, -605);
    assist->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    Holders(assist, "_assistBox", 0, 4, kAssistCardsAbove);
}

void BuildChooser(GameObject& root, ConfigSelectMenu& menu) {
    menu.CachedMenu = false;
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    GameObject* trigger = Sprite(&root, "_trigger", "mask_black", 720, 1280, 0, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(trigger);
    Sprite(&root, "Frame", "popup_bg", 520, 760, 0, 0);
    auto* grid = Child(&root, "_grid", 0, 300)->AddComponent<platform::ui::UiGrid>();
    grid->SetArrangement(platform::ui::UiGrid::Arrangement::Vertical);
    grid->SetCellSize(440, 76);
    GameObject* templates = Hidden(Child(&root, "Templates"));
    GameObject* row =
        Sprite(templates, "_conCfgPrefab", "list_item_bg", 440, 70, 0, 0)->GetGameObject();
    row->AddComponent<UIShowOneBattleConfig>();
    Sprite(row, "DescriptionIcon", "", 52, 52, -170, 0);
    Label(row, "DescriptionText", 240, -10, 0, 22);
    GameObject* select = Sprite(row, "SelectToggle", "toggle_bg", 48, 48, 180, 0)->GetGameObject();
    platform::ui::UiTools::AddWidgetCollider(select);
    auto* toggle = select->AddComponent<platform::ui::UiToggle>();
    toggle->Group = UIShowOneBattleConfig::ToggleGroup;
    toggle->SetActiveSprite(Sprite(select, "Checked", "toggle_on", 40, 40, 0, 0));
    Button(&root, "_btnConfirm", "确定", "Caption", 200, 72, 0, -320);
}

}  // namespace

void RegisterAll() {
    ORVEX_MENU(LevelUpMenu::SmallMenuName, LevelUpMenu,
               [](GameObject& root, LevelUpMenu&) { BuildLevelUp(root, 1); });
    ORVEX_MENU(LevelUpMenu::BigMenuName, LevelUpMenu,
               [](GameObject& root, LevelUpMenu&) { BuildLevelUp(root, 1.25f); });
    ORVEX_MENU(PromotionMenuLogic::MenuName, PromotionMenuLogic, BuildPromotion);
    ORVEX_MENU(ConfigEditorMenu::MenuName, ConfigEditorMenu, BuildEditor);
    ORVEX_MENU(ConfigSelectMenu::MenuName, ConfigSelectMenu, BuildChooser);
}

}  // namespace Orvex::Hero::HeroLayouts
