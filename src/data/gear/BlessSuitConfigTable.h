// The blessing suit table: every blessing-suit piece by its item id, with the pieces of each
// blessing in table order.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Configs/BlessSuitConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class BlessSuitConfigTable final : public ConfigSingleton<BlessSuitConfigTable, BlessSuitConfig> {
public:
    ORVEX_CONFIG_TABLE(BlessSuitConfigTable)

    using Rows = std::vector<const OneBlessSuitEntry*>;

    static constexpr std::int32_t RARE_CONVERT_COST = 1000;
    static constexpr std::int32_t EPIC_CONVERT_COST = 500;

    // Gives every row its key and groups the rows by Suit, in table order.
    void Prepare() override;

    // Throws "id<id>不是有效的祝福套件id".
    const OneBlessSuitEntry& GetBlessSuitEntry(std::uint32_t id) const {
        return RowOrThrow(id, "id", "不是有效的祝福套件id");
    }
    // The pieces of blessing blessId in table order (the cached list), or an empty list.
    const Rows& GetSuitsByBlessId(std::uint32_t blessId) const;

    // Row operation: the piece's item id.
    std::uint32_t ID(const OneBlessSuitEntry& row) const;  // 0 for a row this table did not prepare

private:
    std::unordered_map<std::uint32_t, Rows> _cachedSuitsByBlessID;
    std::unordered_map<const OneBlessSuitEntry*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
