// CommodityBox: one goods box of a shop: the item sold with its count, the price with the payment
// item's icon, and a buy button. Holding the item shows its details (the item cell's own pop-up).
#pragma once

#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class BlessSuitGoodEntry;
}

namespace Orvex::UI {

class ItemBox;

class CommodityBox : public Flint::FlintBehaviour {
public:
    CommodityBox() = default;
    CommodityBox(const CommodityBox& other);
    PLATFORM_CLONABLE(CommodityBox)

    // Set in the template; each may be absent.
    platform::ui::ChildRef<ItemBox> _item;
    platform::ui::ChildRef<platform::ui::UiLabel> _price;
    platform::ui::ChildRef<platform::ui::UiSprite> _priceIcon;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuy;

    // One blessing piece (count 1) for Num of ItemId; the buy button runs `btnCallBack`.
    void SetBlessSuitDescription(const Config::BlessSuitGoodEntry& suitCfg,
                                 std::function<void()> btnCallBack);
};

}  // namespace Orvex::UI
