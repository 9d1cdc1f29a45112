/*
 * Fills the panel with goods boxes and runs the purchase behind each of them. Init wires the close
 * button, clones the template under the grid, and gives each clone a click that starts Buy with
 * the entry's position and its own copy of the entry. Buy then passes through an optional
 * question, the payment step and the request, and stops quietly at the first one that is refused.
 */
#include "features/gear/blessings/BlessSuitShop.h"

#include <string>

#include "Configs/BlessShop.pb.h"
#include "data/core/ItemTable.h"
#include "features/gear/blessings/BlessRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CommodityBox.h"

namespace Orvex::Blessings {

using platform::GameObject;

namespace {

// Falls back to the bare number when the table is absent or lacks the id, so id 123 reads "123"
// and the question can still be built.
std::string ItemName(std::uint32_t id) {
    const auto items = Config::ItemTable::Instance();
    return items && items->ContainsItem(id) ? items->GetName(items->GetItemById(id))
                                            : std::to_string(id);
}

}  // namespace

BlessSuitShop::BlessSuitShop(const BlessSuitShop& other) : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _blessShopBoxPrefab.CopyFrom(other._blessShopBoxPrefab, source);
    _grid.CopyFrom(other._grid, source);
    _btnClose.CopyFrom(other._btnClose, source);
}

void BlessSuitShop::Init(const Config::OneLevelBlessShop& cfg) {
    const GameObject* self = GetGameObject();
    platform::WeakRef<BlessSuitShop> me = this;
    // Wired before the template and grid are checked, so the panel can be closed even when no
    // goods can be laid out.
    if (auto* close = _btnClose.Get(self)) {
        close->SetOnClick([me] {
            if (me)
                me->GetGameObject()->SetActive(false);
        });
    }
    GameObject* templ = _blessShopBoxPrefab.Get(self);
    auto* grid = _grid.Get(self);
    if (!templ || !grid)
        return;
    for (int i = 0; i < cfg.blesssuit_size(); ++i) {
        GameObject* go = GameObject::Instantiate(templ, grid->GetGameObject());
        go->SetActive(true);
        auto* box = go->GetComponent<UI::CommodityBox>();
        if (!box)
            continue;
        // Copied because the click may come after cfg is gone. The click also keeps i, the
        // position in the row, so a clone skipped for lacking a CommodityBox does not shift the
        // index of later ones.
        const Config::BlessSuitGoodEntry entry = cfg.blesssuit(i);
        box->SetBlessSuitDescription(entry, [me, i, entry] {
            if (me)
                me->StartCoroutine(me->Buy(i, entry));
        });
    }
    grid->Reposition();
}

// Takes the entry by value, so the coroutine has its own copy across the waits. It touches no
// instance member after them, hence no check that the panel still exists.
platform::Routine BlessSuitShop::Buy(std::int32_t index, Config::BlessSuitGoodEntry good) {
    if (Japanese) {
        auto* main = UI::MainMenuUIGroupManager::Instance();
        auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
        if (!question)
            co_return;
        // With num 50, itemid 7 and bless 9, neither id in the item table, the arguments are 50,
        // "7", "9" and 1: the price, its currency, the piece and the quantity.
        platform::Task<bool> asked =
            question->ShowTrueOrFalseAsync(UI::TranslationManager::FormatById(
                BuyQuestionText, good.num(), ItemName(good.itemid()), ItemName(good.bless()), 1));
        if (!co_await asked)
            co_return;
    }
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(nullptr, good.itemid(), good.num());
    if (Net::OXRestClient* rest = co_await paid)
        Blessings::BuyBlessSuit(*rest, index);
}

}  // namespace Orvex::Blessings
