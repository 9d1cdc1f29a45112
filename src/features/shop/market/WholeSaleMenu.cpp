/*
 * Runs a dialog that lets the player pick how many units of one resource to buy and hands the
 * number back through an awaitable task. Opening it stores the price entry, arms a fresh answer
 * and wires the controls. The buttons and the typed text both write to one observed count, whose
 * observer redraws the totals and records the amount the buy button will return. Closing or
 * destroying the dialog without buying answers 0, so a waiting caller is released.
 */
#include "features/shop/market/WholeSaleMenu.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "data/core/ItemTable.h"
#include "framework/AtlasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::Market {

// Each child reference is copied together with the source's game object. The pending answer, the
// price entry and the subscriptions are not carried over, so a clone needs its own SetDescription
// call.
WholeSaleMenu::WholeSaleMenu(const WholeSaleMenu& other) : UI::SubMenuBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    _btnMinus.CopyFrom(other._btnMinus, source);
    _btnAdd.CopyFrom(other._btnAdd, source);
    _btnBuy.CopyFrom(other._btnBuy, source);
    _btnClose.CopyFrom(other._btnClose, source);
    _numInput.CopyFrom(other._numInput, source);
    _totalItemCount.CopyFrom(other._totalItemCount, source);
    _totalPrice.CopyFrom(other._totalPrice, source);
    _priceIcon.CopyFrom(other._priceIcon, source);
    _item.CopyFrom(other._item, source);
}

platform::Task<std::int32_t> WholeSaleMenu::SetDescription(
    const Config::OneResourcePriceEntry& resourceCfg) {
    platform::GameObject* go = GetGameObject();
    // Must be stored before the count is subscribed below: the first draw happens during that
    // call, and SetResourceNum does nothing without an entry.
    _resourceCfg = resourceCfg;
    if (auto* item = _item.Get(go)) {
        const auto items = Config::ItemTable::Instance();
        if (items && items->ContainsItem(resourceCfg.itemid()))
            item->SetDescription(&items->GetItemById(resourceCfg.itemid()));
    }
    if (auto* icon = _priceIcon.Get(go)) {
        if (auto* atlases = Flint::AtlasManager::Instance())
            atlases->SetSpriteByItemId(resourceCfg.coinid(), icon);
    }

    // A dialog still waiting when opened again answers its earlier opening with 0.
    Answer(0);
    _buySub.emplace();
    platform::Task<std::int32_t> answer = _buySub->Task();
    // The handlers hold a weak reference and test it, since a click or text event may arrive after
    // the dialog is gone.
    platform::WeakRef<WholeSaleMenu> self = this;
    if (auto* buy = _btnBuy.Get(go))
        buy->SetOnClick([self] {
            if (!self)
                return;
            // The count has to be answered before closing: unpopMe answers 0, which has no effect
            // once this answer is consumed.
            self->Answer(self->_buyCount);
            self->unpopMe();
        });
    if (auto* minus = _btnMinus.Get(go))
        minus->SetOnClick([self] {
            if (self)
                self->_count.SetValue(self->_count.Value() - 1);
        });
    if (auto* add = _btnAdd.Get(go))
        add->SetOnClick([self] {
            if (self)
                self->_count.SetValue(self->_count.Value() + 1);
        });
    if (auto* close = _btnClose.Get(go))
        close->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    // Drops the subscriptions of an earlier opening, so a reused dialog does not react twice to
    // one change.
    _countObserver.Dispose();
    _inputWatch.Dispose();
    if (auto* input = _numInput.Get(go)) {
        input->OnValidate = &WholeSaleMenu::OnNumInputValidate;
        _inputWatch = UI::UIComponentExtensions::OnValueChangeAsObservable(input).Subscribe(
            [self](const std::string& text) {
                if (self)
                    self->OnNumInput(text);
            });
    }
    // The present count is drawn at once (1 on a new dialog; a reused one keeps its last count).
    _countObserver = _count.Subscribe([self](std::int32_t count) {
        if (!self)
            return;
        self->SetResourceNum(count);
        self->ChangeLabelAndButton(count);
    });
    return answer;
}

// Filters one typed character: returning 0 rejects it. Only digits at indexes 0 to 3 pass, and a
// leading 0 turns into 1.
char32_t WholeSaleMenu::OnNumInputValidate(const std::string&, int charIndex, char32_t addedChar) {
    if (charIndex > 3 || addedChar < U'0' || addedChar > U'9')
        return 0;
    if (charIndex == 0 && addedChar == U'0')
        return U'1';
    return addedChar;
}

// Text that is empty, overflows or is not wholly a number counts as 0, which the clamp then raises
// to MIN_BUY_COUNT.
void WholeSaleMenu::OnNumInput(const std::string& input) {
    std::int32_t value = 0;
    const char* end = input.data() + input.size();
    if (const auto [at, error] = std::from_chars(input.data(), end, value);
        error != std::errc() || at != end)
        value = 0;
    _count.SetValue(std::clamp(value, MIN_BUY_COUNT, MAX_BUY_COUNT));
}

void WholeSaleMenu::SetResourceNum(std::int32_t count) {
    if (!_resourceCfg)
        return;
    const platform::GameObject* go = GetGameObject();
    // Widening count first keeps the product in 64 bits: 999 at a price of 5,000,000 gives
    // 4,995,000,000, beyond a 32-bit integer.
    if (auto* total = _totalItemCount.Get(go))
        total->SetText("x" + std::to_string(std::int64_t{count} * _resourceCfg->num()));
    if (auto* price = _totalPrice.Get(go))
        price->SetText(std::to_string(std::int64_t{count} * _resourceCfg->price()));
}

// Counts outside the limits leave the recorded amount and the controls as they were. At either
// limit the matching step button is disabled, so clicks cannot step past it.
void WholeSaleMenu::ChangeLabelAndButton(std::int32_t count) {
    if (count < MIN_BUY_COUNT || count > MAX_BUY_COUNT)
        return;
    const platform::GameObject* go = GetGameObject();
    _buyCount = count;
    if (auto* minus = _btnMinus.Get(go))
        minus->SetIsEnabled(count != MIN_BUY_COUNT);
    if (auto* add = _btnAdd.Get(go))
        add->SetIsEnabled(count != MAX_BUY_COUNT);
    if (auto* input = _numInput.Get(go))
        input->SetValue(std::to_string(count));
}

void WholeSaleMenu::Answer(std::int32_t count) {
    if (!_buySub)
        return;
    // The slot is emptied before the result is delivered, so each opening is answered once and
    // code resumed by the result finds no stale answer here.
    auto pending = std::move(*_buySub);
    _buySub.reset();
    pending.TrySetResult(count);
}

void WholeSaleMenu::unpopMe(bool cached) {
    Answer(0);
    UI::SubMenuBase::unpopMe(cached);
}

void WholeSaleMenu::OnDestroy() {
    _countObserver.Dispose();
    _inputWatch.Dispose();
    Answer(0);
    UI::SubMenuBase::OnDestroy();
}

}  // namespace Orvex::Market
