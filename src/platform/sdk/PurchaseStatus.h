// How a store purchase ended.
#pragma once

namespace platform::sdk {

enum class PurchaseStatus { Purchased, Failed, Cancelled };

}  // namespace platform::sdk
