// The items that come with a gift product of the charge table, keyed by the product id.
#pragma once

#include <cstdint>

#include "Configs/ChargeGift.pb.h"
#include "data/config_pipeline/ConfigSingleton.h"

namespace Orvex::Config {

class ChargeGiftTable final : public ConfigSingleton<ChargeGiftTable, ChargeGift> {
public:
    ORVEX_CONFIG_TABLE(ChargeGiftTable)
    static constexpr std::uint32_t GREEN_HAND_GIFT_ID = 21;
    static constexpr std::uint32_t OVER_BALANCED_GIFT_ID = 22;

    // The two novice packs; a missing row is the map's missing-key error.
    const ChargeGiftConfig& GreenHandGiftConfig() const {
        return Contents().At(GREEN_HAND_GIFT_ID);
    }
    const ChargeGiftConfig& OverBalancedGift() const {
        return Contents().At(OVER_BALANCED_GIFT_ID);
    }
};

}  // namespace Orvex::Config
