/*
 * Draws supporter artifacts from the materials and gold spent, and answers rank, grade, price and
 * sale queries on their rows. A build filters the rows by material amounts, picks one by weight,
 * then lets gold buy repeated draws of which the highest rank is kept. Prepare indexes the rows by
 * address and by rank, while the draws read Contents() directly. Static initialisation also
 * installs the slot look-up used by the atlas manager.
 */
#include "data/gear/SupportArtifactTable.h"

#include <stdexcept>

#include "data/gear/GoldCostForSupportArtifactTable.h"
#include "framework/AtlasManager.h"

namespace Orvex::Config {

void SupportArtifactTable::Prepare() {
    _cachedArtifactsByRank.clear();
    _id.clear();
    for (const auto& e : Contents()) {
        _id[&e.value()] = e.key();
        _cachedArtifactsByRank[static_cast<std::uint32_t>(e.value().rank())].push_back(&e.value());
    }
}

const SupportArtifactTable::Rows& SupportArtifactTable::GetAllArtifactsByRank(
    std::uint32_t rank) const {
    // A static empty list lets an unknown rank return a reference that stays valid.
    static const Rows none;
    auto it = _cachedArtifactsByRank.find(rank);
    return it == _cachedArtifactsByRank.end() ? none : it->second;
}

std::uint32_t SupportArtifactTable::EID(const OneSupporterArtifactConfig& row) const {
    auto it = _id.find(&row);
    return it == _id.end() ? 0 : it->second;
}

const OneSupporterArtifactConfig& SupportArtifactTable::Build(
    std::span<const std::int64_t> materialCost, Data::RandomSource& random) const {
    if (materialCost.size() != 4)
        throw std::runtime_error("需要消耗4种资源进行建造");
    // Each amount must reach its minimum and at least one must lie below its maximum. With all
    // ranges 10 to 20, the amounts 10, 25, 25, 25 fit, but 20, 20, 20, 20 and 9, 15, 15, 15 do
    // not.
    const auto fits = [&](const OneSupporterArtifactConfig& row) {
        const std::int64_t mins[] = {row.materialamin(), row.materialbmin(), row.materialcmin(),
                                     row.materialdmin()};
        const std::int64_t maxs[] = {row.materialamax(), row.materialbmax(), row.materialcmax(),
                                     row.materialdmax()};
        bool belowSomeMax = false;
        for (std::size_t i = 0; i < 4; ++i) {
            if (materialCost[i] < mins[i])
                return false;
            belowSomeMax = belowSomeMax || materialCost[i] < maxs[i];
        }
        return belowSomeMax;
    };
    Rows candidates;
    std::int32_t total = 0;
    for (const auto& e : Contents()) {
        if (!fits(e.value()))
            continue;
        candidates.push_back(&e.value());
        // The weights are summed in 32 bits; an overflow throws, as a wrapped total would spoil
        // the roll.
        if (__builtin_add_overflow(total, e.value().prob(), &total)) {
            throw std::overflow_error("Arithmetic operation resulted in an overflow.");
        }
    }
    std::int32_t roll = random.Next(total);
    // Subtracting each weight passed turns the roll into a position within the next row. With
    // weights 30, 50 and 20, a roll of 45 passes the first, becomes 15 and picks the second.
    for (const OneSupporterArtifactConfig* row : candidates) {
        if (roll < row->prob())
            return *row;
        roll -= row->prob();
    }
    // Reached when no row fits, or when the weights do not exceed the roll, as with all weights 0
    // and a roll of 0.
    throw std::runtime_error("找不到可以建造的神器");
}

const OneSupporterArtifactConfig& SupportArtifactTable::Build(
    std::span<const std::int64_t> materialCost, std::int64_t gold,
    Data::RandomSource& random) const {
    // The temporary handle lives until the whole return expression ends, so the raw pointer stays
    // valid during the call.
    return Build(materialCost, gold, GoldCostForSupportArtifactTable::Instance().get(), random);
}

const OneSupporterArtifactConfig& SupportArtifactTable::Build(
    std::span<const std::int64_t> materialCost, std::int64_t gold,
    const GoldCostForSupportArtifactTable* goldCost, Data::RandomSource& random) const {
    const OneSupporterArtifactConfig* best = &Build(materialCost, random);
    // Without a gold-cost table the gold buys nothing and the first draw stands.
    if (goldCost == nullptr)
        return *best;
    // The grade of the first draw fixes the count, even if a better artifact follows. With
    // Coefficient 100 and Index 2, 2500 gold gives the root of 25, so 5 more draws. A negative
    // count runs none.
    const std::int32_t extra = goldCost->GetExtraRandomTime(GetGrade(*best), gold);
    for (std::int32_t i = 0; i < extra; ++i) {
        const OneSupporterArtifactConfig& next = Build(materialCost, random);
        // Strictly greater, so the earlier draw wins a tie in rank.
        if (next.rank() > best->rank())
            best = &next;
    }
    return *best;
}

std::int32_t SupportArtifactTable::GetMaxCountBySmithyLevel(std::uint32_t level) {
    switch (level) {
        case 1:
            return 200;
        case 2:
            return 300;
        case 3:
            return 400;
        case 4:
            return 500;
        case 5:
            return 999;
        // Level 0 and levels above 5 land here as well.
        default:
            return 100;
    }
}

// Each bound belongs to the higher grade: 179 gives 1, 180 gives 2 and 300 gives 4. The result is
// the row key for the gold-cost look-up in Build.
std::int32_t SupportArtifactTable::GetGrade(const OneSupporterArtifactConfig& row) {
    if (row.equiprank() < 180)
        return 1;
    if (row.equiprank() < 240)
        return 2;
    if (row.equiprank() < 300)
        return 3;
    return 4;
}

std::int32_t SupportArtifactTable::GetPrice(const OneSupporterArtifactConfig& row) {
    switch (row.rank()) {
        case 3:
            return 10000;
        case 4:
            return 50000;
        case 5:
            return 100000;
        default:
            return 0;
    }
}

namespace {

// The atlas manager reads artifact slots through this (it sits below the tables).
const bool kAtlasLookupsInstalled = [] {
    Flint::AtlasManager::Tables().SupporterArtifactSlot = [](std::uint32_t id) {
        const auto artifacts = SupportArtifactTable::Instance();
        // Raised when a slot is asked for, not at installation, so the table may be loaded later.
        if (!artifacts)
            throw std::logic_error("SupportArtifactTable is not loaded");
        return artifacts->GetSupporterArtifactConfig(id).slot();
    };
    return true;
}();

}  // namespace

std::array<std::int32_t, 4> SupportArtifactTable::GetSaleMaterials(
    const OneSupporterArtifactConfig& row, std::uint32_t level) {
    const std::array<std::int64_t, 4> minimums{row.materialamin(), row.materialbmin(),
                                               row.materialcmin(), row.materialdmin()};
    std::array<std::int32_t, 4> amounts{};
    // A fifth of the minimum per level, truncated only after multiplying by the level: a minimum
    // of 7 at level 3 gives 4.2, so 4, where truncating first would give 3.
    for (std::size_t k = 0; k < minimums.size(); ++k)
        amounts[k] = static_cast<std::int32_t>(static_cast<float>(minimums[k]) * 0.2f *
                                               static_cast<float>(level));
    return amounts;
}

}  // namespace Orvex::Config
