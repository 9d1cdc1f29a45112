// The notice a channel's payment side posts to an order's pay-notify address once the order is
// paid: the order number, the amount paid (hundredths of the currency unit) and a keyed hash of both
// under the channel key the channel shares with the account centre (the guest token key):
//
//   sign = lower-case hex of HMAC-SHA256(key, order + ":" + amount)
//
// Form fields "order", "amount", "sign". Check compares in constant time, for the centre's side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::sdk {

class PayNotice {
public:
    static std::string Sign(std::string_view key, std::string_view order, std::int64_t amount);
    static bool Check(std::string_view key, std::string_view order, std::int64_t amount,
                      std::string_view sign);
    // The form body of the notice.
    static std::string Form(std::string_view key, std::string_view order, std::int64_t amount);
};

}  // namespace platform::sdk
