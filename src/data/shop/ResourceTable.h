// The resource packs of the supermarket's resource tab (item, count, currency, price), found by the
// item they sell; the tab itself lists them in stored order.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Configs/Resource.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ResourceTable final : public ConfigSingleton<ResourceTable, Resource> {
public:
    ORVEX_CONFIG_TABLE(ResourceTable)

    // The rows by ItemId, rising; two rows selling one item fail.
    void Prepare() override;

    // "物品<id>无法购买" for an item no row sells.
    const OneResourcePriceEntry& GetResourcePriceConfig(std::uint32_t itemid) const;
    const std::vector<const OneResourcePriceEntry*>& GetAllResourcesConfig() const { return _all; }

    // Buying n units of a row: (items given, price), 64-bit products.
    static std::pair<std::int64_t, std::int64_t> Purchase(const OneResourcePriceEntry& row,
                                                          std::int64_t n) {
        return {row.num() * n, row.price() * n};
    }

private:
    std::map<std::uint32_t, const OneResourcePriceEntry*> _cachedResources;
    std::vector<const OneResourcePriceEntry*> _all;
};

}  // namespace Orvex::Config
