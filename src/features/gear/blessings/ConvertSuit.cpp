/*
 * Runs the conversion panel around a pool of piece counts. Show stores the blessing, Refresh
 * builds the pool from the bag and the list of epic pieces already owned, and OneKeyAdd fills the
 * slots and proposes a target. Each later choice goes through SelectSuit or SelectTargetSuit,
 * either directly or by way of the shared list, which takes the panel's place while open. Slot 0
 * decides the kind of conversion: an epic piece there empties and locks the other slots.
 * TryConvert checks the slots again, pays and sends, and PlaySuccessEffect then resets the panel.
 */
#include "features/gear/blessings/ConvertSuit.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Messages/BlessMsg.pb.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessSuitsExtensions.h"
#include "features/gear/blessings/BlessRequests.h"
#include "features/gear/blessings/BlessSuitList.h"
#include "features/gear/blessings/BlessSuitSocketBox.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Blessings {

using Config::BlessSuitConfigTable;
using Data::UserData;
using platform::GameObject;

namespace {

// Keeps the order SelectId gives, which decides the target ProposeTarget picks first. The result
// is empty when the config table is not available.
std::vector<std::uint32_t> EpicIds(std::uint32_t blessId) {
    const auto suits = BlessSuitConfigTable::Instance();
    if (!suits)
        return {};
    Config::BlessSuitSelection all(suits->GetSuitsByBlessId(blessId));
    return Config::BlessSuitsExtensions::SelectId(
        Config::BlessSuitsExtensions::SelectQuality(all, BlessPieces::EpicRank, *suits), *suits);
}

}  // namespace

// Copies the template parts and the effect time only. The list, pool, owned pieces and blessing id
// start empty, so a clone needs Init and then Show.
ConvertSuit::ConvertSuit(const ConvertSuit& other)
    : Flint::FlintBehaviour(other), _playEffectTime(other._playEffectTime) {
    const GameObject* source = other.GetGameObject();
    _btnClose.CopyFrom(other._btnClose, source);
    _btnOneKeyAdd.CopyFrom(other._btnOneKeyAdd, source);
    _btnConvert.CopyFrom(other._btnConvert, source);
    _suitsToForge = Flint::ChildRefList<BlessSuitSocketBox>::Copy(other._suitsToForge, source);
    _targetSuit.CopyFrom(other._targetSuit, source);
    _convertCost.CopyFrom(other._convertCost, source);
    _effectRare.CopyFrom(other._effectRare, source);
    _effectEpic.CopyFrom(other._effectEpic, source);
}

std::vector<BlessSuitSocketBox*> ConvertSuit::Slots() const {
    std::vector<BlessSuitSocketBox*> slots;
    for (const auto& ref : _suitsToForge) {
        if (auto* box = Part(ref))
            slots.push_back(box);
    }
    return slots;
}

BlessSuitSocketBox* ConvertSuit::Target() const {
    return Part(_targetSuit);
}

void ConvertSuit::ShowPanel(bool shown) {
    GetGameObject()->SetActive(shown);
}

void ConvertSuit::Init(BlessSuitList* suitList) {
    platform::WeakRef<ConvertSuit> self = this;
    if (auto* close = Part(_btnClose)) {
        close->SetOnClick([self] {
            if (!self)
                return;
            // Clearing has to come first: it goes through SelectSuit and BackFromList, which show
            // the panel again. Hiding first would leave it open.
            self->ClearSlots();
            self->ShowPanel(false);
        });
    }
    if (auto* oneKey = Part(_btnOneKeyAdd)) {
        oneKey->SetOnClick([self] {
            if (self)
                self->OneKeyAdd();
        });
    }
    if (auto* convert = Part(_btnConvert)) {
        convert->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->TryConvert());
        });
    }
    _suitList = suitList;
    ShowPanel(false);
}

// The id is stored first because Refresh and ProposeTarget both read it, and Refresh must precede
// OneKeyAdd, which does nothing without a pool.
void ConvertSuit::Show(std::uint32_t blessId) {
    _blessId = blessId;
    Refresh();
    OneKeyAdd();
    ShowPanel(true);
}

// Rebuilds the pool from the bag alone, without subtracting what the slots hold. Slots still
// filled at this point would later return their pieces to a pool that already counts them.
void ConvertSuit::Refresh() {
    UserData& user = UserData::Instance();
    SuitPool pool;
    if (const auto suits = BlessSuitConfigTable::Instance()) {
        Config::BlessSuitSelection all(suits->GetSuitsByBlessId(_blessId));
        for (const std::uint32_t id : Config::BlessSuitsExtensions::SelectId(all, *suits)) {
            if (const std::int64_t count = user.GetItemCount(id); count != 0)
                pool[id] = static_cast<std::int32_t>(count);
        }
    }
    // An epic piece counts as owned if it is in the bag or worn. Worn pieces are checked
    // separately and never enter the pool, so they are not offered as material.
    const auto worn = user.GetBlessSuits();
    _epicSuitsAlreadyHave.clear();
    for (const std::uint32_t id : EpicIds(_blessId)) {
        if (pool.Contains(id) || std::find(worn.begin(), worn.end(), id) != worn.end())
            _epicSuitsAlreadyHave.push_back(id);
    }
    _allSuits = std::move(pool);
}

