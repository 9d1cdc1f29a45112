// The activity draws: per draw key its prizes (prize i is bit i of the player's claimed mask), the
// price of the next draw by prizes already won, and its window.
#pragma once

#include <cstdint>
#include <limits>

#include "Configs/Draw.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"
#include "data/idle/RandomSource.h"
#include "platform/base/DateTime.h"

namespace Orvex::Config {

class DrawTable final : public ConfigSingleton<DrawTable, Draw> {
public:
    ORVEX_CONFIG_TABLE(DrawTable)
    static constexpr std::int64_t kNoPrice = std::numeric_limits<std::int64_t>::max();

    // A prize not yet won (a set bit among positions 0 to 31 of `current`) whose Limit the won count
    // (set bits of all 32) reaches, drawn by Prob with a strict walk, the last candidate when the
    // walk takes none; rewardIndex is the position of the first prize equal to it, -1 and null when
    // no prize is left. A row missing fails (std::out_of_range); a candidate total outside int32
    // fails with the generator's argument error. Without a source, each call draws from a new
    // generator seeded from the clock.
    const OneDraw::RewardInfo* GetRandomReward(std::uint32_t key, std::int32_t current,
                                               std::int32_t& rewardIndex) const;
    const OneDraw::RewardInfo* GetRandomReward(std::uint32_t key, std::int32_t current,
                                               std::int32_t& rewardIndex,
                                               Data::RandomSource& random) const;
    // Costs[countBefore], or kNoPrice for a missing row or a count outside the list.
    std::int64_t GetCost(std::int32_t countBefore, std::uint32_t key) const;
    // start <= currentTime < end: calendar texts, or the server start + LoopOffset + the spans. A
    // missing row fails (std::out_of_range), an unreadable text with a FormatException.
    bool IsActivityEnabled(std::uint32_t key, platform::DateTime currentTime,
                           platform::DateTime serverStartTime) const;
};

}  // namespace Orvex::Config
