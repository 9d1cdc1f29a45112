// TowerOfflineRewardMenu ("TowerOfflineReward"): what the tower party achieved while the player was
// away: the span, the monsters knocked down, and the experience, boxes and floors when there are
// any. Closes on its button or by itself 3 seconds after any loading menu has gone. Main thread.
#pragma once

#include "battle/idle/OfflineReportMenu.h"

namespace Orvex::Message {
class TowerResponseMsg;
}

namespace Orvex::Tower {

class TowerOfflineRewardMenu : public Data::OfflineReportMenu {
public:
    static constexpr const char* MenuName = "TowerOfflineReward";

    TowerOfflineRewardMenu() = default;
    TowerOfflineRewardMenu(const TowerOfflineRewardMenu& other) : Data::OfflineReportMenu(other) {}
    PLATFORM_CLONABLE(TowerOfflineRewardMenu)

    static void Register();

    void OnAwake() override;
    // Fills the lines from the offline settlement and starts the timed close; returns at once.
    void Initialize(const Message::TowerResponseMsg& msg);

    Row _exp, _box;
};

}  // namespace Orvex::Tower
