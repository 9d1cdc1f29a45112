/*
 * Decides whether a row is open by reading both window texts afresh on each call.
 */
#include "data/activities/ActivityConsumeTable.h"

#include "data/activities/ActivityTimeText.h"

namespace Orvex::Config {

bool ActivityConsumeTable::IsOpen(const ActivityConsumeConfig& row, platform::DateTime now) {
    using Form = ActivityTimeText::Lenient::Form;
    const auto start = ActivityTimeText::ReadLenient(row.starttime());
    const auto end = ActivityTimeText::ReadLenient(row.endtime());
    // The forms are tested first, so an unread date is never compared.
    return start.Read == Form::Date && end.Read == Form::Date && start.Date <= now &&
           now < end.Date;
}

}  // namespace Orvex::Config
