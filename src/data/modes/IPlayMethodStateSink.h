// What the play-method replies write into the player's state: attempts and purchases of the trial,
// boss-fight and raid modes, diamonds, item totals, the trial code and one boss-fight progress entry.
// The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class IPlayMethodStateSink : public IItemCountSink {
public:
    virtual ~IPlayMethodStateSink() = default;

    virtual void SetTrialChance(std::int32_t value) = 0;
    virtual void SetTrialBuyDaily(std::uint32_t value) = 0;
    virtual void SetBossFightChance(std::int32_t value) = 0;
    virtual void SetBossFightBuyDaily(std::uint32_t value) = 0;
    virtual void SetRaidChance(std::int32_t value) = 0;
    virtual void SetRaidBuyDaily(std::uint32_t value) = 0;
    virtual void SetDiamond(std::int64_t value) = 0;
    virtual void SetDiamondConsume(std::int64_t value) = 0;
    virtual void SetTrial(std::int32_t code) = 0;
    // The boss-fight progress entry of a boss: difficulties won.
    virtual void SetBossFightProgress(std::uint32_t bossId, std::int32_t value) = 0;
};

}  // namespace Orvex::Data
