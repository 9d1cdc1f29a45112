// The attribution SDK's predefined purchase event and its keys.
#pragma once

namespace platform::sdk {

// The SDK's predefined event and keys of a purchase.
struct AttributionKeys {
    static constexpr const char* PurchaseEvent = "purchase";
    static constexpr const char* ContentId = "content_id";
    static constexpr const char* Currency = "currency";
    static constexpr const char* Revenue = "revenue";
    static constexpr const char* Quantity = "quantity";
};

}  // namespace platform::sdk
