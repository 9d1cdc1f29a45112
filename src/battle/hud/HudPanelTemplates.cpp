// The mode panels' templates, built in code: the kill-progress panel with its boss group, trial
// group, floor marks, countdown, keep-HP group, tower banner and VS panel; the potion, encounter and
// hunter panels; the head HP bar; the duel's successive wins. The kill bar fades through a
// "Disappear" state, the boss group's appearance clip raises the camera-shake events, and the VS
// panel's "Finish" trigger plays its closing state.
#include <memory>
#include <string>

#include "battle/hud/BattleHud.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowVSPanel.h"
#include "framework/AtlasManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Data::BattleHud {
namespace {

using platform::GameObject;
namespace ui = platform::ui;
namespace Parts = UI::LayoutParts;

std::shared_ptr<platform::AnimatorController> KillBarController() {
    static const auto controller = platform::AnimatorController::FromJson(
        "KillBar", R"({"clips": [{"name": "Show", "length": 1, "loop": true},
                                 {"name": "Disappear", "length": 0.5}],
                       "layers": [{"name": "Base", "defaultState": "Show",
                                   "states": [{"name": "Show", "clip": "Show"},
                                              {"name": "Disappear", "clip": "Disappear"}]}]})");
    return controller;
}

// The boss group's appearance: the tag, then the name, each with the boss-appearance shake.
std::shared_ptr<platform::AnimatorController> BossAppearController() {
    static const auto controller =
        platform::AnimatorController::FromJson("BossAppear",
                                               R"({"clips": [{"name": "Appear", "length": 1,
                       "events": [{"time": 0.2, "function": "AnimMsgTagAppear"},
                                  {"time": 0.5, "function": "AnimMsgNameAppear"}]},
                      {"name": "Idle", "length": 1, "loop": true}],
            "layers": [{"name": "Base", "defaultState": "Appear",
                        "states": [{"name": "Appear", "clip": "Appear"},
                                   {"name": "Idle", "clip": "Idle"}],
                        "transitions": [{"from": "Appear", "to": "Idle", "duration": 0,
                                         "exitTime": 1, "conditions": []}]}]})");
    return controller;
}

std::shared_ptr<platform::AnimatorController> VsController() {
    static const auto controller = platform::AnimatorController::FromJson(
        "VSPanel",
        R"({"clips": [{"name": "Show", "length": 1, "loop": true}, {"name": "Finish", "length": 1}],
            "parameters": [{"name": "Finish", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Show",
                        "states": [{"name": "Show", "clip": "Show"},
                                   {"name": "Finish", "clip": "Finish"}],
                        "transitions": [{"from": "Any", "to": "Finish", "duration": 0,
                                         "conditions": [{"parameter": "Finish", "mode": "If"}]}]}]})");
    return controller;
}

ui::UiSprite* Sprite(GameObject* parent, const char* name, const char* sprite, int w, int h,
                     float x = 0, float y = 0) {
    ui::UiSprite* s = Parts::Sprite(parent, name, sprite, w, h, x, y);
    s->SetAtlas(Atlas());
    return s;
}

ui::UiProgressBar* Bar(GameObject* parent, const char* name, int w, int h, float x, float y) {
    ui::UiSprite* back = Sprite(parent, name, "skill_mask", w, h, x, y);
    GameObject* go = back->GetGameObject();
    auto* bar = go->AddComponent<ui::UiProgressBar>();
    ui::UiSprite* fill = Sprite(go, "Foreground", "skill_mask", w, h);
    fill->SetType(ui::UiBasicSprite::Type::Filled);
    bar->SetForeground(fill);
    bar->SetValue(0);
    return bar;
}

GameObject* Button(GameObject* parent, const char* name, const char* sprite, int w, int h, float x,
                   float y) {
    GameObject* go = Sprite(parent, name, sprite, w, h, x, y)->GetGameObject();
    ui::UiTools::AddWidgetCollider(go);
    go->AddComponent<ui::UiButton>();
    return go;
}

void VSPanel(GameObject& root) {
    root.AddComponent<platform::Animator>(VsController());
    GameObject* templates = Parts::Hidden(Parts::Child(&root, "Templates"));
    for (const char* name : {UIShowVSPanel::SupressBig, UIShowVSPanel::SupressSmall,
                             UIShowVSPanel::BuffValid, UIShowVSPanel::BuffInvalid})
        Parts::Hidden(Parts::Child(templates, name));
    for (int layout = 1; layout <= 2; ++layout) {
        GameObject* boss =
            Parts::Child(&root, layout == 1 ? "Boss1" : "Boss2", 160, layout == 1 ? 0 : 40);
        Parts::Label(boss, "Name", 240, 0, 60, 28);
        Sprite(boss, "Element", "", 64, 64);
        Parts::Hidden(Sprite(boss, "BuffTag", "", 48, 48, 48, 0)->GetGameObject());
        if (layout == 2) {
            GameObject* words = Parts::Child(boss, "Words", 0, -80);
            for (int i = 0; i < UIShowVSPanel::WordSlots; ++i) {
                GameObject* word =
                    Parts::Child(words, ("Word" + std::to_string(i)).c_str(), 0, -36.0f * i);
                Sprite(word, "Icon", "", 32, 32, -80, 0);
                Parts::Label(word, "Text", 140, 20, 0, 22);
            }
        }
    }
    GameObject* player = Parts::Child(&root, "Player", -160, 0);
    Parts::Label(player, "Name", 240, 0, 60, 28);
    Sprite(player, "Element", "", 64, 64);
    root.AddComponent<UIShowVSPanel>();
}

