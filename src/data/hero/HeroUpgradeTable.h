// The hero level table: for every promotion level the experience thresholds of its ranks and the
// buff entries the level grants, and the rank and experience answers over them.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "Configs/HeroUpgrade.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/hero/UpgradePropertyRanks.h"

namespace Orvex::Config {

class HeroUpgradeTable final : public ConfigSingleton<HeroUpgradeTable, HeroUpgrade> {
public:
    ORVEX_CONFIG_TABLE(HeroUpgradeTable)

    // Prepares every row's rank curve in file order; the first failing row fails the load.
    void Prepare() override;

    // The maximum player level of the system limits. They install their answer with
    // SetMaxLevelSource; without one the answer is theirs for a missing limits table: the last level
    // of this table in file order.
    std::uint32_t MaxLevel() const;
    static void SetMaxLevelSource(std::function<std::uint32_t()> source);
    // The first level of the table file (not the smallest); an empty table fails.
    std::uint32_t MinLevel() const;
    // The last level of the table file; an empty table fails.
    std::uint32_t LastLevel() const;

    // A new list of the level's buff entry ids; throws "晋升等级不可为<level>".
    std::vector<std::uint32_t> GetBuffsIdByLevel(std::uint32_t level) const;
    // The row operations for a promotion level; a level the table lacks fails with the key-not-found
    // error.
    std::uint32_t GetRankByTotalExp(std::uint32_t level, double exp) const {
        return Ranks(level).GetRank(exp);
    }
    double GetNeededExpByRank(std::uint32_t level, std::uint32_t rank) const {
        return Ranks(level).GetNeededExpOfRank(rank);
    }
    double GetNeededExpOfUpgrade(std::uint32_t level, std::uint32_t rank) const {
        return Ranks(level).GetNeededExpOfUpgrade(rank);
    }
    double GetCurrentExpByTotalExp(std::uint32_t level, double exp) const {
        return Ranks(level).GetCurrentExpByTotalExp(exp);
    }
    std::uint32_t GetMinRank(std::uint32_t level) const { return Ranks(level).MinRank(); }
    std::uint32_t GetMaxRank(std::uint32_t level) const { return Ranks(level).MaxRank(); }

    // The prepared rank curve of one of this table's rows.
    const UpgradePropertyRanks& GetRanks(const UpgradeProperty& row) const;

private:
    const UpgradePropertyRanks& Ranks(std::uint32_t level) const {
        return GetRanks(Contents().At(level));
    }

    std::unordered_map<const UpgradeProperty*, UpgradePropertyRanks> ranks_;
    static inline std::function<std::uint32_t()> maxLevelSource_;  // main thread
};

}  // namespace Orvex::Config
