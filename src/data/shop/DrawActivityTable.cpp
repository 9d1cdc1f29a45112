/*
 * Finds the draw activity running at a given time. Prepare parses each row's period once, and the
 * lookups read the parsed dates by row address, so they need rows of this table.
 */
#include "data/shop/DrawActivityTable.h"

#include "data/activities/ActivityTimeText.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void DrawActivityTable::Prepare() {
    _dates.clear();
    for (const auto& e : Contents()) {
        _dates[&e.value()] = {ActivityTimeText::ReadDate(e.value().starttime()),
                              ActivityTimeText::ReadDate(e.value().endtime())};
    }
}

platform::DateTime DrawActivityTable::StartDate(const DrawActivityConfig& row) const {
    return PreparedPart(_dates, row, "DrawActivity row").first;
}

platform::DateTime DrawActivityTable::EndDate(const DrawActivityConfig& row) const {
    return PreparedPart(_dates, row, "DrawActivity row").second;
}

const DrawActivityConfig* DrawActivityTable::GetDrawActivity(platform::DateTime now) const {
    for (const auto& e : Contents()) {
        // Throws std::out_of_range for a row that Prepare has not read, so Prepare must follow
        // each change of the contents.
        const auto& [start, end] = _dates.at(&e.value());
        if (start <= now && end >= now)
            return &e.value();
    }
    return nullptr;
}

}  // namespace Orvex::Config
