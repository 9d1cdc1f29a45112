// OfflineRewardMenu ("OfflineReward"): what time away or a fast battle earned: the span, the gold,
// experience and equipment rows that carry something, the monsters knocked down and the floor
// bosses beaten. Closes on its button or by itself 3 seconds after any loading menu has gone;
// guides are off while it is up. Main thread.
#pragma once

#include <cstdint>

#include "battle/idle/OfflineReportMenu.h"

namespace Orvex::Message {
class ResponseMsg;
}

namespace Orvex::Data {

class OfflineRewardMenu : public OfflineReportMenu {
public:
    static constexpr const char* MenuName = "OfflineReward";
    static constexpr int FastBattleBaseMinutes = 120;
    static constexpr int FastBattleMaxExtraMinutes = 60;
    static constexpr int MonstersPerMinute = 20;

    OfflineRewardMenu() = default;
    OfflineRewardMenu(const OfflineRewardMenu& other) : OfflineReportMenu(other) {}
    PLATFORM_CLONABLE(OfflineRewardMenu)

    static void Register();

    void OnAwake() override;
    void Initialize(const Message::ResponseMsg& msg);
    void InitializeFastBattle(const Message::ResponseMsg& msg);
    using UI::MenuBase::unpopMe;
    void unpopMe(bool cached) override;

    // The minutes a fast battle stands for: 120 plus one per earlier fast battle, at most 180.
    static std::int32_t FastBattleMinutes(std::int32_t totalFastBattleCount);

private:
    // The part shared by both: the reward rows and the closing.
    void ShowRewards(const Message::ResponseMsg& msg);

    Row _gold, _exp, _equip;
};

}  // namespace Orvex::Data
