// FashionBox: one fashion card of the market: name, slot, icon, frame, price with its currency,
// or the way to obtain it when it is not for sale, with buy and preview buttons; an owned fashion
// is masked, its buttons disabled, and sorts after the fashions not owned. Every part may be
// absent from a template.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneShowConfig;
}

namespace Orvex::Equipment {

class FashionBox : public Flint::FlintBehaviour {
public:
    using RowCallback = std::function<void(const Config::OneShowConfig*)>;

    FashionBox() = default;
    FashionBox(const FashionBox& other);
    PLATFORM_CLONABLE(FashionBox)

    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _slot;
    platform::ui::ChildRef<platform::ui::UiLabel> _cost;
    platform::ui::ChildRef<platform::ui::UiLabel> _gainDes;
    platform::ui::ChildRef<platform::ui::UiButton> _btnPreview;
    platform::ui::ChildRef<platform::ui::UiButton> _btnBuy;
    platform::ui::ChildRef<platform::ui::UiSprite> _costIcon;
    platform::ui::ChildRef<platform::ui::UiSprite> _fashionIcon;
    platform::ui::ChildRef<platform::ui::UiSprite> _frame;
    platform::ui::ChildRef<platform::GameObject> _mask;

    // Fills the card from a Show row (none leaves it untouched) and wires its buttons.
    FashionBox* SetDescription(const Config::OneShowConfig* cfg, RowCallback onBtnBuyClick,
                               RowCallback onBtnPreviewClick);
    FashionBox* SetDescription(std::uint32_t fashionId, RowCallback onBtnBuyClick,
                               RowCallback onBtnPreviewClick);
    // The owned state, again after a purchase.
    void UpdateMe();
    // The display name of fashion slot `type` (1 to 4), else empty.
    static std::string GetSlotName(std::uint32_t type);

    std::int32_t SortNumber() const { return _sortNumber; }
    const Config::OneShowConfig* Row() const { return _cfg; }

private:
    const Config::OneShowConfig* _cfg = nullptr;
    std::int32_t _sortNumber = 1;
};

}  // namespace Orvex::Equipment