// Goes through SelectSuit so that each piece returns to the pool. Locked slots ignore the call,
// which loses nothing because SelectSuit empties them before locking.
void ConvertSuit::ClearSlots() {
    for (BlessSuitSocketBox* slot : Slots())
        SelectSuit(0, slot);
}

bool ConvertSuit::AllSlotsFilled() const {
    const auto slots = Slots();
    return std::all_of(slots.begin(), slots.end(),
                       [](const BlessSuitSocketBox* s) { return s->SuitID() != 0; });
}

void ConvertSuit::UpdateConvertButton() {
    BlessPieces::Enable(Part(_btnConvert), AllSlotsFilled());
}

void ConvertSuit::SetCost(std::int32_t cost) {
    UI::SetText(Part(_convertCost), std::to_string(cost));
}

// With epic ids 11, 12 and 13 and only 11 owned, the target becomes 12. When all are owned it
// stays 0, which empties the target box and makes TryConvert stop.
void ConvertSuit::ProposeTarget() {
    std::uint32_t target = 0;
    for (const std::uint32_t id : EpicIds(_blessId)) {
        if (std::find(_epicSuitsAlreadyHave.begin(), _epicSuitsAlreadyHave.end(), id) ==
            _epicSuitsAlreadyHave.end()) {
            target = id;
            break;
        }
    }
    SelectTargetSuit(target, Target());
}

// Empties the slots first so their pieces can be chosen again, then gives each slot the first
// entry that is not epic and still has a count.
void ConvertSuit::OneKeyAdd() {
    if (!_allSuits)
        return;
    ClearSlots();
    for (BlessSuitSocketBox* slot : Slots()) {
        std::uint32_t chosen = 0;
        for (const auto& [id, count] : _allSuits->Entries()) {
            if (count > 0 && BlessPieces::Rank(id) != BlessPieces::EpicRank) {
                chosen = id;
                break;
            }
        }
        // Takes the piece from the pool before the next slot looks. Entries of one A and two B, in
        // that order, fill three slots with A, B, B. The call is outside the loop over the
        // entries, so the pool does not change while it is being walked.
        SelectSuit(chosen, slot);
    }
    ProposeTarget();
}

// Shared first step of both choices. Besides testing the box it swaps the list for the panel, so
// even a choice made by code, such as ClearSlots, makes the panel visible.
bool ConvertSuit::BackFromList(const BlessSuitSocketBox* box) {
    if (!box)
        return false;
    ShowPanel(true);
    if (auto* list = _suitList.Get())
        list->GetGameObject()->SetActive(false);
    return true;
}

// Places a piece in one of three ways: id 0 empties the box, an epic piece takes over the whole
// row, and any other piece fills just the given box. The box moves the pool counts itself in
// SetDescription.
void ConvertSuit::SelectSuit(std::uint32_t id, BlessSuitSocketBox* box) {
    if (!BackFromList(box))
        return;
    platform::WeakRef<ConvertSuit> self = this;
    const BlessSuitSocketBox::SlotClick pick = [self](BlessSuitSocketBox* clicked) {
        if (self)
            self->PopSelectSuitList(clicked);
    };
    SuitPool* pool = _allSuits ? &*_allSuits : nullptr;
    const auto slots = Slots();
    // Locks and the cost label are left as they are; they change only when a piece is placed.
    if (id == 0) {
        box->SetDescription(0u, pick, pool);
        UpdateConvertButton();
        return;
    }
    // An epic piece goes to slot 0 whichever box was clicked, because TryConvert reads the kind
    // from there. The others are emptied before they are locked, since a locked box would ignore
    // the call and keep its piece out of the pool.
    if (BlessPieces::Rank(id) == BlessPieces::EpicRank && !slots.empty()) {
        slots[0]->SetDescription(id, pick, pool);
        for (std::size_t i = 1; i < slots.size(); ++i) {
            slots[i]->SetDescription(0u, pick, pool);
            slots[i]->SetLock(true);
        }
        SetCost(BlessSuitConfigTable::EPIC_CONVERT_COST);
        // Enabled directly: the other slots are now empty, so AllSlotsFilled would disable it.
        BlessPieces::Enable(Part(_btnConvert), true);
        return;
    }
    // A piece that is not epic in slot 0 ends the epic layout, so the other slots open again and
    // the label returns to the rare cost.
    if (!slots.empty() && box == slots[0]) {
        for (std::size_t i = 1; i < slots.size(); ++i)
            slots[i]->SetLock(false);
        SetCost(BlessSuitConfigTable::RARE_CONVERT_COST);
    }
    box->SetDescription(id, pick, pool);
    UpdateConvertButton();
}

// Passes no pool, because the target is the piece to be gained and must not change the counts of
// the material.
void ConvertSuit::SelectTargetSuit(std::uint32_t id, BlessSuitSocketBox* box) {
    if (!BackFromList(box))
        return;
    platform::WeakRef<ConvertSuit> self = this;
    box->SetDescription(
        id,
        [self](BlessSuitSocketBox* clicked) {
            if (self)
                self->PopSelectTargetList(clicked);
        },
        nullptr);
}

