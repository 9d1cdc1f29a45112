// Daily tasks by id (description, target, activity points, route, rewards) and the gem-bag count by
// main-castle level; the activity rewards in claim order with their thresholds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/ActiveReward.pb.h"
#include "Configs/DailyTaskConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

using RewardList = std::vector<std::pair<std::uint32_t, std::int64_t>>;

class DailyTaskConfigTable final : public ConfigSingleton<DailyTaskConfigTable, DailyTaskConfig> {
public:
    ORVEX_CONFIG_TABLE(DailyTaskConfigTable)

    void Prepare() override {
        _id.clear();
        for (const auto& e : Contents())
            _id[&e.value()] = e.key();
    }

    // "没有id为<id>的日常任务" for a task without row.
    const OneDailyTaskConfig& GetDailyTask(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的日常任务");
    }
    static std::int32_t GetGemBagCount(const Data::ICharacterData& cData);

    // Row operations.
    std::uint32_t GetId(const OneDailyTaskConfig& row) const {
        auto it = _id.find(&row);
        return it == _id.end() ? 0 : it->second;
    }
    // The text with the target in {0}; a broken template stays as written.
    std::string GetDescription(const OneDailyTaskConfig& row) const;
    static std::int32_t GetCount(const OneDailyTaskConfig& row) { return row.count(); }
    // All or nothing: the task's points once progress reaches its target.
    static std::uint32_t GetActivePoint(const OneDailyTaskConfig& row, std::int32_t progress) {
        return progress < row.count() ? 0 : row.active();
    }
    static std::uint32_t GetGuideMenuId(const OneDailyTaskConfig& row) { return row.guidetomenu(); }
    static RewardList GetRewardsInList(const OneDailyTaskConfig& row);
    // An item named twice fails with the duplicate-key error.
    static std::map<std::uint32_t, std::int64_t> GetRewardsInDictionary(
        const OneDailyTaskConfig& row);

private:
    std::unordered_map<const OneDailyTaskConfig*, std::uint32_t> _id;
};

class ActiveRewardTable final : public ConfigSingleton<ActiveRewardTable, ActiveReward> {
public:
    ORVEX_CONFIG_TABLE(ActiveRewardTable)

    // Orders the rows by threshold; two rows of one threshold fail with the duplicate-key error.
    void Prepare() override;

    // The row with the largest threshold at or below the total; none below the smallest; an empty
    // table fails with the index error.
    const OneActiveRewardConfig* GetRewardConfigByActivePoint(
        std::uint32_t currentActivePoint) const;
    // The next row in claim order (key claimed + 1) and whether the total reaches it.
    bool CanGetReward(std::uint32_t currentGet, std::uint32_t currentActivePoint,
                      const OneActiveRewardConfig*& cfg) const;

    std::uint32_t GetId(const OneActiveRewardConfig& row) const {
        auto it = _id.find(&row);
        return it == _id.end() ? 0 : it->second;
    }
    static std::uint32_t GetNeededActivePoint(const OneActiveRewardConfig& row) {
        return row.active();
    }
    static RewardList GetRewardsInList(const OneActiveRewardConfig& row);
    static std::map<std::uint32_t, std::int64_t> GetRewardsInDictionary(
        const OneActiveRewardConfig& row);
    const std::vector<std::uint32_t>& Keys() const { return _keys; }

private:
    std::map<std::uint32_t, const OneActiveRewardConfig*> _cachedRewards;
    std::vector<std::uint32_t> _keys;
    std::unordered_map<const OneActiveRewardConfig*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
