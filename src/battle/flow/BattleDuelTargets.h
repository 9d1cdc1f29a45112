// The duel screen as the finished duel refreshes it: one interface, implemented and installed by
// the duel area. Without it the stand-in does nothing.
#pragma once

#include <memory>

namespace Orvex::Data {

class BattleDuelTargets {
public:
    virtual ~BattleDuelTargets() = default;

    // The open duel screen (DuelMenuLogic) back on its duel tab, its ranking reloaded when asked;
    // nothing without the screen.
    virtual void RefreshDuelMenu(bool reloadRanking);

    // The installed implementation, else the stand-in.
    static BattleDuelTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleDuelTargets> targets);
};

}  // namespace Orvex::Data
