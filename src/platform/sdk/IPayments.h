// The store's in-app purchases: buy a product by id; the result carries the store's product details
// text (what the offerwall's purchase record reports), the purchase data and its signature.
#pragma once

#include <functional>
#include <string>

#include "platform/sdk/PurchaseResult.h"

namespace platform::sdk {

class IPayments {
public:
    virtual ~IPayments() = default;

    // `onDone` runs once on the main thread in a later frame.
    virtual void Purchase(std::string productId,
                          std::function<void(const PurchaseResult&)> onDone) = 0;
    // The product details of the latest purchase; "" before one.
    virtual std::string LatestSkuDetails() const = 0;
};

}  // namespace platform::sdk
