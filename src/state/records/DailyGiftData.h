// The daily gift activity state: when the gift was last refreshed.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class DailyGiftData final {
public:
#define ORVEX_DAILY_GIFT_DATA_MEMBERS(X) X(V, platform::DateTime, LastRefreshTime, )

    DailyGiftData();
    ORVEX_RECORD_MEMBERS(ORVEX_DAILY_GIFT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
