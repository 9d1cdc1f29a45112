// The HUD's panels as the battle drives them: the player, the hunter, the bars, the floor's targets
// and the mode's buttons.
#include "battle/hud/BattleMenuLogic.h"

#include <exception>
#include <string>
#include <utility>

#include "battle/actors/Person.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudFrameTargets.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/support/Skill6690.h"
#include "battle/team/Player.h"
#include "data/hero/TargetConfigTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "framework/FlintExtensions.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {

using platform::GameObject;

namespace {

// Goes by the numeric value of the mode: 10 and 20 count as sub-stories, 9 and 21 do not, and
// Encounter is refused whatever its value. Renumbering GameMode, or adding a mode inside that
// range, therefore changes which buttons OnModeChanged shows.
bool IsSubStory(GameMode mode) {
    const auto m = static_cast<std::int32_t>(mode);
    return m >= 10 && m <= 20 && mode != GameMode::Encounter;
}

// The listed modes plus whatever IsSubStory accepts. A new mode numbered outside 10 to 20 keeps
// the smart idle group hidden until it is listed here.
bool SmartOnHookMode(GameMode mode) {
    switch (mode) {
        case GameMode::Ulmarch:
        case GameMode::FightWithBoss:
        case GameMode::Mystery:
        case GameMode::Raid:
        case GameMode::RaidSolo:
        case GameMode::Hunter:
        case GameMode::GuildBoss:
        case GameMode::TowerUlmarch:
        case GameMode::ResourceRaid:
        case GameMode::WorldBoss:
        case GameMode::WorldBossSingle:
            return true;
        default:
            return IsSubStory(mode);
    }
}

}  // namespace

// The weak reference is empty before a hero is set and again once that hero is destroyed, and both
// cases take the fallback. The fallback only stores the player; unlike SetPlayer it binds no head
// bar, status row or skill row. The result is null when there is neither a hero nor a battle flow.
Player* BattleMenuLogic::GetPlayer() {
    if (!_player) {
        if (GameManager* manager = GameManager::Instance())
            _player = manager->ControllPlayer();
    }
    return _player.Get();
}

// Null only drops the kept hero: the rows stay bound as they were, and the next GetPlayer asks the
// battle flow again.
void BattleMenuLogic::SetPlayer(Player* player) {
    _player = player;
    if (player == nullptr)
        return;
    ShowPlayerHP(player);
    if (auto* status = ShowStatus())
        status->Init(player->person());
    if (auto* skills = ShowSkills())
        skills->Init(player);
}

void BattleMenuLogic::ResetState() {
    UIShowKillProgress* progress = ShowKillProgress();
    MonsterManager* monsters = MonsterManager::Instance();
    if (progress != nullptr && monsters != nullptr)
        progress->ShowState(monsters->KillMonsterCount.Value());
}

// Showing with null `data` brings the panel up with the contents it already has. Hiding ends the
// bindings before the object is switched off.
void BattleMenuLogic::ShowHunterInfo(bool show, const ShowHunterData* data) {
    UIShowHunterPanel* panel = ShowHunterPanel();
    if (panel == nullptr)
        return;
    if (show) {
        panel->GetGameObject()->SetActive(true);
        if (data != nullptr)
            panel->Init(*data);
        return;
    }
    panel->Dispose();
    panel->GetGameObject()->SetActive(false);
}

void BattleMenuLogic::InitPortalSlider(platform::GameObject* target,
                                       const platform::Vector3& offset,
                                       platform::rx::ReactiveProperty<float>& value) {
    UIShowSlider* bar = PortalHp();
    if (bar == nullptr)
        return;
    // HidePortalSlider may have left the bar's object inactive, so it is switched on before it is
    // bound.
    bar->GetGameObject()->SetActive(true);
    bar->Show(target, offset, value);
}

void BattleMenuLogic::HidePortalSlider(bool hide) {
    if (UIShowSlider* bar = PortalHp())
        bar->GetGameObject()->SetActive(!hide);
}

// Undoes both ways of hiding, the inactive object and the bar's own hide flag. HidePlayerHp sets
// only the flag, whereas HideEnemyHP switches the whole object off.
void BattleMenuLogic::ShowPlayerHP(Player* player) {
    UIShowHp* bar = PlayerHp();
    if (player == nullptr || bar == nullptr)
        return;
    bar->GetGameObject()->SetActive(true);
    bar->SetHide(false);
    bar->ShowHP(player->person(), nullptr);
}

void BattleMenuLogic::HidePlayerHp(bool hide) {
    if (UIShowHp* bar = PlayerHp())
        bar->SetHide(hide);
}

