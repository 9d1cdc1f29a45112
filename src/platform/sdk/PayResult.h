// The channel SDK's payment result: the channel's order id, the game's order id and an extra parameter.
#pragma once

#include <string>

namespace platform::sdk {

struct PayResult {
    std::string orderId;    // the channel's
    std::string cpOrderId;  // the game's
    std::string extraParam;
};

}  // namespace platform::sdk
