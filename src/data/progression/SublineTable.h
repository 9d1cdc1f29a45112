// The branch plots' tasks, found by their branch-plot id (StoryId) across every group.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "Configs/Subline.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/progression/BranchTaskType.h"

namespace Orvex::Config {

class SublineTable final : public ConfigSingleton<SublineTable, Subline> {
public:
    ORVEX_CONFIG_TABLE(SublineTable)

    // Indexes every task of every group by StoryId; an id met twice fails with the duplicate-key error.
    void Prepare() override;

    // "无法找到id为<id>的支线任务" when no task has the id.
    const OneBranchTaskEntry& GetBranchTaskEntryById(std::uint32_t id) const;

    // Type as the enumeration, unchanged also when it names no member.
    static BranchTaskType TaskType(const OneBranchTaskEntry& task) {
        return static_cast<BranchTaskType>(task.type());
    }
    // A timeline scene name plays only when it is neither empty nor "0".
    static bool HasScene(std::string_view name) { return !name.empty() && name != "0"; }
    // The branch number the finished-branch list records for a task id.
    static std::uint32_t BranchOf(std::uint32_t storyId) { return storyId / 1000; }

private:
    std::unordered_map<std::uint32_t, const OneBranchTaskEntry*> _taskEntries;
};

}  // namespace Orvex::Config
