/*
 * Runs a purchase as a chain of awaited steps in which the first false ends it: the player's
 * answer, the price check, the request client. The overload taking an answer handles the question
 * and leaves the rest to the other one.
 */
#include "ui/popups/ScreenPurchase.h"

#include <utility>

#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "net/OXRestClient.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"

namespace Orvex::UI {

platform::Task<bool> MenuBaseExtensions::Purchase(MenuBase* menu, platform::Task<bool> yes,
                                                  std::uint32_t costId, std::int64_t cost,
                                                  std::function<void(Net::OXRestClient&)> send) {
    // Taken before the wait, because the raw pointer can dangle while the question is up. A menu
    // that was null from the start is allowed and skips the closed-screen test.
    platform::WeakRef<MenuBase> caller = menu;
    const bool asked = co_await yes;
    // A screen closed while its question was up buys nothing.
    if (!asked || (menu != nullptr && !caller))
        co_return false;
    platform::Task<bool> sent = Purchase(caller.Get(), costId, cost, std::move(send));
    co_return co_await sent;
}

platform::Task<bool> MenuBaseExtensions::Purchase(MenuBase* menu, std::uint32_t costId,
                                                  std::int64_t cost,
                                                  std::function<void(Net::OXRestClient&)> send) {
    platform::Task<bool> paid = ApplyBuy(menu, costId, cost);
    if (!co_await paid)
        co_return false;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::buy);
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return false;
    // True means that the request was handed over, not that the server accepted it.
    send(*rest);
    co_return true;
}

}  // namespace Orvex::UI
