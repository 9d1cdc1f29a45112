// The guild shop's commodities, by commodity id.
#pragma once

#include <cstdint>

#include "Configs/GuildShop.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/shop/CommodityType.h"

namespace Orvex::Config {

// Lookup hands back a reference, so callers get no null to test for; RowOrThrow receives the two
// text halves that surround a missing id.
class GuildShopTable final : public ConfigSingleton<GuildShopTable, GuildShop> {
public:
    ORVEX_CONFIG_TABLE(GuildShopTable)
    const OneCommodityConfig& GetCommodity(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的公会商店商品");
    }
};

}  // namespace Orvex::Config
