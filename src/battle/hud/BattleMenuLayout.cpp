// The HUD's layout on the 720 x 1560 UI root, registered as the menu's template.
#include "battle/hud/BattleMenuLogic.h"

#include <string>

#include "battle/hud/BattleHud.h"
#include "battle/hud/Flights.h"
#include "battle/hud/HudFrameTargets.h"
#include "battle/hud/UIShowSkill.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Data {

using platform::GameObject;

namespace {

namespace Parts = UI::LayoutParts;

constexpr const char* kFadeController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "in", "length": 0.5},
            {"name": "out", "length": 0.5}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                                  {"name": "in", "clip": "in"},
                                                  {"name": "out", "clip": "out"},
                                                  {"name": "outState", "clip": "out"}]}]})";
constexpr const char* kBannerController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "reward", "length": 2.5},
            {"name": "noreward", "length": 2.5}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                                  {"name": "Reward", "clip": "reward"},
                                                  {"name": "NoReward", "clip": "noreward"}]}]})";
constexpr const char* kCountDownController = R"({
  "clips": [{"name": "countdown", "length": 4}],
  "layers": [{"defaultState": "CountDown", "states": [{"name": "CountDown", "clip": "countdown"}]}]})";
constexpr int kSkillSlots = 4;
constexpr const char* kNumberCaches[] = {
    "DamagePlayerCache", "DamageNormalCache",   "DamageCritCache",
    "DamageSkillCache",  "DamageRealHurtCache", "DamageKeepOff",
    "PlayerHpAddCache",  "EnemyImmunityCache",  "FloatingInfoCache"};
constexpr const char* kEffectCaches[] = {
    "DamageEffect",         "DamageSkillEffect",  "SpecailDamageEffect",    "DamageEffectPlayer",
    "DamageEffectCritical", "GlodGetEffectCache", "Skill6690HitEffectCache"};

GameObject* Button(GameObject* parent, const char* name, const char* caption, float x, float y) {
    return Parts::Button(parent, name, caption, "Label", 72, 72, x, y)->GetGameObject();
}

// A column button whose count or countdown reads on its lower edge: its caption on the upper half,
// in a size that fits four characters across the button.
GameObject* Captioned(GameObject* parent, const char* name, const char* caption, float x, float y) {
    GameObject* button = Button(parent, name, caption, x, y);
    auto* label = button->GetTransform()
                      ->Find("Label")
                      ->GetGameObject()
                      ->GetComponent<platform::ui::UiLabel>();
    label->SetFontSize(16);
    label->SetDimensions(72, 24);
    Parts::Place(label->GetGameObject(), 0, 16);
    return button;
}

GameObject* Instantiated(GameObject* parent, const char* res, const char* name, float x, float y) {
    auto prefab = platform::Resources::Load<platform::Prefab>(res);
    GameObject* go = prefab->Instantiate(parent);
    go->SetName(name);
    Parts::Place(go, x, y);
    return go;
}

// The kill bar's height: below the top bar's strip (down to 625), which every battle screen shows
// over the HUD, with the boss's name above its bar clear of it too.
constexpr float kKillBarY = 570;

