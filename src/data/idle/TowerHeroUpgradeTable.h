// The tower character's rank curve, from row 1: which rank a total experience gives, where a rank
// begins, how much experience lies inside the current rank and how long a rank is. Each rank's Exp is
// the total at which it ends; rank 1 begins at 0 and the top rank never ends.
#pragma once

#include <cstdint>
#include <vector>

#include "Configs/TowerHeroUpgrade.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/hero/UpgradePropertyRanks.h"

namespace Orvex::Config {

class TowerHeroUpgradeTable final
    : public ConfigSingleton<TowerHeroUpgradeTable, TowerHeroUpgrade> {
public:
    ORVEX_CONFIG_TABLE(TowerHeroUpgradeTable)

    // Builds row 1's rank curve. Fails without row 1, with no ranks, or when an Exp or a Rank stands
    // twice.
    void Prepare() override;

    std::uint32_t MaxRank() const { return _ranks.MaxRank(); }
    std::uint32_t MinRank() const { return _ranks.MinRank(); }

    // 1 below the lowest rank's Exp, MaxRank from the top rank's Exp on, else the rank of the lowest
    // Exp strictly above exp.
    std::uint32_t GetRank(double exp) const { return _ranks.GetRank(exp); }
    // The total at which rank begins: the Exp of rank - 1, or 0 when the table lacks that rank.
    double GetNeededExpOfRank(std::uint32_t rank) const { return _ranks.GetNeededExpOfRank(rank); }
    // The experience inside the rank exp gives; above the top rank's Exp, the top rank's full length
    // (measured from where it begins, so a one-rank table answers too).
    double GetCurrentExpByTotalExp(double exp) const { return _ranks.GetCurrentExpByTotalExp(exp); }
    // The length of rank; throws "未能找到等级<rank>的升级配置" for a rank the table lacks.
    double GetNeededExpOfUpgrade(std::uint32_t rank) const {
        return _ranks.GetNeededExpOfUpgrade(rank);
    }
    // Row 1's own buff ids.
    const google::protobuf::RepeatedField<std::uint32_t>& GetProperties() const {
        return _row->properties();
    }
    // The buff ids of promotion level 4 of the hero-upgrade table; fails as that look-up fails.
    std::vector<std::uint32_t> GetBuffsIdByLevel() const;

private:
    const UpgradeProperty* _row = nullptr;  // row 1
    UpgradePropertyRanks _ranks;            // row 1's curve (_cachedExpRank, _cachedRankExp)
};

}  // namespace Orvex::Config
