// The player state as start-up, logout and the work after login read it: the signed-in player's
// model, the tower model and the per-player local stores.
#pragma once

#include "app/AppSeams.h"

namespace Orvex::App {

class AppPlayerState final : public IPlayerState {
public:
    void Clear() override;
    std::uint32_t Id() override;
    std::int32_t Level() override;
    std::int32_t CurrentLevel() override;
    bool HasUnfinishedGuides() override;
    std::uint32_t GuildId() override;
    std::string GuildName() override;
    std::uint32_t LastGuildId() override;
    void SetLastGuildId(std::uint32_t id) override;
    void ResetDailyEncounterCount() override;
    bool FirstChargeRewardGet() override;
    double TotalRecharge() override;
    bool IsSystemUnlocked(int bit) override;
    std::int32_t UniqueLevel() override;
    void ShowKickMsg() override;

    // Makes this the app's player state (one instance for the run).
    static void Install();
};

}  // namespace Orvex::App
