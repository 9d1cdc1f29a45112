// The item type table: each item type number to the text key that names the type for the player.
// Values are handed out as stored, without translation.
#pragma once

#include <cstdint>
#include <string>

#include "Configs/ItemTypeConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ItemTypeConfigTable final : public ConfigSingleton<ItemTypeConfigTable, ItemTypeConfig> {
public:
    ORVEX_CONFIG_TABLE(ItemTypeConfigTable)

    // The text key of type id; throws "没有ID为<id>的物品种类配置" when the table lacks it.
    const std::string& GetItemTypeById(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的物品种类配置");
    }
    bool ContainsItemType(std::uint32_t id) const { return Contents().Contains(id); }
};

}  // namespace Orvex::Config
