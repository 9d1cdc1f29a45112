// BlackMarketMenuLogic ("BlackMarket"): the black market and the tower, guild and duel shops under
// one tab group. The market page draws one cell per good of the stored offer, counts down to the
// next offer (fetching it once the expiry has passed) and sells the refresh at the ticket price.
// One purchase or refresh runs at a time: a click while one is pending is ignored, so the good's
// index cannot move under a request.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneCommodityConfig;
}
namespace Orvex::Net {
class OXRestClient;
}
namespace Orvex::UI {
class CommodityBox;
class ItemBox;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::BlackMarket {

// One good of the market page: what is sold, its badge, price and sold mask, and the buy button.
class BlackMarketGoodBox : public Flint::FlintBehaviour {
public:
    BlackMarketGoodBox() = default;
    BlackMarketGoodBox(const BlackMarketGoodBox& other);
    PLATFORM_CLONABLE(BlackMarketGoodBox)

    // The names of the shops' cells (UI::CommodityBox, LayoutParts::ShopCell).
    platform::ui::ChildRef<UI::ItemBox> _item;
    platform::ui::ChildRef<platform::GameObject> _discount, _mask;
    platform::ui::ChildRef<platform::ui::UiLabel> _discountLabel, _price;
    platform::ui::ChildRef<platform::ui::UiSprite> _priceIcon;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuy;
};

class BlackMarketMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BlackMarket";

    BlackMarketMenuLogic() = default;
    BlackMarketMenuLogic(const BlackMarketMenuLogic& other);
    PLATFORM_CLONABLE(BlackMarketMenuLogic)

    platform::ui::ChildRef<platform::ui::UiLabel> NextTime, RefreshCost;
    // Cells are copies of the template under the grid, one per good.
    platform::ui::ChildRef<platform::GameObject> _goodPrefab;
    platform::ui::ChildRef<platform::ui::UiGrid> _goodsGrid;
    // Black market, tower, guild and duel shop.
    std::array<platform::ui::ChildRef<UI::UITab>, 4> _tabs;
    // Each tab's page, shown with its tab only.
    std::array<platform::ui::ChildRef<platform::GameObject>, 4> _pages;
    platform::ui::ChildRef<platform::ui::UiButton> _btnRefresh, _btnExplain, _closeExplain,
        BtnReturn;
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    platform::ui::ChildRef<platform::GameObject> _expain;
    // The tower, guild and duel shops: one template for all their cells, a grid and a coin label
    // each.
    platform::ui::ChildRef<platform::GameObject> _towerShopPrefab;
    platform::ui::ChildRef<platform::ui::UiGrid> _towerGrid, _guildGrid, _duelGrid;
    platform::ui::ChildRef<platform::ui::UiLabel> _towerCoin, _guildCoin, _duelCoin;

    platform::Routine Init() override;
    void onStart() override {}

    void TabToBlackMarket() { Tab(0); }
    void TabToTowerShop() { Tab(1); }
    void TabToGuildShop() { Tab(2); }
    void TabToDuelShop() { Tab(3); }

    // A shop's list from its table, in the table's order, with its coin balance.
    void ShowTowerItems();
    void ShowGuildItems();
    void ShowDuelItems();
    // The cells of a shop's grid (1 tower, 2 guild, 3 duel).
    std::vector<UI::CommodityBox*> ShopBoxes(int shopType) const;
    // The display name of what a shop row sells.
    static std::string GetName(const Config::OneCommodityConfig& cfg);
    // The buy button of a shop row: the diamond question, the payment check, then the purchase
    // (the tower's draw ticket goes to the tower draw instead).
    platform::Routine BuyShopRow(int shopType, std::uint32_t key);

    // The cells shown, cell i drawing good i.
    std::vector<BlackMarketGoodBox*> GoodsBoxes() const;
    // The price shown for good `index` (the question's amount), 0 before it is drawn.
    std::int64_t ShownPrice(std::size_t index) const;
    bool Pending() const { return _pending; }

    // "BlackMarket"/"Get"; the callback runs on an accepted reply.
    void RequestGetData(std::function<void()> done = {});
    void ShowLeftTime();
    platform::Routine BuyGood(std::size_t index);
    platform::Routine RequestRefresh();

protected:
    // Coroutines end with the object's deactivation: the countdown starts again on activation.
    void OnEnable() override;

private:
    static constexpr const char* kCountdown = "BlackMarketCountdown";

    void Tab(std::size_t index);
    void StartCountdown();
    std::vector<BlackMarketGoodBox*> AllCells() const;
    void Show();
    void ShowRefreshCost(std::int32_t done);
    void ShowGoods();
    void ShowShop(int shopType);
    // The purchase request of a shop row (the tower's draw ticket opens the tower draw instead).
    void RequestBuyShopRow(Net::OXRestClient& rest, int shopType, std::uint32_t key);
    void ShowGood(std::size_t index);
    platform::Routine Countdown();

    platform::rx::CompositeDisposable _disposes;
    std::vector<std::int64_t> _shownPrices;
    bool _shown = false;
    bool _pending = false;
};

}  // namespace Orvex::BlackMarket
