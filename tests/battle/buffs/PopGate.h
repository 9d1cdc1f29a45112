// The battle flow's combat-power pop-up switch as GameManager keeps it, for the buff aggregate's
// tests and benchmark: allowed at first; a suspension clears it, the end of the last one sets it
// again.
#pragma once

#include "data/hero/BattlePointPopGate.h"

namespace Orvex::Data::Test {

class PopGate final : public BattlePointPopGate {
public:
    bool CanPopBattlePointChange() override { return canPop; }
    void BeginTimeCannotPop() override {
        canPop = false;
        ++count;
    }
    void EndTimeCannotPop() override {
        if (count < 2)
            canPop = true;
        if (count > 0)
            --count;
    }
    bool canPop = true;
    int count = 0;
};

}  // namespace Orvex::Data::Test
