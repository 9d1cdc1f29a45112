/*
 * Prices items and draws loot from the encounter row with key 1. Prepare must run first: it
 * gathers the sum of the weights, which bounds the draw in RandomLootItem, and the price map
 * behind GetPrice and both CardPrice forms. The forms without table arguments use the loaded
 * tables, the others those of the caller, and both end in the same calculation.
 */
#include "data/social/EncounterTable.h"

#include <cmath>
#include <stdexcept>

#include "data/core/FlintRandom.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"

namespace Orvex::Config {

void EncounterTable::Prepare() {
    // Reset first, so preparing again does not add the new weights to the old sum.
    _lootMaxProp = 0;
    _prices.clear();
    for (const auto& loot : GetEncounterConfig().loot()) {
        _lootMaxProp += loot.prob();
        _prices.insert_or_assign(loot.itemid(), loot.unitprice());
    }
}

float EncounterTable::GetPrice(std::uint32_t itemId) const {
    const auto items = ItemTable::Instance();
    if (!items)
        throw std::logic_error("the item table Item is not loaded");
    // May be null here: only a gem priced through kGemPriceKey needs this table, and the overload
    // checks it there.
    const auto gems = GemTable::Instance();
    return GetPrice(itemId, *items, gems.get());
}

float EncounterTable::GetPrice(std::uint32_t itemId, const ItemTable& items,
                               const GemTable* gems) const {
    const ItemType type = ItemTable::GetItemTypeEnum(items.GetItemById(itemId));
    const std::uint32_t key =
        type == ItemType::SupporterMaterial ? kSupporterMaterialPriceKey : itemId;
    if (type == ItemType::Gem) {
        // Without a listed gem price, a gem is priced like other items, by its own id or else the
        // default.
        if (const auto gemPrice = _prices.find(kGemPriceKey); gemPrice != _prices.end()) {
            if (!gems)
                throw std::logic_error("the gem table Gem is not loaded");
            const double level = gems->GetGemById(itemId).level();
            // Each level triples the price: level 1 gives factor 1, level 4 gives 27, so a gem
            // price of 2 becomes 54.
            const auto factor = static_cast<std::int32_t>(std::pow(3.0, level - 1.0));
            return gemPrice->second * static_cast<float>(factor);
        }
    }
    const auto it = _prices.find(key);
    return it != _prices.end() ? it->second : kDefaultPrice;
}

std::int32_t EncounterTable::WaitMinutes(std::uint32_t dailyCount) const {
    const EncounterConfig& row = GetEncounterConfig();
    // With worthtimes 3, the counts 0 to 2 wait pass1 minutes and 3 onwards pass2.
    return dailyCount < row.worthtimes() ? row.pass1() : row.pass2();
}

namespace {

std::int64_t RoundedUp(float unitPrice, std::int64_t count) {
    // Single precision affects the result: 1.1f x 10 rounds to exactly 11 and stays 11, while in
    // double it lies just above 11 and would become 12.
    return static_cast<std::int64_t>(std::ceil(unitPrice * static_cast<float>(count)));
}

}  // namespace

std::int64_t EncounterTable::CardPrice(std::uint32_t itemId, std::int64_t count) const {
    return RoundedUp(GetPrice(itemId), count);
}

std::int64_t EncounterTable::CardPrice(std::uint32_t itemId, std::int64_t count,
                                       const ItemTable& items, const GemTable* gems) const {
    return RoundedUp(GetPrice(itemId, items, gems), count);
}

const EncounterTable::LootItemInfo* EncounterTable::RandomLootItem() const {
    return LootAt(Data::FlintRandom::Next(_lootMaxProp));
}

const EncounterTable::LootItemInfo* EncounterTable::LootAt(std::int32_t r) const {
    const auto& loot = GetEncounterConfig().loot();
    for (const auto& entry : loot) {
        // With weights 2, 3, 5 and r = 4, the first entry leaves r = 2, which is below 3, so the
        // second is chosen. An entry of weight 0 is never chosen here.
        if (r < entry.prob())
            return &entry;
        r -= entry.prob();
    }
    // Reached when r is not below the sum of the weights, as with r = 0 and all weights 0.
    return loot.empty() ? nullptr : &loot.Get(0);
}

}  // namespace Orvex::Config
