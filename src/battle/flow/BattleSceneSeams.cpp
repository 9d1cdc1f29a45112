#include "battle/flow/BattleSceneSeams.h"

#include "battle/flow/GameManager.h"
#include "framework/SeamRegistry.h"
#include "state/local/LocalSettings.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleHudTargets>& InstalledHud() {
    static std::shared_ptr<BattleHudTargets> installed;
    return installed;
}

}  // namespace

BattleSceneSeams& BattleSceneSeams::Current() {
    static BattleSceneSeams seams;
    return seams;
}

void BattleSceneSeams::Reset() {
    Current() = {};
    BattleHudTargets::Install(nullptr);
}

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
platform::Transform* BattleHudTargets::SkillSlot(std::int32_t) {
    return nullptr;
}
void BattleHudTargets::ShowFastBattleTip() {}
// Without a HUD a card purchase still switches smart idle on: stored and told to the battle.
void BattleHudTargets::SetSmartOnHook(bool smartOnHook) {
    LocalSettings& settings = LocalSettings::Instance();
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
    return InstalledHud() ? *InstalledHud() : standIn;
}

void BattleHudTargets::Install(std::shared_ptr<BattleHudTargets> hud) {
    InstalledHud() = std::move(hud);
}

ORVEX_SEAM_SLOTS(BattleSceneSeams, BattleSceneSeams::Current(),
                 ("hub", ShowMainMenuButton, ShowAsMainOrBattle, ShowUlmarchButtons,
                  ClearTownLeftovers, MainMenuOnTop, PopUpBar, MagicBookPressed, MagicBookButton,
                  ShowMagicBookButton),
                 ("tower", ClearBoxAwardMenu),
                 ("encounters", ClearEncounters, InitEncounters, EncountersBossFight),
                 ("debug/client", FloorCleared), ("debug/modes", ModeFinished),
                 ("battle/effects", ClearToFuzzy, FuzzyToClear, DestroyAllEffect),
                 ("battle/flow", SetEnvironment, SetFog, SetQuality, LerpToNewEnvironment,
                  SetMainSenceFog, TownMenusActive),
                 ("battle/results", OpenFloorLoading, FloorLoadingProgress, CloseFloorLoading,
                  PlayBattleMask, FloorBossSettlement, PopFloorReward, ModeSettlement,
                  WorldBossSettlement, DuelSettlement, OpenDrugReward, ActivitySettlement),
                 ("duel", DuelMenuRefresh),
                 ("guide", CheckUnfinishedGuides, ShowStoryDialog, BuildStoryScene));

ORVEX_SEAM_METHODS(BattleHudTargets, BattleHudTargets::Current(),
                   ("battle/hud", false, SetPlayer, FadeIn, FadeOut, ShowKillProgress,
                    DisableBossRage, InitCountDown, InitPlayerTargetHp, ShowSkills, HidePlayerHp,
                    ResetState, ShowExpAndGoldLabel, HideEnemyHP, InitHero, SkillSlot,
                    ShowFastBattleTip, SetSmartOnHook, OnTrigHunter, ShowHunterInfo, HideHunterInfo,
                    InitPortalSlider, HidePortalSlider, OnTop));

}  // namespace Orvex::Data
