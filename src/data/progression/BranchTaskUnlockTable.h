// Level requirement and price of the n-th branch plot a player opens (key: the ordinal, 1 first).
#pragma once

#include <cstdint>

#include "Configs/BranchTaskUnlock.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class BranchTaskUnlockTable final
    : public ConfigSingleton<BranchTaskUnlockTable, BranchTaskUnlock> {
public:
    ORVEX_CONFIG_TABLE(BranchTaskUnlockTable)

    // Whether level reaches the ordinal's Level; "没有id为<key>的支线任务" when the key is absent.
    bool CanUnlock(std::uint32_t level, std::uint32_t targetid) const {
        return level >= RowOrThrow(targetid, "没有id为", "的支线任务").level();
    }
    // The ordinal's price; "无法获取id为<key>的支线任务" when the key is absent.
    std::int64_t GetCostByTaskId(std::uint32_t taskId) const {
        return RowOrThrow(taskId, "无法获取id为", "的支线任务").cost();
    }
    // The price the plot book shows for the next branch after `finishedBranches`: 0 without a row.
    std::int64_t NextUnlockPrice(std::size_t finishedBranches) const {
        const auto key = static_cast<std::uint32_t>(finishedBranches + 1);
        return Contents().Contains(key) ? GetCostByTaskId(key) : 0;
    }
};

}  // namespace Orvex::Config
