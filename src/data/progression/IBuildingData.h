// A player's building as the production count reads it; the player store's building record
// implements it. Instants are on the server-synchronised client clock.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/DateTime.h"

namespace Orvex::Data {

class IBuildingData {
public:
    virtual ~IBuildingData() = default;
    virtual std::uint32_t ID() const = 0;
    virtual std::uint32_t GetLevel() const = 0;
    virtual std::int32_t GetExpendTimes() const = 0;
    // When production was last collected; nothing when never.
    virtual std::optional<platform::DateTime> GetLastRewardTime() const = 0;
    // When the last upgrade finished; nothing when none has.
    virtual std::optional<platform::DateTime> GetLastEndUpgradeTime() const = 0;
};

}  // namespace Orvex::Data
