/*
 * Drives a box that works in one of two modes, chosen by which SetDescription overload is called.
 * In socket mode it subscribes to the player's unlock mask and to the piece in its socket, and
 * redraws through ShowUnlock and ShowSuit. In slot mode it follows nothing: the caller hands it a
 * piece, and the box moves counts between itself and the caller's pool. SubscribeSuitCount belongs
 * to socket mode and needs the config and index stored there. Callbacks and coroutines hold weak
 * references, since the box may be destroyed before they run.
 */
#include "features/gear/blessings/BlessSuitSocketBox.h"

#include <string>
#include <utility>
#include <vector>

#include "Configs/Bless.pb.h"
#include "data/gear/BlessReplyRules.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessSuitsExtensions.h"
#include "data/gear/BlessTable.h"
#include "features/gear/blessings/BlessPieces.h"
#include "features/gear/blessings/BlessRequests.h"
#include "features/gear/blessings/BlessSuitMenuLogic.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/Factories.h"
#include "platform/rx/ObservableOperators.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

using Data::UserData;
using platform::GameObject;

namespace {

constexpr platform::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Carries over the template parts and the lock flag. The config, index, piece, click handler and
// subscriptions start empty, so a clone must get its own SetDescription call.
BlessSuitSocketBox::BlessSuitSocketBox(const BlessSuitSocketBox& other)
    : UI::ItemBox(other), _locked(other._locked) {
    const GameObject* source = other.GetGameObject();
    _unlockGo.CopyFrom(other._unlockGo, source);
    _lockedGo.CopyFrom(other._lockedGo, source);
    _haveSuitGo.CopyFrom(other._haveSuitGo, source);
    _noSuitGo.CopyFrom(other._noSuitGo, source);
    _redPoint.CopyFrom(other._redPoint, source);
    _lockGo.CopyFrom(other._lockGo, source);
    _btnPunch.CopyFrom(other._btnPunch, source);
    _btnEquip.CopyFrom(other._btnEquip, source);
    _btnChange.CopyFrom(other._btnChange, source);
    _unlockCost.CopyFrom(other._unlockCost, source);
    _iconPlus.CopyFrom(other._iconPlus, source);
}

// Subscriptions are ended here as well as in OnDestroy, so whichever runs first stops the
// callbacks.
BlessSuitSocketBox::~BlessSuitSocketBox() {
    _watches.Dispose();
    _suitCountObserver.Dispose();
}

void BlessSuitSocketBox::OnDestroy() {
    _watches.Dispose();
    _suitCountObserver.Dispose();
    UI::ItemBox::OnDestroy();
}

// Reads the first cost of the phase at the socket's index. It gives 0 without a config, for an
// index outside the phases (index 3 of 3 phases), or for a phase with no cost.
std::uint64_t BlessSuitSocketBox::PunchPrice() const {
    if (!_blessCfg || _index < 0 || _index >= _blessCfg->phase_size())
        return 0;
    const auto& phase = _blessCfg->phase(_index);
    return phase.cost_size() == 0 ? 0 : static_cast<std::uint64_t>(phase.cost(0).num());
}

// The config and index are stored before subscribing because ShowUnlock reads them through
// PunchPrice. The index must be one that BlessSuits() holds, as it is used there directly.
// Clearing _watches first lets the box be pointed at another blessing without still reacting to
// the former one.
void BlessSuitSocketBox::SetDescription(std::int32_t index, std::uint32_t blessId,
                                        SocketClick onEquipSuitClicked) {
    const auto blessings = Config::BlessTable::Instance();
    _blessCfg = blessings ? blessings->GetOneBlessConfig(blessId) : nullptr;
    _index = index;
    _onEquipSuitClicked = std::move(onEquipSuitClicked);
    UI::SetText(Part(_unlockCost), std::to_string(PunchPrice()));
    _watches.Clear();
    platform::WeakRef<BlessSuitSocketBox> self = this;
    UserData& user = UserData::Instance();
    _watches.Add(user.BlessSocket()->Subscribe([self, index](std::int32_t socket) {
        if (self)
            self->ShowUnlock(Data::BlessReplyRules::IsSlotUnlocked(socket, index));
    }));
    _watches.Add(
        user.BlessSuits()[static_cast<std::size_t>(index)]->Subscribe([self](std::uint32_t piece) {
            if (self)
                self->ShowSuit(piece);
        }));
    if (auto* equip = Part(_btnEquip)) {
        equip->SetOnClick([self] {
            if (self && self->_onEquipSuitClicked)
                self->_onEquipSuitClicked(self->_index);
        });
    }
}

// Keeps the pool balanced: the old piece is returned before the new one is taken. Going from piece
// 5 to piece 7 adds one to 5 and takes one from 7; choosing the same piece again leaves its count
// unchanged. Id 0 is never counted, and a null pool skips the counting altogether.
void BlessSuitSocketBox::SetDescription(std::uint32_t suitId, SlotClick onClick,
                                        SuitPool* allSuits) {
    if (_locked)
        return;
    if (allSuits && _suitId != 0)
        ++(*allSuits)[_suitId];
    // Must come before the change button is wired below, because for a non-zero piece ShowSuit
    // installs the socket mode handler on that same button.
    ShowSuit(suitId);
    platform::WeakRef<BlessSuitSocketBox> self = this;
    if (auto* change = Part(_btnChange)) {
        change->SetOnClick([self, onClick = std::move(onClick)] {
            if (self && onClick)
                onClick(self.Get());
        });
    }
    _suitId = suitId;
    if (suitId != 0 && allSuits)
        --(*allSuits)[suitId];
}

// Changes the flag and the look only; the piece held stays. A caller that wants a locked box to be
// empty has to empty it first, since slot mode SetDescription returns at once when locked.
void BlessSuitSocketBox::SetLock(bool locked) {
    _locked = locked;
    for (auto* button : {Part(_btnPunch), Part(_btnEquip), Part(_btnChange)})
        BlessPieces::Enable(button, !locked);
    if (auto* plus = Part(_iconPlus))
        plus->GetGameObject()->SetActive(!locked);
    UI::Show(Part(_lockGo), locked);
}

// Swaps the open and locked parts, and wires the punch button only while the socket is locked. The
// price is fixed in the click at this moment, so the question and the payment use the same figure.
void BlessSuitSocketBox::ShowUnlock(bool isUnlock) {
    UI::Show(Part(_unlockGo), isUnlock);
    UI::Show(Part(_lockedGo), !isUnlock);
    auto* punch = Part(_btnPunch);
    if (isUnlock || !punch)
        return;
    platform::WeakRef<BlessSuitSocketBox> self = this;
    const std::uint64_t cost = PunchPrice();
    punch->SetOnClick([self, cost] {
        if (self)
            self->StartCoroutine(self->OnPunchClick(cost));
    });
}

// Piece 0 shows the empty part and resets the frame sprite, then returns before the item drawing
// and the change button, which need a real piece.
void BlessSuitSocketBox::ShowSuit(std::uint32_t suitId) {
    UI::Show(Part(_haveSuitGo), suitId != 0);
    UI::Show(Part(_noSuitGo), suitId == 0);
    if (suitId == 0) {
        if (QualityFrame)
            QualityFrame->SetSpriteName("0_1");
        return;
    }
    UI::ItemBox::SetDescription(suitId);
    platform::WeakRef<BlessSuitSocketBox> self = this;
    if (auto* change = Part(_btnChange)) {
        change->SetOnClick([self] {
            if (self && self->_onEquipSuitClicked)
                self->_onEquipSuitClicked(self->_index);
        });
    }
}

// Runs the question, the payment and the request in that order; a missing menu, a refusal or a
// null client ends it. The weak reference is taken at the start because the box may be gone after
// either wait.
platform::Routine BlessSuitSocketBox::OnPunchClick(std::uint64_t cost) {
    platform::WeakRef<BlessSuitSocketBox> self = this;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    if (!question)
        co_return;
    const auto amount = static_cast<std::int64_t>(cost);
    platform::Task<bool> asked =
        question->ShowSingleBuyAsync(UI::TranslationManager::FormatById(PunchQuestionText, amount),
                                     {BlessPieces::MeltingId, amount});
    if (!co_await asked)
        co_return;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(nullptr, BlessPieces::MeltingId, amount);
    Net::OXRestClient* rest = co_await paid;
    // The first use of the box after the waits is below, so one check here covers both of them.
    if (!rest || !self)
        co_return;
    // The menu changes state before the request goes out, and the guide check runs only if that
    // menu is found.
    if (auto* group = UI::MainMenuUIGroupManager::Instance()) {
        if (auto* menu = group->getMenu<BlessSuitMenuLogic>()) {
            menu->SetState(BlessSuitMenuLogic::StatePunchedEmpty);
            UI::MenuSeams::Call("CheckUnfinishedGuide",
                                UI::MenuSeams::Current().CheckUnfinishedGuide);
        }
    }
    Blessings::PunchBless(*rest, self->_index);
}

// Call after the socket mode SetDescription: without its config this only drops the old observer,
// and SetDescription would put back an equip click that was cleared here.
void BlessSuitSocketBox::SubscribeSuitCount(std::uint32_t currentRank) {
    _suitCountObserver.Dispose();
    const auto suits = Config::BlessSuitConfigTable::Instance();
    if (!suits || !_blessCfg)
        return;
    const auto blessings = Config::BlessTable::Instance();
    const std::uint32_t blessId = blessings ? blessings->ID(*_blessCfg) : 0;
    Config::BlessSuitSelection all(suits->GetSuitsByBlessId(blessId));
    const auto fitting = Config::BlessSuitsExtensions::SelectEquipRank(
        Config::BlessSuitsExtensions::SelectPosition(all, _index), currentRank);
    UserData& user = UserData::Instance();
    // The constant false keeps the list from being empty when no piece fits, so there is still a
    // value to combine. It cannot alter the result, which asks whether all values are false.
    std::vector<platform::rx::Observable<bool>> held{platform::rx::Return(false)};
    for (const std::uint32_t id : Config::BlessSuitsExtensions::SelectId(fitting, *suits)) {
        held.push_back(
            user.GetItemCountObservable(id).Select([](std::int64_t count) { return count > 0; }));
    }
    platform::WeakRef<BlessSuitSocketBox> self = this;
    // Counts of 0 and 2 give false, false, true, so none is false: white plus, red point, equip
    // wired. Counts of 0 and 0 make none true: cyan plus, no red point.
    _suitCountObserver =
        platform::rx::CombineLatestAllFalse(std::move(held)).Subscribe([self](bool none) {
            if (!self)
                return;
            if (auto* plus = self->Part(self->_iconPlus))
                plus->SetColor(none ? kCyan : platform::Color::White());
            UI::Show(self->Part(self->_redPoint), !none);
            auto* equip = self->Part(self->_btnEquip);
            if (!equip)
                return;
            // Removes the click set earlier, so equip does nothing while no fitting piece is held.
            if (none) {
                equip->OnClickList.Clear();
                return;
            }
            equip->SetOnClick([self] {
                if (self && self->_onEquipSuitClicked)
                    self->_onEquipSuitClicked(self->_index);
            });
        });
}

}  // namespace Orvex::Blessings
