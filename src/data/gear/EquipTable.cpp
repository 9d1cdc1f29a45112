/*
 * Builds lookup structures over the equipment rows and answers random picks and row queries from
 * them. Prepare must run first, since both maps are filled there and hold the addresses of rows
 * inside Contents. The atlas hooks at the end are installed during static initialization and look
 * the table up anew on each call.
 */
#include "data/gear/EquipTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/AtlasManager.h"

namespace Orvex::Config {

void EquipTable::Prepare() {
    CachedEquipsByRank.clear();
    rows_.clear();
    bool any = false;
    for (const auto& e : Contents()) {
        const OneEquip& row = e.value();
        CachedEquipsByRank[row.rank()].push_back(&row);
        PreparedRow& prepared = rows_[&row];
        prepared.Id = e.key();
        prepared.Attributes = {row.param1(), row.param2(), row.param3()};
        // Zeros are dropped here, so an entry's position no longer tells its parameter: 7, 0, 9
        // becomes {7, 9}. Attributes above keeps its zeros and positions.
        for (std::uint32_t primary : {row.param4(), row.param5(), row.param6()}) {
            if (primary != 0)
                prepared.PrimaryAttributes.push_back(primary);
        }
        // The first row seeds both bounds, so a smallest rank above 0 is not hidden by the initial
        // 0: ranks 3, 1, 5 give 1 and 5.
        minRank = any ? std::min(minRank, row.rank()) : row.rank();
        maxRank = any ? std::max(maxRank, row.rank()) : row.rank();
        any = true;
    }
}

// Lookup is by address, so a copy of a row counts as unprepared and gets the shared default.
const EquipTable::PreparedRow& EquipTable::Prepared(const OneEquip& row) const {
    static const PreparedRow kUnprepared;
    auto it = rows_.find(&row);
    return it == rows_.end() ? kUnprepared : it->second;
}

const OneEquip* EquipTable::RandomEquipByRank(std::uint32_t rank,
                                              Data::RandomSource& random) const {
    auto it = CachedEquipsByRank.find(rank);
    if (it == CachedEquipsByRank.end() || it->second.empty())
        return nullptr;
    return it->second[static_cast<std::size_t>(
        random.Next(static_cast<std::int32_t>(it->second.size())))];
}

const OneEquip* EquipTable::RandomEquipByRankAndSlot(std::uint32_t rank, std::uint32_t slot,
                                                     Data::RandomSource& random) const {
    auto it = CachedEquipsByRank.find(rank);
    if (it == CachedEquipsByRank.end())
        return nullptr;
    // Filtering comes before the single draw, which gives each matching row the same chance and
    // uses one random number however many rows of the rank sit in other slots.
    std::vector<const OneEquip*> matching;
    for (const OneEquip* row : it->second) {
        if (row->type() == slot)
            matching.push_back(row);
    }
    if (matching.empty())
        return nullptr;
    return matching[static_cast<std::size_t>(
        random.Next(static_cast<std::int32_t>(matching.size())))];
}

std::uint32_t EquipTable::ID(const OneEquip& row) const {
    return Prepared(row).Id;
}

namespace {

// The atlas manager reads equipment through these (it sits below the tables).
const bool kAtlasLookupsInstalled = [] {
    auto& tables = Flint::AtlasManager::Tables();
    tables.IsEquip = [](std::uint32_t id) {
        // Without a loaded table an id simply is not equipment, whereas the sprite lookup below
        // throws.
        const auto equips = EquipTable::Instance();
        return equips && equips->Contents().Contains(id);
    };
    tables.EquipSprite = [](std::uint32_t id) {
        const auto equips = EquipTable::Instance();
        if (!equips)
            throw std::logic_error("EquipTable is not loaded");
        return equips->Contents().At(id).ani();
    };
    return true;
}();

}  // namespace

}  // namespace Orvex::Config
