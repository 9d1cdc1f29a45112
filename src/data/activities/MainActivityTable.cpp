/*
 * Finds the first row in table order whose dates contain the given moment; RowAt falls back to the
 * table's first row, so it gives null only for an empty table.
 */
#include "data/activities/MainActivityTable.h"

namespace Orvex::Config {

const MainActivityConfig* MainActivityTable::OpenRow(platform::DateTime now) const {
    for (const auto& entry : Contents()) {
        const MainActivityConfig& row = entry.value();
        platform::DateTime start;
        platform::DateTime end;
        // Both ends are inclusive, and a row with an unreadable date is skipped.
        if (platform::DateTime::TryParse(row.starttime(), start) &&
            platform::DateTime::TryParse(row.endtime(), end) && start <= now && now <= end)
            return &row;
    }
    return nullptr;
}

const MainActivityConfig* MainActivityTable::RowAt(platform::DateTime now) const {
    if (const auto* open = OpenRow(now))
        return open;
    return Contents().empty() ? nullptr : &Contents().EntryAt(0).value();
}

}  // namespace Orvex::Config