void BattleMenuLogic::HideEnemyHP() {
    if (UIShowHp* bar = MonsterHp())
        bar->GetGameObject()->SetActive(false);
}

// Plays the state, then disables the animator after FadeSeconds through a named coroutine run by
// the battle flow. Without a battle flow the state still plays, but the animator stays enabled.
void BattleMenuLogic::Fade(const char* stateName) {
    platform::Animator* animator = HudAnimator();
    if (animator == nullptr)
        return;
    GameManager* manager = GameManager::Instance();
    // Ends the wait of an earlier fade. With fades at 0 s and 3 s, the first wait would otherwise
    // disable the animator at 4 s, one second into the second fade; now it happens at 7 s.
    if (manager != nullptr)
        manager->StopCoroutine("BattleMenuFade");
    // An earlier fade that ran its full time left the animator disabled, so it is enabled again
    // before playing.
    animator->SetEnabled(true);
    animator->Play(stateName);
    if (manager == nullptr)
        return;
    platform::WeakRef<platform::Animator> target = animator;
    // The animator comes in as a parameter, not a capture: the coroutine keeps its own copy of a
    // parameter, while captures would die with this lambda when Fade returns.
    auto settle = [](platform::WeakRef<platform::Animator> anim) -> platform::Routine {
        co_await platform::WaitForSeconds{FadeSeconds};
        // The HUD can be destroyed during the wait, which empties the weak reference.
        if (anim)
            anim->SetEnabled(false);
    };
    manager->StartCoroutine("BattleMenuFade", settle(target));
}

void BattleMenuLogic::OnTrigHunter(bool isInHunter) {
    UI::Show(BtnSearchMap(), !isInHunter);
}

void BattleMenuLogic::OnBtnCastleClicked(platform::GameObject* button,
                                         std::function<void()> onQuit) {
    (void)button;
    Log("btn_castle clicked");
    HudFrameTargets::Current().ResetFrame(*GetGameObject());
    // `onQuit` is handed over only when a battle flow exists; without one it is dropped uncalled.
    if (GameManager* manager = GameManager::Instance())
        manager->QuitGame(std::move(onQuit));
}

void BattleMenuLogic::GetButtonsBack(const std::vector<platform::GameObject*>& btns) {
    if (GameObject* progress = KillProgress()) {
        for (GameObject* button : btns)
            if (button != nullptr)
                button->GetTransform()->SetParent(progress->GetTransform(), false);
    }
    // Must follow the loop: if `btns` held the hint or the fast-battle button, the loop has just
    // put it under the progress panel, and these steps move it on to its own parent.
    if (GameObject* hint = FullEquipHintGo())
        hint->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
    if (GameObject* fast = BtnFastBattle(); fast != nullptr && BtnFastBattleAnimator() != nullptr)
        fast->GetTransform()->SetParent(BtnFastBattleAnimator()->GetTransform(), false);
}

// The row is chosen from the user data, not from a floor given by the caller. `text` is written
// only when a row exists, and null asks just whether there is one.
bool BattleMenuLogic::HasFloorTarget(std::string* text) const {
    auto table = Config::TargetConfigTable::Instance();
    if (!table)
        return false;
    const auto* row = table->GetTargetByFloor(UserData::Instance());
    if (row != nullptr && text != nullptr)
        *text = row->description();
    return row != nullptr;
}

// Empty `text` leaves the label's wording alone, which lets OnModeChanged switch visibility only.
// The label's parent is toggled, so whatever else sits under it goes with the line.
void BattleMenuLogic::ShowFloorTargets(bool shown, const std::string& text) {
    for (int line = 0; line < FloorTargetLines; ++line) {
        platform::ui::UiLabel* label = FloorTarget(line);
        if (label == nullptr)
            continue;
        if (shown && !text.empty())
            label->SetText(text);
        if (platform::Transform* parent = label->GetTransform()->Parent())
            parent->GetGameObject()->SetActive(shown);
    }
}

void BattleMenuLogic::OnFloorChanged(std::int32_t floor) {
    if (platform::ui::UiLabel* title = Title(); title != nullptr && Floor() != nullptr) {
        // An exception while building the title is logged and the old title stays; the targets and
        // the skill guide below are still updated. If either table is missing, the title is just
        // the floor text without a scene name.
        try {
            auto stages = Config::StageTable::Instance();
            auto styles = Config::MapStyleConfigTable::Instance();
            std::string scene;
            if (stages && styles)
                scene = Flint::FlintExtensions::ToLocalization(
                    styles->GetScene(stages->GetStageByFloor(floor).map()).name());
            title->SetText(scene + UI::TranslationManager::FormatById(FloorTitleText, floor));
        } catch (const std::exception& e) {
            Log(std::string("no title for floor ") + std::to_string(floor) + ": " + e.what());
        }
    }
    std::string text;
    const bool target = HasFloorTarget(&text);
    ShowFloorTargets(target, text);
    CheckSkillGuide(floor);
}

