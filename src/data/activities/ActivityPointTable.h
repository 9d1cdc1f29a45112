// The point activity of a new player's first days (row 1): its window in days after registration,
// its reward tiers, and its tasks by id and by kind.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Configs/ActivityPoint.pb.h"
#include "data/activities/ActivityPointType.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ActivityPointTable final : public ConfigSingleton<ActivityPointTable, ActivityPoint> {
public:
    ORVEX_CONFIG_TABLE(ActivityPointTable)

    // Row 1 only: the day counts (a text that is not a whole number fails), the daily task ids, the
    // tasks by kind and by id (an id twice fails). Without row 1 the map's key-not-found error.
    void Prepare() override;

    const ActivityPointConfig& Config() const { return Contents().At(1u); }
    std::int32_t StartDayTime() const { return _startDayTime; }
    std::int32_t EndDayTime() const { return _endDayTime; }
    const std::vector<std::uint32_t>& DailyActivity() const { return _dailyActivity; }

    // The ids of the kind's tasks in config order; an empty list when none has it.
    std::vector<std::uint32_t> GetPointTaskByType(ActivityPointType type) const;
    // The task; "没有id为{id}的积分活动配置" without one.
    const ActivityPointTask& GetPointTask(std::uint32_t id) const;

    // The kind of a task id; `unknown` for an id outside the fixed ranges.
    static ActivityPointType PointTypeOf(std::uint32_t id, ActivityPointType unknown);
    ActivityPointType PointType(const ActivityPointTask& task) const;
    static bool IsDaily(const ActivityPointTask& task) { return task.type() == 1; }
    // The task is met at progress: a duel position from 1 to MissionParam, else MissionParam or more.
    bool IsMet(const ActivityPointTask& task, std::int32_t progress) const;

private:
    std::int32_t _startDayTime = 0;
    std::int32_t _endDayTime = 0;
    std::vector<std::uint32_t> _dailyActivity;
    std::unordered_map<ActivityPointType, std::vector<std::uint32_t>> _allTaskCachedByType;
    std::unordered_map<std::uint32_t, const ActivityPointTask*> _allTaskCache;
    std::unordered_map<const ActivityPointTask*, ActivityPointType> _pointTypes;
};

}  // namespace Orvex::Config
