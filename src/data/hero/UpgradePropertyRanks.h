// The prepared rank curve of one hero-level row (UpgradeProperty): experience thresholds by rank and
// the rank and experience questions over them. Every table that stores UpgradeProperty rows keeps
// one of these per row, built by its own preparation.
#pragma once

#include <cstdint>
#include <map>

#include "Configs/HeroUpgrade.pb.h"

namespace Orvex::Config {

class UpgradePropertyRanks {
public:
    UpgradePropertyRanks() = default;
    // Prepare: a rank or an experience listed twice fails with the duplicate-key error; a row without
    // ranks fails with the empty-sequence error.
    explicit UpgradePropertyRanks(const UpgradeProperty& row);

    std::uint32_t MaxRank() const { return maxRank_; }
    std::uint32_t MinRank() const { return minRank_; }

    // The rank reached with exp: 1 below the first threshold, the last rank from the last threshold
    // on, else the rank of the first threshold strictly above exp.
    std::uint32_t GetRank(double exp) const;
    // The experience at which rank begins: the threshold of rank - 1 (unsigned), 0 when unlisted.
    double GetNeededExpOfRank(std::uint32_t rank) const;
    // The experience rank takes; throws "未能找到等级<rank>的升级配置" for a rank the row lacks.
    double GetNeededExpOfUpgrade(std::uint32_t rank) const;
    // The experience gathered inside the current rank; capped at the span of the last rank.
    double GetCurrentExpByTotalExp(double exp) const;

private:
    double ExpOf(std::uint32_t rank) const;  // key-not-found error when unlisted

    std::map<double, std::uint32_t> _cachedExpRank;  // experience to rank, ascending
    std::map<std::uint32_t, double> _cachedRankExp;  // rank to experience, ascending
    std::uint32_t maxRank_ = 0;                      // MaxRank
    std::uint32_t minRank_ = 0;                      // MinRank
};

}  // namespace Orvex::Config
