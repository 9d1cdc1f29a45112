/*
 * Converts the weekly tasks to the wire record and back, so that rules can work on the record
 * while the task objects stay the same. Wire and Write must skip the same null tasks, because
 * entries carry over by position and Write does not compare ids.
 */
#include "state/records/SearchMapWeekTaskDefine.h"

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(OneTaskDefine, ORVEX_ONE_TASK_DEFINE_MEMBERS)
ORVEX_RECORD_MEMBERS_DEFINE(SearchMapWeekTaskDefine, ORVEX_SEARCH_MAP_WEEK_TASK_DEFINE_MEMBERS)

OneTaskDefine::OneTaskDefine() {
    InitMembersOnce();
    CreateMembers();
}

SearchMapWeekTaskDefine::SearchMapWeekTaskDefine() {
    InitMembersOnce();
    CreateMembers();
}

std::shared_ptr<OneTaskDefine> SearchMapWeekTaskDefine::Find(std::uint32_t id) const {
    for (const auto& task : Tasks_) {
        if (task && task->ID() == id)
            return task;
    }
    return nullptr;
}

SearchMapWeekTask SearchMapWeekTaskDefine::Wire() const {
    SearchMapWeekTask record;
    for (const auto& task : Tasks_) {
        if (!task)
            continue;
        auto* one = record.add_tasks();
        one->set_id(task->ID());
        one->set_progress(task->Progress()->Value());
        one->set_rewardget(task->RewardGet()->Value());
    }
    return record;
}

void SearchMapWeekTaskDefine::Write(const SearchMapWeekTask& record) {
    // Entries pair up by position: Wire lists the tasks in order, and the rules never reorder.
    std::size_t at = 0;
    for (const auto& task : Tasks_) {
        // A null task uses up no entry: for tasks A, null, B, entry 0 goes to A and entry 1 to B.
        if (!task)
            continue;
        // A record with fewer entries leaves the remaining tasks as they are.
        if (at >= static_cast<std::size_t>(record.tasks_size()))
            return;
        const auto& one = record.tasks(static_cast<int>(at++));
        task->Progress()->SetValue(one.progress());
        task->RewardGet()->SetValue(one.rewardget());
    }
}

}  // namespace Orvex::Data
