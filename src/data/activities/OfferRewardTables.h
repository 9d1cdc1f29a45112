// The fixed rewards of three offers: the growth fund (its price and steps by level and rank), the
// invitation rewards by friends needed and the first-charge reward (a supporter and items).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Configs/RegisterReward.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Data {
class ICharacterData;
}

namespace Orvex::Config {

class OneSupporter;

class GrowthRewardTable final : public ConfigSingleton<GrowthRewardTable, GrowthReward> {
public:
    ORVEX_CONFIG_TABLE(GrowthRewardTable)
    // The fund's price (entry 1); the map's key-not-found error without it.
    const ItemInfo& BuyCost() const { return Contents().At(1u).reward(); }
    // The step after currentProgress claimed steps (key progress + 2) is reached: below the
    // character's level, or at it with the rank reached. reward is that step's reward (set whatever
    // the answer), null without such a step.
    bool CanGetReward(std::int32_t currentProgress, const Data::ICharacterData& cData,
                      const ItemInfo*& reward) const;
};

class InviteRewardTable final : public ConfigSingleton<InviteRewardTable, InviteReward> {
public:
    ORVEX_CONFIG_TABLE(InviteRewardTable)
    void Prepare() override;
    // The friends needed for the index-th reward in table order (from 1; below 1 counts as 1);
    // "没有第{n}条好友邀请奖励配置" past the last.
    std::int32_t GetInviteRequirement(std::int32_t index) const;

private:
    std::vector<std::int32_t> _cachedKeys;
};

class ChargeRewardTable final : public ConfigSingleton<ChargeRewardTable, ChargeReward> {
public:
    ORVEX_CONFIG_TABLE(ChargeRewardTable)
    static constexpr std::string_view kReadsTables[] = {"Item"};

    // The entries whose Item is an item id, in table order, and the supporter of entry 1 (the map's
    // key-not-found error without it).
    void Prepare() override;
    const std::vector<const ItemInfo*>& GetItemRewards() const { return _cachedItemRewards; }
    std::uint32_t SupporterRewardId() const { return _supporterReward; }
    // The supporter row, read on every call; the supporter table's error for an unknown id.
    const OneSupporter& SupporterReward() const;

private:
    std::vector<const ItemInfo*> _cachedItemRewards;
    std::uint32_t _supporterReward = 0;
};

}  // namespace Orvex::Config
