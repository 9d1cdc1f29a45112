/*
 * Builds activity time windows, either from a pair of config texts or by looking up a festival's
 * raid in the loaded ActivityConfigTable.
 */
#include "data/activities/ActivityTimeHelper.h"

#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityTimeText.h"

namespace Orvex::Config {

ActivityTimeHelper ActivityTimeHelper::Read(std::string_view startTime, std::string_view endTime) {
    using Form = ActivityTimeText::Lenient::Form;
    ActivityTimeHelper window;
    const auto start = ActivityTimeText::ReadLenient(startTime);
    // Only the start text sets this. If the start is a date and the end a duration, the span is
    // stored but GetEndTime uses EndDate, which stays at its default.
    window.IsRealTime = start.Read == Form::Date;
    if (start.Read == Form::Date)
        window.StartDate = start.Date;
    else if (start.Read == Form::Duration)
        window.StartTimeSpan = start.Span;
    const auto end = ActivityTimeText::ReadLenient(endTime);
    if (end.Read == Form::Date)
        window.EndDate = end.Date;
    else if (end.Read == Form::Duration)
        window.EndTimeSpan = end.Span;
    return window;
}

std::optional<ActivityTimeHelper> ActivityTimeHelper::FindRaidWindow(ActivityType festival,
                                                                     RaidType raid) {
    const auto table = ActivityConfigTable::Instance();
    const OneBigActivityConfig* row = table ? table->GetBigActivityConfig(festival) : nullptr;
    const ActivityRaidConfig* window =
        row ? ActivityConfigTable::GetRaidConfig(*row, raid) : nullptr;
    // A missing table, festival row or raid config all arrive here as null, so the table is used
    // below only when it was loaded.
    if (window == nullptr)
        return std::nullopt;
    return table->RaidTime(*window);
}

}  // namespace Orvex::Config
