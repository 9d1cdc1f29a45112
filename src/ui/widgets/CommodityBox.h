// CommodityBox: one goods box of a shop: the item sold with its count, the price with the payment
// item's icon, and a buy button. Holding the item shows its details (the item cell's own pop-up).
#pragma once

#include <cstdint>
#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace platform {
class GameObject;
}
namespace Orvex::Config {
class BlessSuitGoodEntry;
class OneChargeEntry;
class OneCommodityConfig;
class OneResourcePriceEntry;
}  // namespace Orvex::Config
namespace Orvex::Data {
class GiftData;
}

namespace Orvex::UI {

class ItemBox;

class CommodityBox : public Flint::FlintBehaviour {
public:
    CommodityBox() = default;
    CommodityBox(const CommodityBox& other);
    PLATFORM_CLONABLE(CommodityBox)

    // The fixed-stock shops a goods row belongs to (which bought records it reads).
    enum class ShopType : std::int32_t { TowerShop = 1, GuildShop = 2, DuelShop = 3 };

    // Set in the template; each may be absent.
    platform::ui::ChildRef<ItemBox> _item;
    platform::ui::ChildRef<platform::ui::UiLabel> _price;
    platform::ui::ChildRef<platform::ui::UiSprite> _priceIcon;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuy;
    // The quantity or amount, and the first-charge badge of a diamond pack.
    platform::ui::ChildRef<platform::ui::UiLabel> _countLabel;
    platform::ui::ChildRef<platform::GameObject> _firstCharge;
    // A shop row's remaining purchases, its sold-out cover with the cover's text, and a fashion's
    // slot name.
    platform::ui::ChildRef<platform::ui::UiLabel> _limit, _soldOutLabel, _slot;
    platform::ui::ChildRef<platform::GameObject> _mask;

    // One blessing piece (count 1) for Num of ItemId; the buy button runs `btnCallBack`.
    void SetBlessSuitDescription(const Config::BlessSuitGoodEntry& suitCfg,
                                 std::function<void()> btnCallBack);
    // The gold pack of `kind`: "6" or "60" with 10714, the amount of the shared rule following the
    // purchases counted (10715), and its diamond price.
    void SetGoldDescription(std::int32_t kind, std::function<void()> action);
    // A diamond pack: with a first-charge flag in the store, the badge and doubled diamonds until
    // charged; the price as 10936 in whole units.
    void SetChargeDescription(const Config::OneChargeEntry& entry, std::function<void()> action);
    // A resource lot: the item, " x " Num, the price in the currency CoinId.
    void SetResourceDescription(const Config::OneResourcePriceEntry& entry,
                                std::function<void()> action);

    // A row of the tower, guild or duel shop under `key`: the goods by kind, " x " Num (a fashion
    // shows its slot instead), the price in CoinId and, for a limited row, the purchases left,
    // following the row's bought record (or its first addition to the shop's records).
    void SetShopDescription(std::uint32_t key, const Config::OneCommodityConfig& cfg, ShopType type,
                            std::function<void()> btnCallBack);
    // Remaining purchases coloured by whether any are left, and the sold-out cover; the tower's
    // draw ticket is also covered while the last week's record grants none.
    void ShowLimit(const Data::GiftData* record, std::uint32_t key,
                   const Config::OneCommodityConfig& cfg, ShopType type);

protected:
    void OnDestroy() override;

private:
    void BindBuy(std::function<void()> action);
    void SetCostIcon(std::uint32_t itemId);

    platform::rx::Disposable _watch;
};

}  // namespace Orvex::UI
