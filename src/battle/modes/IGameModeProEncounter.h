// The encounter inside the main battle: the main floor process with its own hero deaths. The first
// of the two main heroes to fall decides: the hero's fall reports a loss, the opponent's a win
// whose reply the victory waits for (a refused win report ends it as a loss). Either way the battle
// goes back to the main mode and the treasure-map search screen opens.
#pragma once

#include "battle/modes/IGameModeProUlmarch.h"

namespace Orvex::Data {

class IGameModeProEncounter final : public IGameModeProUlmarch {
public:
    static constexpr std::int32_t kEncounterSettlement = 6;
    static constexpr std::int32_t kLoseText = 10086;

protected:
    void OnPlayerDie(Player& player) override;

private:
    static platform::Routine EncountFail();
    static platform::Routine EncountSuccess();
    // Back to the main mode, the loss shown (a floating text over the town, else the failure
    // screen), then the search screen.
    static platform::Routine LeaveAsLoss(bool respawn);
};

}  // namespace Orvex::Data
