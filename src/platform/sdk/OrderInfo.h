// The pay order the channel SDK's pay operation takes, in the SDK's field order.
#pragma once

#include <string>

namespace platform::sdk {

struct OrderInfo {
    std::string goodsID;
    std::string goodsName;
    std::string goodsDesc;
    std::string quantifier;
    std::string cpOrderID;
    std::string callbackUrl;
    std::string extrasParams;
    double price = 0.0;
    double amount = 0.0;
    int count = 1;
};

}  // namespace platform::sdk
