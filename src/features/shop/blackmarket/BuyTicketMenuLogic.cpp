/*
 * Opening the dialog creates one pending answer and leaves the caller suspended on its task.
 * Confirming runs the payment check and answers with its outcome; closing, reopening and
 * destruction answer false. All of them go through one method that empties the slot first, so a
 * later answer finds nothing to do.
 */
#include "features/shop/blackmarket/BuyTicketMenuLogic.h"

#include <stdexcept>

#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::BlackMarket {

// The child references are copied relative to the source's object. The pending answer is left out,
// so a copy starts with nobody waiting on it.
BuyTicketMenuLogic::BuyTicketMenuLogic(const BuyTicketMenuLogic& other) : UI::SubMenuBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    _cannotBuyGo.CopyFrom(other._cannotBuyGo, source);
    _btnConfirm.CopyFrom(other._btnConfirm, source);
    _btnClose.CopyFrom(other._btnClose, source);
    _content.CopyFrom(other._content, source);
    _price.CopyFrom(other._price, source);
}

platform::Routine BuyTicketMenuLogic::Init() {
    InitMenu();
    co_await UI::SubMenuBase::Init();
}

void BuyTicketMenuLogic::InitMenu() {
    // The click handler holds a weak reference, so a click after the menu is gone does nothing.
    platform::WeakRef<BuyTicketMenuLogic> self = this;
    if (auto* close = _btnClose.Get(GetGameObject()))
        close->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
}

platform::Task<bool> BuyTicketMenuLogic::InitAsync(std::int32_t type, std::int32_t currentTime) {
    // A dialog still waiting when opened again answers its earlier opening with false.
    Answer(false);
    _buySub.emplace();
    // The task is kept in a local because the slot may already be emptied when it is awaited
    // below.
    platform::Task<bool> answer = _buySub->Task();
    platform::GameObject* go = GetGameObject();
    const auto tickets = Config::TicketConfigTable::Instance();
    if (!tickets)
        throw std::logic_error("TicketConfig is not loaded");
    const auto& player = Data::UserData::Instance();
    const auto ticketType = static_cast<Config::TicketType>(type);
    const std::int32_t totalChance = tickets->GetMaxTimes(player, ticketType);
    Config::TicketConfigTable::Cost cost;
    // The price asked for is that of the next purchase: with 2 made so far, the cost of the 3rd.
    if (tickets->GetCostByIdAndTimes(player, ticketType,
                                     static_cast<std::uint32_t>(currentTime) + 1, cost)) {
        if (auto* price = _price.Get(go))
            price->SetDescription(cost.first, cost.second);
        platform::WeakRef<BuyTicketMenuLogic> self = this;
        if (auto* confirm = _btnConfirm.Get(go))
            confirm->SetOnClick([self, cost] {
                if (self)
                    self->TryBuyTicketAsync(cost);
            });
    }
    // A maximum of -1 means no limit. Otherwise, with a maximum of 3, the notice replaces the
    // price once 3 purchases are made.
    if (currentTime >= totalChance && totalChance != -1) {
        if (auto* price = _price.Get(go))
            price->GetGameObject()->SetActive(false);
        if (auto* cannot = _cannotBuyGo.Get(go))
            cannot->SetActive(true);
    }
    if (auto* content = _content.Get(go))
        content->SetText(UI::TranslationManager::GetTransResultById(kContentText));
    co_return co_await answer;
}

platform::Task<void> BuyTicketMenuLogic::TryBuyTicketAsync(
    std::pair<std::uint32_t, std::int64_t> cost) {
    platform::WeakRef<BuyTicketMenuLogic> self = this;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(this, cost.first, cost.second);
    // The check yields a client pointer, and null turns into false here.
    const bool bought = co_await paid;
    if (!self)
        co_return;
    // The answer must come before closing, since unpopMe answers false to whatever is still
    // pending.
    self->Answer(bought);
    self->unpopMe();
}

void BuyTicketMenuLogic::Answer(bool bought) {
    if (!_buySub)
        return;
    // The slot is emptied before the result is set, because the resumed caller may open this
    // dialog again at once.
    auto pending = std::move(*_buySub);
    _buySub.reset();
    pending.TrySetResult(bought);
}

void BuyTicketMenuLogic::unpopMe(bool cached) {
    Answer(false);
    UI::SubMenuBase::unpopMe(cached);
}

void BuyTicketMenuLogic::OnDestroy() {
    Answer(false);
    UI::SubMenuBase::OnDestroy();
}

}  // namespace Orvex::BlackMarket
