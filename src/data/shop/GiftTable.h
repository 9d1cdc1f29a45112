// The gift packs of the market's gift tab: per pack its offers by turn (an Order 0 offer serves every
// turn without one of its own), each with a purchase limit, a price in a currency item, a discount
// and its contents.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/Gift.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GiftTable final : public ConfigSingleton<GiftTable, Gift> {
public:
    ORVEX_CONFIG_TABLE(GiftTable)
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;  // (item id, count)

    // Per pack its id and offers by Order (a later offer of one Order replaces the earlier), per
    // offer its rewards as pairs.
    void Prepare() override;

    // "没有id为<id>的礼包配置" for a pack without a row.
    const OneGiftEntry& GetGiftConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的礼包配置");
    }

    std::uint32_t Id(const OneGiftEntry& row) const;
    // The offer of turn, else the Order 0 offer, else null.
    const OneTurnGift* GetGiftConfig(const OneGiftEntry& row, std::int32_t turn) const;
    bool HaveGiftConfig(const OneGiftEntry& row, std::int32_t turn, const OneTurnGift*& cfg) const {
        cfg = GetGiftConfig(row, turn);
        return cfg != nullptr;
    }
    const Rewards& GetRewards(const OneTurnGift& offer) const;

    // Purchases left in the turn (never below 0), and the reduction "{0}%OFF" shows: 100 - Discount.
    static std::int32_t LeftCount(const OneTurnGift& offer, std::int32_t boughtTime) {
        return boughtTime >= offer.limit() ? 0 : offer.limit() - boughtTime;
    }
    static std::int32_t OffPercent(const OneTurnGift& offer) { return 100 - offer.discount(); }

private:
    struct RowCache {
        std::uint32_t Id = 0;
        std::unordered_map<std::int32_t, const OneTurnGift*> Gifts;
    };
    std::unordered_map<const OneGiftEntry*, RowCache> _rows;
    std::unordered_map<const OneTurnGift*, Rewards> _rewards;
};

}  // namespace Orvex::Config
