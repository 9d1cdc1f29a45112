// DailyTaskBase: the per-task component base the daily task service would attach, one class per
// task id or growth line in its registries. Both registries are empty in this system, so no
// component is ever made; the base keeps its record, a debug copy of the value and a changed flag.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/FlintBehaviour.h"

namespace Orvex::Data {
class TaskData;
}

namespace Orvex::Tasks {

class DailyTaskBase : public Flint::FlintBehaviour {
public:
    // Adds the registered class's component to an object.
    using ComponentClass = std::function<DailyTaskBase*(platform::GameObject& object)>;

    DailyTaskBase() = default;
    DailyTaskBase(const DailyTaskBase& other)
        : Flint::FlintBehaviour(other),
          debugVal(other.debugVal),
          status(other.status),
          isValueChanged(other.isValueChanged) {}
    PLATFORM_CLONABLE(DailyTaskBase)

    static std::map<std::uint32_t, ComponentClass>& taskTable();
    static std::map<std::uint32_t, ComponentClass>& growthTaskTable();
    // The class registered for a task id (growth line), or none.
    static const ComponentClass* getTaskType(std::uint32_t taskId);
    static const ComponentClass* getGrowthTaskType(std::uint32_t series);

    void Init(std::shared_ptr<Data::TaskData> value);
    // Clears the changed flag and answers the record.
    const std::shared_ptr<Data::TaskData>& CurrentStatus();
    // Where a task's class reads its config parameter; nothing in the base.
    virtual void InitParam(std::int32_t param) { (void)param; }

    std::int32_t debugVal = 0;
    std::shared_ptr<Data::TaskData> status;
    bool isValueChanged = false;

protected:
    void increaseStatusValue();
    void AddStatusValue(std::int32_t addVal);
    void SetStatusValue(std::int32_t value);
    // Value and debug copy to 0; the changed flag stays.
    void ResetStatusValue();
};

}  // namespace Orvex::Tasks
