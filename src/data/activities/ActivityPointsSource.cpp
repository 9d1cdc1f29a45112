/*
 * Forwards the point activity reads to ActivityPointTable, fetching the table anew on each call
 * and keeping nothing here, with the task kind crossing this boundary as a plain number.
 */
#include "data/activities/ActivityPointsSource.h"

#include "data/activities/ActivityPointTable.h"
#include "data/idle/TowerLoadedTable.h"

namespace Orvex::Config {

std::int32_t ActivityPointsSource::StartDayTime() const {
    return TowerLoadedTable::Of<ActivityPointTable>()->StartDayTime();
}
std::int32_t ActivityPointsSource::EndDayTime() const {
    return TowerLoadedTable::Of<ActivityPointTable>()->EndDayTime();
}

std::vector<std::uint32_t> ActivityPointsSource::GetPointTaskByType(std::int32_t type) const {
    return TowerLoadedTable::Of<ActivityPointTable>()->GetPointTaskByType(
        static_cast<ActivityPointType>(type));
}

// The kind is worked out by the table from the task's row, then narrowed to its number, so a Tower
// task comes back with 8.
ConfigsExtensionsActivityPoints::PointTask ActivityPointsSource::GetPointTask(
    std::uint32_t id) const {
    const auto table = TowerLoadedTable::Of<ActivityPointTable>();
    const ActivityPointTask& task = table->GetPointTask(id);
    return {task.missionparam(), static_cast<std::int32_t>(table->PointType(task))};
}

}  // namespace Orvex::Config
