// The field's map style and whether the town's menus cover it, as the battle's start, respawn and
// results use them: one interface, implemented and installed by the battle flow's install. Without
// it the stand-in does nothing and answers that the town is not on screen.
#pragma once

#include <memory>

#include "platform/engine/Routine.h"

namespace Orvex::Config {
class OneMapStyleConfig;
}

namespace Orvex::Data {

class BattleFieldTargets {
public:
    using Style = const Config::OneMapStyleConfig*;

    virtual ~BattleFieldTargets() = default;

    virtual void SetEnvironment(Style style);
    virtual void SetFog(bool enable);
    virtual void SetQuality(bool highQuality, Style style);
    virtual platform::Routine LerpToNewEnvironment(Style style);
    // The town's fog back after a finite battle.
    virtual void SetMainSenceFog();
    // The town's menu group is on screen (its root active): the player is not watching the battle.
    virtual bool TownMenusActive();

    // The installed implementation, else the stand-in.
    static BattleFieldTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleFieldTargets> targets);
};

}  // namespace Orvex::Data
