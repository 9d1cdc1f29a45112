// The market's gold pack: what a pack is worth and what it costs. One rule for the pack's cell, its
// question and the local server, so the amount asked is the amount granted.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/core/ConfigsExtensions.h"

namespace Orvex::Config {

struct GoldPackRule {
    // Packs bought beyond this add nothing more.
    static constexpr std::int32_t MaxCountedPurchases = 120;

    // (base gold × 3) × (purchases clamped to 0..120 + 120) × (10 for a kind other than 0), in
    // single precision and truncated toward zero: the first pack is worth 360 minutes of idle gold.
    static std::int64_t Amount(float baseGold, std::int32_t purchases, std::int32_t kind) {
        const float counted =
            static_cast<float>(std::clamp(purchases, 0, MaxCountedPurchases) + 120);
        const float factor = kind != 0 ? 10.0f : 1.0f;
        const float amount = baseGold * 3.0f * counted * factor;
        return static_cast<std::int64_t>(amount);
    }

    // (item id paid, amount): 60 diamonds for kind 0, 540 for any other kind.
    static constexpr std::pair<std::uint32_t, std::int32_t> Cost(std::int32_t kind) {
        return kind != 0 ? ConfigsExtensions::TwentyHourGoldCost
                         : ConfigsExtensions::TwoHourGoldCost;
    }
};

}  // namespace Orvex::Config
