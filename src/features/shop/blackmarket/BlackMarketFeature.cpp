/*
 * Builds three shop menus in code: the ticket dialog, the four-tab market and the limited-gift
 * list. Each builder adds widgets under a root object and stores references to them in the menu's
 * fields, which the menu logic reads later. Rows and cells are built once as hidden templates for
 * the menus to copy. Install registers each menu with its builder, publishes the limited-gift
 * lookup and adds the tab routes to the shared popup seams.
 */
#include "features/shop/blackmarket/BlackMarketFeature.h"

#include <string>
#include <string_view>
#include <utility>

#include "data/shop/LimitGiftTable.h"
#include "features/shop/blackmarket/BlackMarketMenuLogic.h"
#include "features/shop/blackmarket/BuyTicketMenuLogic.h"
#include "features/shop/blackmarket/LimitGiftMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GiftAvailability.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/CommodityBox.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"

namespace Orvex::BlackMarket {
namespace {

using platform::GameObject;
using namespace UI::LayoutParts;

void BuildBuyTicketMenu(GameObject& root, BuyTicketMenuLogic& menu) {
    // Depth 60 puts the dialog's panel above the market's, at 30, and the gift list's, at 40.
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(60);
    // A veil dims the screen the dialog stands over and takes the taps that land on it, so no
    // finger reaches what lies under the dialog.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Bg", "panel_bg", 520, 420, 0, 0);
    menu._content = Ref(Label(&root, "Content", 440, 0, 110, 22));
    menu._price = Ref(ItemCell(&root, "Price", 0, 10)->AddComponent<UI::ItemBox>());
    // Shares the centre of the price cell, 0 by 10, and starts hidden, so the two pictures stand
    // in one place.
    menu._cannotBuyGo =
        Ref(Hidden(Sprite(&root, "CannotBuy", "cannot_buy", 200, 84, 0, 10)->GetGameObject()));
    menu._btnConfirm = Ref(Button(&root, "BtnConfirm", "购买", "Label", 180, 64, 0, -130));
    menu._btnClose = Ref(Button(&root, "BtnClose", "X", "Label", 60, 60, 230, 180));
}

// Indexed by page. Positions 1, 2 and 3 match the tower, guild and duel shop numbers in the menu
// logic, so a change of order must be made in both.
constexpr const char* kTabNames[] = {"黑市", "爬塔商店", "公会商店", "决斗商店"};

void BuildBlackMarket(GameObject& root, BlackMarketMenuLogic& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0);
    menu.BtnReturn = Ref(Button(&root, "BtnReturn", "返回", "Label", 90, 90, -300, 580));
    GameObject* pages = Child(&root, "Pages");
    // The parent is hidden, so a template never shows itself. A copy has to be placed under
    // another parent and set active.
    GameObject* templates = Hidden(Child(&root, "Templates"));
    for (int i = 0; i < 4; ++i) {
        GameObject* page = Child(pages, ("Page" + std::to_string(i + 1)).c_str());
        // Only the first page starts shown, in step with the first tab's _active below.
        page->SetActive(i == 0);
        if (i == 0) {
            auto* grid = Child(page, "Grid", -200, 250)->AddComponent<platform::ui::UiGrid>();
            grid->SetCellSize(200, 260);
            grid->SetMaxPerLine(3);
            menu._goodsGrid = Ref(grid);
            Label(page, "NextTimeTitle", 200, -120, 420, 24)->SetText("下次刷新");
            menu.NextTime = Ref(Label(page, "NextTime", 200, 80, 420, 24));
            menu._btnRefresh = Ref(Button(page, "BtnRefresh", "刷新", "Label", 160, 60, 0, -300));
            menu._icon = Ref(Sprite(page, "Icon", "", 32, 32, -60, -370));
            // Wide enough for the used-up notice in its place.
            menu.RefreshCost = Ref(Label(page, "RefreshCost", 300, 10, -370, 22));
            menu._btnExplain = Ref(Button(page, "BtnExplain", "?", "Label", 60, 60, 280, 420));
            GameObject* explain =
                Hidden(Sprite(page, "Explain", "panel_bg", 520, 420, 0, 0)->GetGameObject());
            menu._expain = Ref(explain);
            menu._closeExplain =
                Ref(Button(explain, "CloseExplain", "X", "Label", 60, 60, 230, 180));
        } else {
            // The three coin shops share one page layout; only the menu fields that receive the
            // grid and the coin label differ, picked by i below.
            auto* grid = Child(page, "Grid", -200, 250)->AddComponent<platform::ui::UiGrid>();
            grid->SetCellSize(200, 260);
            grid->SetMaxPerLine(3);
            // The menu finds this sprite by the name CoinIcon under the coin label's parent, so
            // both must stay on the same page and the name must not change.
            Sprite(page, "CoinIcon", "", 32, 32, -60, -370);
            // The count right after the coin's picture (the menu sets the picture).
            platform::ui::UiLabel* coin = Label(page, "Coin", 160, 40, -370, 22);
            coin->SetAlignment(platform::ui::TextAlignment::Left);
            (i == 1 ? menu._towerGrid : i == 2 ? menu._guildGrid : menu._duelGrid) = Ref(grid);
            (i == 1 ? menu._towerCoin : i == 2 ? menu._guildCoin : menu._duelCoin) = Ref(coin);
        }
        // The tabs stand 170 apart and centred on the screen: x is -255, -85, 85 and 255.
        GameObject* tabGo = Button(&root, ("Tab" + std::to_string(i + 1)).c_str(), kTabNames[i],
                                   "Label", 160, 60, -255.0f + 170.0f * static_cast<float>(i), 500)
                                ->GetGameObject();
        tabGo->AddComponent<platform::ui::UiToggle>();
        auto* tab = tabGo->AddComponent<UI::UITab>();
        // The same id on all four tabs makes them one group.
        tab->_groupId = 35;
        tab->_active = i == 0;
        tab->ModifyObject = true;
        // A page and its tab are stored under the same index; Init pairs them again by it.
        menu._pages[static_cast<std::size_t>(i)] = Ref(page);
        menu._tabs[static_cast<std::size_t>(i)] = Ref(tab);
    }
    // Goods of the black market carry a discount badge and a sold mask, but none of the count,
    // slot or limit parts of a shop row.
    menu._goodPrefab =
        Ref(ShopCell<BlackMarketGoodBox>(templates, "GoodBox", {.discount = true, .mask = true})
                ->GetGameObject());
    // A row of the tower, guild or duel shop: the goods, count or slot, price, purchases left and
    // the sold-out cover with its text.
    menu._towerShopPrefab =
        Ref(ShopCell<UI::CommodityBox>(
                templates, "ShopBox",
                {.count = true, .slot = true, .limit = true, .mask = true, .soldOutLabel = true})
                ->GetGameObject());
}

// Builds the one gift row that the menu copies. It is hidden from the start, and its references
// are held by the LimitGiftBox on the cell.
GameObject* LimitGiftTemplate(GameObject* parent) {
    GameObject* cell = Hidden(Child(parent, "LimitGiftBox"));
    auto* box = cell->AddComponent<LimitGiftBox>();
    Sprite(cell, "Bg", "row_bg", 640, 220, 0, 0);
    box->_icon = Ref(Sprite(cell, "Icon", "", 90, 90, -250, 40));
    box->_title = Ref(Label(cell, "Title", 300, -60, 80, 24));
    box->_discount = Ref(Label(cell, "Discount", 100, 240, 80, 20));
    box->_leftTime = Ref(Label(cell, "LeftTime", 200, 200, 40, 20));
    // As many reward cells as the box has slots, laid left to right 100 apart: the first at x
    // -180, the second at -80.
    for (std::size_t i = 0; i < box->_rewardItems.size(); ++i)
        box->_rewardItems[i] = Ref(ItemCell(cell, ("Reward" + std::to_string(i)).c_str(),
                                            -180.0f + 100.0f * static_cast<float>(i), -40)
                                       ->AddComponent<UI::ItemBox>());
    box->_cost = Ref(Label(cell, "Cost", 80, 256, -20, 22));
    Sprite(cell, "CostIcon", "", 28, 28, 200, -20);  // the price's currency
    box->_btnBuy = Ref(Button(cell, "BtnBuy", "购买", "Label", 140, 48, 240, -70));
    return cell;
}

void BuildLimitGiftMenu(GameObject& root, LimitGiftMenu& menu) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(40);
    Sprite(&root, "Bg", "panel_bg", 720, 1280, 0, 0);
    menu._btnReturn = Ref(Button(&root, "BtnReturn", "返回", "Label", 90, 90, -300, 580));
    auto* grid = Child(&root, "Grid", 0, 400)->AddComponent<platform::ui::UiGrid>();
    grid->SetCellSize(660, 240);
    // One cell per line turns the grid into a vertical list of wide rows.
    grid->SetMaxPerLine(1);
    menu._grid = Ref(grid);
    menu._limitGiftPrefab = Ref(LimitGiftTemplate(Hidden(Child(&root, "Templates"))));
}

