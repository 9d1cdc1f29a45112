/*
 * Flattens the groups' tasks into one map of pointers to the table's own rows, so a lookup by id
 * needs no group; Prepare must run before the first lookup.
 */
#include "data/progression/SublineTable.h"

#include <stdexcept>
#include <string>

#include "data/idle/UniqueKey.h"

namespace Orvex::Config {

void SublineTable::Prepare() {
    _taskEntries.clear();
    for (const auto& e : Contents()) {
        for (const OneBranchTaskEntry& task : e.value().tasks())
            UniqueKey::Add(_taskEntries, task.storyid(), &task);
    }
}

const OneBranchTaskEntry& SublineTable::GetBranchTaskEntryById(std::uint32_t id) const {
    auto it = _taskEntries.find(id);
    if (it == _taskEntries.end())
        ThrowMissing(id, "无法找到id为", "的支线任务");
    return *it->second;
}

}  // namespace Orvex::Config
