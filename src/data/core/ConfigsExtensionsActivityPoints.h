// What the config extensions read of the activity-point table (ActivityPoint.Config): the window of
// the point activity after registration and its tasks by kind. The data area of activities
// implements it over its table and installs it with ConfigsExtensions::SetActivityPoints; each read
// fails as the table fails.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::Config {

class ConfigsExtensionsActivityPoints {
public:
    // The fields of an ActivityPointTask that the recount check reads.
    struct PointTask {
        std::int32_t MissionParam = 0;  // target of the task
        std::int32_t PointType = 0;     // its ActivityPointType
    };

    virtual ~ConfigsExtensionsActivityPoints() = default;

    // StartDayTime and EndDayTime: days after the player's registration.
    virtual std::int32_t StartDayTime() const = 0;
    virtual std::int32_t EndDayTime() const = 0;
    // GetPointTaskByType(type): the ids of the tasks of that kind in config order (empty when none).
    virtual std::vector<std::uint32_t> GetPointTaskByType(std::int32_t type) const = 0;
    // GetPointTask(id); an id without row throws the table's "没有id为{0}的积分活动配置".
    virtual PointTask GetPointTask(std::uint32_t id) const = 0;
};

}  // namespace Orvex::Config