// Lets a route that opened the market menu also choose its tab, by the operation's name.
void InstallRoutes() {
    auto& followUp = UI::PopupSeams::Current().RouteFollowUp;
    // The earlier handler is moved into the capture before the assignment replaces it, so handlers
    // form a chain. Each further call would add another link.
    followUp = [next = std::move(followUp)](UI::MenuBase& menu, std::string_view operation,
                                            std::int32_t argument) {
        // Another kind of menu, or an operation not named here, falls through to the earlier
        // handler with its argument unchanged.
        if (auto* market = dynamic_cast<BlackMarketMenuLogic*>(&menu)) {
            if (operation == "TabToBlackMarket")
                return market->TabToBlackMarket();
            if (operation == "TabToTowerShop")
                return market->TabToTowerShop();
            if (operation == "TabToGuildShop")
                return market->TabToGuildShop();
            if (operation == "TabToDuelShop")
                return market->TabToDuelShop();
        }
        if (next)
            next(menu, operation, argument);
    };
}

}  // namespace

bool BlackMarketFeature::LimitGiftAvailable(std::uint32_t itemId) {
    // While the gift table is not loaded the answer is no, since the rewards can't be looked up.
    const auto table = Config::LimitGiftTable::Instance();
    if (!table)
        return false;
    // Null entries and gifts not available now are passed over; the first reward with the item's
    // id ends the search.
    for (const auto& gift : *Data::UserData::Instance().LimitGifts()) {
        if (gift == nullptr || !Data::GiftAvailability::Available(*gift))
            continue;
        for (const auto& reward : table->GetLimitGiftConfig(gift->Key())->reward())
            if (reward.item() == itemId)
                return true;
    }
    return false;
}

// The menus are registered under their MenuName, the names by which they are opened.
void BlackMarketFeature::Install() {
    ORVEX_MENU(BuyTicketMenuLogic::MenuName, BuyTicketMenuLogic, BuildBuyTicketMenu);
    ORVEX_MENU(BlackMarketMenuLogic::MenuName, BlackMarketMenuLogic, BuildBlackMarket);
    ORVEX_MENU(LimitGiftMenu::MenuName, LimitGiftMenu, BuildLimitGiftMenu);
    UI::PopupSeams::Current().LimitGiftAvailable = LimitGiftAvailable;
    InstallRoutes();
}

}  // namespace Orvex::BlackMarket
