// The outcome of one store purchase: status, product, the store's product details, purchase data and signature.
#pragma once

#include <string>

#include "platform/sdk/PurchaseStatus.h"

namespace platform::sdk {

struct PurchaseResult {
    PurchaseStatus Status = PurchaseStatus::Failed;
    std::string ProductId;
    std::string SkuDetails;
    std::string PurchaseData;
    std::string Signature;  // a secret of the store: never logged
    std::string Error;
};

}  // namespace platform::sdk
