// The VIP levels: each level's point threshold (the total at which the player leaves it), its
// description and daily reward; converts a VIP point total into a level and back. Level and point
// arithmetic is unsigned 32-bit.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/Vip.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class VipTable final : public ConfigSingleton<VipTable, Vip> {
public:
    ORVEX_CONFIG_TABLE(VipTable)
    using Reward = std::pair<std::uint32_t, std::int32_t>;  // (item id, count)

    // Level and reward per row, both point look-ups; a Param twice or an empty table fails.
    void Prepare() override;

    std::uint32_t MinVipLevel() const { return _minLevel; }
    std::uint32_t MaxVipLevel() const { return _maxLevel; }

    // The level of the first row, in stored order, whose Param exceeds the points; held between the
    // lowest and the highest level.
    std::uint32_t GetVIPLevel(std::uint32_t vipPoint) const;
    // Param of level - 1, or 0 without that row.
    std::uint32_t GetNeededPointOfLevel(std::uint32_t vipLevel) const;
    // Param(level) - Param(level - 1); "未能找到等级<level>的升级配置" for a level without a row.
    std::uint32_t GetNeededPointOfUpgrade(std::uint32_t vipLevel) const;
    // The points inside the current level; past the top threshold the top level's full span, which
    // needs the row below the top.
    std::uint32_t GetCurrentPointByTotalPoint(std::uint32_t vipPoint) const;
    // "没有等级为<level>的VIP配置" for a level without a row.
    const OneVipLevel& GetVipConfigByLevel(std::uint32_t vipLevel) const;
    const OneVipLevel& GetVipConfigByPoint(std::uint32_t vipPoint) const {
        return GetVipConfigByLevel(GetVIPLevel(vipPoint));
    }

    // The row's own level and (ItemId, Num).
    std::uint32_t Level(const OneVipLevel& row) const;
    static Reward GetReward(const OneVipLevel& row) { return {row.itemid(), row.num()}; }

private:
    std::uint32_t ParamOf(std::uint32_t level) const;

    std::uint32_t _minLevel = 0;
    std::uint32_t _maxLevel = 0;
    std::unordered_map<std::uint32_t, std::uint32_t> _cachedLevelPoint;
    std::vector<std::pair<std::uint32_t, std::uint32_t>>
        _cachedPointLevel;  // (Param, level), added order
    std::unordered_map<const OneVipLevel*, std::uint32_t> _levels;
};

}  // namespace Orvex::Config
