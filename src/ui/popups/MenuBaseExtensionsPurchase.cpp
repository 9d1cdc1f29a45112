/*
 * Turns a cost into permission to act: holdings are compared with the cost, a lack is offered for
 * diamonds in a dialog, and the accepted lack is bought from the server. The Purchase overloads
 * wrap ApplyBuy, then either hand back the request client or send the action themselves. Because
 * the flows are coroutines, the calling menu is kept as a weak reference and looked at again after
 * a wait. A shortage of diamonds leads to the super market hook or to SwitchToShop, which ends by
 * clicking the shop building a frame later.
 */
#include "ui/popups/MenuBaseExtensionsPurchase.h"

#include <cmath>
#include <functional>
#include <numeric>
#include <string>

#include "Messages/BuyItemMsg.pb.h"
#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/shop/PriceTable.h"
#include "data/idle/OnHookCalculater.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/SubMenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/LackResourceRequests.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::UI {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;

constexpr int kDiamondShortText = 10411;  // "钻石不足"
constexpr int kLackText = 10762;          // "{0}不足"

void PopLack(std::uint32_t itemId) {
    const auto items = Config::ItemTable::Instance();
    KZExtensions::PopFloatingBar(
        TranslationManager::FormatById(kLackText, items->GetName(items->GetItemById(itemId))));
}

// The dialog on the global group; a calling sub-menu hides until the dialog is destroyed.
WhetherMenu* OpenDialog(MenuBase* menu) {
    // The dialog is popped by the name that RegisterAll registers, so registration runs first.
    PopupMenus::RegisterAll();
    auto* global = GlobalMenuUIGroupManager::Instance();
    WhetherMenu* dialog =
        global ? global->popMenuImmediate<WhetherMenu>("WhetherMenu", true) : nullptr;
    if (!dialog)
        return nullptr;
    // Another kind of menu, or none, fails the cast and stays visible under the dialog.
    if (auto* sub = dynamic_cast<SubMenuBase*>(menu)) {
        sub->GetGameObject()->SetActive(false);
        // The sub-menu may be destroyed before the dialog is, so the handler holds it weakly and
        // then does nothing.
        platform::WeakRef<platform::GameObject> hidden = sub->GetGameObject();
        dialog->OnDestroyEvent.Add([hidden] {
            if (hidden)
                hidden->SetActive(true);
        });
    }
    return dialog;
}

// Not enough diamonds: the bar, then the charge tab of the open super market or the shop.
platform::Task<void> DiamondsShort(MenuBase* menu) {
    KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kDiamondShortText));
    // The hook gets the first try, with the calling menu; when it answers true it has taken over
    // and the shop must not open as well. Without a menu or a hook the flow goes straight to
    // SwitchToShop.
    const auto& charge = PopupSeams::Current().SuperMarketToCharge;
    if (menu && charge && charge(menu))
        co_return;
    platform::Task<void> shop = MenuBaseExtensions::SwitchToShop(menu);
    co_await shop;
}

using SendPurchase = std::function<platform::Task<Message::BuyItemMsg>(Net::OXRestClient&)>;

// The accepted lacks cost `diamonds`: the shop when the player holds fewer, else the server purchase
// (its request shows a refusal).
platform::Task<bool> BuyWithDiamonds(platform::WeakRef<MenuBase> caller, std::int64_t diamonds,
                                     SendPurchase send) {
    // The balance is read here, after the dialog was answered, so it includes what changed while
    // the dialog was up. With a price of 30 and 20 held, the player goes to the shop and the
    // answer is false.
    if (!UserData::Instance().HaveEnoughResource(ConfigsExtensions::DIAMOND_ID, diamonds)) {
        platform::Task<void> shortage = DiamondsShort(caller.Get());
        co_await shortage;
        co_return false;
    }
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return false;
    // `send` is a by-value parameter, so the callable and the ids it captured live in this
    // coroutine's frame until the reply is in.
    platform::Task<Message::BuyItemMsg> purchase = send(*rest);
    const Message::BuyItemMsg reply = co_await purchase;
    co_return reply.success();
}

// After a price check: the request client, unless the price was refused or the calling menu closed.
Net::OXRestClient* PaidClient(bool paid, MenuBase* menu, const platform::WeakRef<MenuBase>& caller,
                              MenuBaseExtensions::PurchaseSound sound) {
    // No menu at all is a valid caller and passes. A menu that was given but whose weak reference
    // is now empty was destroyed during the wait. `menu` may dangle by then, so it is only
    // compared with null and must not be dereferenced.
    if (!paid || (menu != nullptr && !caller))
        return nullptr;
    if (sound == MenuBaseExtensions::PurchaseSound::Buy)
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::buy);
    return Net::OXRestClient::Instance();
}

}  // namespace

