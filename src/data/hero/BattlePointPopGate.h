// The battle flow's switch for combat-power change pop-ups (GameManager.canPopBattlePointChange
// with its count of suspensions), as the buff aggregate and its batches see it. Until the battle
// flow installs its own, no pop-up shows (the first question logs that none is installed) and
// suspending does nothing.
#pragma once

#include <memory>

namespace Orvex::Data {

class BattlePointPopGate {
public:
    virtual ~BattlePointPopGate() = default;
    virtual bool CanPopBattlePointChange() = 0;
    // Clears the switch and counts one suspension.
    virtual void BeginTimeCannotPop() = 0;
    // Ends one suspension; the switch is set again when the last one ends.
    virtual void EndTimeCannotPop() = 0;

    // The installed gate's answer and calls; false and nothing without one. Main thread.
    static bool CanPop();
    static void Begin();
    static void End();
    // Installs `gate`; null goes back to no pop-ups.
    static void Install(std::shared_ptr<BattlePointPopGate> gate);
};

}  // namespace Orvex::Data