void KillProgress(GameObject& root) {
    GameObject* holder = Parts::Child(&root, "Holder", 0, 0);
    holder->AddComponent<platform::Animator>(KillBarController());
    ui::UiProgressBar* progress = Bar(holder, "Progress", 300, 20, 0, 0);
    Parts::Label(progress->GetGameObject(), "Task", 300, 0, 0, 20);

    GameObject* boss = Parts::Hidden(Parts::Child(&root, "BossHolder", 0, 0));
    boss->AddComponent<platform::Animator>(BossAppearController());
    boss->AddComponent<UIShowBossAppearEvents>();
    ui::UiProgressBar* hp = Bar(boss, "BossHp", 360, 24, 0, 0);
    GameObject* hpGo = hp->GetGameObject();
    Parts::Label(hpGo, "BossName", 200, -80, 30, 22);
    Parts::Label(hpGo, "BossRacial", 120, 80, 30, 20);
    Parts::Label(hpGo, "HpTxt", 300, 0, 0, 20);
    Sprite(hpGo, "Element", "", 40, 40, -200, 0);
    Sprite(hpGo, "Race", "", 40, 40, -240, 0);
    Parts::Hidden(Sprite(hpGo, "Buff", "", 40, 40, 200, 0)->GetGameObject());
    GameObject* words = Parts::Child(hpGo, "Words", 0, -36);
    for (int i = 0; i < UIShowKillProgress::BossWordSlots; ++i) {
        ui::UiLabel* word = Parts::Label(words, ("Word" + std::to_string(i)).c_str(), 90,
                                         -135.0f + 90.0f * i, 0, 18);
        Parts::Hidden(word->GetGameObject());
        Sprite(word->GetGameObject(), "Sprite", "", 24, 24, -40, 0);
    }
    Parts::Hidden(Parts::Child(boss, "Rage", 200, 30));
    GameObject* button = Parts::Hidden(Button(boss, "BtnBoss", "skill_mask", 120, 120, 0, 0));
    // What the button does, in the player's language (the panel fills it).
    Parts::Label(button, "Caption", 110, 0, 0, 28);
    Parts::Hidden(Parts::Child(button, "Effect"));
    Parts::Hidden(Parts::Child(button, "Finger", 40, -40));
    Parts::Hidden(Sprite(button, "Buff", "", 40, 40, 50, 50)->GetGameObject());

    GameObject* trial = Parts::Hidden(Parts::Child(&root, "Trial", 0, -60));
    Bar(trial, "ProgressBar", 300, 20, -150, 0);
    Parts::Label(trial, "Precent", 80, 190, 0, 20);
    Parts::Child(trial, "Line", -150, 0);
    GameObject* time = Parts::Child(trial, "Time", 0, 30);
    Parts::Label(time, "Label", 100, 0, 0, 22);
    Parts::Hidden(Parts::Child(trial, "effect"));
    GameObject* boxes = Parts::Child(trial, "Boxes", 0, -30);
    for (int i = 0; i < UIShowKillProgress::TrialBoxes; ++i)
        Sprite(boxes, ("Box" + std::to_string(i)).c_str(), "", 40, 40, -100.0f + 100.0f * i, 0);

    // Below the kill bar and the boss's words: above the bar the top bar's name and level lie.
    GameObject* floor = Parts::Child(&root, "Floor", 0, -90);
    Parts::Label(floor, "Title", 300, 0, 0, 26);
    Parts::Child(floor, "NotMax");
    GameObject* max = Parts::Hidden(Parts::Child(floor, "Max"));
    Parts::Label(max, "Hint", 300, 0, -60, 20);
    Parts::Label(floor, "Difficulty", 360, 0, -30, 20);

    // Right under the kill bar: above it the countdown lay on the top bar's level line.
    Parts::Hidden(Parts::Label(&root, "CountDown", 120, 0, -45, 26)->GetGameObject());
    GameObject* playerHp = Parts::Hidden(Parts::Child(&root, "PlayerHp", 0, -100));
    Bar(playerHp, "Progress", 300, 16, 0, 0);
    Bar(playerHp, "Target", 300, 16, 0, -20);
    Parts::Label(playerHp, "Txt", 80, 190, 0, 20);
    // The tower's boss comes in below its bar and the boss's own life bar.
    GameObject* tower = Parts::Hidden(Parts::Child(&root, "TowerBoss", 0, -90));
    Parts::Label(tower, "Name", 300, 0, 0, 30);

    auto vs = platform::Resources::Load<platform::Prefab>(VSPanelRes);
    if (vs) {
        GameObject* panel = vs->Instantiate(&root);
        panel->SetName("VSPanel");
        // Under the bar: above it the names would lie on the top bar.
        Parts::Place(panel, 0, -280);
        panel->SetActive(false);
    }
    root.AddComponent<UIShowKillProgress>();
}

