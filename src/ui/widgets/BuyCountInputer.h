// BuyCountInputer: the count panel of a shop good: 1 up to what the player can pay for, capped by
// the purchases left. It answers once per Show: the count confirmed, or 0 for every other way out
// (close, destruction, or nothing affordable, when it never shows). It neither pays nor buys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiInputField;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::UI {

class ItemBox;

class BuyCountInputer : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t NoLimit = 2147483647;

    BuyCountInputer() = default;
    BuyCountInputer(const BuyCountInputer& other);
    PLATFORM_CLONABLE(BuyCountInputer)

    // Set in the template; all but the two buttons may be absent.
    platform::ui::ChildRef<ItemBox> _item;
    platform::ui::ChildRef<ItemBox> _cost;
    platform::ui::ChildRef<platform::ui::UiLabel> _leftChance;
    platform::ui::ChildRef<platform::ui::UiLabel> _buyCount;
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;
    platform::ui::ChildRef<platform::ui::UiButton> _btnConfirm;
    platform::ui::ChildRef<platform::ui::UiButton> _btnAdd;
    platform::ui::ChildRef<platform::ui::UiButton> _btnMinus;
    platform::ui::ChildRef<platform::ui::UiButton> _btnMax;
    platform::ui::ChildRef<platform::ui::UiInputField> _input;

    // The most units `held` of the currency pays for at `price` each, no more than `limit`: in
    // single precision, truncated; a price of 0 gives the limit.
    static std::int64_t MaxCount(std::int64_t held, std::int64_t price, std::int32_t limit);

    // `limit`: purchases left, NoLimit when none; `itemType` 1 item, 2 supporter, 3 supporter
    // artifact, 4 fashion, with `num` units each.
    platform::Task<std::int32_t> Show(std::uint32_t itemId, std::uint32_t coinId,
                                      std::int64_t price, std::int32_t limit, std::int32_t itemType,
                                      std::int64_t num);
    void SetCount(std::int64_t count);
    void OnNumInput(const std::string& input);
    void ReturnValue(std::int64_t value);

    std::int64_t Count() const { return _count; }
    std::int64_t MaxCount() const { return _maxCount; }

protected:
    void OnDestroy() override;

private:
    std::optional<platform::TaskCompletionSource<std::int32_t>> _countSub;
    std::int64_t _count = 0;
    std::int64_t _maxCount = 0;
    std::int64_t _price = 0;
    std::uint32_t _coinId = 0;
    platform::rx::Disposable _inputWatch;
};

}  // namespace Orvex::UI
