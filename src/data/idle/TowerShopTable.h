// The goods of the tower shop in stored order, keyed by goods id, in the shops' shared goods row.
#pragma once

#include <cstdint>

#include "Configs/TowerShop.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/shop/CommodityType.h"

namespace Orvex::Config {

class TowerShopTable final : public ConfigSingleton<TowerShopTable, TowerShop> {
public:
    ORVEX_CONFIG_TABLE(TowerShopTable)

    static constexpr std::uint32_t DRAW_KEY = 1;

    const OneCommodityConfig& GetCommodity(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的爬塔商店商品");
    }
};

}  // namespace Orvex::Config
