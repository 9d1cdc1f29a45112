/*
 * Decides whether a play mode's window is open by reading both of its texts leniently and
 * comparing them either as fixed dates or as offsets from the server's start. Nothing is cached,
 * and an unreadable text closes the window instead of raising.
 */
#include "data/activities/ActivityTimeTable.h"

#include "data/activities/ActivityTimeText.h"

namespace Orvex::Config {

bool ActivityTimeTable::IsActivityEnabled(platform::DateTime serverStartTime,
                                          platform::DateTime currentTime,
                                          ActivityTimeType key) const {
    using Form = ActivityTimeText::Lenient::Form;
    const auto* entry = Contents().Find(static_cast<std::uint32_t>(key));
    if (entry == nullptr)
        return false;
    const auto start = ActivityTimeText::ReadLenient(entry->value().starttime());
    const auto end = ActivityTimeText::ReadLenient(entry->value().endtime());
    if (start.Read == Form::Date && end.Read == Form::Date)
        return start.Date <= currentTime && currentTime < end.Date;
    if (start.Read == Form::Duration && end.Read == Form::Duration) {
        const platform::DateTime from = ActivityTimeText::AddRounded(serverStartTime, start.Span);
        // The end counts from the opening, not from the server's start: 1 day and 2 days give day
        // 1 up to, but not including, day 3.
        return from <= currentTime && currentTime < ActivityTimeText::AddRounded(from, end.Span);
    }
    return false;
}

}  // namespace Orvex::Config
