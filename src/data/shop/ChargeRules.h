// The real-money side: the charge result push (ChargeMsg, command 12) applied to the store and
// reported to analytics, the opened order (OrderCreateMsg) handed to the channel's payment, and the
// analytics record every charge delivery makes.
#pragma once

#include <cstdint>
#include <string>

namespace platform::sdk {
struct RoleInfo;
}
namespace Orvex::Message {
class ChargeMsg;
class OrderCreateMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IShopStateSink;

class ChargeRules {
public:
    // A refused result is logged and ignored (false). Then the store takes the diamonds (as a charge),
    // the VIP points and daily-reward flag (watchers told), the seven pack flags and the valuable
    // diamonds; only then is the good's charge row read ("没有ID为<id>的钻石充值配置" without one,
    // before analytics and display), the charge reported and its diamonds shown.
    static bool ApplyCharge(const Message::ChargeMsg& msg, IShopStateSink& sink);

    // Starts the channel payment of an opened order for `goodId` (count 1, Price as amount and unit
    // price); a refused order is logged and starts nothing (false).
    static bool ApplyOrder(const Message::OrderCreateMsg& order, std::uint32_t goodId,
                           const platform::sdk::RoleInfo& role);

    // The analytics record of a delivered charge: order and good as decimal text, the good's Price /
    // 100 in "CNY", the diamonds granted, paid through the channel, quantity 1.
    static void ReportCharge(const std::string& orderId, std::uint32_t goodId,
                             std::int64_t virtualCurrency);

    static constexpr const char* kChargeEvent = "charge";
};

}  // namespace Orvex::Data
