// The products sold for real money: diamond packs (rows 1 to 7, listed in the charge tab), the month
// and season cards (8, 9) and gift packs, each with its price in hundredths of the currency unit and
// the diamonds it gives (twice the basic diamonds on a pack's first purchase).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Charge.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ChargeTable final : public ConfigSingleton<ChargeTable, Charge> {
public:
    ORVEX_CONFIG_TABLE(ChargeTable)
    static constexpr std::uint32_t MONTH_CARD_ID = 8;
    static constexpr std::uint32_t SEASON_CARD_ID = 9;
    static constexpr std::uint32_t DAILY_GIFT_ID = 23;
    static constexpr std::uint32_t GIFT_CHARGE_ID = 24;

    void Prepare() override;

    // "没有ID为<id>的钻石充值配置" for a product without a row.
    const OneChargeEntry& GetChargeConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的钻石充值配置");
    }
    // Every row in stored order; the charge tab shows those of Type 0.
    const std::vector<const OneChargeEntry*>& GetAllChargeConfig() const {
        return _cachedAllConfigs;
    }
    static bool InChargeTab(const OneChargeEntry& row) { return row.type() == 0; }

    std::uint32_t Id(const OneChargeEntry& row) const;
    static std::int32_t TotalDiamond(const OneChargeEntry& row);
    std::int32_t FirstChargeDouble(const OneChargeEntry& row) const;
    // The diamonds an order of the pack gives: twice the basic ones before its first purchase.
    std::int32_t OrderDiamonds(const OneChargeEntry& row, bool charged) const {
        return charged ? TotalDiamond(row) : FirstChargeDouble(row);
    }

    // Price / 100 in whole units (the tab, the analytics report), and as a decimal ("1.99").
    static std::int32_t PriceUnits(const OneChargeEntry& row) { return row.price() / 100; }
    static std::string PriceText(const OneChargeEntry& row);

private:
    struct RowCache {
        std::uint32_t Id = 0;
        std::int32_t FirstChargeDouble = 0;
    };
    std::vector<const OneChargeEntry*> _cachedAllConfigs;
    std::unordered_map<const OneChargeEntry*, RowCache> _rows;
};

}  // namespace Orvex::Config
