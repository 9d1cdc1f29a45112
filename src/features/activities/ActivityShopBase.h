// ActivityShopBase: a festival's exchange shop panel, a recycled list of goods cells over the
// player's shop record of the festival. It shows the current turn, pages forward through the open
// turns above it as previews, balances the shop's coins and buys goods of the current turn through
// the count dialog; the current turn moves on as the record's check or a purchase reply says.
// ActivityShopEntryBox: one goods cell: price, purchases left, the exchange countdown and the buy
// button.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "features/activities/ActivityRaidMenuBase.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace Orvex::Config {
class ActivityShopGood;
class OneActivityShop;
}  // namespace Orvex::Config
namespace Orvex::Data {
class ActivityShopEntryData;
}
namespace platform::ui {
class UiLabel;
}
namespace Orvex::UI {
class BuyCountInputer;
class ItemBox;
}  // namespace Orvex::UI

namespace Orvex::Activities {

using ShopEntry = std::shared_ptr<::Orvex::Data::ActivityShopEntryData>;

class ActivityShopEntryBox : public Flint::FlintBehaviour, public UI::IReusableItem<ShopEntry> {
public:
    ActivityShopEntryBox() = default;
    ActivityShopEntryBox(const ActivityShopEntryBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityShopEntryBox)

    void Init(std::shared_ptr<UI::IReusableData<ShopEntry>> data) override;
    void OnReuse() override;
    void OnDestory() override {}
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<UI::IReusableData<ShopEntry>> UIData() const override { return _uiData; }
    void Refresh() override {}
    void RefreshLeftTime();
    void OnDestroy() override;

    std::function<void(const ShopEntry&)> OnBuyClicked;
    const ShopEntry* Entry() const { return _entry ? &_entry : nullptr; }

private:
    void FindWidgets();
    bool SoldOut() const;

    UI::ItemBox* _item = nullptr;
    UI::ItemBox* _cost = nullptr;
    platform::ui::UiLabel* _leftCount = nullptr;
    platform::ui::UiLabel* _leftTime = nullptr;
    platform::GameObject* _mask = nullptr;
    platform::GameObject* _btnCost = nullptr;
    platform::rx::Disposable _timer;
    platform::rx::Disposable _countSub;
    const Config::ActivityShopGood* _cfg = nullptr;
    ShopEntry _entry;
    std::shared_ptr<UI::IReusableData<ShopEntry>> _uiData;
};

class ActivityShopBase : public UI::ReuseItemScrollView<ShopEntry>, public IActivityShop {
public:
    ActivityShopBase() = default;
    ActivityShopBase(const ActivityShopBase& other)
        : UI::ReuseItemScrollView<ShopEntry>(other), _coinIds(other._coinIds) {}
    PLATFORM_CLONABLE(ActivityShopBase)

    void Init(std::shared_ptr<::Orvex::Data::ActivityShopData> record) override;
    using UI::ReuseItemScrollView<ShopEntry>::Init;
    void Clear() override;
    void OnDestroy() override;

    // Turn t's entries in shown order: open and available, open and sold out, then outside their
    // window (available first), each by ascending id; entries of no good of t are left out.
    std::vector<ShopEntry> SortData(std::int32_t turn, const std::vector<ShopEntry>& entries) const;
    void ShowTurn(std::int32_t turn);
    platform::Task<void> OnBuyClicked(ShopEntry entry);
    std::int32_t ShowedTurn() const { return _showedTurn; }
    bool Inited() const { return _inited; }

    platform::ui::UiLabel* _title = nullptr;
    platform::ui::UiLabel* _totalTurns = nullptr;
    platform::GameObject* _btnLeft = nullptr;
    platform::GameObject* _btnRight = nullptr;
    std::vector<UI::ItemBox*> _coins;
    std::vector<std::uint32_t> _coinIds;
    UI::BuyCountInputer* _inputer = nullptr;

protected:
    Item* InstantiateItem() override;

private:
    // Its own cell template and, beside the panel, "title", "totalTurns", "btnLeft", "btnRight"
    // and the coin boxes "coin0", "coin1", ...
    void FindParts();
    void CheckData();
    const std::vector<ShopEntry>& GetGoods(std::int32_t turn);
    std::int32_t MaxTurn() const;

    std::shared_ptr<::Orvex::Data::ActivityShopData> _record;
    const Config::OneActivityShop* _cfg = nullptr;
    std::map<std::int32_t, std::vector<ShopEntry>> _cachedGoods;
    platform::rx::Disposable _timer;
    platform::rx::Disposable _turnSub;
    platform::rx::CompositeDisposable _coinSubs;
    std::int32_t _showedTurn = 0;
    bool _inited = false;
};

}  // namespace Orvex::Activities
