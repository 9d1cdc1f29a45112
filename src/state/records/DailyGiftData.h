// The daily gift activity state: the offered keys and indexes, today's purchases, when the gift was
// last refreshed, and the flag a refresh raises last (never lowered).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class DailyGiftData final {
public:
#define ORVEX_DAILY_GIFT_DATA_MEMBERS(X) \
    X(C, std::int32_t, Key, )            \
    X(C, std::int32_t, Indexes, )        \
    X(R, std::int32_t, BuyCount, 0)      \
    X(R, bool, IsNeedRefresh, false)     \
    X(V, platform::DateTime, LastRefreshTime, )

    DailyGiftData();
    ORVEX_RECORD_MEMBERS(ORVEX_DAILY_GIFT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
