// What an action request of the offerwall SDK asks for.
#pragma once

namespace platform::sdk {

enum class OfferwallActionKind { Purchase, Reward };

}  // namespace platform::sdk
