// The pay order handed to the channel's payment: what the player is shown paying for.
#include <stdexcept>
#include <string>

#include "app/AppManager.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/shop/GiftTable.h"
#include "net/OXRestClient.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::App {
namespace {

// Builds the order for the channel's payment from a good's id, its order number and its price.
// GenerateOrderInfo picks the goods name by id range, from the translated texts numbered here or,
// for other goods, from the gift tables through GiftName. PayNotifyUrl adds the address for the
// payment's callback. A good without the table row it needs ends in std::invalid_argument, so no
// order without a name is returned for it.
constexpr std::int32_t kDiamondText = 10037;
constexpr std::int32_t kBagText = 10038;
constexpr std::int32_t kMonthCardText = 10039;
constexpr std::int32_t kMonthText = 10040;
constexpr std::int32_t kSeasonCardText = 10041;
constexpr std::int32_t kSeasonText = 10042;
constexpr std::int32_t kNewcomerGiftText = 10043;
constexpr std::int32_t kPieceText = 10044;
constexpr std::int32_t kDailyGiftText = 10045;

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

// Market gifts by their Gift row; goods of no Gift row by their gift-charge row.
std::string GiftName(std::uint32_t goodId) {
    // A table that is not loaded is treated like one without the row: the search moves on, and
    // only when both fail does it throw.
    if (const auto gifts = Config::GiftTable::Instance())
        if (const auto* row = gifts->Contents().Find(goodId))
            return row->value().name();
    if (const auto charges = Config::GiftChargeTable::Instance())
        if (const auto* row = charges->Contents().Find(goodId))
            return row->value().name();
    throw std::invalid_argument("no Gift or GiftCharge row " + std::to_string(goodId));
}

// scheme://host[:port] of an address.
std::string Origin(const std::string& address) {
    const auto scheme = address.find("://");
    const auto slash = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? address : address.substr(0, slash);
}

}  // namespace

// A configured PayNotifyHost comes first and may hold a path; otherwise only the origin of the
// account centre's address is used.
std::string AppManager::PayNotifyUrl() {
    std::string host = PayNotifyHost;
    if (host.empty())
        if (auto* rest = Net::OXRestClient::Instance())
            host = Origin(rest->CenterAPI().Value());
    // Trailing slashes go because the path appended below starts with one.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host + "/UlmarchCenter/" + PayNotifyChannel + "/FinishPay";
}

platform::sdk::OrderInfo AppManager::GenerateOrderInfo(std::uint32_t goodId,
                                                       std::uint32_t orderNumber,
                                                       std::int32_t price) {
    platform::sdk::OrderInfo order;
    order.goodsID = std::to_string(goodId);
    order.cpOrderID = std::to_string(orderNumber);
    order.callbackUrl = PayNotifyUrl();
    // One piece per order, which is why the unit price and the total amount are the same number.
    order.count = 1;
    order.price = price;
    order.amount = price;
    const auto charges = Config::ChargeTable::Instance();
    const auto* row = charges ? charges->Contents().Find(goodId) : nullptr;
    // These ids must have a Charge row and are refused without one. Other goods pass and are
    // looked up in the gift tables instead.
    const bool fixedGood = goodId <= Config::ChargeTable::SEASON_CARD_ID ||
                           (goodId >= 21 && goodId <= Config::ChargeTable::DAILY_GIFT_ID);
    if (fixedGood && row == nullptr)
        throw std::invalid_argument("no Charge row " + std::to_string(goodId));
    if (goodId >= 1 && goodId <= 7) {
        // The number of diamonds depends on whether this good was charged before, so the order has
        // to be built before that state changes. This is the only branch that reads the row; it
        // relies on ids 1 to 7 lying within the range tested above.
        const bool charged =
            Data::UserData::Instance().IsDiamondCharged(static_cast<int>(goodId))->Value();
        const std::int32_t diamonds = charges->OrderDiamonds(row->value(), charged);
        order.goodsName = std::to_string(diamonds) + Text(kDiamondText);
        order.quantifier = Text(kBagText);
    } else if (goodId == Config::ChargeTable::MONTH_CARD_ID) {
        order.goodsName = Text(kMonthCardText);
        order.quantifier = Text(kMonthText);
    } else if (goodId == Config::ChargeTable::SEASON_CARD_ID) {
        order.goodsName = Text(kSeasonCardText);
        order.quantifier = Text(kSeasonText);
    } else if (goodId == 21 || goodId == 22) {
        order.goodsName = Text(kNewcomerGiftText);
        order.quantifier = Text(kPieceText);
    } else if (goodId == Config::ChargeTable::DAILY_GIFT_ID) {
        order.goodsName = Text(kDailyGiftText);
        order.quantifier = Text(kPieceText);
    } else {
        // Gifts carry their own name from the tables, and the quantifier is left unset.
        order.goodsName = GiftName(goodId);
    }
    // Copied after the branches, so the description matches whichever name was chosen.
    order.goodsDesc = order.goodsName;
    return order;
}

}  // namespace Orvex::App
