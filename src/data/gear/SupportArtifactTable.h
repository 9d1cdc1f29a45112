// The supporter artifact table: every artifact a supporter can carry, by id, with its rows grouped
// by quality and each row's own id (EID).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "Configs/SupportArtifact.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/gear/SupporterCareer.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class GoldCostForSupportArtifactTable;

class SupportArtifactTable final : public ConfigSingleton<SupportArtifactTable, SupportArtifact> {
public:
    ORVEX_CONFIG_TABLE(SupportArtifactTable)

    using Rows = std::vector<const OneSupporterArtifactConfig*>;

    static constexpr std::uint32_t MATERIAL_A_ID = 100014;
    static constexpr std::uint32_t MATERIAL_B_ID = 100015;
    static constexpr std::uint32_t MATERIAL_C_ID = 100016;
    static constexpr std::uint32_t MATERIAL_D_ID = 100017;
    static constexpr std::int32_t MIN_MATERIAL_COST = 100;

    // Gives every row its key and groups the rows by Rank, in table order.
    void Prepare() override;

    // Throws "没有id为<id>的支援者神器配置".
    const OneSupporterArtifactConfig& GetSupporterArtifactConfig(std::uint32_t id) const {
        return RowOrThrow(id, "没有id为", "的支援者神器配置");
    }
    // The cached rows of that Rank, or an empty list (read-only, shared by every such call).
    const Rows& GetAllArtifactsByRank(std::uint32_t rank) const;

    // One building draw for the four amounts A to D: a weighted pick (one draw of the weights' checked
    // int32 total) among the rows, in table order, whose four minimums the amounts reach and of whose
    // maximums at least one is not reached. Throws "需要消耗4种资源进行建造" for other than four
    // amounts, "找不到可以建造的神器" when no row with a positive weight fits, std::overflow_error when
    // the weights overflow.
    const OneSupporterArtifactConfig& Build(
        std::span<const std::int64_t> materialCost,
        Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // The draw improved by the extra draws gold buys (gold-cost table, by the first draw's grade): a
    // later draw of a higher Rank replaces the result. No published gold-cost table: the first draw.
    const OneSupporterArtifactConfig& Build(
        std::span<const std::int64_t> materialCost, std::int64_t gold,
        Data::RandomSource& random = Data::RandomSource::Flint()) const;
    // The same with the given gold-cost table; null: no extra draws.
    const OneSupporterArtifactConfig& Build(std::span<const std::int64_t> materialCost,
                                            std::int64_t gold,
                                            const GoldCostForSupportArtifactTable* goldCost,
                                            Data::RandomSource& random) const;
    // The cap of each material amount at a smithy level: 200, 300, 400, 500, 999 for levels 1 to 5, else 100.
    static std::int32_t GetMaxCountBySmithyLevel(std::uint32_t level);

    // Row operations.
    std::uint32_t EID(
        const OneSupporterArtifactConfig& row) const;  // 0 for a row this table did not prepare
    static SupporterCareer GetCareer(const OneSupporterArtifactConfig& row) {
        return static_cast<SupporterCareer>(row.type());
    }
    // A supporter of `career` at supporter rank `rank` may wear a piece of this kind in `slot`:
    // the kind's own slot, made for that career or General, and its EquipRank reached.
    static bool Fits(const OneSupporterArtifactConfig& row, std::uint32_t slot,
                     SupporterCareer career, std::uint32_t rank) {
        const SupporterCareer made = GetCareer(row);
        return row.slot() == slot && (made == career || made == SupporterCareer::General) &&
               rank >= row.equiprank();
    }
    // 1 below EquipRank 180, 2 below 240, 3 below 300, else 4.
    static std::int32_t GetGrade(const OneSupporterArtifactConfig& row);
    // 10000, 50000 and 100000 for Rank 3, 4 and 5; 0 for any other.
    static std::int32_t GetPrice(const OneSupporterArtifactConfig& row);
    // The build materials A to D a sold piece of this kind at `level` returns: each minimum as a
    // float, times 0.2, times the level, in single precision, truncated (4 at level 1 gives 0).
    static std::array<std::int32_t, 4> GetSaleMaterials(const OneSupporterArtifactConfig& row,
                                                        std::uint32_t level);

private:
    std::unordered_map<std::uint32_t, Rows> _cachedArtifactsByRank;
    std::unordered_map<const OneSupporterArtifactConfig*, std::uint32_t> _id;
};

}  // namespace Orvex::Config
