// The encounter scheduler as the battle drives it: one interface, implemented and installed by the
// encounter area (EncounterManager behind it). Without it the stand-in does nothing.
#pragma once

#include <memory>

namespace Orvex::Data {

class BattleEncounterTargets {
public:
    virtual ~BattleEncounterTargets() = default;

    // EncounterManager.Init: the main battle's checks start.
    virtual void Init();
    // EncounterManager.Clear: the battle ends or the player logs out.
    virtual void Clear();
    // EncounterManager.OnFigthWithBoss: a floor boss fight begins.
    virtual void OnBossFight();

    // The installed scheduler, else the stand-in.
    static BattleEncounterTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleEncounterTargets> targets);
};

}  // namespace Orvex::Data