void BattleMenuLogic::OnModeChanged(GameMode mode) {
    UI::Show(SmartOnHookGo(), SmartOnHookMode(mode));
    // Passes no text, so the line keeps what OnFloorChanged last wrote.
    ShowFloorTargets(mode == GameMode::Ulmarch && HasFloorTarget(), {});
    UI::Show(BtnQuitSubStory(), IsSubStory(mode));
    UI::Show(BtnTimeScaler(), mode == GameMode::FightWithPlayer);
    ShowBlessChest();
}

// Reads the mode from the battle itself, so callers need not pass it; without a battle the mode is
// None and the chest is hidden.
void BattleMenuLogic::ShowBlessChest() {
    const GameMode mode = CurrentMode();
    const bool modeShows =
        mode == GameMode::Ulmarch || mode == GameMode::Encounter || mode == GameMode::Hunter;
    UI::Show(BlessChestGo(), UserData::Instance().BlessChestCount()->Value() > 0 && modeShows);
}

// Can be called repeatedly: each guided slot ends with at most one new glow, tied to the cooldown
// of the skill now in it.
void BattleMenuLogic::CheckSkillGuide(std::int32_t floor) {
    Player* hero = GetPlayer();
    // LastGuideFloor is 4, so floor 4 still lays glows and floor 5 onwards removes them. This
    // branch needs no hero.
    if (floor >= LastGuideFloor + 1) {
        for (int i = 0; i < GuideSlots; ++i) {
            if (platform::Transform* slot = SkillSlot(i))
                if (auto* glow =
                        slot->GetGameObject()->GetComponentInChildren<UIShowSkillEffect>(true))
                    GameObject::Destroy(glow->GetGameObject());
        }
        return;
    }
    if (hero == nullptr || hero->person() == nullptr)
        return;
    PersonSkill* skills = hero->person()->personSkill();
    for (int i = 0; i < GuideSlots; ++i) {
        platform::Transform* slot = SkillSlot(i);
        if (slot == nullptr)
            continue;
        Skill* skill = skills != nullptr ? skills->SkillAt(i) : nullptr;
        auto cd = skill != nullptr ? skill->CurrentCd() : nullptr;
        auto* old = slot->GetGameObject()->GetComponentInChildren<UIShowSkillEffect>(true);
        // The same cooldown means the glow already fits the skill, so it is kept. A slot without a
        // skill has a null cooldown, which is compared the same way, so repeated calls do not
        // stack glows there either.
        if (old != nullptr && old->ShowData.CD == cd)
            continue;
        if (old != nullptr)
            GameObject::Destroy(old->GetGameObject());
        // Loaded only once a slot needs a new glow; if it cannot be loaded, the slot is left
        // without one.
        auto prefab = platform::Resources::Load<platform::Prefab>(BattleHud::SkillGlowRes);
        if (!prefab)
            continue;
        GameObject* go = prefab->Instantiate(slot->GetGameObject());
        go->GetTransform()->SetLocalScale({1, 1, 1});
        go->SetActive(true);
        if (auto* glow = go->GetComponent<UIShowSkillEffect>())
            glow->Init(ShowSkillData{{}, {}, cd});
    }
}

// The overload without arguments finds the panel, this one passes it the mode. As in the three
// methods below, a layout without the panel makes the call do nothing.
void BattleMenuLogic::ShowKillProgress(GameMode mode) {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->ShowByGameMode(mode);
}

void BattleMenuLogic::DisableBossRage() {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->DisableBossRage();
}

// Passed on by reference, so the panel is given the caller's own property, not a snapshot of the
// time.
void BattleMenuLogic::InitCountDown(platform::rx::ReactiveProperty<std::int32_t>& restTime) {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->InitCountDown(restTime);
}

void BattleMenuLogic::InitPlayerTargetHp(std::int32_t targetHpPercent, Person* person) {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->InitPlayerTargetHp(targetHpPercent, person);
}

// Switches the skill group's object only; binding it to a hero is done in SetPlayer.
void BattleMenuLogic::ShowSkills(bool show) {
    if (UIShowSkillGroup* skills = ShowSkills())
        skills->GetGameObject()->SetActive(show);
}

}  // namespace Orvex::Data
