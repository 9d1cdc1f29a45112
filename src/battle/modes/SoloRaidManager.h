// The solo raid's manager while the raid screen's own is not installed: the difficulty of the raid
// code, the last boss winning the raid once (the hero untouchable 2 s and locked), and the finish:
// "/Raid/Win" with the battle's records, then the result (the victory screen with the rewards, or
// the failure screen; a pop-up or bar behind the town) and the way back to the town. The finish goes
// on without rewards when no reply comes in time (logged).
#pragma once

#include <cstdint>
#include <memory>

#include "battle/flow/RaidManagers.h"

namespace Orvex::Config {
class DifficultyConfig;
}

namespace Orvex::Data {

class SoloRaidManager final : public RaidManagerSolo {
public:
    static constexpr std::int32_t RaidSoloSettlement = 12;
    // A reply the report has not given in this much unscaled time counts as failed.
    static constexpr float REPORT_WAIT = 30.0f;

    // Null (logged) for a code whose series or difficulty the solo table lacks.
    static std::shared_ptr<RaidManagerSolo> Make(std::int32_t mapCode);

    const Config::DifficultyConfig* DifficultyCfg() const override { return _row; }
    std::uint32_t MapStyleId() const override { return _mapStyle; }
    void KillBoss(bool isLastBoss) override;
    platform::Routine OnRaidFinish(bool win) override;

    std::int32_t MapCode() const { return _mapCode; }

private:
    SoloRaidManager(std::int32_t mapCode, const Config::DifficultyConfig* row,
                    std::uint32_t mapStyle)
        : _mapCode(mapCode), _row(row), _mapStyle(mapStyle) {}

    std::int32_t _mapCode = 0;
    const Config::DifficultyConfig* _row = nullptr;
    std::uint32_t _mapStyle = 0;
    bool _won = false;
};

}  // namespace Orvex::Data
