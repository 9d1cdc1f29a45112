#include "platform/sdk/LocalPayments.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

LocalPayments::LocalPayments() = default;

LocalPayments::~LocalPayments() {
    *alive_ = false;
}

void LocalPayments::Purchase(std::string productId,
                             std::function<void(const PurchaseResult&)> onDone) {
    SdkLog::Write("Payments.Purchase(" + productId + ")");
    PurchaseResult result;
    result.Status = std::exchange(next_, PurchaseStatus::Purchased);
    result.ProductId = productId;
    if (result.Status == PurchaseStatus::Purchased) {
        result.SkuDetails = nlohmann::json{{"productId", productId}, {"type", "inapp"}}.dump();
        result.PurchaseData =
            nlohmann::json{{"productId", productId},
                           {"orderId", "local-" + std::to_string(purchases_.size() + 1)}}
                .dump();
        result.Signature = "local-signature";
        latest_ = result.SkuDetails;
    } else if (result.Status == PurchaseStatus::Failed) {
        result.Error = "purchase refused";
    }
    purchases_.push_back(result);
    MainThreadDispatcher::Post(
        [alive = alive_, result = std::move(result), onDone = std::move(onDone)] {
            if (*alive && onDone) {
                onDone(result);
            }
        });
}

}  // namespace platform::sdk
