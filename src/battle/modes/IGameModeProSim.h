// The simulated main battle: the main floor process with the hero bringing all three supporters.
// Nothing selects it: the Simulate mode keeps no pair.
#pragma once

#include "battle/modes/IGameModeProUlmarch.h"

namespace Orvex::Data {

class IGameModeProSim final : public IGameModeProUlmarch {
protected:
    platform::Routine PostProc(Progress onProgress, int currentFloor) override;
};

}  // namespace Orvex::Data
