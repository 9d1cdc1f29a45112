/*
 * Looks up component classes by id in two registries, and edits a task record through
 * SetStatusValue, which raises a changed flag that CurrentStatus lowers when it hands the record
 * out.
 */
#include "features/progression/tasks/DailyTaskBase.h"

#include <utility>

#include "state/records/TaskData.h"

namespace Orvex::Tasks {
namespace {

const DailyTaskBase::ComponentClass* Registered(
    const std::map<std::uint32_t, DailyTaskBase::ComponentClass>& table, std::uint32_t key) {
    // With find, asking for an unknown key adds no empty entry, as operator[] would.
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::map<std::uint32_t, DailyTaskBase::ComponentClass>& DailyTaskBase::taskTable() {
    static std::map<std::uint32_t, ComponentClass> table;
    return table;
}

std::map<std::uint32_t, DailyTaskBase::ComponentClass>& DailyTaskBase::growthTaskTable() {
    static std::map<std::uint32_t, ComponentClass> table;
    return table;
}

const DailyTaskBase::ComponentClass* DailyTaskBase::getTaskType(std::uint32_t taskId) {
    return Registered(taskTable(), taskId);
}

const DailyTaskBase::ComponentClass* DailyTaskBase::getGrowthTaskType(std::uint32_t series) {
    return Registered(growthTaskTable(), series);
}

void DailyTaskBase::Init(std::shared_ptr<Data::TaskData> value) {
    status = std::move(value);
    // A null record is accepted and shows as 0, but the value methods below dereference status and
    // need a real one.
    debugVal = status ? status->Value()->Value() : 0;
}

const std::shared_ptr<Data::TaskData>& DailyTaskBase::CurrentStatus() {
    isValueChanged = false;
    return status;
}

void DailyTaskBase::increaseStatusValue() {
    AddStatusValue(1);
}

void DailyTaskBase::AddStatusValue(std::int32_t addVal) {
    // With 4 recorded, adding 3 stores 7.
    SetStatusValue(status->Value()->Value() + addVal);
}

void DailyTaskBase::SetStatusValue(std::int32_t value) {
    status->Value()->SetValue(value);
    isValueChanged = true;
    debugVal = value;
}

void DailyTaskBase::ResetStatusValue() {
    status->Value()->SetValue(0);
    debugVal = 0;
}

}  // namespace Orvex::Tasks
