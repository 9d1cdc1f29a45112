/*
 * Writes draw results into the signed-in player's counters. SetDrawCounter and SetChallengeCounts
 * store the totals they are given, whereas CountPoolDraw adds to the pool's own record, so calling
 * it twice for one draw counts that draw twice.
 */
#include "state/sinks/UserDataDrawSink.h"

#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

void UserDataDrawSink::SetDrawCounter(DrawCounter counter, std::int64_t value) {
    UserData& user = UserData::Instance();
    // The counters are 32-bit properties, so a value must fit that range to be kept unchanged.
    const auto i32 = static_cast<std::int32_t>(value);
    switch (counter) {
        case DrawCounter::TotalDrawCount:
            return user.TotalDrawCount()->SetValue(i32);
        case DrawCounter::TotalTenConsecutivelyDrawCount:
            return user.TotalTenConsecutivelyDrawCount()->SetValue(i32);
        case DrawCounter::DailyFreeDrawCount:
            return user.DailyFreeDrawCount()->SetValue(i32);
        case DrawCounter::DrawCountBeforeLegendInActivity:
            return user.DrawCountBeforeLegendInActivity()->SetValue(i32);
        case DrawCounter::HaveDrawTargetLegendInActivity:
            // Tests the full 64-bit value, not the narrowed one: 4294967296 narrows to 0 but still
            // sets the flag.
            return user.HaveDrawTargetLegendInActivity()->SetValue(value != 0);
    }
}

void UserDataDrawSink::CountPoolDraw(std::uint32_t poolId, bool ten) {
    const auto record = UserData::Instance().GetDrawCountSafely(poolId);
    // A ten-draw adds 1, not 10, and leaves the single-draw total alone.
    if (ten)
        record->set_totaltenconsecutivelydrawcount(record->totaltenconsecutivelydrawcount() + 1);
    else
        record->set_totaldrawcount(record->totaldrawcount() + 1);
}

void UserDataDrawSink::SetChallengeCounts(std::uint32_t, std::int64_t successCount,
                                          std::int64_t freeSuccessCount) {
    const auto& record = *UserData::Instance().ActivityDatas2();
    record.RaidSuccess()->SetValue(static_cast<std::int32_t>(successCount));
    record.FreeSuccessCount()->SetValue(static_cast<std::int32_t>(freeSuccessCount));
}

}  // namespace Orvex::Data
