// The store here: every purchase goes through (or fails or is cancelled, when a test says so) and is
// recorded; the product details are a small JSON text naming the product.
#pragma once

#include <memory>
#include <vector>

#include "platform/sdk/IPayments.h"

namespace platform::sdk {

class LocalPayments final : public IPayments {
public:
    LocalPayments();
    ~LocalPayments() override;

    void Purchase(std::string productId,
                  std::function<void(const PurchaseResult&)> onDone) override;
    std::string LatestSkuDetails() const override { return latest_; }

    void SetNextStatus(PurchaseStatus status) { next_ = status; }
    const std::vector<PurchaseResult>& Purchases() const { return purchases_; }

private:
    PurchaseStatus next_ = PurchaseStatus::Purchased;
    std::string latest_;
    std::vector<PurchaseResult> purchases_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::sdk
