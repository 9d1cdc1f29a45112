// WholeSaleMenu ("WholeSaleMenu"): the count dialog of a market resource, 1 to 9999 lots whatever
// the player holds. It answers once per opening: the count on the buy button, 0 for any other way
// out (its close button, the group closing its sub-menus at battle start, destruction). It neither
// pays nor buys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Configs/Resource.pb.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/SubMenuBase.h"

namespace platform::ui {
class UiButton;
class UiInputField;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Market {

class WholeSaleMenu : public UI::SubMenuBase {
public:
    static constexpr const char* MenuName = "WholeSaleMenu";
    static constexpr std::int32_t MIN_BUY_COUNT = 1;
    static constexpr std::int32_t MAX_BUY_COUNT = 9999;

    WholeSaleMenu() = default;
    // A copy starts at count 1 with no pending answer.
    WholeSaleMenu(const WholeSaleMenu& other);
    PLATFORM_CLONABLE(WholeSaleMenu)

    platform::ui::ChildRef<platform::ui::UiButton> _btnMinus, _btnAdd, _btnBuy, _btnClose;
    platform::ui::ChildRef<platform::ui::UiInputField> _numInput;
    platform::ui::ChildRef<platform::ui::UiLabel> _totalItemCount, _totalPrice;
    platform::ui::ChildRef<platform::ui::UiSprite> _priceIcon;
    platform::ui::ChildRef<UI::ItemBox> _item;

    // Fills the dialog for the good and answers the chosen number of lots, or 0.
    platform::Task<std::int32_t> SetDescription(const Config::OneResourcePriceEntry& resourceCfg);

    // The typed character as kept: none past the fourth or for a non-digit, '1' for a leading '0'.
    static char32_t OnNumInputValidate(const std::string& text, int charIndex, char32_t addedChar);
    void OnNumInput(const std::string& input);
    void SetResourceNum(std::int32_t count);
    void ChangeLabelAndButton(std::int32_t count);

    std::int32_t Count() const { return _count.Value(); }
    std::int32_t BuyCount() const { return _buyCount; }

    using UI::SubMenuBase::unpopMe;
    void unpopMe(bool cached) override;

protected:
    void OnDestroy() override;

private:
    void Answer(std::int32_t count);

    platform::rx::ReactiveProperty<std::int32_t> _count{MIN_BUY_COUNT};
    std::int32_t _buyCount = MIN_BUY_COUNT;
    std::optional<Config::OneResourcePriceEntry> _resourceCfg;
    platform::rx::Disposable _countObserver;
    platform::rx::Disposable _inputWatch;
    std::optional<platform::TaskCompletionSource<std::int32_t>> _buySub;
};

}  // namespace Orvex::Market