// The potion's button is its item's picture with its name on it, drawn first: the running effect's
// share darkens it from the mask above, and the count and the time left read over both (the mask
// button over everything drew one black square). It is part of the panel's content, which hides
// outside the main battle and with neither a potion nor time left.
void Drug(GameObject& root) {
    GameObject* all = Parts::Child(&root, "All");
    GameObject* button = Button(all, "BtnDrug", "", 96, 96, 0, 0);
    if (const Flint::AtlasManager* atlases = Flint::AtlasManager::Instance())
        atlases->SetSpriteByItemId(UIShowDrug::DrugId, button->GetComponent<ui::UiSprite>());
    ui::UiSprite* mask = Sprite(all, "Mask", "skill_mask", 96, 96);
    mask->SetType(ui::UiBasicSprite::Type::Filled);
    mask->SetColor(ui::Color{1.0f, 1.0f, 1.0f, 0.5f});
    mask->SetFillAmount(0);
    ui::UiLabel* caption = Parts::Label(button, "Caption", 90, 0, -30, 18);
    caption->SetText("药水");
    caption->SetDepth(mask->Depth() + 1);
    Parts::Label(all, "TimeLeft", 96, 0, -60, 22);
    GameObject* count = Parts::Child(all, "Count", 36, 36);
    Parts::Label(count, "Label", 40, 0, 0, 20);
    root.AddComponent<UIShowDrug>();
}

void Encounter(GameObject& root) {
    GameObject* holder = Parts::Hidden(Parts::Child(&root, "Holder"));
    // Left of the button: the holder sits near the right edge, and the bubble stays on the screen.
    GameObject* dialog = Parts::Child(holder, "Dialog", -100, 60);
    dialog->AddComponent<ui::TweenScale>()->SetDuration(0.3f);
    Parts::Label(dialog, "Text", 260, 0, 0, 20);
    // The met player's summary: its picture and what it opens.
    GameObject* button = Button(holder, "BtnEncounter", "btn_encounter", 80, 80, 0, 0);
    Parts::Label(button, "Caption", 76, 0, 0, 20)->SetText("奇遇");
    root.AddComponent<UIShowEncounter>();
}

void HunterPanel(GameObject& root) {
    Parts::Label(&root, "Title", 260, 0, 40, 24);
    Parts::Label(&root, "TimeLeft", 120, -60, 0, 22);
    Parts::Label(&root, "ItemGot", 80, 80, 0, 22);
    Sprite(&root, "ItemIcon", "", 40, 40, 30, 0);
    Parts::Hidden(Parts::Label(&root, "Tips", 300, 0, -40, 20)->GetGameObject());
    root.AddComponent<UIShowHunterPanel>();
}

void HeadHp(GameObject& root) {
    GameObject* content = Parts::Child(&root, "Content");
    Bar(content, "Bar", 120, 12, 0, 0);
    GameObject* names = Parts::Child(&root, "NameHolder", 0, 20);
    Parts::Label(names, "Name", 160, 10, 0, 18);
    Sprite(names, "Rank", "", 24, 24, -70, 0);
    root.AddComponent<UIShowHp>();
}

void DuelSuccessive(GameObject& root) {
    GameObject* anim = Parts::Child(&root, "Anim");
    anim->AddComponent<platform::Animator>();
    Parts::Label(anim, "Successive", 80, 0, 0, 40);
    Parts::Label(anim, "ExtraScore", 260, 0, -40, 22);
    root.AddComponent<UIShowDuelSuccessive>();
}

void Register(const char* path, void (*build)(GameObject&)) {
    if (!platform::Resources::IsRegistered(path))
        platform::Resources::RegisterPrefab(path, build);
}

}  // namespace

void RegisterPanelTemplates() {
    Register(VSPanelRes, VSPanel);
    Register(KillProgressRes, KillProgress);
    Register(DrugRes, Drug);
    Register(EncounterRes, Encounter);
    Register(HunterPanelRes, HunterPanel);
    Register(HeadHpRes, HeadHp);
    Register(DuelSuccessiveRes, DuelSuccessive);
}

}  // namespace Orvex::Data::BattleHud
