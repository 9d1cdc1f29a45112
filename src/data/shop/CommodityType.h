// What a commodity of a fixed-stock shop (duel, guild, tower) sells, and the purchase-limit reading
// every such shop shares.
#pragma once

#include <cstdint>

#include "Configs/GuildShop.pb.h"

namespace Orvex::Config {

enum class CommodityType : std::int32_t {
    Item = 1,
    Supporter = 2,
    SupporterArtifact = 3,
    Fashion = 4,
};

struct Commodity {
    // ItemType as it stands, unchecked.
    static CommodityType GetItemType(const OneCommodityConfig& row) {
        return static_cast<CommodityType>(row.itemtype());
    }
    // A Limit of 0 or less sells without limit.
    static bool IsLimited(const OneCommodityConfig& row) { return row.limit() > 0; }
    static bool IsSoldOut(const OneCommodityConfig& row, std::int32_t boughtTime) {
        return IsLimited(row) && boughtTime >= row.limit();
    }
};

}  // namespace Orvex::Config