// The HUD on the 720 x 1560 UI root: floor title and targets on top, the side buttons on both
// sides, the skill row and the status row at the bottom.
void Layout(GameObject& root, BattleMenuLogic&) {
    BattleHud::RegisterTemplates();
    root.AddComponent<platform::ui::UiPanel>();
    root.AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BattleMenuFade", kFadeController));
    // The progress panel carries the floor group and its title.
    Instantiated(&root, BattleHud::KillProgressRes, "KillProgress", 0, kKillBarY);
    // The potion below the left column; the encounter's button in the right column's last slot,
    // which the duel's speed switch takes only where no encounter comes.
    Instantiated(&root, BattleHud::DrugRes, "Drug", -300, 60);
    Instantiated(&root, BattleHud::EncounterRes, "Encounter", 300, 150);
    Parts::Hidden(Instantiated(&root, BattleHud::HunterPanelRes, "HunterPanel", 0, 520));
    // Head bars follow their fighters; the enemy bar stays hidden until an enemy shows it.
    GameObject* bars = Parts::Child(&root, "HpPanel");
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HP", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HPMonster", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HPFriend", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HPMonsterElite", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::FollowBarRes, "PortalHp", 0, 0));
    Parts::Child(&root, "UpHeadContent");
    Parts::Child(&root, "EffectPanel");
    // The pools of numbers and hit effects, full from the start.
    GameObject* caches = Parts::Child(&root, "Caches");
    for (const char* name : kNumberCaches) {
        GameObject* pool = Parts::Child(caches, name);
        for (int i = 0; i < BattleMenuLogic::NumberPoolSize; ++i)
            Parts::Hidden(Instantiated(pool, BattleHud::PopUpRes, std::to_string(i).c_str(), 0, 0));
    }
    for (const char* name : kEffectCaches) {
        GameObject* pool = Parts::Child(caches, name);
        for (int i = 0; i < BattleMenuLogic::EffectPoolSize; ++i)
            Parts::Hidden(Parts::Child(pool, std::to_string(i).c_str()));
    }
    Parts::Hidden(Instantiated(&root, BattleHud::CastBarRes, "SkillCasting", 0, 420));
    GameObject* levelUp = Parts::Hidden(Parts::Child(&root, "LevelUpEffect", 0, 200));
    Parts::Label(levelUp, "txtlv", 120, 0, 0, 40);
    // The goal reads once under the floor's title and recommended power, clear of the kill bar,
    // with its label's own shadow (a second line drawn 2 points off read as the goal twice).
    for (int line = 0; line < BattleMenuLogic::FloorTargetLines; ++line) {
        const std::string name = "FloorTarget" + std::to_string(line);
        GameObject* holder =
            Parts::Hidden(Parts::Child(&root, name.c_str(), 0.0f, kKillBarY - 150 - 30.0f * line));
        platform::ui::UiLabel* label = Parts::Label(holder, "Label", 300, 0, 0, 20);
        label->SetEffectStyle(platform::ui::UiLabel::Effect::Shadow);
        label->SetEffectColor(platform::ui::Color{0.0f, 0.0f, 0.0f, 0.8f});
        label->SetEffectDistance({2.0f, 2.0f});
    }
    // The side columns start below the button layer's 回城 and 剧情 with their captions (down to
    // 452), one slot each 80 points. The map's button shows only in the main battle and the quit
    // only in a side story: they share the first slot of the right.
    Parts::Hidden(Button(&root, "BtnSearchMap", "探索", 300, 400));
    Parts::Hidden(Button(&root, "BtnQuitSubStory", "退出", 300, 400));
    // The fast battle's slot: the button carries its place itself, as the other lent buttons do
    // (lent to the button layer, it keeps its local place there: at its holder's origin it stood
    // mid-screen on the hero), its count on its lower edge inside the slot. The buff's countdown
    // rides on the button's inner side, so it goes where the button goes and hides with it (the
    // button layer hides the button in a boss fight: the countdown stood alone there).
    constexpr float kFastX = 300;
    constexpr float kFastY = 320;
    GameObject* fast = Parts::Child(&root, "FastBattle");
    GameObject* fastButton =
        Parts::Hidden(Captioned(fast, "BtnFastBattle", "快速战斗", kFastX, kFastY));
    Parts::Label(fastButton, "Count", 100, 0, -26, 18);
    GameObject* fastTip = Parts::Hidden(Parts::Child(fast, "Tip", kFastX - 160, kFastY));
    Parts::Label(fastTip, "Label", 220, 0, 0, 20);
    Button(fastTip, "BtnHide", "", 100, 30);
    Parts::Label(Parts::Hidden(Parts::Child(&root, "FloorTimeRankTip", 140, 240)), "Label", 220, 0,
                 0, 20);
    GameObject* smartTip = Parts::Hidden(Parts::Child(&root, "SmartTip", -140, 160));
    Parts::Label(smartTip, "Label", 220, 0, 0, 20);
    Button(smartTip, "BtnHide", "", 100, 30);
    GameObject* banner = Parts::Hidden(Parts::Child(&root, "ArtFontCache", 0, 300));
    banner->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("KillCountBanner", kBannerController));
    GameObject* fonts = Parts::Child(banner, "txt");
    for (int n = 3; n <= BattleMenuLogic::LongestStreakShown; ++n)
        Parts::Hidden(
            Parts::Label(fonts, std::to_string(n).c_str(), 120, 0, 40, 48)->GetGameObject())
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText(std::to_string(n));
    GameObject* line = Parts::Hidden(Parts::Child(banner, "count", 0, -30));
    Parts::Label(line, "txt", 300, 0, 0, 24);
    Parts::Label(Parts::Child(line, "award", 0, -30), "label", 300, 0, 0, 20);
    Parts::Hidden(Button(&root, "BtnFloorTimeRank", "排行", 300, 240));
    Parts::Hidden(Button(&root, "BtnTimeScaler", "1", 300, 160));
    // The gift buttons' countdowns on their lower edge, as the chest's count: below it they ran
    // into the next button of the column.
    Parts::Label(Parts::Hidden(Captioned(&root, "BtnLimitGift", "限时礼包", -300, 400)), "Time",
                 120, 0, -26, 18);
    Parts::Label(Parts::Hidden(Captioned(&root, "BtnOnLineReward", "在线礼包", -300, 320)),
                 "countDown", 120, 0, -26, 18);
    GameObject* chest = Parts::Hidden(Parts::Child(&root, "BlessChest", -300, 240));
    Captioned(chest, "BtnBlessChest", "祝福宝箱", 0, 0);
    Parts::Label(chest, "Count", 48, 28, -28, 20);
    GameObject* hint = Parts::Child(&root, "FullEquipHint", 0, -400);
    GameObject* hintChild = Parts::Hidden(Parts::Child(hint, "Hint"));
    Button(hintChild, "BtnMelt", "", -60, 0);
    Button(hintChild, "BtnRefuse", "", 60, 0);
    GameObject* smart = Parts::Hidden(Parts::Child(&root, "SmartOnHook", -300, 160));
    Parts::Hidden(Button(smart, "BtnOpen", "", 0, 0));
    Parts::Hidden(Button(smart, "BtnClose", "", 0, 0));
    GameObject* buff = Parts::Hidden(Parts::Child(fastButton, "Buff", -74, 0));
    Parts::Label(buff, "Timer", 64, 0, 0, 18);
    // The idle rates at the top right, clear of the boss bar's icons on its left and of the magic
    // book's button; their flight starts below them, towards the centre, at each floor.
    GameObject* rates = Parts::Child(&root, "Rates", 270, 560);
    GameObject* goldRate = Parts::Hidden(Parts::Child(rates, "Gold", 0, 0));
    Parts::Label(goldRate, "Label", 160, 0, 0, 20);
    GameObject* expRate = Parts::Hidden(Parts::Child(rates, "Exp", 0, -30));
    Parts::Label(expRate, "Label", 160, 0, 0, 20);
    GameObject* fly = Parts::Hidden(Parts::Child(rates, "Fly", 0, 0));
    Parts::Child(fly, "BG", -150, -200);
    for (const auto& [name, target] : {std::pair{"Gold", goldRate}, std::pair{"Exp", expRate}}) {
        GameObject* flight = Instantiated(fly, BattleHud::PerGotRes, name, -150,
                                          target == goldRate ? -200.0f : -230.0f);
        flight->GetComponent<FlyPerGot>()->_targetPos = target->GetTransform();
    }
    // The start countdown's numbers, played over CountDownSeconds.
    GameObject* countDown = Parts::Hidden(Parts::Child(&root, "CountDownAnim", 0, 200));
    countDown->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("StartCountDown", kCountDownController));
    GameObject* skills = Parts::Child(&root, "Skills", 0, -670);
    for (int i = 0; i < kSkillSlots; ++i)
        Instantiated(skills, BattleHud::SkillButtonRes, std::to_string(i).c_str(),
                     -165.0f + 110.0f * static_cast<float>(i), 0);
    skills->AddComponent<UIShowSkillGroup>();
    Instantiated(&root, BattleHud::StatusGroupRes, "Status", 0, -580);
    HudFrameTargets::Current().Build(root);
}

}  // namespace

void BattleMenuLogic::RegisterTemplate() {
    ORVEX_MENU(MenuName, BattleMenuLogic, Layout);
}

}  // namespace Orvex::Data
