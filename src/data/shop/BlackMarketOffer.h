// How a good of the player's black-market offer reads: its Discount counts tenths of Price (10 is the
// full price), so the price charged is Price x Discount / 10 and the mark "{0}%OFF" shows
// 100 - 10 x Discount.
#pragma once

#include <cstdint>
#include <string>

#include "DataStructs/BlackMarketData.pb.h"
#include "data/core/ConfigsExtensions.h"

namespace Orvex::Data {

struct BlackMarketOffer {
    static constexpr std::int32_t kFullPrice = 10;

    // In 64-bit whole numbers, truncated toward zero.
    static std::int64_t Price(const BlackMarketGoodDataProto& good) {
        return good.price() * good.discount() / kFullPrice;
    }
    // A price in the gold-per-minute currency counts units of the player's base idle gold reward.
    static std::int64_t ShownPrice(const BlackMarketGoodDataProto& good, float baseGoldReward) {
        if (good.cointype() != Config::ConfigsExtensions::GPM_ID)
            return Price(good);
        return static_cast<std::int64_t>(static_cast<float>(good.price() * good.discount()) *
                                         baseGoldReward / static_cast<float>(kFullPrice));
    }
    // "" at the full price.
    static std::string Mark(const BlackMarketGoodDataProto& good) {
        if (good.discount() == kFullPrice)
            return {};
        return std::to_string(100 - kFullPrice * good.discount()) + "%OFF";
    }
};

}  // namespace Orvex::Data
