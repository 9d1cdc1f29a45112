// Whether a limited gift or an on-sale entry is on offer now, on the client clock.
#pragma once

namespace Orvex::Data {

class LimitGiftData;
class OnsaleGiftEntryData;

struct GiftAvailability {
    // Its LimitGift row exists, it is not bought and the unlock plus the row's minutes is not yet
    // past (the end instant still counts).
    static bool Available(const LimitGiftData& gift);
    // From StartTime on, before EndTime, not bought.
    static bool Available(const OnsaleGiftEntryData& entry);
};

}  // namespace Orvex::Data
