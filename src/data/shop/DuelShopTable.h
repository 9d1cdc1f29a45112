// The duel shop's commodities, by commodity id.
#pragma once

#include <cstdint>

#include "Configs/DuelShop.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/shop/CommodityType.h"

namespace Orvex::Config {

// Looks rows up directly in the stored contents and keeps no state of its own; an id without a row
// fails with the text below.
class DuelShopTable final : public ConfigSingleton<DuelShopTable, DuelShop> {
public:
    ORVEX_CONFIG_TABLE(DuelShopTable)
    const OneCommodityConfig& GetCommodity(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的决斗商店商品");
    }
};

}  // namespace Orvex::Config
