// DailyTaskManager: the scene-wide view of the day's task records (the same collection as
// UserData::DailyTasks): the complete and the claimed records, and the records ranked complete,
// doing, not doing, claimed. It would attach one DailyTaskBase per task from the base's
// registry, which is empty here; nothing else calls it. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/FlintSingleton.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {
class TaskData;
}

namespace Orvex::Tasks {

class DailyTaskBase;

class DailyTaskManager : public Flint::FlintSingleton<DailyTaskManager> {
public:
    using Record = std::shared_ptr<Data::TaskData>;
    struct EventKey {};
    // The change event's key; nothing publishes or listens to it.
    static const EventKey EVT_DAILY_TASK_CHANGE;

    DailyTaskManager() = default;
    DailyTaskManager(const DailyTaskManager& other)
        : Flint::FlintSingleton<DailyTaskManager>(other) {}
    PLATFORM_CLONABLE(DailyTaskManager)

    void Start() override;

    // Logs, then initialises (nothing after the first time).
    void ResetDailyTask();
    // Attaches the component class registered for the record's id, when there is one.
    void addTaskBase(const Record& t);
    // Unclaimed records at or past their target / claimed records, in collection order. A record the
    // daily task table lacks fails with the table's message.
    std::vector<Record> GetCompleteTask();
    std::vector<Record> GetRewardedTask();
    // Sorts the collection in place (stable, through its replace operation) and answers it.
    const Data::Collection<Record>& GetRankedTask();
    void ReportTaskStatus();
    // The first read answers the (never filled) list of changes, every later read none.
    std::optional<std::vector<Record>> ChangedTaskStatus();

    // -1, 0 or 1: where record a goes relative to b.
    static int Compare(const Data::TaskData& a, const Data::TaskData& b);
    static bool IsComplete(const Data::TaskData& t);
    static bool IsDoing(const Data::TaskData& t);
    static bool IsNotDoing(const Data::TaskData& t);
    static bool IsRewarded(const Data::TaskData& t);

    bool isChangeStatusGetted = false;

private:
    const Data::Collection<Record>& TaskStatus();
    void CheckTaskComplete(const std::vector<Record>& list);
    void Initialize();

    Data::Collection<Record> taskStatus;
    std::vector<DailyTaskBase*> dailyTaskComps;
    bool _initialized = false;
    std::vector<Record> changedTaskStatus;
};

}  // namespace Orvex::Tasks
