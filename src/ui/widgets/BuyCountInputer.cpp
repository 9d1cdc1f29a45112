#include "ui/widgets/BuyCountInputer.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/RewardDescription.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::UI {
namespace {

constexpr std::int32_t kTimesText = 30000;      // "{0}次"
constexpr std::int32_t kUnlimitedText = 30001;  // "无限"

// Bounds are taken in single precision and truncated, as the panel always did.
std::int64_t Truncated(float value) {
    return static_cast<std::int64_t>(value);
}

}  // namespace

BuyCountInputer::BuyCountInputer(const BuyCountInputer& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _item.CopyFrom(other._item, source);
    _cost.CopyFrom(other._cost, source);
    _leftChance.CopyFrom(other._leftChance, source);
    _buyCount.CopyFrom(other._buyCount, source);
    _btnClose.CopyFrom(other._btnClose, source);
    _btnConfirm.CopyFrom(other._btnConfirm, source);
    _btnAdd.CopyFrom(other._btnAdd, source);
    _btnMinus.CopyFrom(other._btnMinus, source);
    _btnMax.CopyFrom(other._btnMax, source);
    _input.CopyFrom(other._input, source);
}

std::int64_t BuyCountInputer::MaxCount(std::int64_t held, std::int64_t price, std::int32_t limit) {
    if (price == 0)
        return limit;
    const float affordable = static_cast<float>(held) / static_cast<float>(price);
    return Truncated(std::min(affordable, static_cast<float>(limit)));
}

platform::Task<std::int32_t> BuyCountInputer::Show(std::uint32_t itemId, std::uint32_t coinId,
                                                   std::int64_t price, std::int32_t limit,
                                                   std::int32_t itemType, std::int64_t num) {
    platform::GameObject* go = GetGameObject();
    platform::WeakRef<BuyCountInputer> self = this;
    auto click = [&](platform::ui::ChildRef<platform::ui::UiButton>& ref, auto action) {
        if (auto* button = ref.Get(go))
            button->SetOnClick([self, action] {
                if (self)
                    action(*self);
            });
    };
    click(_btnClose, [](BuyCountInputer& p) { p.ReturnValue(0); });
    click(_btnConfirm, [](BuyCountInputer& p) { p.ReturnValue(p._count); });
    click(_btnMax, [](BuyCountInputer& p) { p.SetCount(p._maxCount); });
    click(_btnAdd, [](BuyCountInputer& p) {
        p.SetCount(
            Truncated(std::min(static_cast<float>(p._count + 1), static_cast<float>(p._maxCount))));
    });
    click(_btnMinus, [](BuyCountInputer& p) {
        p.SetCount(Truncated(std::max(static_cast<float>(p._count - 1), 1.0f)));
    });
    _coinId = coinId;
    _price = price;
    if (_countSub)
        _countSub->TrySetResult(0);  // a Show over a pending one ends the earlier with 0
    _countSub.emplace();
    platform::Task<std::int32_t> answer = _countSub->Task();

    MenuBaseExtensions::SetDescription(_item.Get(go), itemType, itemId, num);
    if (auto* left = _leftChance.Get(go)) {
        left->SetText(limit == NoLimit ? TranslationManager::GetTransResultById(kUnlimitedText)
                                       : TranslationManager::Format(
                                             TranslationManager::GetTransResultById(kTimesText),
                                             std::to_string(limit)));
    }
    if (auto* input = _input.Get(go)) {
        _inputWatch.Dispose();
        _inputWatch = UIComponentExtensions::OnValueChangeAsObservable(input).Subscribe(
            [self](const std::string& text) {
                if (self)
                    self->OnNumInput(text);
            });
    }
    const std::int64_t max =
        MaxCount(Data::UserData::Instance().GetItemCount(coinId), price, limit);
    if (max < 1) {
        go->SetActive(false);
        _countSub->SetResult(0);
        _countSub.reset();
        return answer;
    }
    _maxCount = std::min<std::int64_t>(max, NoLimit);
    SetCount(1);
    go->SetActive(true);
    return answer;
}

void BuyCountInputer::SetCount(std::int64_t count) {
    const platform::GameObject* go = GetGameObject();
    _count = count;
    if (auto* label = _buyCount.Get(go))
        label->SetText(std::to_string(count));
    if (auto* add = _btnAdd.Get(go))
        add->SetIsEnabled(count < _maxCount);
    if (auto* minus = _btnMinus.Get(go))
        minus->SetIsEnabled(count > 1);
    if (auto* cost = _cost.Get(go))
        cost->SetDescription(_coinId, count * _price);
    if (auto* input = _input.Get(go); input && input->Value() != std::to_string(count))
        input->SetValue(std::to_string(count));
}

void BuyCountInputer::OnNumInput(const std::string& input) {
    std::int64_t value = 0;
    const char* end = input.data() + input.size();
    const auto [at, error] = std::from_chars(input.data(), end, value);
    if (error != std::errc() || at != end || input.empty())
        return;
    SetCount(std::clamp<std::int64_t>(value, 1, std::max<std::int64_t>(_maxCount, 1)));
}

void BuyCountInputer::ReturnValue(std::int64_t value) {
    if (_countSub) {
        _countSub->TrySetResult(static_cast<std::int32_t>(std::min<std::int64_t>(value, NoLimit)));
        _countSub.reset();
    }
    GetGameObject()->SetActive(false);
}

void BuyCountInputer::OnDestroy() {
    _inputWatch.Dispose();
    if (_countSub) {
        _countSub->TrySetResult(0);
        _countSub.reset();
    }
}

}  // namespace Orvex::UI
