// The blessing shop: per blessing the pieces on sale in display order; a blessing without a shop
// answers no row.
#pragma once

#include <cstdint>

#include "Configs/BlessShop.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class BlessShopTable final : public ConfigSingleton<BlessShopTable, BlessShop> {
public:
    ORVEX_CONFIG_TABLE(BlessShopTable)

    // The shop of blessId, or null.
    const OneLevelBlessShop* GetBlessShopConfig(std::uint32_t blessId) const {
        const auto* e = Contents().Find(blessId);
        return e == nullptr ? nullptr : &e->value();
    }
};

}  // namespace Orvex::Config
