/*
 * Turns Unix timestamps and weekdays into whole-day results, relying on CodeExtensions to convert
 * between timestamps and dates. The timestamp form of DaySpan reduces both moments to their dates
 * and passes them to the DateTime form, which subtracts. CalcNearestWeekOfDay counts days back
 * from today.
 */
#include "framework/DateTimeTools.h"

#include "framework/CodeExtensions.h"

namespace VodraWebAPI {

std::int32_t DateTimeTools::DaySpan(std::int32_t before, std::int32_t after, bool returnAbs) {
    const platform::DateTime none;
    const platform::DateTime b = CodeExtensions::FromUnixTimestamp(none, before);
    const platform::DateTime a = CodeExtensions::FromUnixTimestamp(none, after);
    const platform::DateTime bDate(b.Year(), b.Month(), b.Day());
    const platform::DateTime aDate(a.Year(), a.Month(), a.Day());
    return DaySpan(bDate, aDate, returnAbs);
}

std::int32_t DateTimeTools::DaySpan(const platform::DateTime& beforeDT,
                                    const platform::DateTime& afterDT, bool returnAbs) {
    // Only dates count, so 23:59 to 00:01 the next day is 1.
    std::int32_t days = (afterDT.Date() - beforeDT.Date()).Days();
    if (returnAbs && days < 0)
        days = -days;
    return days;
}

std::int32_t DateTimeTools::CalcNearestWeekOfDay(const platform::DateTime& now,
                                                 platform::DayOfWeek dayOfWeek,
                                                 std::int32_t passHour) {
    const int d = static_cast<int>(now.DayOfWeek());
    const int target = static_cast<int>(dayOfWeek);
    int k = d - target;
    if (d == target)
        k = now.Hour() < passHour ? 7 : 0;
    // Days to go back: with d = 3 and target = 5, k is -2 and becomes 5.
    if (k < 0)
        k += 7;
    const platform::DateTime at(now.Year(), now.Month(), now.Day(), passHour, 0, 0);
    const std::int32_t b = CodeExtensions::ToUnixTimestamp(at);
    return b - k * 86400;
}

}  // namespace VodraWebAPI
