// The tower's box reward menu as the battle's quit clears it: one interface, implemented and
// installed by the tower area. Without it the stand-in does nothing.
#pragma once

#include <memory>

namespace Orvex::Data {

class BattleTowerTargets {
public:
    virtual ~BattleTowerTargets() = default;

    // The cached box reward menu taken out of the battle group, when it was shown.
    virtual void ClearBoxAwardMenu();

    // The installed implementation, else the stand-in.
    static BattleTowerTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleTowerTargets> targets);
};

}  // namespace Orvex::Data
