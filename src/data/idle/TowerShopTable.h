// The goods of the tower shop in stored order, keyed by goods id, in the shops' shared goods row.
#pragma once

#include <cstdint>

#include "Configs/TowerShop.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class TowerShopTable final : public ConfigSingleton<TowerShopTable, TowerShop> {
public:
    ORVEX_CONFIG_TABLE(TowerShopTable)

    static constexpr std::uint32_t DRAW_KEY = 1;
};

}  // namespace Orvex::Config
