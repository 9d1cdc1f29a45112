// The gifts on sale under one key: each entry (by its index in the gift's configured entries) with
// its offer window and whether it was bought.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/DateTime.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class OnsaleGiftEntryData final {
public:
#define ORVEX_ONSALE_GIFT_ENTRY_DATA_MEMBERS(X) \
    X(V, std::int32_t, Id, 0)                   \
    X(V, platform::DateTime, StartTime, )       \
    X(V, platform::DateTime, EndTime, )         \
    X(R, bool, IsBought, false)

    OnsaleGiftEntryData();
    ORVEX_RECORD_MEMBERS(ORVEX_ONSALE_GIFT_ENTRY_DATA_MEMBERS)
};

class OnsaleGiftData final {
public:
    using EntryList = std::vector<std::shared_ptr<OnsaleGiftEntryData>>;
#define ORVEX_ONSALE_GIFT_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Key, 0)           \
    X(L, EntryList, Gifts, )

    OnsaleGiftData();
    ORVEX_RECORD_MEMBERS(ORVEX_ONSALE_GIFT_DATA_MEMBERS)
};

}  // namespace Orvex::Data
