// The blessing table: every blessing by id with its tier attributes ordered by threshold, and the
// look-up that answers a missing blessing with no row.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Configs/Bless.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class BlessTable final : public ConfigSingleton<BlessTable, Bless> {
public:
    ORVEX_CONFIG_TABLE(BlessTable)

    using Ids = std::vector<std::uint32_t>;
    using TierAttributes =
        std::map<std::uint32_t, std::uint32_t>;  // Group -> AddParam, ascending Group

    // Gives every row its id and orders its tiers; a Group twice in one row fails.
    void Prepare() override;

    // The row of blessId, or null.
    const OneBless* GetOneBlessConfig(std::uint32_t blessId) const;

    // Row operations.
    std::uint32_t ID(const OneBless& row) const;  // 0 for a row this table did not prepare
    std::string GetDescription(const OneBless& row) const { return GetTranslation(row.des()); }
    static const std::string& GetANI(const OneBless& row) { return row.ani1(); }
    const TierAttributes& CachedTierAttributes(const OneBless& row) const;
    // AddParam of every tier whose Group is at most level, lowest threshold first.
    Ids GetTierAttributesByBlessLevel(const OneBless& row, std::uint32_t level) const;
    Ids GetAllTierAttributes(const OneBless& row) const;

private:
    struct PreparedRow {
        std::uint32_t id = 0;
        TierAttributes tiers;
    };
    std::unordered_map<std::uint32_t, const OneBless*> CachedBlesses;
    std::unordered_map<const OneBless*, PreparedRow> rows_;
};

}  // namespace Orvex::Config