// The member pointer lets both lists share this code. The actions hold the panel and the box
// weakly, so a choice made after either is gone does nothing.
BlessSuitList* ConvertSuit::OpenList(
    BlessSuitSocketBox* box, void (ConvertSuit::*choose)(std::uint32_t, BlessSuitSocketBox*),
    std::function<void(std::uint32_t)>& onChoose, std::function<void()>& onClose) {
    auto* list = _suitList.Get();
    if (!list || !box)
        return nullptr;
    ShowPanel(false);
    platform::WeakRef<ConvertSuit> self = this;
    platform::WeakRef<BlessSuitSocketBox> slot = box;
    onChoose = [self, slot, choose](std::uint32_t id) {
        if (self && slot)
            ((*self).*choose)(id, slot.Get());
    };
    onClose = [self] {
        if (self)
            self->ShowPanel(true);
    };
    return list;
}

void ConvertSuit::PopSelectSuitList(BlessSuitSocketBox* box) {
    BlessSuitList::Select onChoose;
    std::function<void()> onClose;
    if (!_allSuits)
        return;
    if (auto* list = OpenList(box, &ConvertSuit::SelectSuit, onChoose, onClose))
        list->InitSelectBlessSuitList(*_allSuits, box->SuitID(), std::move(onChoose),
                                      std::move(onClose));
}

void ConvertSuit::PopSelectTargetList(BlessSuitSocketBox* box) {
    BlessSuitList::Select onChoose;
    std::function<void()> onClose;
    if (auto* list = OpenList(box, &ConvertSuit::SelectTargetSuit, onChoose, onClose))
        list->InitSelectTargetList(_blessId, _epicSuitsAlreadyHave, box->SuitID(),
                                   std::move(onChoose), std::move(onClose));
}

// Checks the pieces again instead of relying on the button, whose test only looks for filled slots
// and not for rank. The ids, target and kind are taken before the first wait, so later changes in
// the panel do not affect what is sent.
platform::Routine ConvertSuit::TryConvert() {
    platform::WeakRef<ConvertSuit> self = this;
    const auto slots = Slots();
    BlessSuitSocketBox* target = Target();
    if (!target || target->SuitID() == 0 || slots.empty() || slots[0]->SuitID() == 0)
        co_return;
    const std::uint32_t targetId = target->SuitID();
    const bool epic = BlessPieces::Rank(slots[0]->SuitID()) == BlessPieces::EpicRank;
    std::vector<std::uint32_t> ids;
    if (epic) {
        // The request carries three entries in the epic case as well, with zeros for the two
        // unused ones.
        ids = {slots[0]->SuitID(), 0, 0};
    } else {
        for (const BlessSuitSocketBox* slot : slots) {
            if (slot->SuitID() == 0 || BlessPieces::Rank(slot->SuitID()) != BlessPieces::RareRank)
                co_return;
            ids.push_back(slot->SuitID());
        }
    }
    // The same constants as the cost label, chosen by the rank in slot 0.
    const std::int64_t cost =
        epic ? BlessSuitConfigTable::EPIC_CONVERT_COST : BlessSuitConfigTable::RARE_CONVERT_COST;
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(nullptr, BlessPieces::MeltingId, cost);
    Net::OXRestClient* rest = co_await paid;
    if (!rest || !self)
        co_return;
    platform::Task<Message::BlessMsg> sent = Blessings::Forge(*rest, std::move(ids), targetId);
    bool accepted = false;
    // An exception from the request is logged and leaves accepted false, so it ends like a
    // refusal: no effect plays and the slots keep their pieces.
    try {
        accepted = (co_await sent).success();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("blessing conversion: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
    if (!accepted || !self)
        co_return;
    co_await self->PlaySuccessEffect(Part(epic ? _effectEpic : _effectRare));
}

platform::Routine ConvertSuit::PlaySuccessEffect(GameObject* effect) {
    platform::WeakRef<ConvertSuit> self = this;
    platform::WeakRef<GameObject> shown = effect;
    if (!effect)
        co_return;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::reward);
    // Emptied before the pool is rebuilt; in the other order each piece would be added on top of a
    // fresh count. This also disables the convert button, as the slots are no longer filled.
    ClearSlots();
    Refresh();
    effect->SetActive(true);
    BlessPieces::Enable(Part(_btnOneKeyAdd), false);
    // The panel and the effect object may each be gone after the wait, so they are checked
    // separately below.
    co_await platform::WaitForSecondsRealtime{_playEffectTime};
    if (!self)
        co_return;
    BlessPieces::Enable(Part(_btnOneKeyAdd), true);
    if (shown)
        shown->SetActive(false);
    // Proposes from the owned list that Refresh rebuilt above. The material slots stay empty until
    // the player fills them.
    ProposeTarget();
    Data::StateTargets::Current().PopFloatingBar(BlessPieces::Says(SucceededText));
}

}  // namespace Orvex::Blessings
