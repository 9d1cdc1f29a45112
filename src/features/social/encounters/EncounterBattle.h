// EncounterBattle: the encounter scheduler's hold on the running battle: the battle manager's
// flags, the battle HUD, the floor boss, and the met player's pooled character with its name tag
// ("ghostEncounterBtn" under the HUD, made once and then only shown and hidden).
#pragma once

#include <memory>

#include "features/social/encounters/IEncounterBattle.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class Player;

class EncounterBattle final : public IEncounterBattle {
public:
    static constexpr const char* PersonNameRes = "UI/UIPersonName";
    static constexpr float TagHeight = 150;
    static constexpr int TagSize = 200;
    // The HUD's button columns take this much of each side of the screen (their buttons 300 off the
    // centre, captions 110 wide): the tag keeps between them, off their captions, and on the screen.
    static constexpr float SideColumn = 115;

    EncounterBattle();
    ~EncounterBattle() override;

    platform::rx::ReactiveProperty<std::int32_t>& ShowCurrentFloor() override;
    platform::rx::ReactiveProperty<bool>& RunBackGround() override;
    bool HudExists() const override;
    bool IsGuideFloor() const override;
    bool BossExists() const override;
    bool IsBoss(const Person* target) const override;
    bool IsInNextFloor() const override;
    void SpawnEncounter(const SimpleUserData& summary, DamageHook hook) override;
    bool HasEncounterPlayer() const override;
    void HideTag() override;
    void StartFight() override;
    void WalkOff() override;
    void DestroyEncounter() override;

    Player* EncounterPlayer() const { return _encounterPlayer.Get(); }
    platform::GameObject* Tag() const { return _ghostEncounterBtn.Get(); }

    // The name tag's resource, built in code; once per process.
    static void RegisterTag();

private:
    void SpawnEncounterBtn(const SimpleUserData& summary);
    void RemoveHooks();

    // Stand-ins while no battle manager exists.
    std::unique_ptr<platform::rx::ReactiveProperty<std::int32_t>> _noFloor;
    std::unique_ptr<platform::rx::ReactiveProperty<bool>> _noBackground;
    platform::WeakRef<Player> _encounterPlayer;
    platform::WeakRef<platform::GameObject> _ghostEncounterBtn;
    platform::SubscriptionToken _normalHook = 0;
    platform::SubscriptionToken _skillHook = 0;
};

}  // namespace Orvex::Data