platform::Task<Net::OXRestClient*> MenuBaseExtensions::Purchase(MenuBase* menu,
                                                                std::uint32_t costId,
                                                                std::int64_t cost,
                                                                PurchaseSound sound) {
    // Taken before the first wait, while `menu` still points at a live object.
    platform::WeakRef<MenuBase> caller = menu;
    platform::Task<bool> paid = ApplyBuy(menu, costId, cost);
    const bool met = co_await paid;
    co_return PaidClient(met, menu, caller, sound);
}

platform::Task<Net::OXRestClient*> MenuBaseExtensions::Purchase(MenuBase* menu,
                                                                std::vector<std::uint32_t> costsId,
                                                                std::vector<std::int64_t> costs,
                                                                PurchaseSound sound) {
    platform::WeakRef<MenuBase> caller = menu;
    platform::Task<bool> paid = ApplyBuy(menu, std::move(costsId), std::move(costs));
    const bool met = co_await paid;
    co_return PaidClient(met, menu, caller, sound);
}

// The question is awaited before the price check, so a player who says no never sees the diamond
// dialog.
platform::Task<bool> MenuBaseExtensions::Purchase(MenuBase* menu, platform::Task<bool> yes,
                                                  std::uint32_t costId, std::int64_t cost,
                                                  std::function<void(Net::OXRestClient&)> send) {
    platform::WeakRef<MenuBase> caller = menu;
    const bool asked = co_await yes;
    // A screen closed while its question was up buys nothing.
    if (!asked || (menu != nullptr && !caller))
        co_return false;
    // From here on the pointer comes from the weak reference; it is null only when no menu was
    // given.
    platform::Task<bool> sent = Purchase(caller.Get(), costId, cost, std::move(send));
    co_return co_await sent;
}

platform::Task<bool> MenuBaseExtensions::Purchase(MenuBase* menu, std::uint32_t costId,
                                                  std::int64_t cost,
                                                  std::function<void(Net::OXRestClient&)> send) {
    // The type of the fourth argument picks the overload: a PurchaseSound gives the one that
    // returns the client, a function gives this one.
    platform::Task<Net::OXRestClient*> paid = Purchase(menu, costId, cost, PurchaseSound::Buy);
    Net::OXRestClient* rest = co_await paid;
    if (!rest)
        co_return false;
    send(*rest);
    co_return true;
}

float MenuBaseExtensions::BaseGoldReward() {
    return Data::OnHookCalculater::GetBaseGoldReward(UserData::Instance());
}

std::int64_t MenuBaseExtensions::AmountToPrice(std::uint32_t costId, std::int64_t lack) {
    if (costId != ConfigsExtensions::GOLD_ID)
        return lack;
    // Rounded up so that the minutes cover the lack: at 300 gold a minute, a lack of 1000 is 3.33
    // and is priced as 4 minutes, while 900 stays at 3.
    return static_cast<std::int64_t>(std::ceil(static_cast<float>(lack) / BaseGoldReward()));
}

platform::Task<bool> MenuBaseExtensions::ApplyBuy(MenuBase* menu, std::uint32_t costId,
                                                  std::int64_t cost) {
    UserData& user = UserData::Instance();
    if (user.HaveEnoughResource(costId, cost))
        co_return true;
    platform::WeakRef<MenuBase> caller = menu;
    // Gold is priced under GPM_ID, and AmountToPrice converts its amount to minutes; the id and
    // the amount have to change together. The dialog and the request still take the real id and
    // the lack in gold.
    const std::uint32_t priced =
        costId == ConfigsExtensions::GOLD_ID ? ConfigsExtensions::GPM_ID : costId;
    // Only the missing part is bought: a cost of 500 with 120 held gives a lack of 380.
    const std::int64_t lack = cost - user.GetItemCount(costId);
    // CanBuy fills both. `diamonds` is the price later tested against the balance, `actual` is
    // only passed on to the dialog.
    std::int64_t diamonds = 0, actual = 0;
    const auto prices = Config::PriceTable::Instance();
    bool accepted = prices && prices->CanBuy(priced, AmountToPrice(costId, lack), diamonds, actual);
    if (accepted) {
        WhetherMenu* dialog = OpenDialog(menu);
        // Reset so that a dialog that cannot be opened counts as a refusal; only the player's
        // answer makes it true again.
        accepted = false;
        if (dialog) {
            platform::Task<bool> answer =
                dialog->ShowDiamondBuyAsync(costId, lack, diamonds, actual);
            accepted = co_await answer;
        }
    }
    // A missing price, a missing dialog and a declined offer all end here. A lack of diamonds also
    // leads on to the shop.
    if (!accepted) {
        PopLack(costId);
        if (costId == ConfigsExtensions::DIAMOND_ID) {
            platform::Task<void> shop = SwitchToShop(caller.Get());
            co_await shop;
        }
        co_return false;
    }
    // The request buys the lack worked out before the dialog, the same amount the player agreed
    // to.
    platform::Task<bool> paid =
        BuyWithDiamonds(caller, diamonds, [costId, lack](Net::OXRestClient& rest) {
            return LackResourceRequests::BuyLackResource(rest, costId, lack);
        });
    co_return co_await paid;
}

