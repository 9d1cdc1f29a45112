// MenuBaseExtensions' purchase flows: Purchase, a screen's costed action from the player's yes to
// its request; ApplyBuy, its price check, answers whether the action may run, offering to buy a
// lacking resource with diamonds through the question dialog (gold priced per minute of idle gold
// income) and sending a diamond shortage to the shop's charge page; SwitchToShop; the ticket
// purchase menu. Every refusal answers false after one floating bar.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::UI {

class MenuBase;
class UIManager;

// What the ticket purchase menu ("BuyTicketMenu", a shop menu) offers the flow.
class IBuyTicketMenu {
public:
    virtual ~IBuyTicketMenu() = default;
    virtual void InitMenu() = 0;
    // True when the player bought tickets, false when the menu closed without a purchase.
    virtual platform::Task<bool> InitAsync(std::int32_t type, std::int32_t currentTime) = 0;
};

namespace MenuBaseExtensions {

// Whether a paid purchase plays the buy sound (the shops' goods do).
enum class PurchaseSound { Silent, Buy };

// ApplyBuy's price check, the sound asked for, then the request client to send the action with:
// none (send nothing) for a refused price, no request client, or a calling menu closed meanwhile.
// A screen that waits for its reply awaits its own request with it.
platform::Task<Net::OXRestClient*> Purchase(MenuBase* menu, std::uint32_t costId, std::int64_t cost,
                                            PurchaseSound sound = PurchaseSound::Silent);
platform::Task<Net::OXRestClient*> Purchase(MenuBase* menu, std::vector<std::uint32_t> costsId,
                                            std::vector<std::int64_t> costs,
                                            PurchaseSound sound = PurchaseSound::Silent);
// A shop's purchase that does not wait for its reply: once `yes` answers true, Purchase with the
// buy sound, then `send`. Answers whether it was sent. The overload without `yes` is for a screen
// that asked already.
platform::Task<bool> Purchase(MenuBase* menu, platform::Task<bool> yes, std::uint32_t costId,
                              std::int64_t cost, std::function<void(Net::OXRestClient&)> send);
platform::Task<bool> Purchase(MenuBase* menu, std::uint32_t costId, std::int64_t cost,
                              std::function<void(Net::OXRestClient&)> send);

// Purchase's price check. `menu` is the calling menu (may be none): a sub-menu is hidden while the
// dialog is up.
platform::Task<bool> ApplyBuy(MenuBase* menu, std::uint32_t costId, std::int64_t cost);
// Both lists of one length (else false, nothing shown).
platform::Task<bool> ApplyBuy(MenuBase* menu, std::vector<std::uint32_t> costsId,
                              std::vector<std::int64_t> costs);
platform::Task<bool> ShowBuyTicket(UIManager& group, std::int32_t type, std::int32_t currentTime);
// The super market's charge tab, else out of the battle (or back to the main menu) to the shop.
platform::Task<void> SwitchToShop(MenuBase* menu);
void OnQuit();
platform::Routine OnQuitAsync();

// The signed-in player's base idle gold reward (gold per idle minute).
float BaseGoldReward();
// The amount a lack is priced at: minutes of idle gold for gold, else the lack itself.
std::int64_t AmountToPrice(std::uint32_t costId, std::int64_t lack);

}  // namespace MenuBaseExtensions
}  // namespace Orvex::UI
