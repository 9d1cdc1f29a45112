// The blessing-suit part drops: per row the chance that a drop happens, and per player-rank bucket
// the weighted parts one draw chooses among.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Configs/BlessDropConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

class BlessDropConfigTable final : public ConfigSingleton<BlessDropConfigTable, BlessDropConfig> {
public:
    ORVEX_CONFIG_TABLE(BlessDropConfigTable)

    using Bucket = OneBlessDrop::DropInfoByRank;

    // Sums every bucket's weights as int32 (an overflow fails the preparation).
    void Prepare() override;

    // Throws "没有ID为<id>的祝福套装掉落配置".
    const OneBlessDrop& GetBlessDropConfigByID(std::uint32_t id) const {
        return RowOrThrow(id, "没有ID为", "的祝福套装掉落配置");
    }

    // One draw of 100 below DropPossibility.
    static bool CanDrop(const OneBlessDrop& row,
                        Data::RandomSource& random = Data::RandomSource::Flint());
    // The first bucket up to its DropRank, else the last bucket in list order whose DropRank is at
    // most rank; std::out_of_range for a row without buckets.
    static const Bucket& GetDropInfoByRank(const OneBlessDrop& row, std::uint32_t rank);
    // One weighted draw of the bucket's total; the first part when no weight wins; std::out_of_range
    // for a bucket without parts.
    std::uint32_t RandomReward(const Bucket& bucket,
                               Data::RandomSource& random = Data::RandomSource::Flint()) const;
    std::uint32_t RandomRewardByUserRank(
        const OneBlessDrop& row, std::uint32_t rank,
        Data::RandomSource& random = Data::RandomSource::Flint()) const {
        return RandomReward(GetDropInfoByRank(row, rank), random);
    }
    // _totalProb of a bucket; 0 for one this table did not prepare.
    std::int32_t TotalProb(const Bucket& bucket) const;

private:
    std::unordered_map<const Bucket*, std::int32_t> _totalProb;
};

}  // namespace Orvex::Config
