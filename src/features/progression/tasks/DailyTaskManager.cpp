/*
 * Sorts the day's task records into claimable, in progress, untouched and claimed, and answers
 * lists or a ranking from that. A record's state is worked out on demand from its value, its claim
 * flag and the target in the config table, so no cached state has to follow a change of value. The
 * queries reach the collection through TaskStatus, which runs Initialize when it holds none yet,
 * so they need not wait for Start. Ranking rearranges the shared collection itself, so its other
 * holders see the new order too.
 */
#include "features/progression/tasks/DailyTaskManager.h"

#include <stdexcept>
#include <string>

#include "data/progression/DailyTaskConfigTable.h"
#include "features/progression/tasks/DailyTaskBase.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserData.h"
#include "state/records/TaskData.h"

namespace Orvex::Tasks {
namespace {

// Looks the target up on each call, so IsComplete and IsDoing throw while the table is not loaded;
// IsNotDoing and IsRewarded do not consult it.
std::int32_t CountOf(const Data::TaskData& t) {
    const auto table = Config::DailyTaskConfigTable::Instance();
    if (!table)
        throw std::logic_error("the daily task (DailyTaskConfig) table is not loaded");
    return table->GetDailyTask(t.ID()).count();
}

}  // namespace

const DailyTaskManager::EventKey DailyTaskManager::EVT_DAILY_TASK_CHANGE{};

bool DailyTaskManager::IsComplete(const Data::TaskData& t) {
    // The target is read before the claim flag, so even a claimed record needs its row in the
    // table.
    const std::int32_t count = CountOf(t);
    return !t.Reward()->Value() && t.Value()->Value() >= count;
}
bool DailyTaskManager::IsDoing(const Data::TaskData& t) {
    const std::int32_t count = CountOf(t);
    return t.Value()->Value() < count && t.Value()->Value() > 0;
}
bool DailyTaskManager::IsNotDoing(const Data::TaskData& t) {
    return t.Value()->Value() == 0;
}
bool DailyTaskManager::IsRewarded(const Data::TaskData& t) {
    return t.Reward()->Value();
}

// With a target of 5, an unclaimed 5 goes before 3, 3 before 0, and a claimed 5 last; comparing 3
// with the unclaimed 5 gives 1.
int DailyTaskManager::Compare(const Data::TaskData& a, const Data::TaskData& b) {
    if (IsComplete(a))
        return IsComplete(b) ? 0 : -1;
    if (IsDoing(a)) {
        if (IsComplete(b))
            return 1;
        return IsDoing(b) ? 0 : -1;
    }
    if (IsNotDoing(a)) {
        if (IsRewarded(b))
            return -1;
        return IsNotDoing(b) ? 0 : 1;
    }
    if (IsRewarded(a))
        return IsRewarded(b) ? 0 : 1;
    return 0;
}

void DailyTaskManager::Start() {
    Initialize();
}

void DailyTaskManager::Initialize() {
    if (_initialized)
        return;
    // Components already on the object go at once, so that the ones attached below are not
    // doubled.
    for (DailyTaskBase* component : GetGameObject()->GetComponents<DailyTaskBase>())
        platform::Component::DestroyImmediate(component);
    dailyTaskComps.clear();
    taskStatus = Data::UserData::Instance().DailyTasks();
    if (taskStatus) {
        for (const Record& t : *taskStatus)
            addTaskBase(t);
    }
    // Set last: if attaching throws, the next call starts over and first removes what was already
    // attached.
    _initialized = true;
}

const Data::Collection<DailyTaskManager::Record>& DailyTaskManager::TaskStatus() {
    if (!taskStatus)
        Initialize();
    return taskStatus;
}

void DailyTaskManager::ResetDailyTask() {
    Flint::FlintLog::Log("ResetDailyTask");
    Initialize();
}

void DailyTaskManager::addTaskBase(const Record& t) {
    // A null record, or an id with no registered class, attaches nothing.
    const DailyTaskBase::ComponentClass* make = t ? DailyTaskBase::getTaskType(t->ID()) : nullptr;
    if (make == nullptr)
        return;
    DailyTaskBase* component = (*make)(*GetGameObject());
    component->Init(t);
    dailyTaskComps.push_back(component);
}

std::vector<DailyTaskManager::Record> DailyTaskManager::GetCompleteTask() {
    std::vector<Record> complete;
    for (const Record& t : *TaskStatus()) {
        if (t && IsComplete(*t))
            complete.push_back(t);
    }
    CheckTaskComplete(complete);
    return complete;
}

std::vector<DailyTaskManager::Record> DailyTaskManager::GetRewardedTask() {
    std::vector<Record> rewarded;
    for (const Record& t : *TaskStatus()) {
        if (t && IsRewarded(*t))
            rewarded.push_back(t);
    }
    return rewarded;
}

const Data::Collection<DailyTaskManager::Record>& DailyTaskManager::GetRankedTask() {
    auto& records = *TaskStatus();
    for (int n = records.Count(); n >= 2; --n) {
        for (int i = 1; i < n; ++i) {
            // Copies of both pointers are taken because the first Set overwrites the slot that the
            // second one still needs.
            const Record before = records[i - 1];
            const Record after = records[i];
            // Only a result of 1 swaps, which keeps records of equal rank in their order. A null
            // slot is never moved.
            if (before && after && Compare(*before, *after) == 1) {
                records.Set(i - 1, after);
                records.Set(i, before);
            }
        }
    }
    return TaskStatus();
}

void DailyTaskManager::ReportTaskStatus() {
    std::string text = "ReportTaskStatus:";
    for (const Record& t : *TaskStatus()) {
        if (t)
            text += " " + std::to_string(t->ID()) + "=" + std::to_string(t->Value()->Value()) +
                    (t->Reward()->Value() ? "(claimed)" : "");
    }
    Flint::FlintLog::Log(text);
}

void DailyTaskManager::CheckTaskComplete(const std::vector<Record>& list) {
    for (const Record& t : list) {
        if (IsComplete(*t))
            break;
    }
}

std::optional<std::vector<DailyTaskManager::Record>> DailyTaskManager::ChangedTaskStatus() {
    if (isChangeStatusGetted)
        return std::nullopt;
    isChangeStatusGetted = true;
    return changedTaskStatus;
}

}  // namespace Orvex::Tasks
