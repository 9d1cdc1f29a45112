// MenuBaseExtensions::Purchase: a screen's purchase from the player's yes to the request, beside
// ApplyBuy's price check.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Task.h"

namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::UI {

class MenuBase;

namespace MenuBaseExtensions {

// Once `yes` answers true: ApplyBuy's price check (offering to buy a lack), the purchase sound, then
// `send` with the request client. Answers whether it was sent: a no, a screen closed meanwhile, a
// refused price or no request client sends nothing. The overload without `yes` is for a screen
// that asked already.
platform::Task<bool> Purchase(MenuBase* menu, platform::Task<bool> yes, std::uint32_t costId,
                              std::int64_t cost, std::function<void(Net::OXRestClient&)> send);
platform::Task<bool> Purchase(MenuBase* menu, std::uint32_t costId, std::int64_t cost,
                              std::function<void(Net::OXRestClient&)> send);

}  // namespace MenuBaseExtensions
}  // namespace Orvex::UI
