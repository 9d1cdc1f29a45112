// What the black-market page and the limited-gift boxes show of a good or a gift: the discount
// badge, the price as shown and charged, and the countdowns.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/TimeSpan.h"

namespace Orvex::BlackMarket {

struct BlackMarketTexts {
    // Currency counted in units of the player's base idle gold reward.
    static constexpr std::uint32_t kIdleGoldUnits = 100010;

    // "<100 - 10 x discount>%OFF"; empty (no badge) at the full price of 10 tenths.
    static std::string MarketBadge(std::int32_t discount);
    // Price x Discount / 10 truncated; the idle-gold currency multiplied by the base reward in
    // single precision first.
    static std::int64_t MarketPrice(std::uint32_t coinType, std::int64_t price,
                                    std::int32_t discount, float baseGoldReward);
    // "h:m:s" of the time left, without leading zeros, the days counted in the hours.
    static std::string MarketLeftTime(platform::TimeSpan left);

    // "<100 - discount>%OFF" of a gift's discount in percent paid.
    static std::string GiftBadge(std::int32_t discount);
    // Text 10914 with the days and hours from one day left on, else "HH:MM:SS"; "00:00:00" once the
    // time is past.
    static std::string GiftLeftTime(platform::TimeSpan left);
};

}  // namespace Orvex::BlackMarket
