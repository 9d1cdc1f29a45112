// The mode driver's view of a finished mode: one interface, implemented and installed by the
// driver while it runs a mode. Without it the stand-in does nothing.
#pragma once

#include <memory>

#include "battle/flow/GameMode.h"

namespace Orvex::Data {

class BattleDriverTargets {
public:
    virtual ~BattleDriverTargets() = default;

    // A finite mode has shown its result.
    virtual void ModeFinished(GameMode mode, bool won);

    // The installed implementation, else the stand-in.
    static BattleDriverTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleDriverTargets> targets);
};

}  // namespace Orvex::Data
