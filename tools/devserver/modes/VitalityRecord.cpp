/*
 * Refills a record's stored hunts from the time elapsed since its timestamp, so no timer has to
 * run. The overload taking the server works out the period and cap, and the other does the
 * arithmetic and moves the timestamp on.
 */
#include "devserver/modes/VitalityRecord.h"

#include <algorithm>

#include "data/modes/HunterTable.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {

void CatchUpVitality(Orvex::Data::CharacterDataProto& record, std::int32_t periodMinutes,
                     std::int32_t cap, platform::DateTime now) {
    const std::int64_t points = record.vitalityhp();
    if (points >= cap || !record.has_vitalityhptime() || periodMinutes <= 0) {
        if (periodMinutes > 0)
            SetTimestamp(record.mutable_vitalityhptime(), now);
        return;
    }
    const std::int64_t from = record.vitalityhptime().seconds();
    const std::int64_t elapsed = now.ToUnixTimeSeconds() - from;
    if (elapsed < 0) {
        // A time ahead of the server's (a clock set back) counts from now.
        SetTimestamp(record.mutable_vitalityhptime(), now);
        return;
    }
    const std::int64_t period = std::int64_t{periodMinutes} * 60;
    // With 3 points, a period of 10 minutes and 25 minutes elapsed, 1500 / 600 gives 2. Under a
    // cap of 5 that fills the store and the time becomes now; under a cap of 9 the time moves on
    // 1200 seconds, so the odd 300 still count.
    const std::int64_t added = std::min<std::int64_t>(elapsed / period, cap - points);
    if (added <= 0)
        return;
    record.set_vitalityhp(static_cast<std::int32_t>(points + added));
    if (points + added >= cap)
        SetTimestamp(record.mutable_vitalityhptime(), now);
    else
        SetTimestamp(record.mutable_vitalityhptime(),
                     platform::DateTime::FromUnixTimeSeconds(from + added * period));
}

void CatchUpVitality(const DevServer& server, Orvex::Data::CharacterDataProto& record,
                     platform::DateTime now) {
    const auto hunter = ServerTable<Orvex::Config::HunterTable>(server);
    const auto& row = hunter->HunterConfig();
    // Summed in 64 bits and clamped below, so a large expansion cannot overflow the cap.
    const std::int64_t cap = std::int64_t{row.apmax()} + std::max(0, record.vitalityexpansion());
    CatchUpVitality(record, static_cast<std::int32_t>(row.apcd()),
                    static_cast<std::int32_t>(std::min<std::int64_t>(cap, INT32_MAX)), now);
}

}  // namespace devserver
