// The weekly treasure-map tasks: per task its row key in the task table, the progress and whether
// its reward was taken, both watched by the task list. The reply and push rules work on the wire
// record; Write hands their result on, so only what changed notifies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class SearchMapWeekTask;

class OneTaskDefine final {
public:
#define ORVEX_ONE_TASK_DEFINE_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)           \
    X(R, std::int32_t, Progress, 0)      \
    X(R, bool, RewardGet, false)

    OneTaskDefine();
    ORVEX_RECORD_MEMBERS(ORVEX_ONE_TASK_DEFINE_MEMBERS)
};

class SearchMapWeekTaskDefine final {
public:
    using TaskList = std::vector<std::shared_ptr<OneTaskDefine>>;

#define ORVEX_SEARCH_MAP_WEEK_TASK_DEFINE_MEMBERS(X) X(L, TaskList, Tasks, )

    SearchMapWeekTaskDefine();
    ORVEX_RECORD_MEMBERS(ORVEX_SEARCH_MAP_WEEK_TASK_DEFINE_MEMBERS)

    // The first task with that key, else null.
    std::shared_ptr<OneTaskDefine> Find(std::uint32_t id) const;
    SearchMapWeekTask Wire() const;
    // Progress and taken flag of each task from the entry at its position in a record Wire made;
    // tasks are never added or removed.
    void Write(const SearchMapWeekTask& record);
};

}  // namespace Orvex::Data
