// The solo raid's manager: the difficulty of the raid code, the last boss winning the raid once (the
// hero untouchable 2 s and locked), and the finish: "/Raid/Win" with the battle's records, then the
// result (the victory screen and the reward pop-up, or the failure screen; a pop-up or bar behind the
// town) and the way back to the town. A win waits for the report's end; a refused or failed report
// ends it without rewards.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/flow/RaidManagers.h"

namespace Orvex::Config {
class DifficultyConfig;
}

namespace Orvex::Raid {

class SoloRaid final : public Data::RaidManagerSolo {
public:
    static constexpr std::int32_t RaidSoloSettlement = 12;
    static constexpr std::int32_t RewardTitleText = 10789, QuestText = 10790;
    static constexpr std::int32_t DefeatBehindText = 10791;

    // Null (logged) for a code whose series or difficulty the solo table lacks.
    static std::shared_ptr<Data::RaidManagerSolo> Make(std::int32_t mapCode);

    const Config::DifficultyConfig* DifficultyCfg() const override { return _row; }
    std::uint32_t MapStyleId() const override { return _mapStyle; }
    // Only the last boss matters: it wins the raid.
    void KillBoss(bool isLastBoss) override;
    // Once only; a second call does nothing.
    void Win();
    platform::Routine OnRaidFinish(bool win) override;

    std::int32_t MapCode() const { return _mapCode; }

private:
    SoloRaid(std::int32_t mapCode, const Config::DifficultyConfig* row, std::uint32_t mapStyle)
        : _mapCode(mapCode), _row(row), _mapStyle(mapStyle) {}

    std::int32_t _mapCode = 0;
    const Config::DifficultyConfig* _row = nullptr;
    std::uint32_t _mapStyle = 0;
    bool _isReported = false;
};

}  // namespace Orvex::Raid
