/*
 * Decides whether a limited or an on-sale gift can still be bought, from its bought flag and the
 * client clock.
 */
#include "state/records/GiftAvailability.h"

#include "data/shop/LimitGiftTable.h"
#include "framework/ClientTime.h"
#include "state/records/LimitGiftData.h"
#include "state/records/OnsaleGiftData.h"

namespace Orvex::Data {

bool GiftAvailability::Available(const LimitGiftData& gift) {
    const auto table = Config::LimitGiftTable::Instance();
    const auto* row = table ? table->GetLimitGiftConfig(gift.Key()) : nullptr;
    // The last moment counts: unlocked at 12:00 with a time of 30, the gift is still available at
    // exactly 12:30.
    return row != nullptr && !gift.IsBought()->Value() &&
           gift.UnlockTime() + platform::TimeSpan::FromMinutes(row->time()) >=
               Flint::ClientTime::Now();
}

bool GiftAvailability::Available(const OnsaleGiftEntryData& entry) {
    const platform::DateTime now = Flint::ClientTime::Now();
    // Here the end is excluded, unlike above.
    return now >= entry.StartTime() && now < entry.EndTime() && !entry.IsBought()->Value();
}

}  // namespace Orvex::Data
