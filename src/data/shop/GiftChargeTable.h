// The gift packs sold for real money in editions: per row its sale window, its edition key CurId
// (the purchase counter's key in ExtraParams) and its offer, of which only the first is sold.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/GiftCharge.pb.h"
#include "data/activities/ActivityTimeHelper.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GiftChargeTable final : public ConfigSingleton<GiftChargeTable, GiftCharge> {
public:
    ORVEX_CONFIG_TABLE(GiftChargeTable)
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;  // (item id, count)

    // Per row its id, window and CurId, per offer its rewards; never fails.
    void Prepare() override;

    // "没有id为<id>的现金礼包配置" for an id without a row.
    const OneGiftChargeEntry& GetGiftChargeConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的现金礼包配置");
    }

    std::uint32_t Id(const OneGiftChargeEntry& row) const;
    // id + the Unix time of the window's absolute start in unsigned 32-bit arithmetic: it follows the
    // device time zone at the load, and a start that is no date counts as -2147483648.
    std::uint32_t CurId(const OneGiftChargeEntry& row) const;
    const ActivityTimeHelper& ActivityTime(const OneGiftChargeEntry& row) const;
    const Rewards& GetRewards(const OneGiftCharge& offer) const;

private:
    struct RowCache {
        std::uint32_t Id = 0;
        std::uint32_t CurId = 0;
        ActivityTimeHelper Window;
    };
    std::unordered_map<const OneGiftChargeEntry*, RowCache> _rows;
    std::unordered_map<const OneGiftCharge*, Rewards> _rewards;
};

}  // namespace Orvex::Config