platform::Task<bool> MenuBaseExtensions::ApplyBuy(MenuBase* menu,
                                                  std::vector<std::uint32_t> costsId,
                                                  std::vector<std::int64_t> costs) {
    // The loop below indexes both lists with one counter, so unequal lengths must be turned away
    // before it.
    if (costsId.size() != costs.size())
        co_return false;
    UserData& user = UserData::Instance();
    platform::WeakRef<MenuBase> caller = menu;
    const auto prices = Config::PriceTable::Instance();
    // These four lists grow together, one entry for each lacking cost, so the same index describes
    // one item in all of them. With costs of 100 and 50 against holdings of 100 and 20, only the
    // second is listed, with a lack of 30.
    std::vector<std::uint32_t> ids;
    std::vector<std::int64_t> lacks, diamondCosts, actuals;
    for (std::size_t j = 0; j < costsId.size(); ++j) {
        const std::uint32_t id = costsId[j];
        if (user.HaveEnoughItem(id, costs[j]))
            continue;
        const std::uint32_t priced =
            id == ConfigsExtensions::GOLD_ID ? ConfigsExtensions::GPM_ID : id;
        const std::int64_t lack = costs[j] - user.GetItemCount(id);
        std::int64_t diamonds = 0, actual = 0;
        // One cost without a price refuses the whole purchase before the dialog opens, so nothing
        // is bought in part.
        if (!prices || !prices->CanBuy(priced, AmountToPrice(id, lack), diamonds, actual)) {
            PopLack(id);
            co_return false;
        }
        ids.push_back(id);
        lacks.push_back(lack);
        diamondCosts.push_back(diamonds);
        actuals.push_back(actual);
    }
    // Covers both a player who holds enough of everything and a call with no costs.
    if (ids.empty())
        co_return true;
    WhetherMenu* dialog = OpenDialog(menu);
    if (!dialog)
        co_return false;
    platform::Task<bool> answer = dialog->ShowDiamondBuyAsync(ids, lacks, diamondCosts, actuals);
    if (!co_await answer)
        co_return false;
    // The 64-bit start value makes the sum run in 64 bits; a plain 0 would add in int. Prices of
    // 30 and 45 are tested as 75, since each could be affordable alone when the total is not.
    const std::int64_t total =
        std::accumulate(diamondCosts.begin(), diamondCosts.end(), std::int64_t{0});
    platform::Task<bool> paid =
        BuyWithDiamonds(caller, total, [ids, lacks](Net::OXRestClient& rest) {
            return LackResourceRequests::BuySeveralLackResource(rest, ids, lacks);
        });
    co_return co_await paid;
}

platform::Task<bool> MenuBaseExtensions::ShowBuyTicket(UIManager& group, std::int32_t type,
                                                       std::int32_t currentTime) {
    platform::GameObject* go = group.popMenuImmediate("BuyTicketMenu", true);
    // IBuyTicketMenu does not derive from MenuBase, so the component is cross-cast; a menu of
    // another type gives null and is reported as skipped.
    auto* menu = go ? dynamic_cast<IBuyTicketMenu*>(go->GetComponent<MenuBase>()) : nullptr;
    if (!menu) {
        PopupSeams::Skipped("BuyTicketMenu");
        co_return false;
    }
    menu->InitMenu();
    platform::Task<bool> bought = menu->InitAsync(type, currentTime);
    co_return co_await bought;
}

platform::Task<void> MenuBaseExtensions::SwitchToShop(MenuBase* menu) {
    (void)menu;
    PopupSeams& seams = PopupSeams::Current();
    if (seams.SuperMarketToCharge && seams.SuperMarketToCharge(nullptr))
        co_return;
    // A battle counts as foreground when a game has started and is not running in the background;
    // the second hook is asked only if the first says yes.
    const bool foregroundBattle = PopupSeams::Call("IsGameStart", seams.IsGameStart) &&
                                  !PopupSeams::Call("IsRunBackGround", seams.IsRunBackGround);
    if (foregroundBattle) {
        std::function<void()> quit = [] { OnQuit(); };
        PopupSeams::Call("QuitGame", seams.QuitGame, std::move(quit));
    } else if (auto* global = GlobalMenuUIGroupManager::Instance()) {
        global->BackToMainMenu();
    }
    OnQuit();
}

// The base manager hosts the coroutine, so it does not depend on the menu that asked for the shop.
// Without a base manager no shop opens.
void MenuBaseExtensions::OnQuit() {
    if (UIManager* base = UIManager::BaseInstance())
        base->StartCoroutine(OnQuitAsync());
}

platform::Routine MenuBaseExtensions::OnQuitAsync() {
    // The click waits a frame, so it is not made inside the call that is still leaving the
    // previous screen.
    co_await platform::NextFrame{};
    PopupSeams::Call("ClickShopBuilding", PopupSeams::Current().ClickShopBuilding);
}

}  // namespace Orvex::UI
