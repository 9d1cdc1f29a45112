#include "data/activities/ActivityPointsSource.h"

#include <stdexcept>

#include "data/activities/ActivityPointTable.h"

namespace Orvex::Config {

namespace {

std::shared_ptr<const ActivityPointTable> Table() {
    auto table = ActivityPointTable::Instance();
    if (!table)
        throw std::logic_error("the activity-point table (ActivityPoint) is not loaded");
    return table;
}

}  // namespace

std::int32_t ActivityPointsSource::StartDayTime() const {
    return Table()->StartDayTime();
}
std::int32_t ActivityPointsSource::EndDayTime() const {
    return Table()->EndDayTime();
}

std::vector<std::uint32_t> ActivityPointsSource::GetPointTaskByType(std::int32_t type) const {
    return Table()->GetPointTaskByType(static_cast<ActivityPointType>(type));
}

ConfigsExtensionsActivityPoints::PointTask ActivityPointsSource::GetPointTask(
    std::uint32_t id) const {
    const auto table = Table();
    const ActivityPointTask& task = table->GetPointTask(id);
    return {task.missionparam(), static_cast<std::int32_t>(table->PointType(task))};
}

}  // namespace Orvex::Config
