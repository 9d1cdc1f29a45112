// The client run's report as the battle feeds it: one interface, implemented and installed by the
// run (its battle lines). Without it the stand-in does nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace Orvex::Message {
class BossReward;
}

namespace Orvex::Data {

class BattleRunTargets {
public:
    virtual ~BattleRunTargets() = default;

    // A floor of the main battle cleared: its boss reward has arrived.
    virtual void FloorCleared(std::int32_t floor, const Message::BossReward& reward);

    // The installed implementation, else the stand-in.
    static BattleRunTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleRunTargets> targets);
};

}  // namespace Orvex::Data
