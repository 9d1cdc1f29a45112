// The attendance rewards: online rewards per day of a character's life, the seven-day login reward
// and the daily sign-in cycle.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Configs/RegisterReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class OnlineRewardTable final : public ConfigSingleton<OnlineRewardTable, OnlineReward> {
public:
    ORVEX_CONFIG_TABLE(OnlineRewardTable)
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    // Per entry of every day its (item, amount) pairs, in order (an item twice stays twice).
    void Prepare() override;

    // "第{day}天没有在线奖励了" without a row.
    const OneDayOnlineReward& GetConfigByCurrentDay(std::int32_t day) const {
        return RowOrThrow(day, "第", "天没有在线奖励了");
    }
    // The entry after rewardTimes taken (a negative count as 0); null past the last or for a day
    // without a row.
    const OneOnlineRewardEntry* HaveNextReward(std::int32_t day, std::int32_t rewardTimes) const;
    static const OneOnlineRewardEntry* HaveNextReward(const OneDayOnlineReward& row,
                                                      std::int32_t rewardTimes);
    const Rewards& GetRewards(const OneOnlineRewardEntry& entry) const;

private:
    std::unordered_map<const OneOnlineRewardEntry*, Rewards> _cachedRewards;
};

class LoginRewardTable final : public ConfigSingleton<LoginRewardTable, LoginReward> {
public:
    ORVEX_CONFIG_TABLE(LoginRewardTable)
    // "第{day}天没有登陆奖励" without a row.
    const ItemInfo& GetRewardByDay(std::int32_t day) const {
        return RowOrThrow(day, "第", "天没有登陆奖励");
    }
};

class DailyLoginTable final : public ConfigSingleton<DailyLoginTable, DailyLogin> {
public:
    ORVEX_CONFIG_TABLE(DailyLoginTable)
    // The day's rewards (the day read as an unsigned key); "没有第{day}天的登陆奖励" without a row,
    // the day as passed.
    const google::protobuf::RepeatedPtrField<ItemInfo>& GetItemRewardsOfDay(std::int32_t day) const;
};

}  // namespace Orvex::Config
