#include "battle/flow/BattleHudTargets.h"

#include "battle/flow/GameManager.h"
#include "framework/SeamRegistry.h"
#include "state/local/LocalSettings.h"

namespace Orvex::Data {
namespace {

// Not owned: the HUD must be taken out with Install(nullptr) before it is destroyed, or Current
// would return a dangling reference.
BattleHudTargets* installedHud = nullptr;
// Set only through SetProvided; Install does not touch it, so it can be true while no HUD is
// installed.
bool hudProvided = false;

}  // namespace

void BattleHudTargets::SetPlayer(Player*) {}
void BattleHudTargets::FadeIn() {}
void BattleHudTargets::FadeOut() {}
void BattleHudTargets::ShowKillProgress(GameMode) {}
void BattleHudTargets::DisableBossRage() {}
void BattleHudTargets::InitCountDown(platform::rx::ReactiveProperty<std::int32_t>&) {}
void BattleHudTargets::InitPlayerTargetHp(std::int32_t, Person*) {}
void BattleHudTargets::ShowSkills(bool) {}
void BattleHudTargets::HidePlayerHp(bool) {}
void BattleHudTargets::ResetState() {}
void BattleHudTargets::ShowExpAndGoldLabel(bool) {}
void BattleHudTargets::HideEnemyHP() {}
void BattleHudTargets::InitHero(Player&) {}
platform::Transform* BattleHudTargets::SkillSlot(std::int32_t) const {
    return nullptr;
}
void BattleHudTargets::ShowFastBattleTip() {}
// Without a HUD a card purchase still switches smart idle on: stored and told to the battle.
void BattleHudTargets::SetSmartOnHook(bool smartOnHook) {
    LocalSettings& settings = LocalSettings::Instance();
    // The setting is changed before the manager hears of it, so code reading it during
    // OnSmartHookChange finds the new value. Without a manager the choice is still saved.
    settings.SetSmartOnHook(smartOnHook);
    if (GameManager* manager = GameManager::Instance())
        manager->OnSmartHookChange(smartOnHook);
    settings.Save();
}
void BattleHudTargets::OnTrigHunter(bool) {}
void BattleHudTargets::ShowHunterInfo(const ShowHunterData&) {}
void BattleHudTargets::HideHunterInfo() {}
void BattleHudTargets::InitPortalSlider(platform::GameObject&, const platform::Vector3&,
                                        platform::rx::ReactiveProperty<float>&) {}
void BattleHudTargets::HidePortalSlider(bool) {}
bool BattleHudTargets::OnTop() {
    return false;
}

BattleHudTargets& BattleHudTargets::Current() {
    static BattleHudTargets standIn;
    return installedHud != nullptr ? *installedHud : standIn;
}

void BattleHudTargets::Install(BattleHudTargets* hud) {
    installedHud = hud;
}

bool BattleHudTargets::Installed(const BattleHudTargets* hud) {
    // Compares identity, so a HUD can find out whether it is still the current one before removing
    // itself. Passing null asks whether none is installed.
    return installedHud == hud;
}

void BattleHudTargets::SetProvided(bool value) {
    hudProvided = value;
}

bool BattleHudTargets::Provided() {
    return hudProvided;
}

// Passes Provided() as an expression, where the other target interfaces pass a constant false.
ORVEX_SEAM_METHODS(BattleHudTargets, BattleHudTargets::Current(),
                   ("battle/hud", BattleHudTargets::Provided(), SetPlayer, FadeIn, FadeOut,
                    ShowKillProgress, DisableBossRage, InitCountDown, InitPlayerTargetHp,
                    ShowSkills, HidePlayerHp, ResetState, ShowExpAndGoldLabel, HideEnemyHP,
                    InitHero, SkillSlot, ShowFastBattleTip, SetSmartOnHook, OnTrigHunter,
                    ShowHunterInfo, HideHunterInfo, InitPortalSlider, HidePortalSlider, OnTop));

}  // namespace Orvex::Data
