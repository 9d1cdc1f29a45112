/*
 * Turns discounts, prices and remaining times into display values, without keeping any state.
 * Market discounts are in tenths of the price, gift discounts in percent, so the two badge methods
 * are not interchangeable.
 */
#include "features/shop/blackmarket/BlackMarketTexts.h"

#include <cstdio>

#include "ui/localization/TranslationManager.h"

namespace Orvex::BlackMarket {

// A discount of 7 tenths gives "30%OFF".
std::string BlackMarketTexts::MarketBadge(std::int32_t discount) {
    if (discount == 10)
        return {};
    return std::to_string(100 - 10 * discount) + "%OFF";
}

// Multiplying before dividing keeps the fraction until the end: 25 at 7 tenths is 175 / 10 = 17,
// while dividing first would give 14.
std::int64_t BlackMarketTexts::MarketPrice(std::uint32_t coinType, std::int64_t price,
                                           std::int32_t discount, float baseGoldReward) {
    if (coinType == kIdleGoldUnits)
        return static_cast<std::int64_t>(static_cast<float>(price * discount) * baseGoldReward /
                                         10);
    return price * discount / 10;
}

// One day, 2 hours, 5 minutes and 9 seconds reads "26:05:09".
std::string BlackMarketTexts::MarketLeftTime(platform::TimeSpan left) {
    // The hours count the whole days too: a list a day or more ahead must not read 0:00:00. The
    // minutes and seconds keep two digits, as a clock reads.
    const std::int64_t hours = std::int64_t{left.Days()} * 24 + left.Hours();
    const auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(hours) + ":" + two(left.Minutes()) + ":" + two(left.Seconds());
}

std::string BlackMarketTexts::GiftBadge(std::int32_t discount) {
    return std::to_string(100 - discount) + "%OFF";
}

std::string BlackMarketTexts::GiftLeftTime(platform::TimeSpan left) {
    if (left.Ticks() < 0)
        return "00:00:00";
    // Below this point the hours are at most 23, so the text fits the buffer.
    if (left.Days() >= 1)
        return UI::TranslationManager::FormatById(10914, left.Days(), left.Hours());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(),
                  left.Seconds());
    return text;
}

}  // namespace Orvex::BlackMarket
