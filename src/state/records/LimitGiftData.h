// One limited-time gift: its key, unlock time and whether it was bought.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class LimitGiftData final {
public:
#define ORVEX_LIMIT_GIFT_DATA_MEMBERS(X)   \
    X(V, std::uint32_t, Key, 0)            \
    X(V, platform::DateTime, UnlockTime, ) \
    X(R, bool, IsBought, false)

    LimitGiftData();
    ORVEX_RECORD_MEMBERS(ORVEX_LIMIT_GIFT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
