// Multi-kill bonuses by kill count. A count above the largest listed one earns the largest streak's
// bonus; a count inside the table without a row of its own earns none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "Configs/SuccessiveKillingConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class SuccessiveKillingConfigTable final
    : public ConfigSingleton<SuccessiveKillingConfigTable, SuccessiveKillingConfig> {
public:
    ORVEX_CONFIG_TABLE(SuccessiveKillingConfigTable)

    // Notes every row's key and reward and the largest key. An empty table prepares and has no bonus.
    void Prepare() override;

    // The row of count, or the largest streak's row for a count above it; throws
    // "没有连杀数量为<count>的配置" for a negative count or one inside the table without a row.
    const OneSuccessKillingConfig& GetConfigBySuccessiveKillingCount(std::int32_t count) const;
    // ItemCount of that row, 0 where it throws.
    std::int64_t GetRewardBySuccessiveKillingCount(std::int32_t count) const;

    // The row's key in Contents (_id) and its (ItemId, ItemCount) (_reward), for this table's rows.
    std::uint32_t GetID(const OneSuccessKillingConfig& row) const;
    std::pair<std::uint32_t, std::int64_t> GetReward(const OneSuccessKillingConfig& row) const {
        return {row.itemid(), row.itemcount()};
    }
    static const std::string& GetArtFontName(const OneSuccessKillingConfig& row) {
        return row.pic();
    }

private:
    const OneSuccessKillingConfig* Find(std::int32_t count) const;

    std::optional<std::uint32_t> _max;  // largest key; none when empty
    std::unordered_map<const OneSuccessKillingConfig*, std::uint32_t> _id;  // row -> its key
};

}  // namespace Orvex::Config
