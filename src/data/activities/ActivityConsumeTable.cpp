#include "data/activities/ActivityConsumeTable.h"

namespace Orvex::Config {

bool ActivityConsumeTable::IsOpen(const ActivityConsumeConfig& row, platform::DateTime now) {
    platform::DateTime start, end;
    return platform::DateTime::TryParse(row.starttime(), start) &&
           platform::DateTime::TryParse(row.endtime(), end) && start <= now && now < end;
}

}  // namespace Orvex::Config
