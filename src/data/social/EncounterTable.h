// The encounter settings (the row with key 1): the pacing, and the loot list whose unit prices price
// the bless-chest cards. Gems are priced from key 10009 by their level, every supporter material by
// key 103000, anything without a price at 10.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/Encounter.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class GemTable;
class ItemTable;

class EncounterTable final : public ConfigSingleton<EncounterTable, Encounter> {
public:
    ORVEX_CONFIG_TABLE(EncounterTable)
    using LootItemInfo = EncounterConfig::LootItemInfo;

    static constexpr std::uint32_t kGemPriceKey = 10009;
    static constexpr std::uint32_t kSupporterMaterialPriceKey = 103000;
    static constexpr float kDefaultPrice = 10.0f;

    // The loot weights summed and the unit prices by item id (a later entry of an id wins); a table
    // without the row 1 fails with the key-not-found error.
    void Prepare() override;

    // The row with key 1; the key-not-found error without it.
    const EncounterConfig& GetEncounterConfig() const { return Contents().At(1); }
    std::int32_t LootMaxProp() const { return _lootMaxProp; }
    // The unit price of one item; the item table's (for a gem also the gem table's) missing-id error.
    float GetPrice(std::uint32_t itemId) const;
    // The same read from the given tables (a server's own copies); no gem table fails for a gem
    // once the gem price key is listed.
    float GetPrice(std::uint32_t itemId, const ItemTable& items, const GemTable* gems) const;
    // The minutes between two encounters at that daily count: Pass1 below Worthtimes, else Pass2;
    // an encounter is due once that long has passed since the previous one.
    std::int32_t WaitMinutes(std::uint32_t dailyCount) const;
    bool IsDue(std::int64_t secondsSincePrevious, std::uint32_t dailyCount) const {
        return secondsSincePrevious >= std::int64_t{WaitMinutes(dailyCount)} * 60;
    }
    // A bless-chest card of count items: the smallest integer not below the unit price x count,
    // multiplied in single precision.
    std::int64_t CardPrice(std::uint32_t itemId, std::int64_t count) const;
    std::int64_t CardPrice(std::uint32_t itemId, std::int64_t count, const ItemTable& items,
                           const GemTable* gems) const;
    // One loot entry drawn by weight; the first when every weight is 0; null for an empty list.
    const LootItemInfo* RandomLootItem() const;
    // The entry the draw r (0 <= r < LootWeightTotal()) lands on, by the same walk.
    const LootItemInfo* LootAt(std::int32_t r) const;
    std::int32_t LootWeightTotal() const { return _lootMaxProp; }

private:
    std::int32_t _lootMaxProp = 0;
    std::unordered_map<std::uint32_t, float> _prices;
};

}  // namespace Orvex::Config
