// The battle HUD as the battle drives it: one interface, implemented by the HUD itself.
#pragma once

#include <cstdint>

#include "battle/flow/GameMode.h"
#include "platform/base/Vector3.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class Person;
class Player;
struct ShowHunterData;

// The battle HUD (BattleMenuLogic) as the battle flow, the modes and the idle battle drive it. The
// HUD implements it itself: it installs itself when it becomes active and takes itself out when it
// is destroyed. Without a HUD the stand-in answers: it does nothing (answers null or false), except
// SetSmartOnHook, which still stores the choice and tells the battle.
class BattleHudTargets {
public:
    virtual ~BattleHudTargets() = default;

    virtual void SetPlayer(Player* hero);
    virtual void FadeIn();
    virtual void FadeOut();
    virtual void ShowKillProgress(GameMode mode);  // m_ShowKillProgress.ShowByGameMode
    virtual void DisableBossRage();
    // UIShowKillProgress.InitCountDown: the seconds left shown and followed.
    virtual void InitCountDown(platform::rx::ReactiveProperty<std::int32_t>& restTime);
    // UIShowKillProgress.InitPlayerTargetHp: the keep-HP panel's target and the person's HP shown.
    virtual void InitPlayerTargetHp(std::int32_t targetHpPercent, Person* person);
    // BattleMenuLogic.m_ShowSkills shown or hidden.
    virtual void ShowSkills(bool show);
    virtual void HidePlayerHp(bool hide);
    virtual void ResetState();
    virtual void ShowExpAndGoldLabel(bool show);
    virtual void HideEnemyHP();
    // The skill and status panels on the new hero, and its HP bar shown.
    virtual void InitHero(Player& hero);
    // The slot of the skill group at that index; null without one.
    virtual platform::Transform* SkillSlot(std::int32_t index) const;
    // The fast-battle tip shown.
    virtual void ShowFastBattleTip();
    // BattleMenuLogic.SetSmartOnHook: the smart-idle toggle (stores and applies the choice).
    virtual void SetSmartOnHook(bool smartOnHook);
    // The hunter wave: the map-search button hidden while in it, its info panel shown or hidden.
    virtual void OnTrigHunter(bool inHunter);
    virtual void ShowHunterInfo(const ShowHunterData& data);  // ShowHunterInfo(true, data)
    virtual void HideHunterInfo();                            // ShowHunterInfo(false, none)
    // A slider following `portal` at `offset`, showing `progress` (0 to 1).
    virtual void InitPortalSlider(platform::GameObject& portal, const platform::Vector3& offset,
                                  platform::rx::ReactiveProperty<float>& progress);
    virtual void HidePortalSlider(bool hide);
    // The HUD tops the battle menu group, whose root is active.
    virtual bool OnTop();

    // The installed HUD, else the stand-in.
    static BattleHudTargets& Current();
    // The live HUD (not owned: it takes itself out before it goes); null puts the stand-in back.
    static void Install(BattleHudTargets* hud);
    static bool Installed(const BattleHudTargets* hud);
    // The executable has a HUD that installs itself (what the seam listing reports).
    static void SetProvided(bool provided);
    static bool Provided();
};

}  // namespace Orvex::Data
