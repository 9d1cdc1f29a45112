// The trial chests: per chest type its icon and treasure groups. Opening a chest draws one group by
// cumulative share thresholds and gives all of its items; a run's rewards multiply one draw per
// listed chest by its count.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configs/ChestConfig.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "platform/base/OrderedMap.h"

namespace Orvex::Data {
class RandomSource;
}

namespace Orvex::Config {

class ChestConfigTable final : public ConfigSingleton<ChestConfigTable, ChestConfig> {
public:
    ORVEX_CONFIG_TABLE(ChestConfigTable)
    using Treasure = OneChestConfig::TreasureConfig;
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;    // (item id, count)
    using ChestList = std::vector<std::pair<std::uint32_t, std::int32_t>>;  // (chest type, count)
    using RewardMap = platform::OrderedMap<std::uint32_t, std::int64_t>;

    // A last threshold this close to 1 counts as 1: single-precision sums of shares that add up to 1
    // land within a few units in the last place of 1.0f, and a draw narrowed to float may round up to
    // exactly 1.0f. Eight units in the last place of 1.0f (about 9.5e-7).
    static constexpr float kWholeTolerance = 8 * 1.1920929e-7f;

    // Per chest its id and running single-precision thresholds, per group its items; two equal
    // thresholds in one chest fail.
    void Prepare() override;

    // "没有Id为<id>的宝箱" for a chest type without a row.
    const OneChestConfig& GetChestByQuality(std::uint32_t id) const {
        return RowOrThrow(id, "没有Id为", "的宝箱");
    }
    // One draw per listed chest, its items times the chest's count, summed per item (wrapping in 64 bits).
    RewardMap GetRewards(const ChestList& chests, Data::RandomSource& random) const;
    RewardMap GetRewards(const platform::OrderedMap<std::uint32_t, std::int32_t>& chests,
                         Data::RandomSource& random) const;

    static const std::string& GetChestQuality(const OneChestConfig& row) {
        return row.chestquality();
    }
    std::uint32_t GetChestId(const OneChestConfig& row) const { return Cache(row).Id; }
    // One draw: the first group whose threshold exceeds the draw narrowed to float. A draw at or above
    // the last threshold takes the last group with a positive share when that threshold is 1 within
    // kWholeTolerance, and is an invalid operation (std::logic_error) otherwise. The list is the
    // table's own, the same object for every draw of that group.
    const Rewards& GetRewards(const OneChestConfig& row, Data::RandomSource& random) const;
    const Rewards& GetRewards(const Treasure& group) const;

private:
    struct ChestCache {
        std::uint32_t Id = 0;
        std::vector<std::pair<float, const Treasure*>> Thresholds;  // in Treasure order
    };
    const ChestCache& Cache(const OneChestConfig& row) const;

    std::unordered_map<const OneChestConfig*, ChestCache> _chests;
    std::unordered_map<const Treasure*, Rewards> _groups;
};

}  // namespace Orvex::Config
